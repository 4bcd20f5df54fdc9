#include "workspace/storage/projectfiles.h"
#include "workspace/workspace.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/storage/archive.h"
#include "workspace/storage/archiverepair.h"
#include "workspace/services/busycursor.h"
#include "workspace/storage/filechoosers.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/services/prompts.h"
#include "workspace/storage/stagedfiles.h"
#include "workspace/services/errormessages.h"
#include "workspace/storage/workfolderrecord.h"
#include "platform/projectlock.h"

#include <QDir>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace stelvane {
namespace {

constexpr int kRecentCount = 5;

// A settings line read as a number of pixels; a line that is not one keeps `fallback`.
int pixels(const std::string& line, int fallback) {
    int value = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    return ec == std::errc() && end == line.data() + line.size() ? value : fallback;
}

void setProjectNames(LoadedProject& project, const std::string& path) {
    project.FileName = path;
    project.Folder = folderOf(path);
    project.Stem = ProjectStemOf(path);
}

// Closes the page table and the current page's action file, as every project step does
// before it copies files.
void closeProjectFiles(Workspace& ws) {
    if (ws.editor.CurrentPage != 0) ws.files.store.actions().close();
    ws.files.store.table().close();
    ws.files.store.play().close();
    ws.files.Keywords.close();
}

// The previous project's page files go in one step, their removal left to the
// background; hidden files stay.
void clearWorkFolder(ProgramFolders& folders) { emptyFolderAtOnce(folders.workFolder()); }

std::vector<std::string> projectFilesOf(const std::string& projectFile) {
    const std::string stem = ProjectStemOf(projectFile);
    return {projectFile, stem + ".ini", stem + ".KTB", stem + ".KTG"};
}

// The numbers of the live pages of the open page table, in table order.
std::vector<int> livePageNumbers(OpenPageFiles& files) {
    std::vector<int> pages;
    for (long k = 1, end = files.store.table().count(); k < end; ++k)
        if (const PageRecord& page = files.store.table().at(k); page.isLive()) pages.push_back(page.PageNumber);
    return pages;
}

// "2, 3" for a list of page numbers.
std::string numberList(const std::vector<int>& numbers) {
    std::string list;
    for (const int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

} // namespace

std::vector<int> RestorePagesOfArchive(Workspace& ws, const std::vector<int>& archivePages) {
    const std::vector<int> live = livePageNumbers(ws.files);
    std::vector<int> restored;
    for (const int number : archivePages) {
        if (number <= 0 || std::find(live.begin(), live.end(), number) != live.end()) continue;
        // A deleted record of that number takes its title back; otherwise a record is added.
        long at = ws.files.store.table().count();
        for (long k = 1; k < ws.files.store.table().count(); ++k)
            if (ws.files.store.table().at(k).PageNumber == number) at = k;
        if (at == 0) ws.files.store.table().put(at++, PageRecord{});
        PageRecord page = at < ws.files.store.table().count() ? ws.files.store.table().at(at) : PageRecord{};
        page.PageNumber = number;
        page.Title = ws.language.text(Text::RecoveredPageTitle) + std::to_string(number);
        if (page.FileName.empty()) page.FileName = CleanPageFileName({}, number).name;
        ws.files.store.table().put(at, page);
        restored.push_back(number);
    }
    return restored;
}

namespace {

void makeCurrentFolder(const std::string& folder) {
    const auto native = toNativePath(folder);
    if (!native.empty()) QDir::setCurrent(QString::fromStdString(native.string()));
}

// Reopens the page table after a save: the page that was current stays current and is
// reloaded into the grid.
void reopenAfterSave(Workspace& ws) {
    const std::string table = ws.folders.pageTablePath();
    ws.editor.Grid.clearElements();
    if (!fileExists(table)) {
        ws.files.store.table().create(table);
        ws.editor.CurrentPage = 0;
        return;
    }
    MakeFileWritable(table);
    ws.files.store.table().open(table);
    if (ws.files.store.table().count() == 0) {
        ws.editor.CurrentPage = 0;
        return;
    }
    FillPageCombo(ws, ws.editor.CurrentPage);
    if (ws.editor.CurrentPage != 0) OpenPageForEditing(ws, ws.editor.CurrentPage);
}

// Takes the lock of `path` for an open (or `saving`): a lock a running copy of this
// computer holds refuses with its notice; one whose holder cannot be checked from here is
// taken over when the user answers Yes to the question naming it. A place where no lock
// can be made (read-only media) is no refusal. False when the project is not to be
// touched.
bool takeProjectLock(Workspace& ws, ProjectLock& lock, const std::string& path, bool saving) {
    ProjectLock::Result result = lock.acquire(path);
    if (result == ProjectLock::Result::Unverifiable) {
        if (ws.prompts.AskYesNoCancel(ProjectLockQuestion(ws.language, path, lock, saving)) != mrYes) return false;
        result = lock.acquire(path, true);
    }
    switch (result) {
    case ProjectLock::Result::Taken:
    case ProjectLock::Result::Unlockable: return true;
    case ProjectLock::Result::HeldByOther: ws.prompts.ShowMessageOk(ProjectInUseNotice(ws.language, path, lock, saving)); break;
    case ProjectLock::Result::Unverifiable:
        // What stands there could not be removed.
        ws.prompts.ShowMessageOk(ErrorMessage(ws.language, FileError(Fault::CannotReplaceFile, ProjectLock::lockFileOf(path))));
        break;
    }
    return false;
}

// What the save message says after text 17: what stood in the way of which file. A
// temporary's failure is named by the project file it was for, unless a folder stands in
// the temporary's own place.
std::string SaveFailureReason(const Workspace& ws, const FileError& e) {
    const Fault cause = WriteFailureCause(e.path(), e.systemError(), e.fault());
    const std::string file = cause == Fault::FolderInTheWay ? e.path() : StagedFiles::targetOfStagedName(e.path());
    const Fault named = cause == e.fault() ? WriteFailureCause(file, e.systemError(), e.fault()) : cause;
    return ErrorMessage(ws.language, FileError(named, file));
}

// Steps shared by Save and Save As once the project's names are set: every file of the
// project is written to a temporary and they are all moved into place together.
bool writeProjectFiles(Workspace& ws) {
    const std::string archive = ws.project.Stem + ".KTB";
    // Another copy of the program has this project open: it alone writes it.
    ProjectLock lock;
    const bool locked = sameText(ws.project.FileLock.project(), ws.project.FileName);
    if (!locked && !takeProjectLock(ws, lock, ws.project.FileName, true)) return false;
    // The archive on disk holds pages the work folder lacks: replacing it is the user's call.
    if (!ws.project.IncompleteArchive.empty() && sameText(ws.project.IncompleteArchive, archive) &&
        fileExists(archive) &&
        ws.prompts.AskYesNoCancel(ws.language.text(Text::ArchiveUnreadable) + " " +
                                  ws.language.text(Text::ReplaceFileQuestion)) != mrYes)
        return false;
    BusyCursor busy;
    closeProjectFiles(ws);
    bool packed = true;
    bool declined = false;
    std::string failure; // why the files could not be written, for the message
    try {
        StagedFiles staging(SaveJournalOf(ws.project.FileName));
        const std::string table = staging.stage(ws.project.FileName);
        if (!copyFile(ws.folders.pageTablePath(), table, false)) throw FileError(Fault::CannotCopyFile, table);
        LoadProjectSettings(ws);
        SealClearFtpPassword(ws.settings);
        SetProjectSetting(ws.settings, ProjectLine::Archive, ws.project.Stem + ".KTB");
        ws.project.PageWidth = pixels(ProjectSetting(ws.settings, ProjectLine::PageWidth), ws.project.PageWidth);
        ws.project.PageHeight = pixels(ProjectSetting(ws.settings, ProjectLine::PageHeight), ws.project.PageHeight);
        packed = PackProjectArchive(ws, archive, ws.folders.workFolder(), staging);
        if (packed)
            SetProjectSetting(ws.settings, ProjectLine::ArchiveElements,
                              std::to_string(PackedElementCount(fileSize(staging.temporary(archive)))));
        SaveProjectSettings(ws);
        const std::string settings = staging.stage(ws.project.Stem + ".ini");
        if (!copyFile(ProjectSettingsPath(ws.folders), settings, false)) throw FileError(Fault::CannotCopyFile, settings);
        // An archive without a single element replaces one that has elements only when
        // the user says so.
        if (packed && fileSize(staging.temporary(archive)) == 0 && fileSize(archive) > 0 &&
            ws.prompts.AskYesNoCancel(archive + " " + ws.language.text(Text::ReplaceFileQuestion)) != mrYes)
            declined = true;
        // A project whose archive could not be made is not written over the saved one.
        if (packed && !declined) staging.commit();
    } catch (const FileError& e) {
        failure = SaveFailureReason(ws, e);
    }
    const bool written = failure.empty();
    if (!written)
        ws.prompts.ShowMessageOk(ws.language.text(Text::ArchiveNotSaved) + " " + failure);
    else if (!packed)
        ws.prompts.ShowMessageOk(ws.language.text(Text::ArchiveNotSaved));
    reopenAfterSave(ws);
    ws.editor.UndoEnabled = false;
    if (!written || !packed || declined) return false;
    // The project's path is its lock's: Save As lets the old project go.
    if (!locked) ws.project.FileLock = std::move(lock);
    ws.project.IncompleteArchive.clear();
    ws.project.Modified = false;
    WriteWorkFolderRecord(ws);
    if (!IsUntitled(ws)) SetProgramSetting(ws.settings, kLastProjectLine, ws.project.FileName);
    SaveProgramSettings(ws);
    return true;
}

bool anyProjectFileExists(const std::string& projectFile) {
    const std::string stem = ProjectStemOf(projectFile);
    for (const std::string& path : {projectFile, stem + ".ini", stem + ".KTB", stem + ".KTG"})
        if (fileExists(path)) return true;
    return false;
}

// Moves `path` to the head of lines 6 to 10, each line pushed down only when it is set,
// so a gap in the list is filled rather than moved along.
void moveToHead(SettingsLines& settings, const std::string& path) {
    auto line = [&](int n) { return ProgramSetting(settings, n); };
    auto copyDown = [&](int n) { SetProgramSetting(settings, n + 1, line(n)); };
    const int first = kFirstRecentProjectLine;
    const int last = first + kRecentCount - 1;
    bool present = false;
    for (int n = first; n <= last; ++n) present = present || line(n) == path;
    if (!present) {
        for (int n = last - 1; n >= first; --n)
            if (line(n) != kNotSet) copyDown(n);
    } else {
        if (line(first) == path) return;
        // Each test looks at the list as the step before left it.
        for (int found = last; found > first; --found) {
            if (line(found) != path) continue;
            for (int n = found - 1; n >= first; --n) copyDown(n);
        }
    }
    SetProgramSetting(settings, first, path);
}

} // namespace

std::string SaveJournalOf(const std::string& projectFile) { return projectFile + StagedFiles::kJournalSuffix; }

void RecoverInterruptedSave(const std::string& projectFile) {
    RecoverStagedFiles(SaveJournalOf(projectFile), projectFilesOf(projectFile));
}

void RecoverRecentProjects(SettingsLines& settings) {
    for (int n = kFirstRecentProjectLine; n <= kLastProjectLine; ++n) {
        const std::string path = ProgramSetting(settings, n);
        if (path == kNotSet || !IsStorablePath(path)) continue;
        // Most projects have nothing to complete: looking is cheaper than the lock below.
        if (!StagedFilesLeft(SaveJournalOf(path), projectFilesOf(path))) continue;
        // A project open in another copy may be in the middle of its save.
        if (ProjectLock::heldByOther(path)) continue;
        try {
            RecoverInterruptedSave(path);
        } catch (const FileError&) {
            // Left for the open of that project, which says so.
        }
    }
}

std::string ProjectStemOf(const std::string& projectFile) {
    return folderOf(projectFile) + "\\" + withoutExtension(fileNameOf(projectFile));
}

std::string ProjectFileTarget(const std::string& chosen) {
    const std::string ext = extensionOf(chosen);
    if (ext.empty() || sameText(ext, ".ini") || sameText(ext, ".KTB") || sameText(ext, ".KTG")) return chosen + ".KTV";
    return chosen;
}

bool IsUntitled(const Workspace& ws) {
    return ws.project.FileName == ws.language.text(Text::UntitledProject);
}

std::string ProjectCaption(const Workspace& ws) {
    return ws.language.text(Text::ProgramName) + " - " + shownPath(ws.project.FileName);
}

std::string CommandLineProjectPath(const std::vector<std::string>& utf8Arguments) {
    std::string joined;
    for (std::size_t i = 0; i < utf8Arguments.size() && i < 1000; ++i) {
        if (utf8Arguments[i].empty()) break;
        if (!joined.empty()) joined += ' ';
        joined += utf8Arguments[i];
    }
    if (joined.empty()) return {};
    const bool windowsForm = joined.size() >= 2 && std::isalpha(static_cast<unsigned char>(joined[0])) && joined[1] == ':';
    if (windowsForm) return utf8ToCp1252(joined);
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(std::filesystem::path(joined), ec).lexically_normal();
    const std::string windows = ec ? std::string() : toWindowsPath(absolute);
    return windows.empty() ? utf8ToCp1252(joined) : windows;
}

bool CommandLineNameIsStorable(const std::vector<std::string>& utf8Arguments) {
    for (const std::string& argument : utf8Arguments) {
        if (argument.empty()) break;
        if (!utf8ToCp1252Exactly(argument)) return false;
    }
    return true;
}

bool IsOnCdRom(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return false;
    const Drive* drive = driveTable().find(char(std::toupper(static_cast<unsigned char>(path[0]))));
    return drive && drive->type == DriveType::CdRom;
}

void InsertRecentProject(SettingsLines& settings, const std::string& path) { moveToHead(settings, path); }

void AddRecentProject(SettingsLines& settings, const std::string& path) {
    InsertRecentProject(settings, path);
    SetProgramSetting(settings, kLastProjectLine, path);
}

namespace {

// The open page table's first page made current and open in the grid, every page on
// the rebuild list (none without a page).
void showFirstPage(Workspace& ws) {
    if (ws.files.store.table().count() == 0) {
        ws.editor.CurrentPage = 0;
    } else {
        FillPageCombo(ws, -100);
        ListAllPagesForBuild(ws.files);
        ClearPageGrid(ws.editor);
        if (ws.editor.CurrentPage != 0) OpenPageForEditing(ws, ws.editor.CurrentPage);
    }
    ws.project.Loaded = ws.editor.CurrentPage != 0;
}

// The settings beside a project file into the workspace; false when there are none to read.
bool readProjectSettingsOf(Workspace& ws, const std::string& ini) {
    if (!fileExists(ini)) return false;
    try {
        ws.settings.ProjectLines = readTextLines(ini);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

// Everything an open does once the open project was closed. Any error here leaves a
// half-open project, which the caller replaces by a clean untitled one.
void loadProjectIntoWorkFolder(Workspace& ws, const std::string& path, const TextList& settings) {
    const std::string stem = ProjectStemOf(path);
    const std::string ini = stem + ".ini";
    closeProjectFiles(ws);
    // The work folder no longer holds the project its record names.
    RemoveWorkFolderRecord(ws.folders);
    clearWorkFolder(ws.folders);
    setProjectNames(ws.project, path);

    const std::string table = ws.folders.pageTablePath();
    if (!copyFile(path, table, false)) throw FileError(Fault::CannotCopyFile, path);
    // Read here and written below: an older project's clear FTP password is sealed before
    // the settings reach the work folder.
    if (!readProjectSettingsOf(ws, ini)) ws.settings.ProjectLines = settings;
    SealClearFtpPassword(ws.settings);
    SetProjectSetting(ws.settings, ProjectLine::Archive, stem + ".ktb");
    ws.project.PageWidth = pixels(ProjectSetting(ws.settings, ProjectLine::PageWidth), ws.project.PageWidth);
    ws.project.PageHeight = pixels(ProjectSetting(ws.settings, ProjectLine::PageHeight), ws.project.PageHeight);
    SaveProjectSettings(ws);

    bool unpacked = false;
    std::vector<int> archivePages;
    ArchiveContents contents;
    try {
        unpacked = UnpackProjectArchive(ws, stem + ".KTB", ws.folders.workFolder(), &archivePages, &contents,
                                        ActionCopies::AtFirstEdit);
    } catch (const FileError&) {
        unpacked = false;
    }
    ws.editor.Grid.clearElements();
    ws.editor.PageChoiceList = {};
    MakeFileWritable(table);
    std::vector<std::string> damage;
    // A page table cut in the middle of a record: the whole records are the table, the
    // pages the rest belonged to come back from the archive below.
    if (const long long bytes = fileSize(table); bytes % static_cast<long long>(PageRecord::Size) != 0) {
        std::error_code ec;
        std::filesystem::resize_file(toNativePath(table), bytes - bytes % static_cast<long long>(PageRecord::Size), ec);
        if (ec) throw FileError(Fault::CannotWriteFile, table);
        damage.push_back(ws.language.text(Text::PageTableWord) + shownPath(path) +
                         ws.language.text(Text::PageTableCutOff));
    }
    ws.files.store.table().open(table);
    // A table and an archive that disagree are mended before anything reads the pages.
    const std::string packedCount = ProjectSetting(ws.settings, ProjectLine::ArchiveElements);
    long saved = -1;
    std::from_chars(packedCount.data(), packedCount.data() + packedCount.size(), saved);
    for (std::string& detail : MendPagesOfArchive(ws, contents, archivePages, saved)) damage.push_back(std::move(detail));
    // The pages the archive has elements of and the table does not list are put back, so
    // what the files hold is shown and a save keeps it.
    if (const std::vector<int> restored = RestorePagesOfArchive(ws, archivePages); !restored.empty())
        damage.push_back(ws.language.text(Text::PagesPutBackFromArchive) + numberList(restored) +
                         ws.language.text(Text::SentenceEnd));
    // An archive cut short (in a record) or zeroed: the pages it has no element of may have
    // lost theirs.
    if (const long long bytes = fileSize(stem + ".KTB");
        !unpacked && bytes > 0 &&
        (bytes % static_cast<long long>(PackedElementRecord::Size) != 0 || contents.blankRecords > 0)) {
        std::vector<int> empty;
        for (const int page : livePageNumbers(ws.files))
            if (std::find(archivePages.begin(), archivePages.end(), page) == archivePages.end()) empty.push_back(page);
        if (!empty.empty())
            damage.push_back(ws.language.text(Text::ArchiveCutOffPagesLost) + numberList(empty) +
                             ws.language.text(Text::SentenceEnd));
    }
    ws.project.IncompleteArchive = unpacked ? std::string() : stem + ".KTB";
    if (!unpacked || !damage.empty()) ws.prompts.ShowMessageOk(DamagedProjectNotice(ws.language, damage));
    showFirstPage(ws);

    makeCurrentFolder(ws.project.Folder);
    ws.project.Modified = false;
    WriteWorkFolderRecord(ws);
    AddRecentProject(ws.settings, path);
    ws.editor.UndoEnabled = false;
    if (!IsUntitled(ws)) SetProgramSetting(ws.settings, kLastProjectLine, ws.project.FileName);
    SaveProgramSettings(ws);
}

} // namespace

bool CouldBeProject(const std::string& projectFile, const std::string& archivePath) {
    // An empty table is a project without pages; a damaged table beside an archive with
    // elements is a project whose pages the open puts back from it. A table that cannot be
    // read is left to the open, which says why.
    if (fileSize(projectFile) <= 0 || fileSize(archivePath) >= static_cast<long long>(PackedElementRecord::Size))
        return true;
    std::ifstream table(toNativePath(projectFile), std::ios::binary);
    if (!table) return true;
    PageRecord::Bytes record;
    while (table.read(reinterpret_cast<char*>(record.data()), std::streamsize(record.size())))
        if (PageRecord::isReadable(record)) return true;
    return false;
}

bool IsStorablePath(const std::string& path) {
    return std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool OpenProject(Workspace& ws, const std::string& path) {
    BusyCursor busy;
    // Everything that can refuse the project is looked at before the open project and the
    // work folder are touched.
    if (!IsStorablePath(path)) {
        ws.prompts.ShowMessageOk(UnstorablePathNotice(ws.language, path));
        return false;
    }
    // Another copy has the project open: it alone may write it, and its save may be under
    // way (a project already open here keeps its own lock).
    ProjectLock lock;
    const bool locked = sameText(ws.project.FileLock.project(), path);
    if (!locked && !takeProjectLock(ws, lock, path, false)) return false;
    const std::string stem = ProjectStemOf(path);
    const std::string ini = stem + ".ini";
    // A save that was interrupted is completed or undone before anything is read.
    try {
        RecoverInterruptedSave(path);
    } catch (const FileError&) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::InterruptedSaveNotRepaired) + " " + shownPath(path));
        return false;
    }
    for (const std::string& needed : {path, ini}) {
        if (!fileExists(needed)) {
            ws.prompts.ShowMessageOk(shownPath(needed) + " " + ws.language.text(Text::NotFoundEnd));
            return false;
        }
    }
    TextList settings;
    try {
        settings = readTextLines(ini);
    } catch (const FileError&) {
        ws.prompts.ShowMessageOk(shownPath(ini) + " " + ws.language.text(Text::NotFoundEnd));
        return false;
    }
    if (settings.size() <= std::size_t(ProjectLine::Version) || settings[ProjectLine::Version] != kProjectSettingsVersion) {
        ws.prompts.plainMessage(ws.language.text(Text::ProjectOfOtherVersion));
        return false;
    }
    if (!ArchiveFitsProject(stem + ".KTB", path)) {
        ws.prompts.ShowMessageOk(ArchiveTooLargeNotice(ws.language, stem + ".KTB"));
        return false;
    }
    if (!CouldBeProject(path, stem + ".KTB")) {
        ws.prompts.ShowMessageOk(NotAProjectNotice(ws.language, path));
        return false;
    }

    try {
        loadProjectIntoWorkFolder(ws, path, settings);
    } catch (const std::exception& e) {
        // Never half-open: a project whose files did not all load is not the one named,
        // and a save must not write it over that project.
        const std::string reason = ErrorMessage(ws.language, e);
        StartUntitledProject(ws);
        ws.prompts.ShowMessageOk(ProjectNotOpenedNotice(ws.language, path, reason));
        return false;
    }
    if (!locked) ws.project.FileLock = std::move(lock);
    return true;
}

void StartUntitledProject(Workspace& ws) {
    closeProjectFiles(ws);
    RemoveWorkFolderRecord(ws.folders);
    clearWorkFolder(ws.folders);
    makeCurrentFolder(ws.folders.ProgramFolder);
    ws.project.FileName = ws.language.text(Text::UntitledProject);
    ws.project.Stem = ws.folders.workFolder();
    ws.project.Folder = ws.folders.ProgramFolder;
    ws.project.IncompleteArchive.clear();
    ws.project.FileLock.release();
    try {
        StartProjectSettingsFromTemplate(ws);
    } catch (const FileError&) {
        // Without its template a new project still gets every line, of this version.
        ws.prompts.ShowMessageOk(shownPath(ProjectTemplatePath(ws.folders)) + " " +
                                 ws.language.text(Text::NotFoundEnd));
        ws.settings.ProjectLines.assign(ProjectLine::Count, kNotSet);
        SetProjectSetting(ws.settings, ProjectLine::Version, kProjectSettingsVersion);
    }
    SetProjectSetting(ws.settings, ProjectLine::Archive, ws.project.FileName);
    ws.project.PageWidth = 640;
    ws.project.PageHeight = 480;
    SetProjectSetting(ws.settings, ProjectLine::PageWidth, "640");
    SetProjectSetting(ws.settings, ProjectLine::PageHeight, "480");
    SetProjectSetting(ws.settings, ProjectLine::FirstPage, "1");
    SaveProjectSettings(ws);

    ws.files.store.table().create(ws.folders.pageTablePath());
    ws.editor.CurrentPage = 0;
    ws.project.Loaded = false;
    ClearPageGrid(ws.editor);
    ws.editor.PageChoiceList = {};
    ws.files.RebuildList.clear();
    ws.project.Modified = false;
    ws.editor.UndoEnabled = false;
    WriteWorkFolderRecord(ws);
}

void RecoverWorkFolder(Workspace& ws, const WorkFolderRecord& record) {
    closeProjectFiles(ws);
    ws.project.FileLock.release();
    if (record.untitled) {
        ws.project.FileName = ws.language.text(Text::UntitledProject);
        ws.project.Stem = ws.folders.workFolder();
        ws.project.Folder = ws.folders.ProgramFolder;
    } else {
        setProjectNames(ws.project, record.project);
        // A lock the save cannot take now is asked about or refused when it saves.
        if (ProjectLock lock; lock.acquire(record.project) == ProjectLock::Result::Taken)
            ws.project.FileLock = std::move(lock);
    }
    LoadProjectSettings(ws);
    ws.project.PageWidth = pixels(ProjectSetting(ws.settings, ProjectLine::PageWidth), ws.project.PageWidth);
    ws.project.PageHeight = pixels(ProjectSetting(ws.settings, ProjectLine::PageHeight), ws.project.PageHeight);
    const std::string table = ws.folders.pageTablePath();
    ws.editor.Grid.clearElements();
    ws.editor.PageChoiceList = {};
    if (fileExists(table)) {
        MakeFileWritable(table);
        ws.files.store.table().open(table);
    } else {
        ws.files.store.table().create(table);
    }
    ws.editor.CurrentPage = 0;
    showFirstPage(ws);
    makeCurrentFolder(ws.project.Folder);
    ws.project.IncompleteArchive = record.incompleteArchive;
    ws.editor.UndoEnabled = false;
    ws.project.Modified = true;
    WriteWorkFolderRecord(ws);
    if (!record.untitled) {
        AddRecentProject(ws.settings, ws.project.FileName);
        SaveProgramSettings(ws);
    }
}

bool SaveProject(Workspace& ws) {
    if (IsUntitled(ws)) return false;
    return writeProjectFiles(ws);
}

bool SaveProjectAs(Workspace& ws, const std::string& path, bool addToRecent) {
    if (IsOnCdRom(path)) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::ProjectOnReadOnlyDisc));
        return false;
    }
    const std::string target = ProjectFileTarget(path);
    if (!IsStorablePath(target)) {
        ws.prompts.ShowMessageOk(UnstorablePathNotice(ws.language, target));
        return false;
    }
    // A project open in another copy is that copy's to write; nothing is asked.
    if (ProjectLock probe; !sameText(ws.project.FileLock.project(), target) &&
                           !takeProjectLock(ws, probe, target, true))
        return false;
    // Another project's companions would be replaced as much as its project file.
    if (anyProjectFileExists(target) &&
        ws.prompts.AskYesNoCancel(ws.language.text(Text::ReplaceFileQuestion)) != mrYes)
        return false;

    const std::string oldName = ws.project.FileName, oldFolder = ws.project.Folder, oldStem = ws.project.Stem;
    setProjectNames(ws.project, target);
    if (!writeProjectFiles(ws)) {
        ws.project.FileName = oldName;
        ws.project.Folder = oldFolder;
        ws.project.Stem = oldStem;
        return false;
    }
    if (addToRecent) {
        AddRecentProject(ws.settings, ws.project.FileName);
        SaveProgramSettings(ws);
    }
    return true;
}

