// The project settings: the numbered lines of `$inip.ini` in the work folder (kept while
// a project is open in the workspace's ProjectSettingsLines, saved back whole), the template
// `$ini.ini` a new project starts from, the checked store of the project settings dialog, and
// the resizing of every page's background when the page size changes. The FTP password line
// is kept sealed by the user's data protection; an old clear one still reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workspace/workspace.h"

namespace stelvane {

// Line numbers of the project settings file.
namespace ProjectLine {
constexpr int Archive = 0;
constexpr int PageWidth = 1;
constexpr int PageHeight = 2;
constexpr int FirstPage = 3;
constexpr int Version = 5;
constexpr int Reset7 = 7;
constexpr int HomePageFile = 10;
constexpr int FullScreen = 11;
constexpr int ScreenSaver = 13;
constexpr int ColourCache = 14;
constexpr int CacheColour = 15;
constexpr int FtpHost = 16;
constexpr int FtpUser = 17;
constexpr int FtpPassword = 18;
constexpr int FtpHtmlFolder = 19;
constexpr int FtpDestinationFolder = 20;
constexpr int SiteAddress = 21;
constexpr int FirstPageIsHome = 22;
constexpr int SearchOptimise = 23;
constexpr int Count = 24; // a settings file holds at least these lines
// The elements the last save packed into the archive, so that an archive cut later on a
// record boundary is told from one whose last pages are empty. Absent in older projects.
constexpr int ArchiveElements = 24;
} // namespace ProjectLine

std::string ProjectSettingsPath(const ProgramFolders& folders);  // <work>\$inip.ini
std::string ProjectTemplatePath(const ProgramFolders& folders);  // <program>\$ini.ini
// The saved project's own settings beside its project file (<name>.ini).
std::string ProjectIniPath(const LoadedProject& project);

// Line n of ProjectSettingsLines, or "" when the list is shorter.
std::string ProjectSetting(const SettingsLines& settings, int line);
// Sets line n of ProjectSettingsLines, first padding the list with "$" lines when it is shorter.
void SetProjectSetting(SettingsLines& settings, int line, std::string value);

// ProjectSettingsLines written to `$inip.ini`; FileError when it cannot be written.
void SaveProjectSettings(Workspace& ws);
// ProjectSettingsLines read from `$inip.ini`.
void LoadProjectSettings(Workspace& ws);

// A new project's settings: ProjectSettingsLines := the template with lines 0 to 3 set for an
// untitled 640 x 480 project starting at page 1, padded to the full line count; the template's
// own lines 1 and 2 get "640" and "480". FileError when the template is missing.
void StartProjectSettingsFromTemplate(Workspace& ws);

// The FTP password in clear ("" when not set, or when a sealed one does not open).
std::string FtpPassword(const SettingsLines& settings);
// Stores the password sealed ("$" for an empty one).
void SetFtpPassword(SettingsLines& settings, const std::string& password);
// Seals a clear password read from an older project's settings, so a save writes it
// sealed; FileError when the user's key cannot be made.
void SealClearFtpPassword(SettingsLines& settings);

// Colours as the settings file writes them: a colour name such as "clWhite", or "$"
// followed by eight hexadecimal digits of the 0x00BBGGRR value.
std::string ColourToText(std::int32_t colour);
std::optional<std::int32_t> ColourFromText(const std::string& text);

// What the project settings dialog holds when OK is pressed.
struct ProjectSettingsInput {
    std::string width;
    std::string height;
    std::string firstPage;
    bool fullScreen = false;
    bool screenSaver = false;
    std::int32_t cacheColour = rgb(255, 255, 255);
};

// The dialog's OK: checks every field first, and only when all are good writes the lines,
// sets the page size, saves the settings (also beside a saved project) and resizes the
// backgrounds when the size changed. Returns 0 when stored, else the interface text that
// names the refusal (63 a field is empty, 64 a value is not a number of pixels or pages);
// a refusal writes nothing. A size change made while no page is current waits in
// `PendingBackgroundResize` for the next OK that finds one.
int StoreProjectSettings(Workspace& ws, const ProjectSettingsInput& input);

// Every background element of every page's play file gets this size (left and top kept);
// each changed page's action file becomes its play file. Shows interface text 65 at the end.
void ResizeBackgrounds(Workspace& ws, int width, int height);

} // namespace stelvane
