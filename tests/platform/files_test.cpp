#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace stelvane;

TEST(Files, CopyKeepsOrReplacesTheTargetAsAsked) {
    QTemporaryDir dir;
    const std::string folder = toWindowsPath(dir.path().toStdString());
    writeWholeFile(folder + "\\a", "new");
    writeWholeFile(folder + "\\b", "old");
    EXPECT_FALSE(copyFile(folder + "\\a", folder + "\\b", true));
    EXPECT_EQ(readWholeFile(folder + "\\b"), "old");
    EXPECT_TRUE(copyFile(folder + "\\a", folder + "\\b", false));
    EXPECT_EQ(readWholeFile(folder + "\\b"), "new");
    EXPECT_FALSE(copyFile(folder + "\\missing", folder + "\\c", false));
    EXPECT_TRUE(copyFile(folder + "\\a", folder + "\\a", false));
    EXPECT_TRUE(deleteFile(folder + "\\a"));
    EXPECT_FALSE(deleteFile(folder + "\\a"));
}

TEST(Files, TextLinesAreWrittenWithCrLfAndReadWithEither) {
    QTemporaryDir dir;
    const std::string path = toWindowsPath(dir.path().toStdString()) + "\\t.txt";
    writeTextLines(path, {"a", "", "\xE9"});
    EXPECT_EQ(readWholeFile(path), "a\r\n\r\n\xE9\r\n");
    writeWholeFile(path, "x\ny\r\nz");
    EXPECT_EQ(readTextLines(path), (std::vector<std::string>{"x", "y", "z"}));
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
    EXPECT_EQ(listFiles(folder), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(Files, AnArmedFaultFailsOnlyTheNthStepOfItsKind) {
    QTemporaryDir dir;
    const std::string folder = toWindowsPath(dir.path().toStdString());
    writeWholeFile(folder + "\\a", "a");
    failFileStepAt(FileStep::Copy, 2);
    EXPECT_TRUE(renameFile(folder + "\\a", folder + "\\b")); // another kind: not counted
    EXPECT_TRUE(copyFile(folder + "\\b", folder + "\\c", false));
    EXPECT_FALSE(copyFile(folder + "\\b", folder + "\\d", false));
    EXPECT_FALSE(fileExists(folder + "\\d"));
    EXPECT_TRUE(copyFile(folder + "\\b", folder + "\\d", false));

    failFileStepAt(FileStep::Rename, 1);
    EXPECT_THROW(writeWholeFile(folder + "\\b", "new"), FileError);
    EXPECT_EQ(readWholeFile(folder + "\\b"), "a");
    EXPECT_EQ(listFiles(folder), (std::vector<std::string>{"b", "c", "d"}));
    failFileStepAt(FileStep::Rename, 1);
    clearFileFaults();
    EXPECT_TRUE(renameFile(folder + "\\b", folder + "\\e"));
}