// ---------------------------------------------------------------------------------------

ProjectFiles::ProjectFiles(Workspace& ws) : ws_(ws) { resetRecentCaptions(); }

std::string ProjectFiles::caption() const {
    if (!projectShown_ && IsUntitled(ws_)) return ws_.language.text(Text::ProgramName);
    return ProjectCaption(ws_);
}

void ProjectFiles::resetRecentCaptions() {
    for (int k = 1; k <= kRecentCount; ++k)
        recentCaptions_[k - 1] = ws_.language.text(Text(726 + k));
    refreshRecentCaptions();
}

void ProjectFiles::refreshRecentCaptions() {
    for (int k = 1; k <= kRecentCount; ++k) {
        const std::string line = ProgramSetting(ws_.settings, kFirstRecentProjectLine + k - 1);
        if (line != kNotSet) recentCaptions_[k - 1] = std::to_string(k) + "- " + shownPath(line);
    }
}

void ProjectFiles::showGridViewIfNeeded() {
    if (ws_.editor.GridMode != 0) return;
    if (hooks.showGridView)
        hooks.showGridView();
    else
        ws_.editor.GridMode = 1;
}

void ProjectFiles::notifyChanged() {
    if (hooks.changed) hooks.changed();
}

bool ProjectFiles::OpenProject(const std::string& path) {
    const bool opened = stelvane::OpenProject(ws_, path);
    if (opened) {
        projectShown_ = true;
        refreshRecentCaptions();
        showGridViewIfNeeded();
    }
    notifyChanged();
    return opened;
}

