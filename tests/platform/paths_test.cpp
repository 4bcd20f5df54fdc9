/*
 * Checks how paths with drive letters and backslashes map onto this system's folders and back. A
 * drive table, parsed from text or built from mounts, decides which folder each letter stands for,
 * and the path functions read the table last set for the whole process. Inside the program, names
 * are Windows-1252 bytes; on disk they are UTF-8. Tests that need particular drives install a
 * table through a guard, the others rely on the table in force.
 */
#include "platform/paths.h"

#include "platform/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace stelvane;
namespace fs = std::filesystem;

namespace {

// Installs a table for one test. The destructor sets C=/ and does not bring back the table that
// was there before, so guards must not be nested.
struct DriveTableGuard {
    explicit DriveTableGuard(DriveTable t) { setDriveTable(std::move(t)); }
    ~DriveTableGuard() { setDriveTable(DriveTable::parse("C=/")); }
};

void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

} // namespace

TEST(DriveTable, ParsesTheEnvironmentForm) {
    // Lower-case letters are accepted, and an entry without an equals sign is dropped. "Q="
    // counts, with an empty folder read as the root, so the four drives are C, D, E and Q.
    const auto t = DriveTable::parse("C=/;d=/media/cdrom:cdrom;E=/mnt/usb:removable;bad;Q=");
    ASSERT_EQ(t.drives().size(), 4u);
    EXPECT_EQ(t.find('D')->type, DriveType::CdRom);
    EXPECT_EQ(t.find('d')->folder, fs::path("/media/cdrom"));
    EXPECT_EQ(t.find('E')->type, DriveType::Removable);
    EXPECT_EQ(t.find('C')->type, DriveType::Fixed);
    EXPECT_EQ(t.find('Q')->folder, fs::path("/"));
    EXPECT_EQ(t.find('Z'), nullptr);
}

TEST(DriveTable, MountTableGivesOpticalAndRemovableLettersInMountOrder) {
    // Mount tables write a space as the octal escape \040. The ext4 root and proc get none of the
    // letters from D on: sr0 takes D, sdb1 E and sr1 F.
    const auto t = DriveTable::fromMounts(
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sr0 /media/cd\\040rom iso9660 ro 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/usb vfat rw 0 0\n"
        "/dev/sr1 /mnt/dvd udf ro 0 0\n");
    ASSERT_EQ(t.drives().size(), 4u);
    EXPECT_EQ(t.find('D')->folder, fs::path("/media/cd rom"));
    EXPECT_EQ(t.find('D')->type, DriveType::CdRom);
    EXPECT_EQ(t.find('E')->type, DriveType::Removable);
    EXPECT_EQ(t.find('F')->folder, fs::path("/mnt/dvd"));
}

TEST(Paths, WindowsFormMapsOntoDrivesBothWays) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // D: lies inside the tree of C:, so both drives could name the same file and the choice
    // between them is put to the test.
    DriveTableGuard guard(DriveTable::parse("C=/;D=" + (root / "cd").string() + ":cdrom"));
    touch(root / "cd" / "images" / "photo.jpg");

    EXPECT_EQ(toNativePath("D:\\images\\photo.jpg"), root / "cd" / "images" / "photo.jpg");
    EXPECT_EQ(toWindowsPath(root / "cd" / "images" / "photo.jpg"), "D:\\images\\photo.jpg");
    // The longest prefix wins: the file is on D:, not on C:.
    EXPECT_EQ(toWindowsPath(root / "cd"), "D:\\");
    // A path without drive is on C:.
    EXPECT_EQ(toNativePath("\\etc\\hostname"), fs::path("/etc/hostname"));
    // A letter absent from the table gives an empty path, not a guess under C:.
    EXPECT_TRUE(toNativePath("Q:\\x").empty());
}

