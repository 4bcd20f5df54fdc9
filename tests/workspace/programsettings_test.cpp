/*
 * Checks the program settings, a text file read into a list with one setting per line. A line that
 * is missing, empty or "$" counts as unset, and the accessors hide the difference. The interface
 * language is the special case: while its line is unset it comes from the desktop's locale
 * variables, and saving then fixes it in the file. Tests that depend on the locale therefore clear
 * those variables first and restore them afterwards.
 */
#include "platform/codepage.h"
#include "workspace/workspace.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "workspace/storage/programsettings.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace stelvane;
using namespace stelvane::testing;

TEST(ProgramSettings, AMissingFileGivesEveryLineUnset) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    EXPECT_EQ(f.ws.settings.ProgramLines, TextList(kProgramSettingsLineCount, "$"));
}

// Both \r\n and a bare \n end a line, and bytes above 127 come through unchanged. The expected
// line count is a minimum: three lines are padded with "$", but 25 are all kept.
TEST(ProgramSettings, AShortFileIsPaddedAndALongOneKeptWhole) {
    WorkspaceFixture f;
    f.program.writeFile("korrindale.ini", "C:\\bin\\paint\r\n$\nC:\\Sons\\rec \xe9t\xe9\r\n");
    LoadProgramSettings(f.ws);
    ASSERT_EQ(f.ws.settings.ProgramLines.size(), size_t(kProgramSettingsLineCount));
    EXPECT_EQ(f.ws.settings.ProgramLines[0], "C:\\bin\\paint");
    EXPECT_EQ(f.ws.settings.ProgramLines[2], "C:\\Sons\\rec \xe9t\xe9");
    EXPECT_EQ(f.ws.settings.ProgramLines[17], "$");

    std::string many;
    for (int k = 0; k < 25; ++k)
        many += "line" + std::to_string(k) + "\r\n";
    f.program.writeFile("korrindale.ini", many);
    LoadProgramSettings(f.ws);
    ASSERT_EQ(f.ws.settings.ProgramLines.size(), 25u);
    EXPECT_EQ(f.ws.settings.ProgramLines[24], "line24");
}

// The part before any "_", "." or "@" has to be exactly fr. Testing only how the string starts
// would wrongly make frx French.
TEST(ProgramSettings, TheDesktopLocaleGivesTheInterfaceLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "FRENCH"}, {"fr_CA", "FRENCH"}, {"fr", "FRENCH"},   {"fr_BE@euro", "FRENCH"},
        {"en_US.UTF-8", "ENGLISH"}, {"C", "ENGLISH"},   {"POSIX", "ENGLISH"}, {"", "ENGLISH"},
        {"de_DE.UTF-8", "ENGLISH"}, {"fur_IT", "ENGLISH"}, {"frx", "ENGLISH"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// The locale variables of the test's process, put back as they were.
class LocaleVariables {
public:
    // The values are copied into strings before anything is unset, since the pointer from getenv
    // may not survive a later change to the environment.
    LocaleVariables() {
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        for (const char* name : kNames) unsetenv(name);
    }
    ~LocaleVariables() {
        // Clearing all three first also removes a variable that the test set but that did not
        // exist before it.
        for (const char* name : kNames) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(ProgramSettings, AnUnsetLanguageFollowsTheDesktopLocaleAndIsWrittenBack) {
    // Declared first, so the locale variables are already cleared when the test sets its own.
    LocaleVariables restored;
    setenv("LANG", "en_GB.UTF-8", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1); // the messages' own locale wins over LANG
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    EXPECT_EQ(SettingsLanguageName(f.ws.settings), "FRENCH");
    SaveProgramSettings(f.ws);
    const auto lines = readTextLines(f.program.path("korrindale.ini"));
    EXPECT_EQ(lines[kLanguageLine], "FRENCH");
    EXPECT_NE(f.program.readFile("korrindale.ini").find("$\r\nFRENCH\r\n"), std::string::npos);

    // Once set, the line holds whatever the desktop says.
    setenv("LC_ALL", "C", 1);
    // LC_ALL would now give English, but the save has left FRENCH in the settings in memory as
    // well as in the file.
    EXPECT_EQ(SettingsLanguageName(f.ws.settings), "FRENCH");
    LoadProgramSettings(f.ws);
    // With the line unset again the locale decides once more, and LC_ALL wins over the LC_MESSAGES
    // that is still French.
    f.ws.settings.ProgramLines[kLanguageLine] = kNotSet;
    EXPECT_EQ(SettingsLanguageName(f.ws.settings), "ENGLISH");
}

TEST(ProgramSettings, TheShippedFileHasEveryLineAndLeavesTheLanguageToTheDesktop) {
    WorkspaceFixture f;
    ASSERT_TRUE(copyFile(toWindowsPath(resourcesFolder() + "/korrindale.ini"),
                         f.program.path("korrindale.ini"), false));
    LoadProgramSettings(f.ws);
    EXPECT_GE(f.ws.settings.ProgramLines.size(), size_t(kProgramSettingsLineCount));
    EXPECT_EQ(ProgramSetting(f.ws.settings, kLanguageLine), kNotSet);
    EXPECT_FALSE(ProgramSettingIsSet(f.ws.settings, kImageEditorLine));
}

TEST(ProgramSettings, AFileThatCannotBeWrittenRaisesFileError) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    // The folder is changed only after the load, so that the save alone meets the missing folder.
    f.ws.folders.ProgramFolder = f.program.path("no such folder");
    EXPECT_THROW(SaveProgramSettings(f.ws), FileError);
}

TEST(ProgramSettings, AccessorsTreatEmptyAndMissingLinesAsUnset) {
    WorkspaceFixture f;
    f.ws.settings.ProgramLines = {"", "$", "x"};
    EXPECT_FALSE(ProgramSettingIsSet(f.ws.settings, 0));
    EXPECT_FALSE(ProgramSettingIsSet(f.ws.settings, 1));
    EXPECT_TRUE(ProgramSettingIsSet(f.ws.settings, 2));
    EXPECT_EQ(ProgramSetting(f.ws.settings, 40), "$");
    SetProgramSetting(f.ws.settings, kTextEditorLine, "C:\\bin\\ed");
    // Setting a line past the end grows the list: from three lines to 14, with the gap filled with
    // "$".
    ASSERT_EQ(f.ws.settings.ProgramLines.size(), 14u);
    EXPECT_EQ(f.ws.settings.ProgramLines[12], "$");
}
