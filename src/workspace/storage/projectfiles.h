// Moving a project between the work folder, where the open project lives unpacked, and
// its four files on disk that share the project's name: <name>.KTV (the page table),
// <name>.ini (the project settings), <name>.KTB (the archive) and <name>.KTG (the
// keyword list, when there is one). Also the File menu's project commands of the main
// window (new, open, save, save as, the five recent projects), its caption and the
// program settings lines that remember projects.
//
// A save writes every file through a temporary that is renamed into place only when all
// of them were written, so a failed save keeps the previous version whole. An open
// checks the project's settings before it touches anything: a project it refuses leaves
// the open project and the work folder as they were.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "workspace/workspace.h"

namespace stelvane {

struct WorkFolderRecord;

// The settings format version a project must carry in its settings line 5.
inline constexpr const char* kProjectSettingsVersion = "3";

// The project's name: the project file's name with its extension replaced, whatever
// its length, in the project file's folder ("C:\p\site.KTV" -> "C:\p\site").
std::string ProjectStemOf(const std::string& projectFile);
// A save target as it is written: with ".KTV" appended when it has no extension, or when
// its extension is one of its own companions' (.ini, .KTB, .KTG), which would otherwise
// overwrite each other.
std::string ProjectFileTarget(const std::string& chosen);
// ProjectFileName is interface text 91: the project was never saved or opened.
bool IsUntitled(const Workspace& ws);
// Interface text 150, " - " and ProjectFileName in its shown form.
std::string ProjectCaption(const Workspace& ws);
// The project named on the command line: the arguments joined with single blanks (up to
// the first empty one), in Windows form (a path of this system is turned into one);
// empty when there is none. Arguments are UTF-8 as the system passes them.
std::string CommandLineProjectPath(const std::vector<std::string>& utf8Arguments);
// False when the project named on the command line holds a character outside
// Windows-1252, which no stored path can carry: the project is then refused.
bool CommandLineNameIsStorable(const std::vector<std::string>& utf8Arguments);
// Paths on a CD-ROM drive cannot be opened from or saved onto.
bool IsOnCdRom(const std::string& path);

// Puts `path` at the head of the recent projects (program settings lines 6 to 10) and
// makes it the last project (line 11).
void AddRecentProject(SettingsLines& settings, const std::string& path);
// The same without touching line 11.
void InsertRecentProject(SettingsLines& settings, const std::string& path);

// A path the line-based settings files can hold: no line end, no other control character.
bool IsStorablePath(const std::string& path);

// The journal a save of `projectFile` writes between its two phases (see StagedFiles).
std::string SaveJournalOf(const std::string& projectFile);
// Completes or undoes a save of the project that was interrupted (a kill, a power cut),
// so the project files are the previous version whole or the new one whole, and removes
// the save's leftovers. FileError when the files cannot be put in order.
void RecoverInterruptedSave(const std::string& projectFile);
// Start-up: the same for the recent and the last projects; a project that cannot be put
// in order is left for its open to report.
void RecoverRecentProjects(SettingsLines& settings);

// Loads the project whose page table is `path` into the work folder and makes its first
// page current, every page on the rebuild list. Refuses, changing nothing, a path that
// cannot be stored, a project whose file or settings file is missing (its path and
// interface text 3 in the OK box), whose settings are of another version (interface text
// 825 in the plain box) or whose archive is larger than the project can be. An error
// after that (a file that cannot be read or copied) leaves a new untitled project, with
// a message naming the file; a damaged archive opens what it holds with interface text 16.
// Files that disagree are reported the same way, naming what is missing: a page table cut
// in a record, pages of the archive the table lacks (put back, so a save keeps them), the
// pages a cut archive has no element of. A project another copy of this computer holds
// open (its lock beside it) is refused, naming that copy's host, process and lock; one
// whose lock cannot be checked from here (another computer's, or an empty, damaged,
// unreadable lock, a folder) is opened after a Yes to the question naming the lock.
// An interrupted save is completed or undone first (interface text 950 and the path when
// that fails, changing nothing else); a page table without a live page beside an archive
// of elements is reported with text 16 as a damaged archive is, so a save asks before
// replacing that archive. Returns true when the project was opened. The main window's caption, recent-project
// items and view are not touched: ProjectFiles::OpenProject does that.
// Whether a file opened as a project can be one: a page table with a page record the
// program could have written, or any table beside an archive holding elements. Random
// bytes given the project's extension are not.
bool CouldBeProject(const std::string& projectFile, const std::string& archivePath);
bool OpenProject(Workspace& ws, const std::string& path);
// Puts back into the open page table the pages of `archivePages` (the pages an archive
// had elements of) that it does not list as live: a deleted record of that number is
// revived, any other gets a new record, each titled interface text 1111 and its number.
// The numbers put back.
std::vector<int> RestorePagesOfArchive(Workspace& ws, const std::vector<int>& archivePages);
// A new untitled project: the work folder emptied, the settings from the template, an
// empty page table and no current page. The project commands' dialogs are not shown.
void StartUntitledProject(Workspace& ws);
// Takes back the work a copy that died left in the work folder, as its record names it:
// the project (or the untitled project) open on the work folder's files as they are,
// its first page current, every page on the rebuild list, marked modified so that the
// next save writes it into the project. Its lock is taken when it can be; otherwise the
// save asks or refuses as it does for any project held elsewhere. FileError when the work
// folder's files cannot be read (the work then stays where it is).
void RecoverWorkFolder(Workspace& ws, const WorkFolderRecord& record);
// Writes the open project to its files under ProjectFileName; false (with interface text
// 17) when it could not, the files on disk then being as they were and the project still
// modified. After an open whose archive could not be unpacked whole, replacing that
// archive needs a Yes to interface texts 16 and 90 first; any other answer saves nothing.
bool SaveProject(Workspace& ws);
// The same under a new path, which then becomes the project's. Declined on a CD-ROM
// (interface text 448) and, unless the user agrees to replace it (interface text 90),
// when the project file or one of its companions exists. On failure the project keeps
// its old path. `addToRecent` false leaves the recent projects alone.
bool SaveProjectAs(Workspace& ws, const std::string& path, bool addToRecent = true);

// What the main window does for the project commands.
struct ProjectFileHooks {
    std::function<void()> showProjectSettings; // ProjectSettingsDialog, modally
    std::function<void()> newPageCommand;      // BNewPage
    std::function<void()> showGridView;        // BGrille, called when the storyboard is shown
    std::function<void()> changed;             // repaint grid, page choices, caption, recent items
};

// The project commands of the main window with the little state they keep. The main
// window owns one beside the Workspace, installs its hooks, and after each command gives
// the focus back to the grid (or the storyboard list).
class ProjectFiles {
public:
    explicit ProjectFiles(Workspace& ws);

