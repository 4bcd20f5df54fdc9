/*
 * Checks what the text dialog shows for a new or stored element and which record its OK writes to
 * the page. A test opens a page with given records, selects a cell, works the form inside the
 * callback passed to run, and then compares the stored actions with the record it expects. The
 * workspace's current font is shared between test and dialog, so it matters which font is current
 * when a box is measured. Prompts are queued before the click that raises them, and a refused OK
 * leaves the result at mrNone.
 */
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/text/textdialog.h"
#include "rendering/textrendering.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/textformats.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace stelvane::testing {
namespace {

using Form = TextDialog;

struct TextDialogTest : DialogFixtureOf<Form> {
    // A new text starts from this shared font and these two colours, so the first test expects
    // Arial, T131 for bold, 12 points and both colours in the record.
    TextDialogTest() {
        QFont font("Arial");
        font.setPointSize(12);
        font.setBold(true);
        ws.dialogs.CurrentFont = font;
        ws.dialogs.Colour1 = rgb(0, 0, 255);
        ws.dialogs.Colour2 = rgb(128, 128, 128);
    }
    // Reads the current font at the moment of the call, so the box is right only while that font
    // is still the text's; dx and dy are the shadow offsets.
    QSize measured(const std::vector<std::string>& lines, int dx, int dy) {
        return TextElementExtent(ws.dialogs.CurrentFont, lines, dx, dy);
    }
};

TEST_F(TextDialogTest, ANewTextIsStoredWithItsFontLayoutColoursShadowAndHoverColour) {
    openPage({});
    // Column comes first, then row; the flag is false for a new element and true for an edit of a
    // stored one.
    onCell(2, 31, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T674");
                  EXPECT_EQ(f.leftEdit->text(), "2");
                  EXPECT_FALSE(f.widthEdit->isEnabled());
                  EXPECT_EQ(f.fontLabel->text(), "Arial");
                  EXPECT_EQ(f.styleLabel->text(), "T131");
                  EXPECT_EQ(f.sizeLabel->text(), "12");
                  f.textMemo->setPlainText("Bonjour\nle monde");
                  f.alignmentCombo->setCurrentIndex(1);
                  f.shadowDxSpin->setValue(3);
                  f.shadowDySpin->setValue(2);
                  f.hoverColourCheck->setChecked(true);
                  prompts.expectColour(rgb(255, 0, 0));
                  emit f.hoverColourSwatch->clicked();
                  choose(*f.hoverActionCombo, 1);
                  f.hoverActionParamEdit->setText("2");
                  f.hoverActionParam2Edit->setText("4");
                  f.restoreOnExitCheck->setChecked(true);
                  return ok(f);
              }),
              mrYes);
    const auto stored = actions();
    ASSERT_EQ(stored.size(), 1u);
    const QSize box = measured({"Bonjour", "le monde"}, 3, 2);
    ASSERT_GT(box.width(), 0);
    ElementRecord expected;
    expected.Row = 31, expected.Column = 2;
    // Lines are joined with commas, and a line with a space is put in quotes, so Bonjour stays
    // bare while le monde is quoted.
    expected.Content = "Bonjour,\"le monde\"";
    expected.Effect = EffectText(ws.language, EffectsOf(EffectList::Long).front());
    expected.Duration = 1, expected.Wait = 0;
    expected.Left = 2, expected.Top = 2, expected.Width = box.width(),
    expected.Height = box.height();
    expected.ActionKind = "T280", expected.AfterClick = "oui";
    expected.InBackground = "non", expected.AutoHide = "non", expected.ExtraFlag = "non";
    expected.Colour1 = rgb(0, 0, 255), expected.Colour2 = rgb(128, 128, 128);
    expected.FontName = "Arial,T131,12";
    // The last two numbers are the shadow offsets 3 and 2 set in the spin boxes.
    expected.AppearMode = "T146,0,3,2";
    expected.HoverPicture = "clRed";
    expected.HoverAction = 1, expected.HoverParam1 = 2, expected.HoverParam2 = 4;
    expected.RestoreOnExit = 1;
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(cellLabel(), "Bonjour,\"le monde\"");
}

