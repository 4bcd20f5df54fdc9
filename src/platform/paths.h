// Paths inside the system keep their Windows form ("C:\dir\file.jpg", and "\dir\file.jpg"
// for stored media paths without a drive), so the system's rules about drives, roots and
// separators work as written. This layer maps them onto the file system through a table
// of drive letters.
//
// By default C: is "/" and mounted optical and removable volumes become further letters in
// mount order. The environment variable STELVANE_DRIVES replaces the table, e.g.
// "C=/;D=/media/cdrom:cdrom;E=/mnt/usb:removable".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stelvane {

// The values of the Win32 drive types, which callers compare against.
enum class DriveType { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct Drive {
    char letter = 'C'; // upper case
    std::filesystem::path folder;
    DriveType type = DriveType::Fixed;
};

class DriveTable {
public:
    DriveTable() = default;
    explicit DriveTable(std::vector<Drive> drives);

    // "C=/;D=/media/cdrom:cdrom"; kinds: fixed (default), cdrom, removable, remote, ramdisk.
    static DriveTable parse(std::string_view text);
    // C: is "/"; optical volumes (iso9660, udf) and removable media of a mount table in
    // /proc/mounts form follow from D: in mount order.
    static DriveTable fromMounts(std::string_view mounts);
    static DriveTable fromEnvironment();

    const std::vector<Drive>& drives() const { return drives_; }
    const Drive* find(char letter) const;
    // The drive whose folder is the longest prefix of an absolute native path.
    const Drive* owning(const std::filesystem::path& native) const;

private:
    std::vector<Drive> drives_; // sorted by letter
};

// The table in force for this process, taken from the environment on first use.
const DriveTable& driveTable();
void setDriveTable(DriveTable table);

// "X:\a\b" -> the drive's folder + "a/b"; "\a\b" is taken on C:. When the path does not
// exist as written, each component is looked up ignoring letter case. An unknown drive
// gives an empty path, which names no file.
std::filesystem::path toNativePath(std::string_view windowsPath);
// The same mapping with the status of the file it names as the mapping found it
// (file_type::not_found when none), so that a caller need not ask the file system again.
// Only the status's type is to be relied on: a CaseLookupScope keeps it for the run.
struct ResolvedPath {
    std::filesystem::path native;
    std::filesystem::file_status status;
};
ResolvedPath resolvePath(std::string_view windowsPath);
// Only the status of the file the path names, as resolvePath finds it.
std::filesystem::file_status resolvedStatus(std::string_view windowsPath);
// While one is alive, the case-insensitive lookup of toNativePath reads each folder it
// searches once and keeps what it learned, and paths found to exist are kept with their
// file type; the file operations of this layer tell it about the files they create,
// rename and remove. A run that makes many files in one
// folder (a generation, a save, an open) holds one, so that each folder costs one
// listing instead of one per file. Scopes nest; what was learned is dropped when the
// outermost ends. Changes made to a folder by other programs meanwhile may go unseen.
class CaseLookupScope {
public:
    CaseLookupScope();
    ~CaseLookupScope();
    CaseLookupScope(const CaseLookupScope&) = delete;
    CaseLookupScope& operator=(const CaseLookupScope&) = delete;
};
// What the file operations tell the lookup: a native path now names a file or folder,
// or no longer does.
void noteEntryCreated(const std::filesystem::path& native);
void noteEntryRemoved(const std::filesystem::path& native);

// An absolute native path in Windows form, on the drive whose folder is the longest
// prefix; empty when no drive holds it, or when a name in it holds a character outside
// Windows-1252 (it would stand for another file).
std::string toWindowsPath(const std::filesystem::path& native);

// Paths as the user sees and types them. Windows and messages show a Windows-form path
// on a drive of the table in the system's own form ("C:\home\ann\a.KTV" ->
// "/home/ann/a.KTV"); any other text stays as it is. What the user types in that form
// comes back in Windows form. Stored files keep the form they have. Both directions
// take and give Windows-1252 text.
std::string shownPath(std::string_view windowsPath);
std::string pathFromShown(std::string_view shown);
// The path of an existing file in the letter case the file system gives its names (a file
// found ignoring case), in Windows form; the path as given when no file answers to it.
std::string asSpelled(std::string_view windowsPath);

// Pieces of a Windows-form path.
std::string fileNameOf(std::string_view windowsPath);    // after the last '\' or '/', or the drive's ':'
std::string folderOf(std::string_view windowsPath);      // before the last '\' (no trailing '\')
// Whether a name (fileNameOf a stored path) names a file inside the folder it is put in:
// false when it is empty or only dots and blanks ("", ".", "..", ". ."), which Windows
// reads as the folder itself or the one above.
bool IsUsableFileName(std::string_view name);
std::string extensionOf(std::string_view windowsPath);   // from the last '.', with the dot
std::string withoutExtension(std::string_view windowsPath);
std::string upperCase(std::string_view text);            // Windows-1252 letters too
std::string lowerCase(std::string_view text);
bool sameText(std::string_view a, std::string_view b);   // ignoring letter case
// A key that two texts share exactly when sameText finds them equal, for sets and maps.
std::string caseKey(std::string_view text);

// The program folder in Windows form, without a trailing '\': STELVANE_HOME when set, else
// the executable's folder, or $XDG_DATA_HOME/stelvane when that folder cannot be written or
// the program is installed: filled from the executable's folder or the installed
// resources, and refreshed when they change (platform/shippedfiles).
std::string programFolder();

// The shipped resources of an installed program (<prefix>/share/stelvane beside
// <prefix>/bin, read-only), when the executable runs from an installation rather than
// from a program folder; empty otherwise.
std::filesystem::path installedResourceFolder();

} // namespace stelvane
