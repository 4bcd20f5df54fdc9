/*
 * Checks the naming of drives, the scan for media roots and the lookup of media files, with drive
 * letters mapped to folders in a temporary directory. FakeDrives installs the drive table, then
 * Roots builds a workspace and scans the drives, so the tests create them in that order. A lookup
 * returns the path it found and also moves CurrentMediaRoot, which makes its result depend on the
 * lookups before it.
 */
#include "platform/paths.h"
#include "support/scriptedprompts.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/workspace.h"

#include <fstream>
#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace stelvane;
using stelvane::testing::ScriptedPrompts;
namespace fs = std::filesystem;

namespace {

// Drives as folders of one temporary folder: "C=fixed;D=cdrom" gives C: and D: there.
class FakeDrives {
public:
    // Rewrites each item with its folder in the middle: "C=fixed" becomes "C=", the folder's path,
    // then ":fixed;". The folder is created here, so a drive without files still exists.
    explicit FakeDrives(const std::string& kinds) {
        std::string table;
        size_t start = 0;
        while (start < kinds.size()) {
            size_t end = kinds.find(';', start);
            // The last item has no semicolon after it; taking the end of the text instead puts
            // start past the end and stops the loop.
            if (end == std::string::npos) end = kinds.size();
            const std::string item = kinds.substr(start, end - start);
            const fs::path folder = fs::path(dir_.path().toStdString()) / item.substr(0, 1);
            fs::create_directories(folder);
            table += item.substr(0, 2) + folder.string() + ":" + item.substr(2) + ";";
            start = end + 1;
        }
        setDriveTable(DriveTable::parse(table));
    }
    // Runs before dir_ is destroyed and its folders go, so later code does not meet letters that
    // point to removed folders. Only C: remains, mapped to the root folder.
    ~FakeDrives() { setDriveTable(DriveTable::parse("C=/")); }

    void put(char drive, const std::string& relative) const {
        const fs::path p = fs::path(dir_.path().toStdString()) / std::string(1, drive) / relative;
        fs::create_directories(p.parent_path());
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before a lookup.
        std::ofstream(p) << "x";
    }

private:
    QTemporaryDir dir_;
};

struct Roots {
    // Declared before ws, as members are built in this order and the workspace's constructor takes
    // the prompts.
    ScriptedPrompts prompts;
    Workspace ws;
    explicit Roots(const std::string& programFolder) : ws(programFolder, prompts) {
        ScanDrives(ws.folders);
    }
};

} // namespace

TEST(DriveTypeName, NamesEachKindAsTheCallersCompareIt) {
    FakeDrives drives("C=fixed;D=cdrom;E=removable;F=remote;G=ramdisk");
    EXPECT_EQ(GetDriveTypeName('C'), "Disque Dur");
    EXPECT_EQ(GetDriveTypeName('d'), "Lecteur CD");
    // A removable drive shares the name of a fixed one, and a letter missing from the table is
    // named like a RAM disk.
    EXPECT_EQ(GetDriveTypeName('E'), "Disque Dur");
    EXPECT_EQ(GetDriveTypeName('F'), "Lecteur r\xe9seau");
    EXPECT_EQ(GetDriveTypeName('G'), "Inconnu");
    EXPECT_EQ(GetDriveTypeName('Q'), "Inconnu");
}

TEST(DriveScan, TakesTheFirstFourKnownDrivesAndTheLastCdRomAmongThem) {
    FakeDrives drives("C=fixed;D=cdrom;E=remote;F=ramdisk;G=cdrom;H=fixed;I=cdrom");
    Roots r("E:\\Stelvane");
    EXPECT_EQ(r.ws.folders.CurrentMediaRoot, "E:");
    // The RAM disk F: takes no place, so G: is the fourth root and H: and I: are left out. Of the
    // CD-ROMs among the four, D: and G:, the later one wins.
    EXPECT_EQ(r.ws.folders.DriveRoots, (std::array<std::string, 4>{"C:", "D:", "E:", "G:"}));
    EXPECT_EQ(r.ws.folders.CdDriveRoot, "G:");
}