bool ProjectFiles::SaveProject() {
    const bool saved = stelvane::SaveProject(ws_);
    notifyChanged();
    return saved;
}

bool ProjectFiles::SaveProjectAs(const std::string& path) {
    const bool saved = stelvane::SaveProjectAs(ws_, path, !pending_.set);
    if (saved) {
        projectShown_ = true;
        refreshRecentCaptions();
    }
    notifyChanged();
    return saved;
}

void ProjectFiles::RecoverWork(const WorkFolderRecord& record) {
    {
        BusyCursor busy;
        RecoverWorkFolder(ws_, record);
        projectShown_ = true;
        refreshRecentCaptions();
        showGridViewIfNeeded();
    }
    notifyChanged();
}

void ProjectFiles::NewProject() {
    {
        BusyCursor busy;
        StartUntitledProject(ws_);
        projectShown_ = true;
        showGridViewIfNeeded();
    }
    notifyChanged();
    if (hooks.showProjectSettings) hooks.showProjectSettings();
    if (hooks.newPageCommand) hooks.newPageCommand();
    notifyChanged();
}

ProjectFiles::SaveTarget ProjectFiles::ChooseSaveTarget(std::string& target) {
    FileDialogRequest request;
    request.filter = ProjectFileFilter(ws_.language);
    request.initialPath = ProjectChooserFolder(ws_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto chosen = ws_.prompts.saveFile(request);
        if (!chosen) return SaveTarget::Cancelled;
        if (upperCase(folderOf(*chosen)) == upperCase(ws_.folders.workFolder())) {
            ws_.prompts.ShowMessageOk(ws_.language.text(Text::ProjectInWorkFolder));
            continue;
        }
        target = *chosen;
        return SaveTarget::Chosen;
    }
    return SaveTarget::Refused;
}

