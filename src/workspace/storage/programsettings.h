// The program's own settings, independent of any project: korrindale.ini in the program
// folder, loaded whole into ProgramSettingsLines at start-up, read and written there by
// every part of the program, and written back whole by the savers (shutdown, the project file
// commands, the page dialog). Lines are addressed by number from 0; "$" means not set.
#pragma once

#include <string>

namespace stelvane {

struct SettingsLines;

struct ProgramFolders;

class Workspace;

// The lines the program interprets; the others are kept as they are.
enum ProgramSettingLine : int {
    kImageEditorLine = 0,
    kScannerLine = 1,
    kSoundRecorderLine = 2,
    kVideoViewerLine = 3,
    kVideoEditorLine = 4,
    kFirstRecentProjectLine = 6, // recent projects 1 to 5 are lines 6 to 10, most recent first
    kLastProjectLine = 11,
    kTextEditorLine = 13,
    kLanguageLine = 14,
    kDefaultAuthorLine = 16,
    kDefaultEmailLine = 17,
};
inline constexpr int kProgramSettingsLineCount = 18;
inline constexpr const char* kNotSet = "$";

std::string programSettingsPath(const ProgramFolders& folders);

// Reads korrindale.ini into ProgramSettingsLines. A missing file, or one with fewer lines than the
// program reads, is padded with "$" lines so that every line exists. A file that exists
// but cannot be read raises FileError.
void LoadProgramSettings(Workspace& ws);
// Writes every line of ProgramSettingsLines to korrindale.ini; raises FileError.
void SaveProgramSettings(Workspace& ws);

// Line n of ProgramSettingsLines, "$" when the list is shorter.
std::string ProgramSetting(const SettingsLines& settings, int line);
// A line holds a value: not "$" and not empty (an empty line names no program or file).
bool ProgramSettingIsSet(const SettingsLines& settings, int line);
// Sets line n, padding the list with "$" lines when it is shorter.
void SetProgramSetting(SettingsLines& settings, int line, const std::string& value);

// The interface language of a locale name ("fr_FR.UTF-8"): "FRENCH" for French, "ENGLISH"
// for any other.
std::string LanguageOfLocale(const std::string& locale);
// The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG; empty when none
// is set.
std::string DesktopLocale();
// The interface language of line 14; a line not set (a fresh program folder) follows the
// desktop's locale, written back into the line so that the next save keeps it.
std::string SettingsLanguageName(SettingsLines& settings);

} // namespace stelvane
