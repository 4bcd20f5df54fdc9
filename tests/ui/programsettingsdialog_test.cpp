// The program settings dialog: the set lines shown, each picker writing its own line,
// the help page.
#include "ui/programsettingsdialog.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "workspace/programsettings.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

using namespace stelvane;
using namespace stelvane::testing;

TEST(SettingsDialog, ShowsTheSetLinesAndLeavesUnsetOnesEmpty) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    f.ws.Memo1[kVideoViewerLine] = "C:\\usr\\bin\\mon lecteur";
    f.ws.Memo1[kTextEditorLine] = "C:\\usr\\bin\\ed";
    TForm26 form(f.ws);
    EXPECT_EQ(form.objectName(), "TForm26");
    EXPECT_EQ(form.windowTitle(), fromCp1252(f.ws.GetLangText(589)));
    EXPECT_EQ(form.EditVideo->text(), "/usr/bin/mon lecteur");
    EXPECT_EQ(form.EditText->text(), "/usr/bin/ed");
    EXPECT_EQ(form.EditRet->text(), "");
    EXPECT_TRUE(form.EditRet->isReadOnly());
}

TEST(SettingsDialog, EachPickerWritesItsOwnLineAtOnce) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    TForm26 form(f.ws);
    const std::pair<QPushButton*, int> pickers[] = {
        {form.BtChoixRet, 0}, {form.BtChoixSca, 1}, {form.BtChoixSon, 2},
        {form.BtChoixVid, 3}, {form.BtChoixMon, 4}, {form.BtEditeur, 13},
    };
    for (const auto& [button, line] : pickers) {
        const std::string chosen = "C:\\opt\\tool " + std::to_string(line);
        f.prompts.expectPath(PromptKind::OpenFile, chosen);
        button->click();
        EXPECT_EQ(f.ws.Memo1[line], chosen) << button->objectName().toStdString();
    }
    EXPECT_EQ(form.EditText->text().toStdString(), "/opt/tool 13"); // shown in the system's form
    EXPECT_EQ(f.ws.Memo1[5], "$");

    // Cancelling the file dialog keeps the line; the dialog itself writes no file.
    f.prompts.expectPath(PromptKind::OpenFile, "");
    form.BtChoixRet->click();
    EXPECT_EQ(f.ws.Memo1[0], "C:\\opt\\tool 0");
    EXPECT_FALSE(fileExists(f.program.path("korrindale.ini")));

    // The next saver keeps the pick.
    SaveProgramSettings(f.ws);
    EXPECT_EQ(readTextLines(f.program.path("korrindale.ini"))[0], "C:\\opt\\tool 0");
}

TEST(SettingsDialog, HelpOpensTheExternalProgramsPageOfTheLanguage) {
    for (const std::string language : {"FRENCH", "ENGLISH"}) {
        WorkspaceFixture f(language);
        LoadProgramSettings(f.ws);
        TForm26 form(f.ws);
        const std::string page = language == "FRENCH" ? "aide\\korrindale\\projet.html#externe"
                                                      : "help\\korrindale\\project.html#externe";
        f.prompts.expect(PromptKind::OpenInBrowser, f.program.path(page), 1);
        form.BitBtn5->click();
    }
}
