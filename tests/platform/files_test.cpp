/*
 * Checks the file helpers on real files in a temporary folder: copying, writing, reading lines,
 * listing and deleting. The helpers take Windows-style paths, so native ones go through
 * toWindowsPath first and back through toNativePath for std::filesystem calls. Failures are
 * provoked with failFileStepAt, which arms a fault for a later step of one kind. The tests then
 * check both the reported failure and what is left on disk.
 */
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace stelvane;

TEST(Files, CopyKeepsOrReplacesTheTargetAsAsked) {
    QTemporaryDir dir;
    const std::string folder = toWindowsPath(dir.path().toStdString());
    writeWholeFile(folder + "\\a", "new");
    writeWholeFile(folder + "\\b", "old");
    // With true as the last argument an existing target is kept and the result is false; with
    // false it is replaced.
    EXPECT_FALSE(copyFile(folder + "\\a", folder + "\\b", true));
    EXPECT_EQ(readWholeFile(folder + "\\b"), "old");
    EXPECT_TRUE(copyFile(folder + "\\a", folder + "\\b", false));
    EXPECT_EQ(readWholeFile(folder + "\\b"), "new");
    EXPECT_FALSE(copyFile(folder + "\\missing", folder + "\\c", false));
    // Copying a file onto itself counts as success, and the deletion that follows shows the file
    // is still there.
    EXPECT_TRUE(copyFile(folder + "\\a", folder + "\\a", false));
    EXPECT_TRUE(deleteFile(folder + "\\a"));
    EXPECT_FALSE(deleteFile(folder + "\\a"));
}

// A copy written over its target leaves the source's bytes and mode whatever the target
// held: longer, shorter or nothing.
TEST(Files, CopyOverLeavesTheSourceWhateverTheTargetHeld) {
    QTemporaryDir dir;
    const std::string folder = toWindowsPath(dir.path().toStdString());
    const std::string source = folder + "\\s", target = folder + "\\t";
    // The order matters: 9000 bytes, then 5, then none, so each later round would show leftovers
    // of the longer text before it.
    for (const std::string& text : {std::string(9000, 'l'), std::string("short"), std::string()}) {
        writeWholeFile(source, text);
        EXPECT_TRUE(copyFileOver(source, target));
        EXPECT_EQ(readWholeFile(target), text);
    }
    // The two modes are made different first, so that 0640 on the target can only come from the
    // copy.
    std::filesystem::permissions(toNativePath(source), std::filesystem::perms(0640));
    std::filesystem::permissions(toNativePath(target), std::filesystem::perms(0600));
    EXPECT_TRUE(copyFileOver(source, target));
    EXPECT_EQ(std::filesystem::status(toNativePath(target)).permissions(), std::filesystem::perms(0640));
    EXPECT_TRUE(copyFileOver(source, source));
    EXPECT_FALSE(copyFileOver(folder + "\\missing", target));
    failFileStepAt(FileStep::Copy, 1);
    writeWholeFile(source, "new");
    EXPECT_FALSE(copyFileOver(source, target));
    // The loop's last round left the target empty, so an empty target means that nothing of "new"
    // reached it.
    EXPECT_EQ(readWholeFile(target), "");
}

TEST(Files, TextLinesAreWrittenWithCrLfAndReadWithAnyLineEnd) {
    QTemporaryDir dir;
    const std::string path = toWindowsPath(dir.path().toStdString()) + "\\t.txt";
    writeTextLines(path, {"a", "", "\xE9"});
    // The last line gets its CR LF too, and the byte 0xE9 is written as it is.
    EXPECT_EQ(readWholeFile(path), "a\r\n\r\n\xE9\r\n");
    // Files edited by hand on any system: LF, CR LF, a lone CR (old Mac editors), mixed.
    const std::vector<std::string> lines{"x", "", "y", "z"};
    // Each text gives the same four lines. In the last one CR LF ends "x" and the lone CR ends the
    // empty line; a line end at the very end adds no fifth line.
    for (const char* text : {"x\n\ny\nz", "x\r\n\r\ny\r\nz\r\n", "x\r\ry\rz\r", "x\r\n\ry\nz"}) {
        writeWholeFile(path, text);
        EXPECT_EQ(readTextLines(path), lines) << ::testing::PrintToString(std::string(text));
    }
    EXPECT_THROW(readTextLines(path + "missing"), FileError);
}

TEST(Files, FoldersAndListings) {
    QTemporaryDir dir;
    const std::string folder = toWindowsPath(dir.path().toStdString()) + "\\x\\y";
    EXPECT_TRUE(createFolders(folder));
    EXPECT_TRUE(folderExists(folder));
    writeWholeFile(folder + "\\b.txt", "");
    writeWholeFile(folder + "\\a.txt", "");
    createFolders(folder + "\\sub");
    // The listing is sorted, though b.txt was written first, and leaves out the subfolder.
    EXPECT_EQ(listFiles(folder), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(Files, AFileWrittenInPlaceKeepsItsPlaceAndTakesTheNewLength) {
    QTemporaryDir dir;
    const std::string file = toWindowsPath(dir.path().toStdString()) + "\\out.html";
    writeWholeFileInPlace(file, "first");
    const auto made = fileVersion(file);
    for (const std::string bytes : {"a longer text", "short", ""}) {
        writeWholeFileInPlace(file, bytes);
        EXPECT_EQ(readWholeFile(file), bytes);
        // The same inode shows that the existing file was rewritten, not replaced by a new one
        // under its name.
        EXPECT_EQ(fileVersion(file)->inode, made->inode);
    }
    EXPECT_EQ(listFiles(toWindowsPath(dir.path().toStdString())), std::vector<std::string>{"out.html"});
    // A write that fails leaves no file, rather than the old one half written over.
    failFileStepAt(FileStep::Rename, 1);
    EXPECT_THROW(writeWholeFileInPlace(file, "lost"), FileError);
    EXPECT_FALSE(fileExists(file));
}

TEST(Files, AnArmedFaultFailsOnlyTheNthStepOfItsKind) {
    QTemporaryDir dir;
    const std::string folder = toWindowsPath(dir.path().toStdString());
    writeWholeFile(folder + "\\a", "a");
    // The count covers copies only: the copy to c is the first and succeeds, the copy to d is the
    // second and fails. The fault is then spent, so the same copy works when repeated.
    failFileStepAt(FileStep::Copy, 2);
    EXPECT_TRUE(renameFile(folder + "\\a", folder + "\\b")); // another kind: not counted
    EXPECT_TRUE(copyFile(folder + "\\b", folder + "\\c", false));
    EXPECT_FALSE(copyFile(folder + "\\b", folder + "\\d", false));
    EXPECT_FALSE(fileExists(folder + "\\d"));
    EXPECT_TRUE(copyFile(folder + "\\b", folder + "\\d", false));

    failFileStepAt(FileStep::Rename, 1);
    // Unlike the write in place, a failed whole write keeps the old content, and the listing shows
    // no extra file left behind.
    EXPECT_THROW(writeWholeFile(folder + "\\b", "new"), FileError);
    EXPECT_EQ(readWholeFile(folder + "\\b"), "a");
    EXPECT_EQ(listFiles(folder), (std::vector<std::string>{"b", "c", "d"}));
    failFileStepAt(FileStep::Rename, 1);
    // Clearing disarms a fault that has not struck yet, so the next rename succeeds.
    clearFileFaults();
    EXPECT_TRUE(renameFile(folder + "\\b", folder + "\\e"));
}