TEST(DriveScan, ACdRomBeyondTheFourthDriveIsNoCdRoot) {
    FakeDrives drives("C=fixed;D=fixed;E=remote;F=removable;G=cdrom");
    Roots r("C:\\Stelvane");
    EXPECT_EQ(r.ws.folders.CdDriveRoot, "");
    EXPECT_EQ(r.ws.folders.DriveRoots[3], "F:");
}

TEST(DriveScan, FewerDrivesLeaveRootsEmpty) {
    FakeDrives drives("C=fixed");
    Roots r("C:\\Stelvane");
    EXPECT_EQ(r.ws.folders.DriveRoots, (std::array<std::string, 4>{"C:", "", "", ""}));
}

TEST(LocateMediaFile, TheCurrentRootWinsOverTheCdRom) {
    FakeDrives drives("C=fixed;D=cdrom");
    drives.put('C', "img/a.jpg");
    drives.put('D', "img/a.jpg");
    Roots r("C:\\Stelvane");
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\img\\a.jpg"), "C:\\img\\a.jpg");
    EXPECT_EQ(r.ws.folders.CurrentMediaRoot, "C:");
}

TEST(LocateMediaFile, TriesTheCdRomBeforeTheDrivesInLetterOrder) {
    FakeDrives drives("C=fixed;D=fixed;E=cdrom");
    drives.put('D', "img/a.jpg");
    drives.put('E', "img/a.jpg");
    Roots r("C:\\Stelvane");
    // The current root C: has no such file, and the CD-ROM E: is asked before D:, though D: comes
    // first by letter and has the file too.
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\img\\a.jpg"), "E:\\img\\a.jpg");
}

TEST(LocateMediaFile, TheRootThatHeldTheFileStaysCurrentForTheNextLookup) {
    FakeDrives drives("C=fixed;D=fixed;E=fixed");
    drives.put('D', "img/a.jpg");
    drives.put('C', "img/b.jpg");
    drives.put('D', "img/b.jpg");
    Roots r("E:\\Stelvane");
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\img\\a.jpg"), "D:\\img\\a.jpg");
    EXPECT_EQ(r.ws.folders.CurrentMediaRoot, "D:");
    // b.jpg is on C: as well, but the lookup starts where the last file was found.
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\img\\b.jpg"), "D:\\img\\b.jpg");
}

TEST(LocateMediaFile, AFailedLookupFallsBackToDriveC) {
    FakeDrives drives("C=fixed;D=fixed");
    drives.put('C', "img/b.jpg");
    drives.put('D', "img/b.jpg");
    Roots r("D:\\Stelvane");
    // The lookup starts with D: as current root and its failure resets that to C:, so b.jpg,
    // present on both drives, is then found on C:.
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\img\\missing.jpg"), "");
    EXPECT_EQ(r.ws.folders.CurrentMediaRoot, "C:");
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\img\\b.jpg"), "C:\\img\\b.jpg");
}

TEST(LocateMediaFile, SearchesEveryKnownDriveBeyondTheFourRootsButNoRamDisk) {
    FakeDrives drives("C=fixed;D=fixed;E=fixed;F=fixed;G=ramdisk;H=removable");
    drives.put('H', "video/v.avi");
    drives.put('G', "video/w.avi");
    Roots r("C:\\Stelvane");
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\video\\v.avi"), "H:\\video\\v.avi");
    EXPECT_EQ(r.ws.folders.CurrentMediaRoot, "H:");
    // The file does exist on G:, but a RAM disk is not searched; the failure also moves the
    // current root from H: back to C:.
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\video\\w.avi"), "");
    EXPECT_EQ(r.ws.folders.CurrentMediaRoot, "C:");
}

TEST(LocateMediaFile, StoredNamesMatchIgnoringLetterCase) {
    FakeDrives drives("C=fixed;D=cdrom");
    drives.put('D', "Images/Photo.JPG");
    Roots r("C:\\Stelvane");
    // The result keeps the spelling that was asked for, not the one on the disk.
    EXPECT_EQ(LocateMediaFile(r.ws.folders, "\\images\\photo.jpg"), "D:\\images\\photo.jpg");
}
