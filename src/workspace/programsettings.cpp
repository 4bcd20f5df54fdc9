/*
 * Keeps the program's settings as a list of text lines, each setting known by its line index.
 * Loading and saving move the whole list, while the other functions work on the copy in memory.
 */
#include "workspace/programsettings.h"

#include "platform/files.h"
#include "workspace/workspace.h"

namespace stelvane {

std::string programSettingsPath(const Workspace& ws) {
    return ws.ProgramFolder + "\\korrindale.ini";
}

void LoadProgramSettings(Workspace& ws) {
    const std::string path = programSettingsPath(ws);
    ws.ProgramSettingsLines = fileExists(path) ? readTextLines(path) : TextList{};
    // A short or missing file is padded with kNotSet; a longer one keeps its extra lines, and
    // saving writes them back.
    if (ws.ProgramSettingsLines.size() < size_t(kProgramSettingsLineCount))
        ws.ProgramSettingsLines.resize(kProgramSettingsLineCount, kNotSet);
}

void SaveProgramSettings(Workspace& ws) {
    writeTextLines(programSettingsPath(ws), ws.ProgramSettingsLines);
}

std::string ProgramSetting(const Workspace& ws, int line) {
    // An index outside the list reads as not set, so callers need no range check.
    if (line < 0 || line >= int(ws.ProgramSettingsLines.size())) return kNotSet;
    return ws.ProgramSettingsLines[line];
}

bool ProgramSettingIsSet(const Workspace& ws, int line) {
    const std::string value = ProgramSetting(ws, line);
    return !value.empty() && value != kNotSet;
}

void SetProgramSetting(Workspace& ws, int line, const std::string& value) {
    if (line < 0) return;
    if (line >= int(ws.ProgramSettingsLines.size()))
        ws.ProgramSettingsLines.resize(line + 1, kNotSet);
    ws.ProgramSettingsLines[line] = value;
}

std::string SettingsLanguageName(Workspace& ws) {
    // The default goes into the list in memory and reaches the file only with the next
    // SaveProgramSettings.
    if (ProgramSetting(ws, kLanguageLine) == kNotSet)
        SetProgramSetting(ws, kLanguageLine, "FRENCH");
    return ProgramSetting(ws, kLanguageLine);
}

} // namespace stelvane
