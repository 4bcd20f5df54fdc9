// The project settings dialog: filled from the lines, refusals keep it open, the colour
// swatch.
#include "ui/projectsettingsdialog.h"

#include "support/projectsettings_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace stelvane {
namespace {

using testing::PromptKind;
using testing::SettingsFixture;

TEST(ProjectSettingsDialog, FillsFromTheLinesAndStaysOpenOnARefusal) {
    SettingsFixture fx;
    // Set before loadSettings, which is what copies the lines into the controls.
    fx.ws.settings.ProjectLines[11] = "oui";
    fx.ws.settings.ProjectLines[15] = "clRed";
    ProjectSettingsDialog dialog(fx.ws);
    dialog.loadSettings();
    EXPECT_EQ(dialog.pageWidthEdit->text(), "640");
    EXPECT_EQ(dialog.firstPageEdit->text(), "1");
    EXPECT_TRUE(dialog.fullScreenCheck->isChecked());
    EXPECT_EQ(dialog.cacheColour(), rgb(255, 0, 0));

    dialog.pageHeightEdit->setText("");
    fx.prompts.expect(PromptKind::MessageOk, fx.ws.language.text(Text::FillEveryField), mrOk);
    dialog.acceptSettings();
    // Still 0, the value of a dialog nobody has closed: the empty height was refused with the
    // message scripted above.
    EXPECT_EQ(dialog.result(), 0);

    dialog.pageHeightEdit->setText("600");
    dialog.acceptSettings();
    EXPECT_EQ(dialog.result(), int(mrYes));
    EXPECT_EQ(fx.ws.settings.ProjectLines[2], "600");
    // The colour goes back as the name it came from, not as a number, so an untouched setting
    // keeps its text.
    EXPECT_EQ(fx.ws.settings.ProjectLines[15], "clRed");
}

TEST(ProjectSettingsDialog, CancelLeavesEveryLineAsItWas) {
    SettingsFixture fx;
    // A copy, not a reference; otherwise the final comparison would set the lines against
    // themselves.
    const auto before = fx.ws.settings.ProjectLines;
    ProjectSettingsDialog dialog(fx.ws);
    dialog.loadSettings();
    dialog.pageWidthEdit->setText("800");
    // Inverted rather than set, so that it is a change whatever the loaded value was.
    dialog.fullScreenCheck->setChecked(!dialog.fullScreenCheck->isChecked());
    ASSERT_NE(dialog.cancelButton, nullptr);
    // Shown, Alt and a label's letter reach its field.
    dialog.show();
    for (QLabel* label : {dialog.pageWidthLabel, dialog.pageHeightLabel, dialog.firstPageLabel}) {
        // The letter after "&" works as a shortcut only when the label has a buddy to pass the
        // focus to, so both are checked.
        EXPECT_NE(label->buddy(), nullptr);
        EXPECT_TRUE(label->text().contains('&')) << label->text().toStdString();
    }
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(fx.ws.settings.ProjectLines, before);
}

TEST(ProjectSettingsDialog, SwatchPicksTheCacheColourAndKeepsTheCustomColours) {
    SettingsFixture fx;
    fx.ws.settings.CustomColours = {"ColorA=0000FF"};
    ProjectSettingsDialog dialog(fx.ws);
    dialog.loadSettings();
    fx.prompts.expectColour(rgb(0, 255, 0));
    dialog.chooseCacheColour();
    EXPECT_EQ(dialog.cacheColour(), rgb(0, 255, 0));
    // The custom colours are in the file as soon as a colour has been chosen, without the dialog
    // being accepted.
    EXPECT_EQ(readTextLines(fx.program.path("color.txt")), (TextList{"ColorA=0000FF"}));
}

} // namespace
} // namespace stelvane
