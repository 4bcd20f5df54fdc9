// Media roots: element records keep a media file as a path without its drive ("\dir\a.jpg"),
// so a project moved to another computer or burnt on a CD-ROM still finds its files. A
// root is a drive prefix ("D:") put in front of such a path; the lookup tries the roots in
// a fixed order and leaves the one that held the file current, so the next lookup starts
// where the last file was found.
#pragma once

#include <string>

namespace stelvane {

struct ProgramFolders;

class Workspace;

// The drive kind names the callers compare against.
inline constexpr const char* kDriveHardDisk = "Disque Dur";
inline constexpr const char* kDriveNetwork = "Lecteur r\xe9seau"; // Windows-1252
inline constexpr const char* kDriveCdRom = "Lecteur CD";
inline constexpr const char* kDriveUnknown = "Inconnu";

// The kind name of a drive letter of the drive table; "Inconnu" for a letter with no
// drive, a drive of no known kind and a RAM disk.
std::string GetDriveTypeName(char letter);

// The start-up scan: CurrentMediaRoot becomes the program folder's drive, CdDriveRoot the
// last CD-ROM drive among the first four known drives, DriveRoots those four drives in
// letter order (entries left empty when fewer exist).
void ScanDrives(ProgramFolders& folders);

// Looks a stored path up under the current root, the CD-ROM root, the four drive roots,
// then every known drive from A to Z. Returns the full path (root + stored path) and leaves
// that root current; when no root holds it, returns an empty text with "C:" current.
std::string LocateMediaFile(ProgramFolders& folders, const std::string& storedPath);

// The lookup of the project's file tools: the current root, the four drive roots, the
// CD-ROM root and, with `scanDrives`, every known drive. The root that holds the file
// becomes current; nothing found leaves the current root as it was and gives "".
enum class DriveScan { No, Yes };
std::string FindOnMediaRoots(ProgramFolders& folders, const std::string& storedPath, DriveScan scan);

// The last step of the lookup alone: every drive from A to Z but the unknown ones. On
// success the drive becomes current; on failure the current root is left as it was.
std::string FindFileOnDrives(ProgramFolders& folders, const std::string& storedPath);

} // namespace stelvane
