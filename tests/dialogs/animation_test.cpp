/*
 * Drives the animation dialog against pages built by the tests and checks the records it leaves
 * behind. A test lays out the page with openPage, picks a cell with onCell, works the controls
 * inside the callback given to run, then reads the page back through actions. The cell has to be
 * picked before run, and the last argument of onCell is true where the cell already holds an
 * element. Answers to messages and file choices are queued in prompts before the click that raises
 * them. The arrival point is kept as text in FontName and FontStyle, so many checks follow it
 * there.
 */
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/animation/animationdialog.h"
#include "platform/codepage.h"
#include "positioning/positioningwriteback.h"
#include "workspace/document/effecttable.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane::testing {
namespace {

using Form = AnimationDialog;

struct AnimationDialogTest : DialogFixtureOf<Form> {
    // Start box first, then the arrival point. toInt gives 0 for an empty or non-numeric edit, so
    // a 0 here does not prove that the edit shows one.
    static std::vector<int> box(const Form& f) {
        return {f.leftEdit->text().toInt(),        f.topEdit->text().toInt(),
                f.widthEdit->text().toInt(),       f.heightEdit->text().toInt(),
                f.arrivalLeftEdit->text().toInt(), f.arrivalTopEdit->text().toInt()};
    }
    // The values differ from what a new animation gets (duration 2.5 against 5, AfterClick "non"
    // against "oui", AppearMode "T205" against "T200"), so a field reset to its default shows up
    // in a comparison. FontName and FontStyle put the arrival at 300, 200. FontSize is the motion
    // choice, and 5 is the one that goes with the free path in HoverPicture.
    ElementRecord stored(int row, int column, std::string content) {
        ElementRecord r = element(row, column, std::move(content));
        r.Left = 20, r.Top = 30, r.Width = 40, r.Height = 50;
        r.FontName = "300";
        r.FontStyle = "200";
        r.Effect = EffectText(ws.language, Effect::None);
        r.AppearMode = "T205";
        r.Duration = 2.5;
        r.FontSize = 5;
        r.Colour1 = 2;
        r.Colour2 = 3;
        r.HoverPicture = "10 20 30 40";
        r.ActionKind = "T281";
        r.ActionParam1 = "2";
        r.ActionParam2 = "1";
        r.AfterClick = "non";
        r.AutoHide = "oui";
        r.InBackground = "non";
        r.ExtraFlag = "";
        return r;
    }
};

// The marker waits in column 5 of row 27 while the new animation goes into column 2. Its box of
// ones cannot be mistaken for the one OK has to give it.
TEST_F(AnimationDialogTest, ANewAnimationIsCentredWithItsArrivalOnItsStartAndMovesTheNextMarkerThere) {
    ElementRecord next = element(27, 5, "T122");
    next.Left = next.Top = next.Width = next.Height = 1;
    openPage({next});
    const std::string picture = makePicture("ball.bmp", 200, 100);
    onCell(2, 27, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T624");
                  EXPECT_EQ(f.durationEdit->text(), "5");
                  EXPECT_EQ(f.repeatEdit->text(), "0");
                  EXPECT_TRUE(f.arrivalLeftEdit->text().isEmpty());
                  EXPECT_FALSE(f.freePathEdit->isVisibleTo(&f));
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  f.chooseFileButton->click();
                  // The 200 by 100 picture is centred on 320, 240: 320 - 100 = 220 and 240 - 50 =
                  // 190. The arrival starts on the same point until the author types another.
                  EXPECT_EQ(box(f), (std::vector<int>{220, 190, 200, 100, 220, 190}));
                  f.arrivalLeftEdit->setText("400");
                  f.arrivalTopEdit->setText("10");
                  f.motionCombo->setCurrentIndex(6);
                  f.speedCombo->setCurrentIndex(1);
                  return ok(f);
              }),
              mrYes);
    const auto records = actions();
    ASSERT_EQ(records.size(), 2u);
    // The new record follows the marker in the file although its column comes first, hence index
    // 1.
    const ElementRecord& r = records[1];
    // The file choice was answered with "C:" in front; the record keeps the path without the
    // drive.
    EXPECT_EQ(r.Content, picture);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width, r.Height}),
              (std::vector<int>{220, 190, 200, 100}));
    EXPECT_EQ(r.FontName, "400");
    EXPECT_EQ(r.FontStyle, "10");
    EXPECT_EQ(r.FontSize, 6);
    EXPECT_EQ(r.Colour1, 1);
    EXPECT_EQ(r.Colour2, 0);
    EXPECT_EQ(r.Duration, 5.0);
    EXPECT_EQ(r.Effect, EffectText(ws.language, Effect::None));
    EXPECT_EQ(r.AppearMode, "T200");
    EXPECT_EQ(r.ActionKind, "T280");
    EXPECT_EQ(r.AfterClick, "oui");
    EXPECT_EQ(r.ExtraFlag, "");
    EXPECT_EQ(cellLabel(), "ball.bmp");
    // OK gives the next marker the box at the arrival point.
    EXPECT_EQ(
        (std::vector<int>{records[0].Left, records[0].Top, records[0].Width, records[0].Height}),
        (std::vector<int>{400, 10, 200, 100}));
}

