/*
 * Finds media files whose stored paths carry no drive, by putting one drive root after another in
 * front of them. ScanDrives fills the roots in the workspace, and the lookups try those before
 * they walk the whole alphabet. A successful lookup leaves CurrentMediaRoot at the root that held
 * the file, so later paths start from there.
 */
#include "workspace/mediaroots.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/workspace.h"

#include <vector>

namespace stelvane {

std::string GetDriveTypeName(char letter) {
    const Drive* drive = driveTable().find(letter);
    if (!drive) return kDriveUnknown;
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

void ScanDrives(Workspace& ws) {
    // The first two characters are the drive, so a program folder on D: makes "D:" the current
    // root.
    ws.CurrentMediaRoot = ws.ProgramFolder.substr(0, 2);
    ws.CdDriveRoot.clear();
    for (auto& root : ws.DriveRoots)
        root.clear();

    size_t found = 0;
    // Roots fill the slots from the front in letter order, and the scan ends once the slots are
    // full; slots left over stay empty. With several CD drives, the last one scanned becomes
    // CdDriveRoot.
    for (char letter = 'A'; letter <= 'Z' && found < ws.DriveRoots.size(); ++letter) {
        const std::string kind = GetDriveTypeName(letter);
        const std::string root{letter, ':'};
        if (kind == kDriveCdRom) ws.CdDriveRoot = root;
        if (kind != kDriveUnknown) ws.DriveRoots[found++] = root;
    }
}

std::string FindFileOnDrives(Workspace& ws, const std::string& storedPath) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (GetDriveTypeName(letter) == kDriveUnknown) continue;
        const std::string root{letter, ':'};
        if (fileExists(root + storedPath)) {
            ws.CurrentMediaRoot = root;
            return root + storedPath;
        }
    }
    return {};
}

// Unlike FindOnMediaRoots, this changes CurrentMediaRoot even when nothing is found: it then ends
// as "C:".
std::string LocateMediaFile(Workspace& ws, const std::string& storedPath) {
    if (fileExists(ws.CurrentMediaRoot + storedPath)) return ws.CurrentMediaRoot + storedPath;

    // Each candidate becomes current before it is tried, as the callers build their paths
    // from CurrentMediaRoot; a failed lookup overwrites it below anyway.
    auto tryRoot = [&](const std::string& root) {
        ws.CurrentMediaRoot = root;
        return fileExists(root + storedPath);
    };
    if (tryRoot(ws.CdDriveRoot)) return ws.CurrentMediaRoot + storedPath;
    for (const std::string& root : ws.DriveRoots)
        if (tryRoot(root)) return ws.CurrentMediaRoot + storedPath;

    // DriveRoots has a fixed number of slots, so a drive that got none can still be found here.
    if (std::string found = FindFileOnDrives(ws, storedPath); !found.empty()) return found;

    ws.CurrentMediaRoot = "C:";
    return {};
}

// The roots are copied in order of preference: current, scanned drives, CD drive. CurrentMediaRoot
// changes only on a hit, so a failed search leaves it as it was.
std::string FindOnMediaRoots(Workspace& ws, const std::string& storedPath, DriveScan scan) {
    std::vector<std::string> roots{ws.CurrentMediaRoot};
    roots.insert(roots.end(), ws.DriveRoots.begin(), ws.DriveRoots.end());
    roots.push_back(ws.CdDriveRoot);
    for (const std::string& root : roots) {
        // An empty slot would test the bare stored path, without a drive.
        if (root.empty() || !fileExists(root + storedPath)) continue;
        ws.CurrentMediaRoot = root;
        return root + storedPath;
    }
    if (scan == DriveScan::Yes) return FindFileOnDrives(ws, storedPath);
    return {};
}

} // namespace stelvane
