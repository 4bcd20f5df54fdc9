/*
 * Plays a program update on temporary folders: two shipped versions, a and b, are copied in turn
 * into a user's folder. RefreshProgramFolder compares the folder's record with the version it is
 * given and tells whether it filled, refreshed, left alone or failed to update the folder. Shipped
 * files must follow the version, while settings and the user's own files must survive. The order
 * of calls matters, since each refresh depends on the record left by the one before.
 */
#include "platform/shippedfiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <QTemporaryDir>
#include <sstream>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The files a version ships, by their path; the program itself beside them.
void ship(const fs::path& folder, const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) write(folder / path, text);
    // The executable stands among the shipped files so that a test can check it is not copied into
    // the user's folder.
    write(folder / "stelvane", "program");
    fs::permissions(folder / "stelvane", fs::perms::owner_all);
}

// Both ini files are shipped with defaults although they belong to the user afterwards: they may
// fill a new folder but must not replace existing ones.
const std::map<std::string, std::string> kVersionA = {
    {"generator/zato.js", "var zato = 1;\n"},
    {"lang/FRENCH.asc", "1,Fichier\r\n2,Ouvrir\r\n"},
    {"aide/korrindale/page.html", "<p>aide A</p>"},
    {"readme.txt", "A"},
    {"korrindale.ini", "$\r\n"},
    {"$ini.ini", "640\r\n"},
};

// The temporary directory is declared first because the three paths are built from it. None of the
// folders exists yet, which lets the first refresh report Filled.
struct UsersProgramFolder : ::testing::Test {
    QTemporaryDir temporary;
    fs::path a = fs::path(temporary.path().toStdString()) / "share-a";
    fs::path b = fs::path(temporary.path().toStdString()) / "share-b";
    fs::path folder = fs::path(temporary.path().toStdString()) / "data" / "stelvane";
};

TEST_F(UsersProgramFolder, ANewerVersionRefreshesItsShippedFilesAndKeepsTheUsers) {
    ship(a, kVersionA);
    ASSERT_EQ(RefreshProgramFolder(a, folder, "3.06"), FolderRefresh::Filled);
    EXPECT_EQ(read(folder / "generator/zato.js"), "var zato = 1;\n");
    EXPECT_FALSE(fs::exists(folder / "stelvane")) << "the program is no shipped file";
    // Same version, record in place: nothing to do, and the result must say so.
    EXPECT_EQ(RefreshProgramFolder(a, folder, "3.06"), FolderRefresh::Current);

    // What the user did with version A.
    write(folder / "korrindale.ini", "ENGLISH\r\nC:\\home\\ann\\recent.KTV\r\n");
    write(folder / "$ini.ini", "800\r\n");
    // This file and the two below are in no shipped version, so a refresh must neither overwrite
    // nor remove them.
    write(folder / "color.txt", "255\r\n");
    write(folder / "base/1.ACT", "work");
    write(folder / "diaporamas/voyage/1.jpg", "copy");

    std::map<std::string, std::string> versionB = kVersionA;
    versionB["generator/zato.js"] = "var zato = 2; // fixed\n";
    versionB["lang/FRENCH.asc"] = "1,Fichier\r\n2,Ouvrir...\r\n";
    // The new version brings another default for a file the user has changed, the case where a
    // plain copy would lose the settings.
    versionB["korrindale.ini"] = "FRENCH\r\n";
    versionB["ruffle/ruffle.js"] = "ruffle";
    ship(b, versionB);
    ASSERT_EQ(RefreshProgramFolder(b, folder, "3.07"), FolderRefresh::Refreshed);

    for (const char* shipped : {"generator/zato.js", "lang/FRENCH.asc", "ruffle/ruffle.js"})
        EXPECT_EQ(read(folder / shipped), versionB.at(shipped)) << shipped;
    EXPECT_EQ(read(folder / "korrindale.ini"), "ENGLISH\r\nC:\\home\\ann\\recent.KTV\r\n");
    EXPECT_EQ(read(folder / "$ini.ini"), "800\r\n");
    EXPECT_EQ(read(folder / "color.txt"), "255\r\n");
    EXPECT_EQ(read(folder / "base/1.ACT"), "work");
    EXPECT_EQ(read(folder / "diaporamas/voyage/1.jpg"), "copy");
    EXPECT_EQ(RefreshProgramFolder(b, folder, "3.07"), FolderRefresh::Current);
    // rfind with position 0 matches only at the start, so the record must begin with the program
    // name and version.
    EXPECT_EQ(read(folder / kShippedRecord).rfind("stelvane 3.07\n", 0), 0u);
}

TEST_F(UsersProgramFolder, AFolderFilledBeforeRecordsWereKeptIsRefreshed) {
    ship(a, kVersionA);
    // The folder holds files but no record. The outdated language file must be replaced and the
    // settings kept, and the result is Refreshed, not Filled.
    write(folder / "lang/FRENCH.asc", "1,Ancien\r\n");
    write(folder / "korrindale.ini", "ENGLISH\r\n");
    EXPECT_EQ(RefreshProgramFolder(a, folder, "3.06"), FolderRefresh::Refreshed);
    EXPECT_EQ(read(folder / "lang/FRENCH.asc"), kVersionA.at("lang/FRENCH.asc"));
    EXPECT_EQ(read(folder / "korrindale.ini"), "ENGLISH\r\n");
}

TEST_F(UsersProgramFolder, ARefreshCutShortIsDoneAgainAtTheNextStart) {
    ship(a, kVersionA);
    ASSERT_EQ(RefreshProgramFolder(a, folder, "3.06"), FolderRefresh::Filled);
    std::map<std::string, std::string> versionB = kVersionA;
    versionB["generator/zato.js"] = "var zato = 2;\n";
    versionB["readme.txt"] = "B";
    ship(b, versionB);
    // A folder where the readme goes: that file cannot be written.
    fs::remove(folder / "readme.txt");
    // The directory is not empty, so it can neither be overwritten by a file nor removed by a
    // plain remove.
    fs::create_directories(folder / "readme.txt" / "in the way");
    EXPECT_EQ(RefreshProgramFolder(b, folder, "3.07"), FolderRefresh::Failed);
    // One file that fails does not hold back this one, which already has its new text.
    EXPECT_EQ(read(folder / "generator/zato.js"), "var zato = 2;\n");
    fs::remove_all(folder / "readme.txt");
    // Refreshed and not Current: a failed run must not leave a record claiming 3.07, or the readme
    // would stay missing for good.
    EXPECT_EQ(RefreshProgramFolder(b, folder, "3.07"), FolderRefresh::Refreshed);
    EXPECT_EQ(read(folder / "readme.txt"), "B");
}

TEST(UsersFiles, AreTheSettingsAndTheCustomColours) {
    for (const char* users : {"korrindale.ini", "$ini.ini", "color.txt"}) EXPECT_TRUE(IsUsersFile(users)) << users;
    // The whole relative path counts: "lang/korrindale.ini" shares its name with a settings file
    // but lies in a subfolder, so it is a shipped one.
    for (const char* shipped : {"generator/zato.js", "lang/FRENCH.asc", "readme.txt", "ruffle/ruffle.js",
                                "lang/korrindale.ini"})
        EXPECT_FALSE(IsUsersFile(shipped)) << shipped;
}

} // namespace
} // namespace stelvane