TEST_F(TextDialogTest, AnEditedTextComesBackAsStoredAndLoadsItsFont) {
    ElementRecord text = element(30, 1, "Titre,\"de page\"");
    text.Effect = EffectText(ws.language, EffectsOf(EffectList::Long)[2]);
    text.Duration = 2, text.Wait = 1;
    text.Left = 10, text.Top = 20;
    text.ActionKind = "T283", text.ActionParam1 = "2", text.ActionParam2 = "3",
    text.AfterClick = "non";
    text.InBackground = "oui", text.AutoHide = "non", text.ExtraFlag = "non";
    text.Colour1 = rgb(1, 2, 3), text.Colour2 = rgb(4, 5, 6);
    text.FontName = "Arial,T135,14";
    text.AppearMode = "T147,2,1,1";
    text.HoverPicture = "$00030201";
    text.HoverAction = 3, text.HoverParam1 = 2, text.HoverParam2 = 1;
    text.RestoreOnExit = 0;
    // The content T122 makes this a marker instead of a text. It sits later in the same row with a
    // box unlike the text's, so that a move to the text's box can be seen.
    ElementRecord marker = element(30, 3, "T122");
    marker.Left = 5, marker.Top = 6, marker.Width = 7, marker.Height = 8;
    marker.Effect = text.Effect, marker.ActionKind = "T280", marker.AfterClick = "non";
    marker.InBackground = "non", marker.AutoHide = "non", marker.ExtraFlag = "non";
    marker.FontName = "Arial,T135,14", marker.AppearMode = "T147,2,1,1";
    marker.HoverParam1 = 1, marker.HoverParam2 = 1;
    // Built by hand to match Arial,T135,14, where T135 is bold and italic. Measuring in the
    // fixture's 12 point bold would give the box of another font.
    QFont loaded("Arial");
    loaded.setPointSize(14);
    loaded.setBold(true);
    loaded.setItalic(true);
    const QSize box = TextElementExtent(loaded, {"Titre", "de page"}, 1, 1);
    // OK measures the text again, so the record can come back unchanged only if it starts with the
    // measured box.
    text.Width = box.width(), text.Height = box.height();
    openPage({text, marker});
    // The text goes first because its OK changes the marker, and the marker's own OK must then
    // keep the moved box. The loop works on copies made before that move.
    for (const ElementRecord& r : {text, marker}) {
        SCOPED_TRACE(r.Content);
        onCell(r.Column, r.Row, true);
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T433");
                      if (r.Content == "T122") {
                          EXPECT_TRUE(f.markerChoice->isChecked());
                          EXPECT_FALSE(f.tabs->isTabVisible(1));
                      } else {
                          EXPECT_TRUE(f.hoverColourCheck->isChecked());
                          // The fixture's font is neither italic nor 14 points, so these checks
                          // pass only if loading the text replaced the shared font.
                          EXPECT_TRUE(ws.dialogs.CurrentFont.bold() && ws.dialogs.CurrentFont.italic());
                          EXPECT_EQ(ws.dialogs.CurrentFont.pointSize(), 14);
                          EXPECT_EQ(f.textMemo->toPlainText(), "Titre\nde page");
                      }
                      return ok(f);
                  }),
                  mrYes);
    }
    // The text's OK moved the row's next marker to the text's box.
    ElementRecord moved = marker;
    moved.Left = text.Left, moved.Top = text.Top, moved.Width = text.Width,
    moved.Height = text.Height;
    const auto stored = actions();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], text);
    EXPECT_EQ(stored[1], moved);
}

TEST_F(TextDialogTest, AnEmptyMemoIsRefusedAndOneEmptyLineIsStoredAsTwoQuotes) {
    openPage({});
    const std::string before = actionBytes();
    onCell(1, 30, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expect(PromptKind::MessageOk, "T88", mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_TRUE(f.textMemo->hasFocus() || !f.isVisible());
                  // One line break counts as content, unlike an empty memo, and is stored as a
                  // quoted empty line.
                  f.textMemo->setPlainText("\n");
                  return ok(f);
              }),
              mrYes);
    EXPECT_NE(actionBytes(), before);
    EXPECT_EQ(actions().back().Content, "\"\"");
}

