/*
 * Finds media files stored without a drive by putting drive prefixes in front of them. ScanDrives
 * fills the roots of ProgramFolders that the two root lookups try first, and FindFileOnDrives goes
 * through the whole alphabet when these fail. The lookups share CurrentMediaRoot and move it to
 * the drive that held the file: one found on E: makes the next lookup begin at E:.
 */
#include "workspace/storage/mediaroots.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/workspace.h"

#include <vector>

namespace stelvane {

std::string GetDriveTypeName(char letter) {
    const Drive* drive = driveTable().find(letter);
    if (!drive) return kDriveUnknown;
    // Removable drives go by the hard disk's name, so callers cannot tell the two apart by it.
    switch (drive->type) {
    case DriveType::Removable:
    case DriveType::Fixed:
        return kDriveHardDisk;
    case DriveType::Remote:
        return kDriveNetwork;
    case DriveType::CdRom:
        return kDriveCdRom;
    default:
        return kDriveUnknown;
    }
}

void ScanDrives(ProgramFolders& folders) {
    folders.CurrentMediaRoot = folders.ProgramFolder.substr(0, 2);
    folders.CdDriveRoot.clear();
    for (auto& root : folders.DriveRoots)
        root.clear();

    size_t found = 0;
    // The loop ends once DriveRoots is full, so a CD-ROM drive with a later letter does not reach
    // CdDriveRoot.
    for (char letter = 'A'; letter <= 'Z' && found < folders.DriveRoots.size(); ++letter) {
        const std::string kind = GetDriveTypeName(letter);
        const std::string root{letter, ':'};
        if (kind == kDriveCdRom) folders.CdDriveRoot = root;
        if (kind != kDriveUnknown) folders.DriveRoots[found++] = root;
    }
}

std::string FindFileOnDrives(ProgramFolders& folders, const std::string& storedPath) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (GetDriveTypeName(letter) == kDriveUnknown) continue;
        const std::string root{letter, ':'};
        if (fileExists(root + storedPath)) {
            folders.CurrentMediaRoot = root;
            return root + storedPath;
        }
    }
    return {};
}

std::string LocateMediaFile(ProgramFolders& folders, const std::string& storedPath) {
    if (fileExists(folders.CurrentMediaRoot + storedPath)) return folders.CurrentMediaRoot + storedPath;

    // Each candidate becomes current before it is tried, as the callers build their paths
    // from CurrentMediaRoot; a failed lookup overwrites it below anyway.
    auto tryRoot = [&](const std::string& root) {
        folders.CurrentMediaRoot = root;
        return fileExists(root + storedPath);
    };
    if (tryRoot(folders.CdDriveRoot)) return folders.CurrentMediaRoot + storedPath;
    for (const std::string& root : folders.DriveRoots)
        if (tryRoot(root)) return folders.CurrentMediaRoot + storedPath;

    if (std::string found = FindFileOnDrives(folders, storedPath); !found.empty()) return found;

    // The failed tries left the last of DriveRoots current, so the root is set anew here.
    folders.CurrentMediaRoot = "C:";
    return {};
}

std::string FindOnMediaRoots(ProgramFolders& folders, const std::string& storedPath, DriveScan scan) {
    // The roots are tried from a copy, and CurrentMediaRoot changes only on a hit. Unlike
    // LocateMediaFile, this puts the CD-ROM root after the drive roots and skips empty roots.
    std::vector<std::string> roots{folders.CurrentMediaRoot};
    roots.insert(roots.end(), folders.DriveRoots.begin(), folders.DriveRoots.end());
    roots.push_back(folders.CdDriveRoot);
    for (const std::string& root : roots) {
        if (root.empty() || !fileExists(root + storedPath)) continue;
        folders.CurrentMediaRoot = root;
        return root + storedPath;
    }
    if (scan == DriveScan::Yes) return FindFileOnDrives(folders, storedPath);
    return {};
}

} // namespace stelvane