TEST(Paths, ShownPathsAreInTheSystemsFormAndTypedOnesComeBack) {
    DriveTableGuard guard(DriveTable::parse("C=/;D=/media/cd:cdrom"));
    struct Case {
        std::string stored, shown;
    } cases[] = {
        {"C:\\home\\ann\\Mon projet.KTV", "/home/ann/Mon projet.KTV"},
        {"D:\\images\\\xE9t\xE9.jpg", "/media/cd/images/\xE9t\xE9.jpg"}, // Windows-1252 both sides
        {"\\pics\\a.jpg", "/pics/a.jpg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownPath(c.stored), c.shown);
        // The way back always names a drive, so "\pics\a.jpg" returns as "C:\pics\a.jpg".
        EXPECT_EQ(pathFromShown(c.shown), c.stored[0] == '\\' ? "C:" + c.stored : c.stored);
    }
    // Texts that are not paths of the table stay as they are.
    for (const char* text : {"Sans titre", "Q:\\x", "relative\\a.KTV", "$", ""}) {
        EXPECT_EQ(shownPath(text), text);
        EXPECT_EQ(pathFromShown(text), text);
    }
}

TEST(Paths, MissingCaseIsFoundIgnoringCaseComponentByComponent) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    touch(root / "Media" / "Sons" / "Intro.WAV");
    // No table is set here: the one in force must have a drive that covers the temporary folder,
    // or win would be no usable prefix.
    const std::string win = toWindowsPath(root);
    EXPECT_EQ(toNativePath(win + "\\MEDIA\\sons\\intro.wav"), root / "Media" / "Sons" / "Intro.WAV");
    // A missing component keeps the rest as written.
    EXPECT_EQ(toNativePath(win + "\\media\\nothing\\a.wav"), root / "Media" / "nothing" / "a.wav");
}

TEST(Paths, AccentedNamesAreWindows1252InsideAndUtf8Outside) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    touch(root / "\u00E9t\u00E9.jpg");
    const std::string win = toWindowsPath(root / "\u00E9t\u00E9.jpg");
    EXPECT_EQ(fileNameOf(win), "\xE9t\xE9.jpg");
    EXPECT_TRUE(fs::exists(toNativePath(win)));
    // Ignoring case must cover accented letters too: byte C9 is the capital of E9 in Windows-1252.
    EXPECT_TRUE(fs::exists(toNativePath(toWindowsPath(root) + "\\\xC9T\xC9.JPG")));
}

TEST(Paths, ANameOutsideWindows1252IsNeverTakenForAnother) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    touch(root / "\u65E5.KTV");
    // A conversion that put "?" for unknown characters would give both files one name, and opening
    // the first would reach the second. This file makes such a mix-up visible.
    touch(root / "?.KTV");
    EXPECT_EQ(toWindowsPath(root / "\u65E5.KTV"), "") << "no Windows form, rather than \"?.KTV\"";
    EXPECT_EQ(listFiles(toWindowsPath(root)), (std::vector<std::string>{"?.KTV"}));
}

TEST(Paths, PiecesOfAPath) {
    EXPECT_EQ(fileNameOf("C:\\a\\b.c.jpg"), "b.c.jpg");
    EXPECT_EQ(fileNameOf("C:b.jpg"), "b.jpg");
    // A colon inside a name is the name's own (this system's files may hold one).
    EXPECT_EQ(fileNameOf("C:\\p\\a:b.KTV"), "a:b.KTV");
    EXPECT_EQ(withoutExtension("C:\\p\\a:b.KTV"), "C:\\p\\a:b");
    EXPECT_EQ(folderOf("C:\\a\\b.jpg"), "C:\\a");
    // The dot belongs to the folder "a.d", so the name "b" has no extension.
    EXPECT_EQ(extensionOf("C:\\a.d\\b"), "");
    EXPECT_EQ(extensionOf("\\a\\b.JPEG"), ".JPEG");
    EXPECT_EQ(withoutExtension("\\a\\b.jpg"), "\\a\\b");
    EXPECT_EQ(upperCase("\xE9t\xE9"), "\xC9T\xC9");
    EXPECT_TRUE(sameText("BASE", "base"));
}

TEST(Paths, ProgramFolderHonoursStelvaneHome) {
    QTemporaryDir dir;
    qputenv("STELVANE_HOME", (dir.path() + "/prog").toUtf8());
    const std::string folder = programFolder();
    // Unset before the checks, so that the variable does not reach later tests of the same
    // process.
    qunsetenv("STELVANE_HOME");
    EXPECT_EQ(toNativePath(folder), fs::path(dir.path().toStdString()) / "prog");
    // Callers add a backslash and a name themselves, as the tests do with their temporary folders.
    EXPECT_NE(folder.back(), '\\');
}
