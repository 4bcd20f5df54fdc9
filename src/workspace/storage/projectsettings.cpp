/*
 * Keeps a project's settings as a list of text lines addressed by position, held in memory in
 * ws.settings.ProjectLines and on disk in the work folder. "$" fills a line that has no value, so
 * lines can be added without shifting the others. The single-line getters and setters work in
 * memory only; a change reaches the disk when SaveProjectSettings runs. StoreProjectSettings takes
 * the user's input through the whole path: check, change the lines, mark the project modified,
 * write the files, then resize the background elements of the pages when the page size changed.
 */
#include "workspace/storage/projectsettings.h"
#include "workspace/workspace.h"

#include "platform/dataprotection.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/document/colournames.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/storage/projectfiles.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace stelvane {

namespace {

// Strips blanks only, not tabs: for "  12 " first is 2 and the last non-blank is 3, so 3 - 2 + 1 =
// 2 characters are kept.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A whole positive number, blanks around it allowed.
std::optional<int> positiveNumber(const std::string& text) {
    const auto value = IntegerFromText(text);
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

} // namespace

std::string ProjectSettingsPath(const ProgramFolders& folders) { return folders.workFile("$inip.ini"); }
std::string ProjectTemplatePath(const ProgramFolders& folders) { return folders.ProgramFolder + "\\$ini.ini"; }
std::string ProjectIniPath(const LoadedProject& project) { return withoutExtension(project.FileName) + ".ini"; }

// A line outside the list reads as empty rather than failing, so a caller must treat both "" and
// "$" as not set.
std::string ProjectSetting(const SettingsLines& settings, int line) {
    if (line < 0 || line >= int(settings.ProjectLines.size())) return {};
    return settings.ProjectLines[line];
}

void SetProjectSetting(SettingsLines& settings, int line, std::string value) {
    if (line < 0) return;
    if (line >= int(settings.ProjectLines.size())) settings.ProjectLines.resize(line + 1, "$");
    settings.ProjectLines[line] = std::move(value);
}

void SaveProjectSettings(Workspace& ws) {
    writeTextLines(ProjectSettingsPath(ws.folders), ws.settings.ProjectLines);
}

// Replaces the whole list, so changes not yet written by SaveProjectSettings are lost.
void LoadProjectSettings(Workspace& ws) {
    ws.settings.ProjectLines = readTextLines(ProjectSettingsPath(ws.folders));
}

void StartProjectSettingsFromTemplate(Workspace& ws) {
    const std::string templatePath = ProjectTemplatePath(ws.folders);
    TextList templ = readTextLines(templatePath);
    // The indexed writes below need every known line to exist, so a shorter template is padded
    // first.
    if (templ.size() < std::size_t(ProjectLine::Count)) templ.resize(ProjectLine::Count, "$");
    templ[ProjectLine::PageWidth] = "640";
    templ[ProjectLine::PageHeight] = "480";
    // Written before the two changes below, so the template file gets the page size but not the
    // untitled name or the first page.
    writeTextLines(templatePath, templ);
    ws.settings.ProjectLines = templ;
    ws.settings.ProjectLines[ProjectLine::Archive] = ws.language.text(Text::UntitledProject);
    ws.settings.ProjectLines[ProjectLine::FirstPage] = std::string("1");
}

std::string FtpPassword(const SettingsLines& settings) {
    const std::string stored = ProjectSetting(settings, ProjectLine::FtpPassword);
    if (stored.empty() || stored == "$") return {};
    // A stored value that cannot be unprotected gives an empty password, which a caller cannot
    // tell from one never set.
    return UnprotectText(stored).value_or(std::string());
}

void SetFtpPassword(SettingsLines& settings, const std::string& password) {
    SetProjectSetting(settings, ProjectLine::FtpPassword, password.empty() ? std::string("$") : ProtectText(password));
}

// Converts a password still stored as clear text to the protected form. Only the line in memory
// changes; the caller has to save the settings.
void SealClearFtpPassword(SettingsLines& settings) {
    const std::string stored = ProjectSetting(settings, ProjectLine::FtpPassword);
    if (!stored.empty() && stored != "$" && !IsProtectedText(stored)) SetFtpPassword(settings, stored);
}

// The colour's name when it has one, otherwise "$" and eight hex digits: an unnamed 255 gives
// "$000000FF". ColourFromText reads both forms.
std::string ColourToText(std::int32_t colour) {
    for (const auto& [name, value] : StandardColourNames())
        if (value == colour) return name;
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

// Accepts a colour name, "$" with hex digits, or a decimal number; nothing for empty text or
// trailing characters.
std::optional<std::int32_t> ColourFromText(const std::string& text) {
    for (const auto& [name, value] : StandardColourNames())
        if (sameText(name, text)) return value;
    const std::string t = trimmed(text);
    const bool hex = t.size() > 1 && t[0] == '$';
    const char* first = t.data() + (hex ? 1 : 0);
    const char* last = t.data() + t.size();
    long long value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, hex ? 16 : 10);
    // The range spans signed and unsigned 32-bit values, because ColourToText writes negative
    // colours as large hex numbers: "$FF000005" is read as 4278190085 and the casts turn it back
    // into -16777211.
    if (first == last || ec != std::errc() || end != last || value < INT32_MIN || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Returns 0 when the settings were stored, 63 when a required field is empty and 64 when one is
// not a positive number.
int StoreProjectSettings(Workspace& ws, const ProjectSettingsInput& input) {
    if (input.width.empty() || input.height.empty() || input.firstPage.empty()) return 63;
    // Every field is checked before any line changes, so a refused OK leaves the
    // settings as they were.
    const auto width = positiveNumber(input.width);
    const auto height = positiveNumber(input.height);
    const auto firstPage = positiveNumber(input.firstPage);
    if (!width || !height || !firstPage) return 64;

    if (ws.settings.ProjectLines.size() < std::size_t(ProjectLine::Count))
        ws.settings.ProjectLines.resize(ProjectLine::Count, "$");
    SetProjectSetting(ws.settings, ProjectLine::PageWidth, input.width);
    SetProjectSetting(ws.settings, ProjectLine::PageHeight, input.height);
    SetProjectSetting(ws.settings, ProjectLine::FirstPage, input.firstPage);
    SetProjectSetting(ws.settings, ProjectLine::HomePageFile,
                      ws.editor.CurrentPage != 0 ? GetPageFileName(ws, std::to_string(*firstPage), GenerationMode::Preview) : std::string("1.html"));
    SetProjectSetting(ws.settings, ProjectLine::Reset7, "$");
    SetProjectSetting(ws.settings, ProjectLine::FullScreen, input.fullScreen ? "oui" : "$");
    SetProjectSetting(ws.settings, ProjectLine::ColourCache, "oui");
    SetProjectSetting(ws.settings, ProjectLine::ScreenSaver, input.screenSaver ? "oui" : "$");
    SetProjectSetting(ws.settings, ProjectLine::CacheColour, ColourToText(input.cacheColour));

    ws.project.Modified = true;
    ListAllPagesForBuild(ws.files);
    // Must compare before the new size is assigned below. The flag is only ever raised here, so a
    // resize put off because no page was current stays pending for a later call.
    if (*width != ws.project.PageWidth || *height != ws.project.PageHeight) ws.editor.PendingBackgroundResize = true;
    ws.project.PageWidth = *width;
    ws.project.PageHeight = *height;

    SaveProjectSettings(ws);
    // The project's own .ini is updated at once, without waiting for a project save, but only if
    // it already exists.
    if (!IsUntitled(ws) && fileExists(ProjectIniPath(ws.project)))
        writeTextLines(ProjectIniPath(ws.project), ws.settings.ProjectLines);

    if (ws.editor.PendingBackgroundResize && ws.editor.CurrentPage != 0) {
        ResizeBackgrounds(ws, ws.project.PageWidth, ws.project.PageHeight);
        ws.editor.PendingBackgroundResize = false;
    }
    return 0;
}

// Gives every background element of the live pages the new size, in each page's play file and its
// action file.
void ResizeBackgrounds(Workspace& ws, int width, int height) {
    auto& table = ws.files.store.table();
    if (!fileExists(ws.folders.pageTablePath())) return;
    if (!table.isOpen()) {
        table.open(ws.folders.pageTablePath());
    }
    if (table.count() <= 1) ws.editor.CurrentPage = 0;

    // Page numbers are collected first, so no reference into the table is held while the loop
    // below rebuilds lists and reopens files.
    std::vector<int> pages;
    // Records are read from 1; a count of 1 or less therefore means there are no pages.
    for (long k = 1, end = table.count(); k < end; ++k) {
        const PageRecord& page = table.at(k);
        if (page.isLive()) pages.push_back(page.PageNumber);
    }

    for (const int page : pages) {
        const std::string play = ws.folders.playFilePath(page);
        if (!fileExists(play)) continue;
        PageStoreFile<ElementRecord> store;
        store.open(play);
        bool changed = false;
        for (long k = 1, end = store.count(); k < end; ++k) {
            ElementRecord r = store.at(k);
            if (r.kind() != ElementKind::Background) continue;
            r.Width = width;
            r.Height = height;
            store.put(k, r);
            changed = true;
        }
        // Closed before the copy, so the action file is made from the finished play file.
        store.close();
        if (!changed) continue;
        ws.project.Modified = true;
        ListAllPagesForBuild(ws.files);
        // The open action file may be the one about to be overwritten, so it is closed first and
        // reopened after the copy when a page is current.
        ws.files.store.actions().close();
        copyFile(play, ws.folders.actionFilePath(page), false);
        if (ws.editor.CurrentPage != 0) OpenActionFile(ws);
    }
    ws.prompts.ShowMessageOk(ws.language.text(Text::ProjectSettingsSaved));
}

} // namespace stelvane
