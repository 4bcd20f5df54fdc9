// The messages of refusals that keep damaged or unusable files out, each an interface
// text naming its file in the shown form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stelvane {

struct InterfaceLanguage;

class ProjectLock;
class Workspace;
struct LockInspection;

// A project another running copy of the program holds (`lock` names its host and
// process): not opened, or (`saving`) not written. The lock file is named.
std::string ProjectInUseNotice(const InterfaceLanguage& language, const std::string& path, const ProjectLock& lock, bool saving);
// A moment as the interface language writes it (local time, interface text 1247).
std::string ShownDateTime(const InterfaceLanguage& language, std::int64_t secondsSince1970);
// A lock file (`shownLock`, in the shown form) and what it says: the computer and process
// it names, or what is wrong with it; then its date.
std::string LockDescription(const InterfaceLanguage& language, const std::string& shownLock,
                            const LockInspection& found);
// The question on a project lock whose holder cannot be checked from here (`lock` as its
// acquire left it): Yes takes it over to open the project, or (`saving`) to save it.
std::string ProjectLockQuestion(const InterfaceLanguage& language, const std::string& path, const ProjectLock& lock,
                                bool saving);
// The question on the program folder's lock when its holder cannot be checked: Yes starts.
std::string ProgramLockQuestion(const InterfaceLanguage& language, const std::string& shownLock,
                                const LockInspection& found);
// The question on the work a copy that died left in the work folder: the project (shown
// form, or the untitled name) and the moment of its last change.
std::string TakeWorkBackQuestion(const InterfaceLanguage& language, const std::string& shownProject,
                                 std::int64_t lastChange);
// A project whose files disagree, opened with what could be read: interface text 16, then
// what is missing or was put back (each detail a sentence of its own).
std::string DamagedProjectNotice(const InterfaceLanguage& language, const std::vector<std::string>& details);

// A path the project's line-based files cannot hold: a line end or another control
// character, or a character outside Windows-1252 (shown as "?"). The notices name their
// paths in the shown form (platform/paths).
std::string UnstorablePathNotice(const InterfaceLanguage& language, const std::string& path);
// An archive larger than its project can be, left unread.
std::string ArchiveTooLargeNotice(const InterfaceLanguage& language, const std::string& archivePath);
// A file named as a project that holds no page record: refused, nothing opened.
std::string NotAProjectNotice(const InterfaceLanguage& language, const std::string& path);
// An open that failed after the open project was closed; a new untitled project is open.
std::string ProjectNotOpenedNotice(const InterfaceLanguage& language, const std::string& path,
                                   const std::string& reason);
// A Flash movie whose frame size cannot be read from its header: damaged, or compressed
// with LZMA.
std::string MovieHeaderUnreadNotice(const InterfaceLanguage& language, const std::string& path);

// A slideshow picture that keeps its own file: no reduced copy could be saved in the
// folder (every copy name taken, or the folder not writable).
std::string SlideshowCopyNotMadeNotice(const InterfaceLanguage& language, const std::string& picture,
                                       const std::string& folder);
// A slideshow folder without a single picture or video that opens.
std::string EmptySlideshowFolderNotice(const InterfaceLanguage& language, const std::string& folder);
// A value of the variables program that holds ";", which ends a field of the program.
std::string VariableValueSemicolonNotice(const InterfaceLanguage& language);
// A variables program longer than the field that keeps it.
std::string VariablesProgramTooLongNotice(const InterfaceLanguage& language, std::size_t length,
                                          std::size_t limit);
// The printer (or the PDF file standing for it) could not start printing.
std::string PrinterNotStartedNotice(const InterfaceLanguage& language, const std::string& outputFile);
// The copy tool's target folder could not be made.
std::string CopyTargetNotice(const InterfaceLanguage& language, const std::string& folder);
// The media files the copy tool could not copy; their elements keep their old paths.
std::string FilesNotCopiedNotice(const InterfaceLanguage& language, const std::vector<std::string>& files);
// A file name typed with characters a site cannot carry, and the name it was given.
std::string RenamedFileNotice(const InterfaceLanguage& language, const std::string& typed,
                              const std::string& result);

} // namespace stelvane