bool ProjectFiles::saveBeforeLeaving(bool forRecentItem) {
    if (!ws_.project.Modified) return true;
    const int answer = ws_.prompts.AskYesNoCancel(ws_.language.text(Text::SaveChangesQuestion));
    if (answer == mrNo) return true;
    if (answer != mrYes) return false;
    if (!IsUntitled(ws_)) return SaveProject();
    std::string target;
    switch (ChooseSaveTarget(target)) {
    case SaveTarget::Cancelled: return false; // the user asked to save: nothing is dropped
    case SaveTarget::Refused: return false;
    case SaveTarget::Chosen: break;
    }
    if (forRecentItem) pending_.set = true;
    const bool saved = SaveProjectAs(target);
    if (forRecentItem) {
        pending_.set = saved;
        pending_.path = saved ? ProjectFileTarget(target) : std::string();
    }
    return saved;
}

bool ProjectFiles::ConfirmSaveProject() {
    pending_.path.clear();
    return saveBeforeLeaving(true);
}

void ProjectFiles::UpdateRecentProjects(bool setLastProject) {
    if (!pending_.set) return;
    pending_.set = false;
    InsertRecentProject(ws_.settings, pending_.path);
    if (setLastProject) SetProgramSetting(ws_.settings, kLastProjectLine, pending_.path);
    refreshRecentCaptions();
    notifyChanged();
}