TEST_F(TextDialogTest, TextsLongerThanTheirFieldsAreCut) {
    openPage({});
    onCell(1, 30, false);
    // The 160 character name alone exceeds the 150 characters kept in FontName, so the cut leaves
    // the first 150 of the name and no style or size.
    QFont wide(QString(160, 'x'));
    wide.setPointSize(10);
    ws.dialogs.CurrentFont = wide;
    ASSERT_EQ(run([&](Form& f) {
                  f.textMemo->setPlainText(QString(300, 'a'));
                  EXPECT_EQ(f.textMemo->toPlainText().size(), 249); // the memo's own limit
                  // 120 + 1 + 128 is 249, just within the memo's limit. The space brings quotes,
                  // making 251, so the cut to 249 drops the closing quote and the last b.
                  f.textMemo->setPlainText(QString(120, 'a') + " " +
                                           QString(128, 'b')); // quoted: 251
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().back();
    EXPECT_EQ(r.Content.size(), 249u);
    EXPECT_EQ(r.Content.front(), '"');
    EXPECT_EQ(r.FontName, std::string(150, 'x'));
}

// A character Windows-1252 cannot hold is kept as its character reference, which the page
// shows as typed and the dialog reads back as the character; a reference typed as such
// for a character the code page holds stays as typed. Where the references make the
// stored text longer than its field, OK is refused rather than cut through one.
TEST_F(TextDialogTest, CharactersOutsideTheCodePageAreKeptAsReferencesAndReadBack) {
    openPage({});
    onCell(1, 30, false);
    const QString typed = QString::fromUtf8("Retour \u00E0 l'accueil \u2192 &#233; \U0001F600");
    ASSERT_EQ(run([&](Form& f) {
                  f.textMemo->setPlainText(typed);
                  return ok(f);
              }),
              mrYes);
    // The accented a fits in one byte, E0. The arrow U+2192 becomes 8594 and the emoji U+1F600
    // becomes 128512, a single reference although QString holds it as two units.
    EXPECT_EQ(actions().back().Content, "\"Retour \xE0 l'accueil &#8594; &#233; &#128512;\"");
    onCell(1, 30, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.textMemo->toPlainText(), typed);
                  // The memo takes these 246 characters, but the arrow grows to a reference of 7,
                  // giving 245 + 7 = 252 against a limit of 249.
                  f.textMemo->setPlainText(QString(245, 'a') + QString::fromUtf8("\u2192"));
                  prompts.expect(PromptKind::MessageOk, "T1302", mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actions().back().Content, "\"Retour \xE0 l'accueil &#8594; &#233; &#128512;\"");
}

TEST_F(TextDialogTest, ASpacingThatIsNotWholeKeepsTheDialogOpen) {
    openPage({});
    const std::string before = actionBytes();
    onCell(1, 30, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.textMemo->setPlainText("Bonjour");
                  // The spacing must be a whole number. The message quotes the typed text, and
                  // after Cancel the page's bytes are the same as before.
                  f.lineSpacingEdit->setText("1.5");
                  prompts.expect(PromptKind::MessageOk, "'1.5' T1010", mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
}

TEST_F(TextDialogTest, AfterAnEditorVisitThatKeepsNothingTheBoxIsMeasuredInTheTextsOwnFont) {
    ElementRecord text = element(30, 1, "Titre");
    text.Left = 10, text.Top = 20;
    text.FontName = "Arial,T130,20";
    text.AppearMode = "T146,0,0,0";
    QFont own("Arial");
    own.setPointSize(20);
    const QSize box = TextElementExtent(own, {"Titre"}, 0, 0);
    text.Width = box.width(), text.Height = box.height();
    openPage({text});
    onCell(1, 30, true);
    ASSERT_EQ(run([&](Form& f) {
                  // The editor drew other elements in their fonts and kept no change.
                  f.positioningEditor = [](Workspace& w, long) {
                      // Leaves the shared font at 40 points, while the empty optional returned
                      // next means no new box. Measuring in the current font after the visit would
                      // store a box for 40 points instead of 20.
                      w.dialogs.CurrentFont = QFont("Arial", 40);
                      return std::optional<QRect>();
                  };
                  f.positionButton->click();
                  return ok(f);
              }),
              mrYes);
    const ElementRecord stored = actions().front();
    EXPECT_EQ(stored.FontName, "Arial,T130,20");
    EXPECT_EQ(QSize(stored.Width, stored.Height), box);
}

TEST_F(TextDialogTest, TheDisappearChoiceTakesTheBoxOfTheTextItHides) {
    ElementRecord earlier = element(30, 1, "Avant");
    earlier.Left = 40, earlier.Top = 50, earlier.Width = 60, earlier.Height = 70;
    openPage({earlier});
    // This is the same row as the text in column 1, so the marker finds an earlier text to hide
    // and copies its box.
    onCell(3, 30, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  EXPECT_TRUE(f.widthEdit->isEnabled());
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  EXPECT_EQ(f.leftEdit->text(), "40");
                  EXPECT_EQ(f.heightEdit->text(), "70");
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().back().Content, "T122");
    EXPECT_EQ(actions().back().Width, 60);
}

} // namespace
} // namespace stelvane::testing
