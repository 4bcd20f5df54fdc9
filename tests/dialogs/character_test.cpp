/*
 * Checks that the character dialog proposes, shows, refuses and stores the right values, by
 * working its controls on small pages and reading the records back. Elements sit in row 24, and a
 * test picks the column before it runs the dialog. As with animations, the arrival point lives in
 * FontName and FontStyle, while Duration carries the speed. The positioning editor is replaced by
 * a function that changes the workspace directly, so the dialog has to pick up the moved arrival
 * from there. Tests that cancel expect nothing to be stored.
 */
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/character/characterdialog.h"
#include "positioning/positioningwriteback.h"
#include "rendering/storedpathedit.h"
#include "workspace/document/effecttable.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane::testing {
namespace {

using Form = CharacterDialog;

// Shared helpers for reading the position edits and for building a stored character whose arrival,
// 200, 100, differs from its start, 10, 20, so that swapping the two cannot go unseen.
struct CharacterDialogTest : DialogFixtureOf<Form> {
    // Start box, then arrival point, as the edits show them.
    static std::vector<int> positions(const Form& f) {
        // An empty edit reads as 0 through toInt, so the test for a missing box compares the text
        // instead.
        return {f.leftEdit->text().toInt(),        f.topEdit->text().toInt(),
                f.widthEdit->text().toInt(),       f.heightEdit->text().toInt(),
                f.arrivalLeftEdit->text().toInt(), f.arrivalTopEdit->text().toInt()};
    }
    ElementRecord character(int column, std::string content) {
        ElementRecord r = element(24, column, std::move(content));
        r.Left = 10, r.Top = 20, r.Width = 30, r.Height = 40;
        r.FontName = "200", r.FontStyle = "100";
        r.Duration = 3.0;
        r.Extra1 = 1;
        r.Effect = EffectText(ws.language, Effect::None), r.ActionKind = "T281", r.ActionParam1 = "2", r.AfterClick = "non";
        r.InBackground = "non", r.AutoHide = "non", r.ExtraFlag = "non";
        return r;
    }
};

TEST_F(CharacterDialogTest, ANewCharacterIsCentredWithItsArrivalOnItsStartAndStoresEveryField) {
    openPage({});
    const std::string picture = makePicture("hero.bmp", 100, 80);
    onCell(2, 24, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T657");
                  EXPECT_TRUE(f.fileRadio->isChecked());
                  EXPECT_TRUE(f.arrowKeysCheck->isChecked());
                  EXPECT_FALSE(f.mouseDragCheck->isChecked());
                  EXPECT_EQ(f.speedEdit->text(), "10");
                  EXPECT_EQ(f.leftEdit->text(), "") << "no box before a picture is chosen";
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  f.chooseFileButton->click();
                  EXPECT_EQ(StoredPath(*f.fileEdit), picture);
                  // The centre is 320, 240: half of 100 by 80 taken off gives 270, 200, and the
                  // arrival is set on the same point.
                  EXPECT_EQ(positions(f), (std::vector<int>{270, 200, 100, 80, 270, 200}));
                  // Only the left of the arrival is changed, so the record must hold "400" beside
                  // the proposed "200", with the start still at 270, 200.
                  f.arrivalLeftEdit->setText("400");
                  f.mouseDragCheck->setChecked(true);
                  f.hideOnChangeCheck->setChecked(true);
                  f.actionCombo->setCurrentIndex(1);
                  f.actionParamEdit->setText("2");
                  f.afterAppearRadio->setChecked(true);
                  return ok(f);
              }),
              mrYes);
    const auto stored = actions();
    ASSERT_EQ(stored.size(), 1u);
    // The whole record is compared, so a field filled by mistake fails too. Extra1 is 1 with the
    // arrow keys left ticked, HoverAction is 1 for the mouse drag, AutoHide is "oui" for hiding on
    // change, and AfterClick is "non" for the choice made after appearing.
    ElementRecord expected = element(24, 2, picture);
    expected.Left = 270, expected.Top = 200, expected.Width = 100, expected.Height = 80;
    expected.FontName = "400", expected.FontStyle = "200";
    expected.Duration = 10.0;
    expected.Extra1 = 1, expected.HoverAction = 1;
    expected.Effect = EffectText(ws.language, Effect::None);
    expected.ActionKind = "T281", expected.ActionParam1 = "2", expected.AfterClick = "non";
    expected.InBackground = "non", expected.AutoHide = "oui", expected.ExtraFlag = "non";
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(cellLabel(), "hero.bmp");
}