    ProjectFileHooks hooks;

    // The main window's caption: interface text 150 alone until a project was opened,
    // saved or started, then ProjectCaption.
    std::string caption() const;
    // The captions of the items proj1 to proj5.
    const std::array<std::string, 5>& recentCaptions() const { return recentCaptions_; }
    // Start-up: interface texts 727 to 731, or "k- " and the path of each set line.
    void resetRecentCaptions();

    // The operations, with the caption, recent items and view kept up to date.
    bool OpenProject(const std::string& path);
    bool SaveProject();
    bool SaveProjectAs(const std::string& path);
    void NewProject();
    // RecoverWorkFolder, with the caption, recent items and view.
    void RecoverWork(const WorkFolderRecord& record);

    // The commands.
    void OpenCommand();               // File > Open and its toolbar button
    // The open command after its save question: the open dialog, the CD-ROM refusal, the
    // open; a cancelled dialog starts a new project while none was ever shown.
    void ChooseAndOpenProject();
    void NewCommand();                // File > New and its toolbar button
    void SaveCommand();               // File > Save and its toolbar button
    void SaveAsCommand();             // File > Save as
    void RecentProjectCommand(int k); // the File menu's recent projects, k = 1 .. 5

    // The ask-to-save step of the recent items: false to stop.
    bool ConfirmSaveProject();
    // Moves the pending project (a project saved as while a recent one was chosen) to the
    // head of the recent list; with `setLastProject` it becomes the last project too.
    void UpdateRecentProjects(bool setLastProject);

    // A project saved as while the user was choosing a recent project.
    struct PendingRecent {
        std::string path;
        bool set = false;
    };
    const PendingRecent& pendingRecentProject() const { return pending_; }

    // The save dialog with the work-folder check: a target inside the work folder shows
    // interface text 464 and the dialog once more; a second one gives Refused.
    enum class SaveTarget { Chosen, Cancelled, Refused };
    SaveTarget ChooseSaveTarget(std::string& target);

private:
    // The question 92 before the open project is left; false to stop. A project that
    // should have been saved and was not stops too, rather than losing its changes.
    bool saveBeforeLeaving(bool forRecentItem);
    void refreshRecentCaptions();
    void showGridViewIfNeeded();
    void notifyChanged();

    Workspace& ws_;
    bool projectShown_ = false; // a project was started with New since start-up
    std::array<std::string, 5> recentCaptions_;
    PendingRecent pending_;
};

} // namespace stelvane