void ProjectFiles::OpenCommand() {
    if (saveBeforeLeaving(false)) ChooseAndOpenProject();
}

void ProjectFiles::ChooseAndOpenProject() {
    FileDialogRequest request;
    request.filter = ProjectFileFilter(ws_.language);
    request.initialPath = ProjectChooserFolder(ws_);
    const auto chosen = ws_.prompts.openFile(request);
    if (chosen) {
        if (IsOnCdRom(*chosen)) {
            ws_.prompts.ShowMessageOk(ws_.language.text(Text::ProjectOnReadOnlyDisc));
            return;
        }
        ws_.editor.PageChoiceList = {};
        OpenProject(*chosen);
        return;
    }
    if (!projectShown_ && IsUntitled(ws_)) NewCommand();
}

void ProjectFiles::NewCommand() {
    if (saveBeforeLeaving(false)) NewProject();
}

void ProjectFiles::SaveCommand() {
    if (ws_.editor.CurrentPage == 0) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text::NoPageOpenCreateOne));
        return;
    }
    if (!IsUntitled(ws_)) {
        SaveProject();
        return;
    }
    SaveAsCommand();
}

void ProjectFiles::SaveAsCommand() {
    if (ws_.editor.CurrentPage == 0) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text::NoPageOpenCreateOne));
        return;
    }
    std::string target;
    if (ChooseSaveTarget(target) == SaveTarget::Chosen) SaveProjectAs(target);
}

void ProjectFiles::RecentProjectCommand(int k) {
    if (k < 1 || k > kRecentCount) return;
    if (!ConfirmSaveProject()) return;
    const int line = kFirstRecentProjectLine + k - 1;
    const std::string path = ProgramSetting(ws_.settings, line);
    if (path == kNotSet) {
        UpdateRecentProjects(true);
        return;
    }
    if (fileExists(path)) {
        OpenProject(path);
        UpdateRecentProjects(false);
        return;
    }
    SetProgramSetting(ws_.settings, line, kNotSet);
    recentCaptions_[k - 1] = std::to_string(k) + "-";
    UpdateRecentProjects(true);
    notifyChanged();
    ws_.prompts.ShowMessageOk(ws_.language.text(Text::ProjectNotFoundRemoved));
    OpenCommand();
}

} // namespace stelvane
