// The program settings dialog: the set lines shown, each picker writing its own line,
// the help page.
#include "ui/programsettingsdialog.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "workspace/storage/programsettings.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace stelvane;
using namespace stelvane::testing;

TEST(SettingsDialog, ShowsTheSetLinesAndLeavesUnsetOnesEmpty) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    f.ws.settings.ProgramLines[kVideoViewerLine] = "C:\\usr\\bin\\mon lecteur";
    f.ws.settings.ProgramLines[kTextEditorLine] = "C:\\usr\\bin\\ed";
    ProgramSettingsDialog form(f.ws);
    EXPECT_EQ(form.objectName(), "ProgramSettingsDialog");
    EXPECT_EQ(form.windowTitle(), fromCp1252(f.ws.language.text(Text::ProgramSettingsTitle)));
    EXPECT_EQ(form.videoViewerEdit->text(), "/usr/bin/mon lecteur");
    EXPECT_EQ(form.textEditorEdit->text(), "/usr/bin/ed");
    // This line was not set above. An unset line holds "$" after loading, and that mark must not
    // reach the field.
    EXPECT_EQ(form.imageEditorEdit->text(), "");
    // Read-only, so a path can be changed only through its picker button.
    EXPECT_TRUE(form.imageEditorEdit->isReadOnly());
}

TEST(SettingsDialog, OkWritesEachPickIntoItsOwnLineAndCancelKeepsTheLines) {
    const std::pair<const char*, int> pickers[] = {
        {"chooseImageEditorButton", 0},   {"chooseScannerButton", 1},
        {"chooseSoundRecorderButton", 2}, {"chooseVideoViewerButton", 3},
        {"chooseVideoEditorButton", 4},   {"chooseTextEditorButton", 13},
    };
    for (const char* closer : {"okButton", "cancelButton"}) {
        const bool ok = std::string(closer) == "okButton";
        // A fresh workspace for each way of closing, so the picks kept by OK can't be there when
        // Cancel is tested.
        WorkspaceFixture f;
        LoadProgramSettings(f.ws);
        ProgramSettingsDialog form(f.ws);
        for (const auto& [name, line] : pickers) {
            f.prompts.expectPath(PromptKind::OpenFile, "C:\\opt\\tool " + std::to_string(line));
            form.findChild<QPushButton*>(name)->click();
        }
        EXPECT_EQ(form.textEditorEdit->text().toStdString(),
                  "/opt/tool 13"); // shown in the system's form
        // Cancelling the file dialog keeps the pick before it.
        f.prompts.expectPath(PromptKind::OpenFile, "");
        form.chooseImageEditorButton->click();
        // The picks live in the dialog until OK; the workspace still has the unset mark although
        // all six pickers have been used.
        EXPECT_EQ(f.ws.settings.ProgramLines[0], "$") << "nothing is written before OK";

        (ok ? form.okButton : form.cancelButton)->click();
        for (const auto& [name, line] : pickers)
            EXPECT_EQ(f.ws.settings.ProgramLines[line], ok ? "C:\\opt\\tool " + std::to_string(line) : "$") << closer << name;
        // A line without a picker here has to stay as loaded, even after OK.
        EXPECT_EQ(f.ws.settings.ProgramLines[5], "$");
        EXPECT_EQ(form.result(), ok ? int(mrOk) : int(QDialog::Rejected));
        // The dialog itself writes no file; the next saver keeps the picks.
        EXPECT_FALSE(fileExists(f.program.path("korrindale.ini")));
    }
}

// Enter on a focused "..." button presses OK, as every dialog's Enter does; no chooser
// opens (the scripted prompts would fail on one).
TEST(SettingsDialog, EnterOnAFocusedPickerPressesOk) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    ProgramSettingsDialog form(f.ws);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Shown again in each round, because the key press of the round before closed it.
        form.show();
        form.chooseScannerButton->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // The event goes straight to the picker button, so the test doesn't depend on the platform
        // giving the window real keyboard focus.
        QApplication::sendEvent(form.chooseScannerButton, &press);
        EXPECT_EQ(form.result(), int(mrOk)) << key;
        EXPECT_FALSE(form.isVisible()) << key;
        // Clears the first round's mrOk; otherwise the second key would pass the check without
        // doing anything.
        form.setResult(0);
    }
    EXPECT_TRUE(f.prompts.allAnswered());
}

TEST(SettingsDialog, HelpOpensTheExternalProgramsPageOfTheLanguage) {
    for (const std::string language : {"FRENCH", "ENGLISH"}) {
        // The language is fixed when the fixture is built, so each one needs its own workspace and
        // dialog.
        WorkspaceFixture f(language);
        LoadProgramSettings(f.ws);
        ProgramSettingsDialog form(f.ws);
        // Folder and page name both change with the language, while the anchor "externe" stays the
        // same.
        const std::string page = language == "FRENCH" ? "aide\\korrindale\\projet.html#externe"
                                                      : "help\\korrindale\\project.html#externe";
        f.prompts.expect(PromptKind::OpenInBrowser, f.program.path(page), 1);
        form.helpButton->click();
    }
}

TEST(SettingsDialog, APickerStartsOnItsProgramElseAmongTheSystemsPrograms) {
    WorkspaceFixture f;
    LoadProgramSettings(f.ws);
    f.ws.settings.ProgramLines[kTextEditorLine] = "C:\\opt\\ed\\edit";
    ProgramSettingsDialog form(f.ws);
    // Two empty answers, one for each picker: both choosers are cancelled, as only the path they
    // open on matters here.
    f.prompts.expectPath(PromptKind::OpenFile, "").expectPath(PromptKind::OpenFile, "");
    form.chooseTextEditorButton->click();
    // back() is the latest request, so each check has to follow its own click.
    EXPECT_EQ(f.prompts.shown().back().request.initialPath, "C:\\opt\\ed\\edit");
    form.chooseImageEditorButton->click();
    // The image editor's line is unset, so there is no program to start on and the chooser falls
    // back to /usr/bin.
    EXPECT_EQ(f.prompts.shown().back().request.initialPath,
              toWindowsPath(std::filesystem::path("/usr/bin")));
}
