#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "workspace/programsettings.h"

#include <gtest/gtest.h>

using namespace stelvane;
using namespace stelvane::testing;

TEST(ProgramSettings, AMissingFileGivesEveryLineUnset) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    EXPECT_EQ(f.ws.ProgramSettingsLines, TextList(kProgramSettingsLineCount, "$"));
}

TEST(ProgramSettings, AShortFileIsPaddedAndALongOneKeptWhole) {
    WorkspaceFixture f;
    f.program.writeFile("korrindale.ini", "C:\\bin\\paint\r\n$\nC:\\Sons\\rec \xe9t\xe9\r\n");
    LoadProgramSettings(f.ws);
    ASSERT_EQ(f.ws.ProgramSettingsLines.size(), size_t(kProgramSettingsLineCount));
    EXPECT_EQ(f.ws.ProgramSettingsLines[0], "C:\\bin\\paint");
    EXPECT_EQ(f.ws.ProgramSettingsLines[2], "C:\\Sons\\rec \xe9t\xe9");
    EXPECT_EQ(f.ws.ProgramSettingsLines[17], "$");

    std::string many;
    for (int k = 0; k < 25; ++k)
        many += "line" + std::to_string(k) + "\r\n";
    f.program.writeFile("korrindale.ini", many);
    LoadProgramSettings(f.ws);
    ASSERT_EQ(f.ws.ProgramSettingsLines.size(), 25u);
    EXPECT_EQ(f.ws.ProgramSettingsLines[24], "line24");
}

TEST(ProgramSettings, AnUnsetLanguageBecomesFrenchAndIsWrittenBack) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    EXPECT_EQ(SettingsLanguageName(f.ws), "FRENCH");
    SaveProgramSettings(f.ws);
    const auto lines = readTextLines(f.program.path("korrindale.ini"));
    EXPECT_EQ(lines[kLanguageLine], "FRENCH");
    EXPECT_NE(f.program.readFile("korrindale.ini").find("$\r\nFRENCH\r\n"), std::string::npos);
}

TEST(ProgramSettings, TheShippedFileHasEveryLineAndFrench) {
    WorkspaceFixture f;
    ASSERT_TRUE(copyFile(toWindowsPath(resourcesFolder() + "/korrindale.ini"),
                         f.program.path("korrindale.ini"), false));
    LoadProgramSettings(f.ws);
    EXPECT_GE(f.ws.ProgramSettingsLines.size(), size_t(kProgramSettingsLineCount));
    EXPECT_EQ(ProgramSetting(f.ws, kLanguageLine), "FRENCH");
    EXPECT_FALSE(ProgramSettingIsSet(f.ws, kImageEditorLine));
}

TEST(ProgramSettings, AFileThatCannotBeWrittenRaisesFileError) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    f.ws.ProgramFolder = f.program.path("no such folder");
    EXPECT_THROW(SaveProgramSettings(f.ws), FileError);
}

TEST(ProgramSettings, AccessorsTreatEmptyAndMissingLinesAsUnset) {
    WorkspaceFixture f;
    f.ws.ProgramSettingsLines = {"", "$", "x"};
    EXPECT_FALSE(ProgramSettingIsSet(f.ws, 0));
    EXPECT_FALSE(ProgramSettingIsSet(f.ws, 1));
    EXPECT_TRUE(ProgramSettingIsSet(f.ws, 2));
    EXPECT_EQ(ProgramSetting(f.ws, 40), "$");
    SetProgramSetting(f.ws, kTextEditorLine, "C:\\bin\\ed");
    ASSERT_EQ(f.ws.ProgramSettingsLines.size(), 14u);
    EXPECT_EQ(f.ws.ProgramSettingsLines[12], "$");
}
