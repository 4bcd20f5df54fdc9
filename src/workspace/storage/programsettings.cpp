/*
 * Holds the program-wide settings as text lines in the workspace, loaded from one file and saved
 * back to it. Access by line number goes through one getter and one setter that tolerate numbers
 * outside the list, and the language lookup builds on both.
 */
#include "workspace/storage/programsettings.h"

#include "platform/files.h"
#include "workspace/workspace.h"

#include <cstdlib>

namespace stelvane {

std::string programSettingsPath(const ProgramFolders& folders) {
    return folders.ProgramFolder + "\\korrindale.ini";
}

void LoadProgramSettings(Workspace& ws) {
    const std::string path = programSettingsPath(ws.folders);
    ws.settings.ProgramLines = fileExists(path) ? readTextLines(path) : TextList{};
    // Only a short list is resized, so extra lines in a longer file survive the next save.
    if (ws.settings.ProgramLines.size() < size_t(kProgramSettingsLineCount))
        ws.settings.ProgramLines.resize(kProgramSettingsLineCount, kNotSet);
}

void SaveProgramSettings(Workspace& ws) {
    writeTextLines(programSettingsPath(ws.folders), ws.settings.ProgramLines);
}

std::string ProgramSetting(const SettingsLines& settings, int line) {
    if (line < 0 || line >= int(settings.ProgramLines.size())) return kNotSet;
    return settings.ProgramLines[line];
}

bool ProgramSettingIsSet(const SettingsLines& settings, int line) {
    const std::string value = ProgramSetting(settings, line);
    return !value.empty() && value != kNotSet;
}

void SetProgramSetting(SettingsLines& settings, int line, const std::string& value) {
    if (line < 0) return;
    if (line >= int(settings.ProgramLines.size()))
        settings.ProgramLines.resize(line + 1, kNotSet);
    settings.ProgramLines[line] = value;
}

// The third character must be a separator, so "fro" and "fr-CA" both give "ENGLISH".
std::string LanguageOfLocale(const std::string& locale) {
    // "fr", "fr_FR.UTF-8", "fr_CA@euro" ...; "C", "POSIX" and every other language read
    // English.
    const bool french = locale.size() >= 2 && (locale[0] == 'f' || locale[0] == 'F') &&
                        (locale[1] == 'r' || locale[1] == 'R') &&
                        (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
    return french ? "FRENCH" : "ENGLISH";
}

std::string DesktopLocale() {
    // The variables that name the language of messages, strongest first.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string SettingsLanguageName(SettingsLines& settings) {
    // Only "$" triggers the locale lookup; an empty line counts as chosen here and is returned
    // empty, unlike in ProgramSettingIsSet.
    if (ProgramSetting(settings, kLanguageLine) == kNotSet)
        SetProgramSetting(settings, kLanguageLine, LanguageOfLocale(DesktopLocale()));
    return ProgramSetting(settings, kLanguageLine);
}

} // namespace stelvane
