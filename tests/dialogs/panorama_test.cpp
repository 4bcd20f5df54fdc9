/*
 * Drives the panorama dialog through scripted prompts and checks the records that end up in the
 * page's action file. A test writes a page with openPage, selects a cell with onCell, then gives
 * run a script that works the open form and returns its result. Prompt answers are queued before
 * the step that raises them, so a message raised while the form fills has to be queued before run
 * is called. The stored records are read back afterwards with actions or actionBytes.
 */
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/panorama/panoramadialog.h"
#include "rendering/picturebox.h"
#include "rendering/pictureloading.h"
#include "platform/paths.h"
#include "rendering/storedpathedit.h"
#include "platform/codepage.h"
#include "workspace/document/effecttable.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane::testing {
namespace {

using Form = PanoramaDialog;

struct PanoramaDialogTest : DialogFixtureOf<Form> {
    // Builds a stored panorama for row 25. The record has no fields of its own for scrolling, so
    // general ones carry it: Colour1 is the delay, Colour2 the pixels per jump, Extra1 the repeat
    // count and FontName the full tour flag. FontStyle and ActionParam2 hold the picture's width
    // and height as text, here the same 300 by 40 as the box.
    ElementRecord panorama(int column, std::string content) {
        ElementRecord r = element(25, column, std::move(content));
        r.Left = 1, r.Top = 2, r.Width = 300, r.Height = 40;
        r.Colour1 = 50, r.Colour2 = 2, r.Extra1 = 3;
        r.FontName = "non", r.FontStyle = "300", r.ActionParam2 = "40";
        r.Effect = EffectText(ws.language, Effect::WipeLeft), r.AppearMode = "T200", r.ActionKind = "T280";
        r.AfterClick = "non", r.InBackground = "non", r.AutoHide = "oui", r.ExtraFlag = "non";
        return r;
    }
};

TEST_F(PanoramaDialogTest, ANewPanoramaIsCentredOnThePageAndStoresItsScrollingAndNoAction) {
    openPage({});
    const std::string picture = makePicture("wide.bmp", 2000, 300);
    // onCell takes the column first and then the row, the reverse of element(row, column,
    // content). The last argument says whether the cell is opened as an existing element.
    onCell(1, 25, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T553");
                  EXPECT_EQ(f.fileRadio->text(), "T551");
                  EXPECT_EQ(f.markerChoice->text(), "T552");
                  EXPECT_EQ(f.directionCombo->currentText(), fromCp1252(EffectText(ws.language, Effect::WipeRight)));
                  EXPECT_EQ(f.delayEdit->text(), "30");
                  EXPECT_EQ(f.jumpPixelsEdit->text(), "1");
                  EXPECT_EQ(f.repeatEdit->text(), "0");
                  EXPECT_TRUE(f.fullTourCheck->isChecked());
                  EXPECT_FALSE(f.actionCombo->isVisibleTo(&f)) << "a panorama runs no action";
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  f.chooseFileButton->click();
                  // The picture is centred on the 640 by 480 page even when it is wider: (640 -
                  // 2000) / 2 = -680 and (480 - 300) / 2 = 90. A negative left is therefore a
                  // valid value and must not be clamped.
                  EXPECT_EQ(box(f), (std::vector<int>{-680, 90, 2000, 300}));
                  EXPECT_TRUE(f.positionButton->isVisibleTo(&f));
                  f.directionCombo->setCurrentIndex(1);
                  f.delayEdit->setText("50");
                  f.jumpPixelsEdit->setText("2");
                  f.repeatEdit->setText("4");
                  f.inBackgroundCheck->setChecked(true);
                  return ok(f);
              }),
              mrYes);
    const auto stored = actions();
    ASSERT_EQ(stored.size(), 1u);
    ElementRecord expected = element(25, 1, picture);
    expected.Left = -680, expected.Top = 90, expected.Width = 2000, expected.Height = 300;
    // The typed 50, 2 and 4 come back in these three fields. The action fields further down are
    // still filled with fixed values, although the dialog offers no action.
    expected.Colour1 = 50, expected.Colour2 = 2, expected.Extra1 = 4;
    expected.FontName = "oui", expected.FontStyle = "2000", expected.ActionParam2 = "300";
    expected.Effect = EffectText(ws.language, Effect::WipeLeft), expected.AppearMode = "T200", expected.ActionKind = "T280";
    expected.AfterClick = "non", expected.InBackground = "oui", expected.AutoHide = "non";
    expected.ExtraFlag = "non";
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(cellLabel(), "wide.bmp");
}