// All three elements share one page and are reopened in turn. The marker comes last, after both
// characters have been stored, and must still equal the record it began as.
TEST_F(CharacterDialogTest, FillThenOkGivesTheStoredCharacterBack) {
    ElementRecord keys = character(1, makePicture("a.bmp", 30, 40));
    ElementRecord dragged = character(3, makePicture("b.bmp", 30, 40));
    dragged.Extra1 = 0, dragged.HoverAction = 1;
    // Neither value is a number, and OK must accept both: the arrival is not held to the
    // whole-number rule that the speed and the box obey.
    dragged.FontName = "far", dragged.FontStyle = ""; // the arrival is kept as typed
    dragged.ActionKind = "T280", dragged.AfterClick = "oui";
    dragged.InBackground = "oui", dragged.AutoHide = "oui";
    ElementRecord marker = character(5, "T122");
    std::vector<ElementRecord> all = {keys, dragged, marker};
    openPage(all);
    for (const ElementRecord& r : all) {
        SCOPED_TRACE(r.Content);
        onCell(r.Column, 24, true);
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T434");
                      // Duration is a real, but the speed edit refuses a decimal point, so 3.0 has
                      // to appear as "3" or OK would turn down the dialog's own value.
                      EXPECT_EQ(f.speedEdit->text(), "3") << "the real 3.0 shown as typed";
                      EXPECT_EQ(f.markerChoice->isChecked(), r.Content == "T122");
                      EXPECT_EQ(f.positionButton->isVisibleTo(&f), r.Content != "T122");
                      EXPECT_EQ(f.mouseDragCheck->isChecked(), r.HoverAction == 1);
                      return ok(f);
                  }),
                  mrYes);
        // The store moves the row's next marker too: find the cell's own record.
        const auto stored = actions();
        const auto cell = std::find_if(stored.begin(), stored.end(), [&](const ElementRecord& s) {
            return s.Column == r.Column;
        });
        // Stops the test before a missing record would be dereferenced.
        ASSERT_NE(cell, stored.end());
        EXPECT_EQ(*cell, r);
    }
    // Three stores over existing cells must replace their records, not add new ones.
    EXPECT_EQ(actions().size(), all.size());
}