// OK with nothing changed must return the record field for field. Each record gets a page of its
// own, so actions()[0] is the one just stored.
TEST_F(AnimationDialogTest, FillThenOkGivesTheStoredRecordBack) {
    const std::string picture = makePicture("red.bmp", 8, 8, Qt::red);
    ElementRecord freePath = stored(26, 1, picture);
    ElementRecord transparent = stored(28, 1, picture);
    transparent.AppearMode = "#FF0000"; // read back as the mode of text 203, from the preview
    // Motion 0 hides the free path edit, yet the path in HoverPicture must still come back
    // unchanged.
    transparent.FontSize = 0;
    ElementRecord marker = stored(29, 2, "T122");
    for (const ElementRecord& r : {freePath, transparent, marker}) {
        openPage({r});
        onCell(r.Column, r.Row, true);
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T435");
                      EXPECT_EQ(f.freePathEdit->isVisibleTo(&f), r.FontSize == 5);
                      // A marker shows no arrival, but the 300 and 200 it was stored with have to
                      // survive behind the hidden edits.
                      EXPECT_EQ(f.arrivalLeftEdit->isVisibleTo(&f), r.Content != "T122");
                      return ok(f);
                  }),
                  mrYes)
            << r.Row;
        EXPECT_EQ(actions()[0], r) << r.Row;
    }
}

// T123 ticks the same marker choice as T122, and OK writes T122, so this record is the one case
// here that does not come back as it was.
TEST_F(AnimationDialogTest, TheBackgroundMarkerIsReadAsTheMarkerAndStoredAsTheRowsOwn) {
    openPage({stored(26, 1, "T123")});
    onCell(1, 26, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_TRUE(f.markerChoice->isChecked());
                  EXPECT_EQ(box(f), (std::vector<int>{20, 30, 40, 50, 300, 200}));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions()[0].Content, "T122");
}