TEST_F(PanoramaDialogTest, FillThenOkGivesTheStoredPanoramaBack) {
    ElementRecord back = panorama(1, makePicture("a.bmp", 300, 40));
    ElementRecord tour = panorama(2, makePicture("b.bmp", 300, 40));
    tour.FontName = "oui", tour.Effect = EffectText(ws.language, Effect::WipeUp), tour.InBackground = "oui";
    ElementRecord marker = panorama(4, "T122");
    // A marker shows no picture, so its two size texts are empty. With 300 and 40 left in them,
    // the comparison below would fail.
    marker.FontStyle = marker.ActionParam2 = "";
    std::vector<ElementRecord> all = {back, tour, marker};
    openPage(all);
    // The page is not rewritten between rounds: each OK works on the file the previous one left,
    // so a store that damaged another cell's record would show up in a later round.
    for (const ElementRecord& r : all) {
        SCOPED_TRACE(r.Content);
        onCell(r.Column, 25, true);
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T438");
                      EXPECT_EQ(f.fullTourCheck->isChecked(), r.FontName == "oui");
                      EXPECT_EQ(f.markerChoice->isChecked(), r.Content == "T122");
                      return ok(f);
                  }),
                  mrYes);
        // The store moves the row's next marker too: find the cell's own record.
        const auto stored = actions();
        // The records are all on row 25, so the column alone identifies the cell.
        const auto cell = std::find_if(stored.begin(), stored.end(), [&](const ElementRecord& s) {
            return s.Column == r.Column;
        });
        ASSERT_NE(cell, stored.end());
        EXPECT_EQ(*cell, r);
    }
}

TEST_F(PanoramaDialogTest, APanoramaTurnedIntoAMarkerKeepsNoPictureSize) {
    openPage({panorama(1, makePicture("a.bmp", 300, 40))});
    onCell(3, 25, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  EXPECT_EQ(box(f), (std::vector<int>{1, 2, 300, 40}));
                  return ok(f);
              }),
              mrYes);
    // The marker is a new element and is appended, so it is the last record. Its box copies the
    // panorama's 300 by 40, but the separate picture size must stay empty.
    const ElementRecord marker = actions().back();
    EXPECT_EQ(marker.Content, "T122");
    EXPECT_EQ(marker.FontStyle, "");
    EXPECT_EQ(marker.ActionParam2, "");
}

TEST_F(PanoramaDialogTest, TheStoredSizeServesWhenThePictureIsMissingAndABadOneStopsTheFill) {
    ElementRecord missing = panorama(1, "\\nowhere\\gone.bmp");
    ElementRecord damaged = panorama(2, makePicture("a.bmp", 300, 40));
    damaged.FontStyle = "wide";
    openPage({missing, damaged});
    onCell(1, 25, true);
    // This message is raised during the fill. With no file to measure, OK has to write back the
    // stored 300 and 40.
    prompts.expect(PromptKind::MessageOk, "T43 " + shownPath("\\nowhere\\gone.bmp") + " T44", mrOk);
    ASSERT_EQ(run(ok), mrYes);
    EXPECT_EQ(actions()[0].FontStyle, "300");
    EXPECT_EQ(actions()[0].ActionParam2, "40");
    onCell(2, 25, true);
    prompts.expect(PromptKind::MessageOk, "'wide' T1010", mrOk);
    ASSERT_EQ(run([&](Form& f) {
                  // These two checks show where the fill stops: the path is already in its field,
                  // while the preview has not been loaded because the width text is not a number.
                  EXPECT_TRUE(f.fileEdit->text().endsWith("a.bmp"));
                  EXPECT_TRUE(f.previewImage->box.picture.isNull()) << "the picture choice did not run";
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(PanoramaDialogTest, AfterAnEditorVisitThePanoramaKeepsItsOwnPicturesSize) {
    openPage({panorama(1, makePicture("a.bmp", 300, 40))});
    onCell(1, 25, true);
    ASSERT_EQ(run([&](Form& f) {
                  // The editor's composition loads the page's other pictures and keeps no change.
                  const std::string other = makePicture("b.bmp", 77, 88);
                  // Stands in for the editor: it loads a 77 by 88 picture and returns an empty
                  // optional, meaning that no box was kept. If the dialog took its size from the
                  // last picture loaded, OK would store 77 and 88.
                  f.positioningEditor = [other](Workspace& w, long) {
                      PictureBox box;
                      EXPECT_TRUE(LoadPictureFile(w, box, "C:" + other, false));
                      return std::optional<QRect>();
                  };
                  f.positionButton->click();
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions()[0].FontStyle, "300");
    EXPECT_EQ(actions()[0].ActionParam2, "40");
}

TEST_F(PanoramaDialogTest, ScrollingNumbersThatAreNotWholeAreRefused) {
    openPage({});
    const std::string before = actionBytes();
    const std::string picture = makePicture("a.bmp", 300, 40);
    onCell(1, 25, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expect(PromptKind::MessageOk, "T0", mrOk);
                  f.okButton->click();
                  // A refused OK leaves the form open, which shows as a result still at mrNone.
                  EXPECT_EQ(f.result(), mrNone);
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  f.chooseFileButton->click();
                  for (QLineEdit* edit : {f.delayEdit, f.jumpPixelsEdit, f.repeatEdit}) {
                      // The valid text is put back after each refusal, so that every round has
                      // exactly one wrong field and the single queued message belongs to it.
                      const QString kept = edit->text();
                      edit->setText("1.5");
                      prompts.expect(PromptKind::MessageOk, "'1.5' T1010", mrOk);
                      f.okButton->click();
                      EXPECT_EQ(f.result(), mrNone);
                      edit->setText(kept);
                  }
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
}

} // namespace
} // namespace stelvane::testing