TEST_F(CharacterDialogTest, ChoosingAnotherPictureRecentresTheCharacterAndResetsItsArrival) {
    openPage({character(1, makePicture("a.bmp", 30, 40))});
    const std::string other = makePicture("big.bmp", 200, 100);
    onCell(1, 24, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(positions(f), (std::vector<int>{10, 20, 30, 40, 200, 100}));
                  prompts.expectPath(PromptKind::OpenFile, "C:" + other);
                  f.chooseFileButton->click();
                  // The old box and arrival both give way to the new size: 320 - 100 = 220 and 240
                  // - 50 = 190, used for the start and the arrival alike.
                  EXPECT_EQ(positions(f), (std::vector<int>{220, 190, 200, 100, 220, 190}));
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(CharacterDialogTest, RefusalsKeepTheDialogOpenAndWriteNothing) {
    openPage({});
    const std::string picture = makePicture("a.bmp", 30, 40);
    const std::string before = actionBytes();
    struct Case {
        // A pointer to member names the edit before any form exists; it is bound to the open form
        // inside the callback.
        QLineEdit* Form::*edit;
        const char* typed;
        const char* message;
    };
    // The speed must be a whole number: a decimal, an empty edit and a word are all refused with
    // T1010, which quotes the text as typed, even when it is empty. The box edits follow the same
    // rule, with a comma as with a point.
    const Case cases[] = {
        {&Form::speedEdit, "2.5", "'2.5' T1010"},   {&Form::speedEdit, "", "'' T1010"},
        {&Form::speedEdit, "vite", "'vite' T1010"}, {&Form::widthEdit, "1,5", "'1,5' T1010"},
        {&Form::leftEdit, "x", "'x' T1010"},
    };
    onCell(1, 24, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expect(PromptKind::MessageOk, "T0", mrOk);
                  f.okButton->click(); // no picture chosen yet
                  EXPECT_EQ(f.result(), mrNone);
                  prompts.expect(PromptKind::MessageOk, "T0", mrOk);
                  // Positioning needs a picture as OK does, and gives the same message without
                  // one.
                  f.positionButton->click(); // nor before positioning
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  f.chooseFileButton->click();
                  for (const Case& c : cases) {
                      SCOPED_TRACE(c.typed);
                      QLineEdit* edit = f.*c.edit;
                      const QString kept = edit->text();
                      edit->setText(c.typed);
                      prompts.expect(PromptKind::MessageOk, c.message, mrOk);
                      f.okButton->click();
                      EXPECT_EQ(f.result(), mrNone);
                      // The good value goes back so that the next case meets a single bad edit and
                      // its own message.
                      edit->setText(kept);
                  }
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
}

// The positioning editor as a test drives it: the arrival mode on, the element moved to
// `arrival` while the start stays where it was, then the change kept.
std::function<std::optional<QRect>(Workspace&, long)> arrivalEditor(QPoint start, QPoint arrival, QSize size) {
    // Captured by value, because the function runs after arrivalEditor has returned. The row and
    // column are read from the workspace at the time of the call, so they name the cell being
    // edited then.
    return [=](Workspace& ws, long) -> std::optional<QRect> {
        PositioningState state{true, start, ws.editor.CurrentRow, ws.editor.CurrentColumn};
        ApplyElementRect(ws, state, QRect(arrival, size));
        KeepEditorChanges(ws);
        return QRect(arrival, size);
    };
}

TEST_F(CharacterDialogTest, TheArrivalPointSetInTheEditorIsShownAndStored) {
    ElementRecord r = character(1, makePicture("a.bmp", 30, 40));
    // The drag flag is set beforehand because the editor rewrites the element; it has to be there
    // both in the reopened edits and in the stored record.
    r.HoverAction = 1;
    openPage({r});
    onCell(1, 24, true);
    ASSERT_EQ(run([&](Form& f) {
                  f.positioningEditor = arrivalEditor({10, 20}, {300, 250}, {30, 40});
                  f.positionButton->click();
                  EXPECT_EQ(positions(f), (std::vector<int>{10, 20, 30, 40, 300, 250}));
                  EXPECT_TRUE(f.mouseDragCheck->isChecked())
                      << "the drag flag went through the editor";
                  return ok(f);
              }),
              mrYes);
    const ElementRecord stored = actions()[0];
    EXPECT_EQ(stored.FontName, "300");
    EXPECT_EQ(stored.FontStyle, "250");
    EXPECT_EQ((std::vector<int>{stored.Left, stored.Top}), (std::vector<int>{10, 20}));
    EXPECT_EQ(stored.HoverAction, 1);
}

// Unlike an animation's marker, this one takes the character's start: its left is 10, not the
// arrival's 200.
TEST_F(CharacterDialogTest, AMarkerTakesTheBoxOfTheCharacterItRemoves) {
    openPage({character(1, makePicture("a.bmp", 30, 40))});
    onCell(4, 24, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  EXPECT_EQ(f.leftEdit->text(), "10");
                  EXPECT_EQ(f.heightEdit->text(), "40");
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().back().Content, "T122");
    // A marker's cell is labelled with the marker text, where a character's cell shows the
    // picture's file name.
    EXPECT_EQ(cellLabel(), "T122");
}

} // namespace
} // namespace stelvane::testing