TEST_F(AnimationDialogTest, AMarkerTakesTheBoxOfTheRowsLatestAnimation) {
    ElementRecord earlier = stored(27, 1, makePicture("a.bmp", 8, 8));
    ElementRecord later = stored(27, 5, makePicture("b.bmp", 8, 8));
    // A start of 99 keeps start and arrival apart: the marker's box must open at 300, the arrival,
    // with the animation's size of 40 by 50.
    later.Left = 99;
    openPage({earlier, later});
    onCell(3, 27, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  // The box where that animation arrives.
                  EXPECT_EQ(box(f), (std::vector<int>{300, 200, 40, 50, 0, 0}));
                  EXPECT_FALSE(f.arrivalLeftEdit->isVisibleTo(&f));
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().back().Content, "T122");
    EXPECT_EQ(actions().back().Left, 300);
    // A row without animation proposes 2, 2, 100, 100 arriving at 2, 2.
    onCell(3, 28, false);
    // Row 27 holds animations by now, but they do not serve row 28: the box to copy is looked for
    // in the marker's own row.
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  EXPECT_EQ(box(f), (std::vector<int>{2, 2, 100, 100, 2, 2}));
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

// A result still at mrNone after OK means the dialog has not closed. The steps follow the order of
// its checks: first the arrival, then the picture, then the typed values.
TEST_F(AnimationDialogTest, RefusalsKeepTheDialogOpenOnTheControlAtFault) {
    openPage({});
    const std::string before = actionBytes();
    const std::string picture = makePicture("ball.bmp", 20, 10);
    const std::string pathNotice = ws.language.text(Text::FreePathFormat);
    onCell(1, 26, false);
    ASSERT_EQ(
        run([&](Form& f) {
            // The arrival is checked before the picture.
            prompts.expect(PromptKind::MessageOk, "T84", mrOk);
            f.okButton->click();
            EXPECT_EQ(f.result(), mrNone);
            f.arrivalLeftEdit->setText("1");
            f.arrivalTopEdit->setText("1");
            prompts.expect(PromptKind::MessageOk, "T0", mrOk);
            f.okButton->click();
            EXPECT_EQ(f.result(), mrNone);

            prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
            f.chooseFileButton->click();
            // Motion 5 brings the free path into play, which the first three refused entries need.
            f.motionCombo->setCurrentIndex(5);
            EXPECT_TRUE(f.freePathEdit->isVisibleTo(&f));
            struct Typed {
                QLineEdit* edit;
                const char* text;
                std::string message;
            };
            // Three numbers, a decimal and stray characters in the path all get the same notice.
            // The duration takes reals, so only a word fails there, with T1011; the repeat count
            // and the arrival take whole numbers, so "2.5" gives T1010. The accented message is
            // converted because the expected texts are in code page 1252.
            const Typed refused[] = {
                {f.freePathEdit, "10 20 30", pathNotice},
                {f.freePathEdit, "10 20 3.5 40", pathNotice},
                {f.freePathEdit, "10 20\"));alert(1);//", pathNotice},
                {f.durationEdit, "vite", "'vite' T1011"},
                {f.repeatEdit, "2.5", "'2.5' T1010"},
                {f.arrivalLeftEdit, "à droite", utf8ToCp1252("'à droite' T1010")},
            };
            for (const Typed& t : refused) {
                const QString kept = t.edit->text();
                t.edit->setText(QString::fromUtf8(t.text));
                prompts.expect(PromptKind::MessageOk, t.message, mrOk);
                f.okButton->click();
                EXPECT_EQ(f.result(), mrNone) << t.text;
                EXPECT_TRUE(prompts.allAnswered()) << t.text;
                // Putting the good value back leaves one edit at fault per round; otherwise an
                // earlier refusal could answer for a later one.
                t.edit->setText(kept);
            }
            f.cancelButton->click();
            return f.result();
        }),
        mrCancel);
    // Comparing the raw bytes shows that neither the refusals nor the cancel touched the action
    // file.
    EXPECT_EQ(actionBytes(), before);
    // A decimal with a point is taken; a free path may have doubled blanks.
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  f.chooseFileButton->click();
                  f.durationEdit->setText("0.5");
                  f.motionCombo->setCurrentIndex(5);
                  f.freePathEdit->setText("-10 20  30 40");
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().back().Duration, 0.5);
    // The path is stored as typed, with its minus sign and doubled blank.
    EXPECT_EQ(actions().back().HoverPicture, "-10 20  30 40");
}

TEST_F(AnimationDialogTest, TheArrivalPointSetInTheEditorIsKept) {
    ElementRecord r = stored(26, 1, makePicture("a.bmp", 8, 8));
    r.FontSize = 0;
    openPage({r});
    onCell(1, 26, true);
    ASSERT_EQ(run([&](Form& f) {
                  f.positioningEditor = [](Workspace& w, long) -> std::optional<QRect> {
                      // The editor in its arrival mode: the start stays, the arrival moves.
                      const PositioningState state{true, QPoint(20, 30), w.editor.CurrentRow, w.editor.CurrentColumn};
                      ApplyElementRect(w, state, QRect(500, 400, 40, 50));
                      KeepEditorChanges(w);
                      // In arrival mode the returned rectangle lies at the arrival, so the dialog
                      // must not take its corner for the start: the edits have to keep 20, 30 and
                      // show 500, 400 as the arrival.
                      return QRect(500, 400, 40, 50);
                  };
                  f.positionButton->click();
                  EXPECT_EQ(box(f), (std::vector<int>{20, 30, 40, 50, 500, 400}));
                  return ok(f);
              }),
              mrYes);
    const ElementRecord kept = actions()[0];
    EXPECT_EQ((std::vector<int>{kept.Left, kept.Top}), (std::vector<int>{20, 30}));
    EXPECT_EQ(kept.FontName, "500");
    EXPECT_EQ(kept.FontStyle, "400");
}

} // namespace
} // namespace stelvane::testing
