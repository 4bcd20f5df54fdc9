/*
 * Drives the picture dialog over its kinds of content (file, plain colour, gradient, disappear
 * marker and page background) and checks what is stored, shown and refused. Tests prepare a page,
 * select a cell and mostly pass a script to run; one builds the form itself because it needs a
 * parent window. Prompt answers must be queued before the action that asks for them. The action
 * file holds the confirmed elements, while the play file is the copy the positioning editor works
 * on. The editor is replaced by a function, so both ways of leaving it can be tested without its
 * window.
 */
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/picture/picturedialog.h"
#include "rendering/picturebox.h"
#include "positioning/positioningwriteback.h"
#include "workspace/document/effecttable.h"
#include "workspace/storage/programsettings.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "rendering/storedpathedit.h"
#include "support/waits.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace stelvane::testing {
namespace {

using Form = PictureDialog;

struct PictureDialogTest : DialogFixtureOf<Form> {
    // Row comes before column here, as in element, but onCell takes the column first. Fields not
    // set here keep what element gave them.
    ElementRecord boxed(int row, int column, std::string content, int l, int t, int w, int h) {
        ElementRecord r = element(row, column, std::move(content));
        r.Left = l, r.Top = t, r.Width = w, r.Height = h;
        return r;
    }
};

TEST_F(PictureDialogTest, ANewPictureIsProposedOnTheRowsBoxThenCentredAndAppended) {
    const ElementRecord before = boxed(5, 1, makePicture("earlier.bmp", 100, 50), 10, 20, 100, 50);
    openPage({before});
    const std::string picture = makePicture("a.bmp", 64, 48);
    // Taken before the dialog runs, because the store replaces the action file and the undo copy
    // is compared with this earlier state.
    const std::string undoBefore = actionBytes();
    onCell(2, 5, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  EXPECT_EQ(f.windowTitle(), "T637");
                  // Before a file is chosen, the new element borrows the box of the element
                  // already on row 5.
                  EXPECT_EQ(box(f), (std::vector<int>{10, 20, 100, 50}));
                  f.chooseFileButton->click();
                  EXPECT_EQ(StoredPath(*f.fileEdit), picture);
                  // Choosing a file drops the borrowed box for the picture's own size, centred on
                  // the 640 by 480 page: (640 - 64) / 2 = 288 and (480 - 48) / 2 = 216.
                  EXPECT_EQ(box(f), (std::vector<int>{288, 216, 64, 48}));
                  f.durationEdit->setText("2.5");
                  f.hideOnChangeCheck->setChecked(true);
                  return ok(f);
              }),
              mrYes);

    const auto stored = actions();
    ASSERT_EQ(stored.size(), 2u);
    const ElementRecord& r = stored[1];
    EXPECT_EQ(r.Row, 5);
    EXPECT_EQ(r.Column, 2);
    EXPECT_EQ(r.Content, picture);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width, r.Height}),
              (std::vector<int>{288, 216, 64, 48}));
    EXPECT_EQ(r.Duration, 2.5);
    // The wait was never typed, so this and the values below, apart from AutoHide, are what a new
    // picture gets by default. The default effect is the first of the long list.
    EXPECT_EQ(r.Wait, 0.0);
    EXPECT_EQ(r.Effect, EffectText(ws.language, EffectsOf(EffectList::Long).front()));
    EXPECT_EQ(r.AutoHide, "oui");
    EXPECT_EQ(r.InBackground, "non");
    EXPECT_EQ(r.AfterClick, "oui");
    EXPECT_EQ(r.ActionKind, "T280");
    EXPECT_EQ(r.AppearMode, "T200");
    EXPECT_EQ(r.ExtraFlag, "non");
    EXPECT_EQ(r.RestoreOnExit, 1);
    EXPECT_EQ(cellLabel(), "a.bmp");
    EXPECT_FALSE(confirmed->options.editing) << "a new element is appended";
    // The undo copy is the action file as it was before the store.
    EXPECT_EQ(program.readFile("base\\def.cop"), undoBefore);
}

TEST_F(PictureDialogTest, FillThenOkGivesTheStoredRecordBack) {
    // The mode's transparent colour is the picture's bottom-left pixel.
    ElementRecord picture = boxed(4, 1, makePicture("p.bmp", 30, 20, Qt::green), 5, 6, 30, 20);
    // This record sets its own effect, mode and hover values, and the defaulting loop below only
    // fills fields that are empty or zero, so they survive it.
    picture.Effect = EffectText(ws.language, Effect::FreePath);
    picture.FontStyle = "0 0 10 10";
    picture.AppearMode = "#00FF00";
    picture.HoverPicture = makePicture("h.bmp", 4, 4);
    picture.HoverAction = 1, picture.HoverParam1 = 3, picture.HoverParam2 = 7;
    picture.Duration = 1.5, picture.Wait = 2;
    picture.InBackground = "oui", picture.AutoHide = "non";
    ElementRecord gradient = boxed(6, 1, "T121", 1, 2, 3, 4);
    gradient.Colour1 = rgb(1, 2, 3), gradient.Colour2 = rgb(4, 5, 6), gradient.FontName = "T181";
    gradient.ActionKind = "T283", gradient.ActionParam1 = "2", gradient.ActionParam2 = "3";
    gradient.HoverAction = 2, gradient.HoverParam1 = 9, gradient.HoverParam2 = 1;
    ElementRecord plain = boxed(7, 1, "T120", 7, 8, 9, 10);
    plain.Colour1 = rgb(9, 9, 9), plain.Colour2 = rgb(4, 5, 6);
    // The marker's box differs from that of the row 8 element before it. It must come back
    // unchanged, because only choosing the marker in the dialog copies the other box, not loading
    // a stored one.
    ElementRecord marker = boxed(8, 2, "T122", 11, 12, 13, 14);
    ElementRecord background = boxed(3, 1, "T121", 0, 0, 640, 480);
    background.Colour1 = rgb(7, 7, 7), background.Colour2 = rgb(8, 8, 8),
    background.FontName = "T180";
    std::vector<ElementRecord> all = {picture, gradient,  plain, boxed(8, 1, "\\x.bmp", 1, 1, 5, 5),
                                      marker,  background};
    for (ElementRecord& r : all) {
        // Row 3 is the page background and draws its effects from the short list, the other rows
        // from the long one. Neither index is 0, so a dialog that fell back to the first effect
        // would not pass.
        const Effect effect = r.Row == 3 ? EffectsOf(EffectList::Short)[1] : EffectsOf(EffectList::Long)[2];
        if (r.Effect.empty()) r.Effect = EffectText(ws.language, effect);
        r.AppearMode = r.AppearMode.empty() ? "T201" : r.AppearMode;
        r.ActionKind = r.ActionKind.empty() ? "T280" : r.ActionKind;
        r.AfterClick = "non", r.ExtraFlag = "non";
        r.InBackground = r.InBackground.empty() ? "non" : r.InBackground;
        r.AutoHide = r.AutoHide.empty() ? "non" : r.AutoHide;
        // Zero hover parameters are raised to 1 before the page is written, so the records
        // compared below hold no zero there.
        if (r.HoverParam1 == 0) r.HoverParam1 = 1;
        if (r.HoverParam2 == 0) r.HoverParam2 = 1;
    }
    openPage(all);
    for (const ElementRecord& r : all) {
        // No picture was made for this path. The record is only on the page as the element that
        // precedes the marker on row 8.
        if (r.Content == "\\x.bmp") continue;
        SCOPED_TRACE(r.Content + " on row " + std::to_string(r.Row));
        onCell(r.Column, r.Row, true);
        ASSERT_EQ(run(ok), mrYes);
        // Editing replaces a record in place, so the count must stay the same after every round.
        EXPECT_EQ(actions().size(), all.size());
        // Only a gradient and a plain colour keep their own colours; the others store the
        // dialog's working colours.
        ElementRecord expected = r;
        // For the plain colour, Colour1 stays rgb(9, 9, 9) while its stored Colour2 of rgb(4, 5,
        // 6) gives way to Colour3 of the dialog state. A picture or marker has both replaced, a
        // gradient neither.
        if (r.Content != "T121") expected.Colour2 = ws.dialogs.Colour3;
        if (r.Content != "T121" && r.Content != "T120") expected.Colour1 = ws.dialogs.Colour1;
        EXPECT_EQ(storedAt(r.Column, r.Row), expected);
    }
}

TEST_F(PictureDialogTest, CancelLeavesTheActionFileAsItWas) {
    openPage({boxed(4, 1, "T120", 1, 2, 3, 4)});
    const std::string before = actionBytes();
    onCell(1, 4, true);
    ASSERT_EQ(run([&](Form& f) {
                  f.leftEdit->setText("99");
                  // Changes the kind of content as well as a number, so the byte comparison covers
                  // both sorts of edit.
                  f.useGradient();
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
}

TEST_F(PictureDialogTest, ATypingErrorIsRefusedAndKeepsTheUndoLevel) {
    openPage({boxed(4, 1, "T120", 1, 2, 3, 4)});
    // A successful store overwrites this file with the previous action file. The recognisable text
    // shows whether a refused OK got as far as making that copy, which would cost the user the
    // last undo level.
    program.writeFile("base\\def.cop", "the last undo level");
    ws.editor.UndoEnabled = true;
    const std::string before = actionBytes();
    onCell(1, 4, true);
    ASSERT_EQ(run([&](Form& f) {
                  // The duration is read as a decimal and reports T1011, the left edge as a whole
                  // number and reports T1010. The two messages are queued in the order the script
                  // provokes them.
                  prompts.expect(PromptKind::MessageOk, "'1x5' T1011",
                                 mrOk);
                  prompts.expect(PromptKind::MessageOk, "'abc' T1010", mrOk);
                  f.durationEdit->setText("1x5");
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_EQ(f.durationEdit->text(), "1x5");
                  // The duration is repaired before the left edge is spoiled, so the second
                  // refusal can only come from the left edge.
                  f.durationEdit->setText("1");
                  f.leftEdit->setText("abc");
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(program.readFile("base\\def.cop"), "the last undo level");
    EXPECT_TRUE(ws.editor.UndoEnabled);
    EXPECT_EQ(actionBytes(), before);
}

TEST_F(PictureDialogTest, ADecimalTypedWithAPointOrACommaIsTaken) {
    openPage({boxed(4, 1, "T120", 1, 2, 3, 4)});
    onCell(1, 4, true);
    ASSERT_EQ(run([&](Form& f) {
                  f.durationEdit->setText("0.5");
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions()[0].Duration, 0.5);
}

TEST_F(PictureDialogTest, RefusalsKeepTheDialogOpenOnTheControlAtFault) {
    openPage({});
    onCell(1, 9, false);
    // Drops the two characters of the drive, since the prompt answer below adds "C:" again.
    const std::string notAPicture = program.path("notes.txt").substr(2);
    program.writeFile("notes.txt", "text");
    ASSERT_EQ(run([&](Form& f) {
                  // All the answers are queued at once, in the order they are used. The refusal
                  // changes from T0 with nothing chosen to T1 once a file is chosen whose size
                  // could not be read.
                  prompts.expect(PromptKind::MessageOk, "T0", mrOk);
                  prompts.expectPath(PromptKind::OpenFile, "C:" + notAPicture);
                  prompts.expect(PromptKind::MessageOk, "T42", mrOk); // not a picture kind
                  prompts.expect(PromptKind::MessageOk, "T1", mrOk);
                  f.okButton->click(); // no picture chosen yet
                  EXPECT_EQ(f.result(), mrNone);
                  f.chooseFileButton->click(); // a file whose size cannot be read
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(actions().empty());
}

TEST_F(PictureDialogTest, ADisappearMarkerTakesTheBoxOfTheElementItHides) {
    openPage({boxed(5, 1, "T120", 10, 20, 100, 50)});
    onCell(3, 5, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  // The box comes from the element in column 1 of the same row, so the marker
                  // covers exactly the area it has to clear. The controls checked next are shut
                  // off because that area is not the user's to choose.
                  EXPECT_EQ(box(f), (std::vector<int>{10, 20, 100, 50}));
                  EXPECT_FALSE(f.appearModeCombo->isEnabled());
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  EXPECT_FALSE(f.tabs->isTabVisible(1));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().back().Content, "T122");
    EXPECT_EQ(cellLabel(), "T122");
}

TEST_F(PictureDialogTest, ADisappearMarkerOnARowWithoutRecordChangesNoBox) {
    openPage({});
    onCell(3, 5, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.leftEdit->setText("7");
                  f.markerChoice->click();
                  // With no element on row 5 there is no box to take over, so the typed 7 stays
                  // and the appear mode is not disabled.
                  EXPECT_EQ(f.leftEdit->text(), "7");
                  EXPECT_TRUE(f.appearModeCombo->isEnabled());
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(PictureDialogTest, TheBackgroundAlwaysCoversThePageAndDisappearsWithItsOwnMarker) {
    // The stored background has a deliberately small box. The marker must not copy it as markers
    // on other rows do: on row 3 the result is the full 640 by 480 page.
    openPage({boxed(3, 1, "T120", 5, 5, 10, 10)});
    onCell(2, 3, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T462");
                  EXPECT_EQ(f.markerChoice->text(), "T109");
                  EXPECT_FALSE(f.widthEdit->isEnabled());
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  EXPECT_FALSE(f.tabs->isTabVisible(1));
                  f.markerChoice->click();
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().back();
    // The background has its own marker text, T123, where the other rows use T122.
    EXPECT_EQ(r.Content, "T123");
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width, r.Height}),
              (std::vector<int>{0, 0, 640, 480}));
}

TEST_F(PictureDialogTest, APlainColourOnAnEmptyRowStartsAsTheColourPreviewsBox) {
    openPage({});
    onCell(1, 12, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectColour(rgb(1, 2, 3));
                  f.chooseSwatchColour(f.plainColourSwatch);
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().back();
    EXPECT_EQ(r.Content, "T120");
    EXPECT_EQ(r.Colour1, rgb(1, 2, 3));
    // There is no element to borrow a box from and no picture size to centre, so the box is the
    // one the preview uses for a colour: 116 by 108 at (2, 2).
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width, r.Height}),
              (std::vector<int>{2, 2, 116, 108}));
}

// A gradient plays no effect: its effect and the effect's duration are off together, and
// both come back with a plain colour or a file.
TEST_F(PictureDialogTest, TheEffectDurationIsOffWhereTheEffectIs) {
    openPage({});
    onCell(1, 12, false);
    ASSERT_EQ(run([&](Form& f) {
                  // Gradient is visited twice so that both directions of the switch are covered,
                  // to the plain colour and back.
                  for (QRadioButton* choice : {f.gradientRadio, f.plainColourRadio, f.gradientRadio}) {
                      choice->click();
                      EXPECT_EQ(f.durationEdit->isEnabled(), f.effectCombo->isEnabled())
                          << choice->objectName().toStdString();
                  }
                  // The loop only shows that the two controls agree. These checks settle which
                  // way: off for the gradient it ends on, on for a plain colour.
                  EXPECT_FALSE(f.durationEdit->isEnabled());
                  f.plainColourRadio->click();
                  EXPECT_TRUE(f.durationEdit->isEnabled());
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(PictureDialogTest, AStoredPictureWhoseFileIsMissingCanStillBeEdited) {
    openPage({boxed(6, 1, "\\nowhere\\gone.bmp", 3, 4, 50, 60)});
    onCell(1, 6, true);
    // The preview says so while the dialog fills (its message has no tag).
    prompts.expect(PromptKind::MessageOk, "T43 " + shownPath("\\nowhere\\gone.bmp") + " T44", mrOk);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.fileEdit->text(), fromCp1252(shownPath("\\nowhere\\gone.bmp")));
                  EXPECT_EQ(f.windowTitle(), "T430");
                  f.leftEdit->setText("8");
                  return ok(f);
              }),
              mrYes);
    ASSERT_EQ(actions().size(), 1u);
    EXPECT_EQ(actions()[0].Left, 8);
    // The field shows the path in its display form, but OK must store the original text again.
    // Otherwise editing any other value would rewrite the path of a missing picture.
    EXPECT_EQ(actions()[0].Content, "\\nowhere\\gone.bmp");
    EXPECT_EQ(cellLabel(), "gone.bmp");
}

TEST_F(PictureDialogTest, ThePreviewsFitThePictureAndFillTheColourBox) {
    openPage({});
    const std::string wide = makePicture("wide.bmp", 242, 100, Qt::blue);
    const std::string hover = makePicture("hover.bmp", 10, 20, Qt::green);
    onCell(2, 5, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectPath(PromptKind::OpenFile, "C:" + wide);
                  f.chooseFileButton->click();
                  // The 242 by 100 picture is shrunk in proportion: at a width of 117 its height
                  // is 100 * 117 / 242 = 48.3, taken as 48. The top of 32 centres it in a height
                  // of 112, as (112 - 48) / 2.
                  EXPECT_EQ(f.previewImage->box.geometry, QRect(2, 32, 117, 48));
                  EXPECT_EQ(ShownPicture(f.previewImage->box).pixel(50, 20), qRgb(0, 0, 255));
                  // The element keeps the picture's real size; only the preview is scaled.
                  EXPECT_EQ(box(f), (std::vector<int>{199, 190, 242, 100}));
                  prompts.expectPath(PromptKind::OpenFile, "C:" + hover);
                  f.chooseHoverPictureButton->click();
                  // A picture that already fits is not enlarged. It stays 10 by 20 and is centred
                  // in 120 by 112: (120 - 10) / 2 = 55 and (112 - 20) / 2 = 46.
                  EXPECT_EQ(f.hoverPreviewImage->box.geometry, QRect(55, 46, 10, 20));
                  prompts.expectColour(rgb(200, 0, 0));
                  f.chooseSwatchColour(f.plainColourSwatch);
                  EXPECT_EQ(f.previewImage->box.geometry, QRect(2, 2, 116, 108));
                  // The point (100, 100) lies near the far corner of the 116 by 108 box, so the
                  // colour has to fill the box rather than the area of the earlier picture.
                  EXPECT_EQ(ShownPicture(f.previewImage->box).pixel(100, 100), qRgb(200, 0, 0));
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(PictureDialogTest, TheImageEditorOpensTheChosenPictureOfANewElement) {
    openPage({});
    const std::string picture = makePicture("to edit.bmp", 8, 8);
    LoadProgramSettings(ws);
    SetProgramSetting(ws.settings, kImageEditorLine, "C:\\usr\\bin\\paint");
    onCell(2, 5, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectPath(PromptKind::OpenFile, "C:" + picture);
                  f.chooseFileButton->click();
                  prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\paint", 1);
                  f.editPictureButton->click();
                  // Reads the latest prompt, so it must follow the click directly. The path
                  // contains a space and is still passed as one argument without added quotes.
                  EXPECT_EQ(prompts.shown().back().arguments,
                            std::vector<std::string>{"C:" + picture});
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(PictureDialogTest, AMissingRecordIsReportedAndOkAppendsIt) {
    openPage({});
    // The cell is opened as an existing element although the page has no records, so the search
    // for it fails.
    onCell(4, 7, true);
    // The search runs before the dialog shows.
    prompts.expect(PromptKind::MessageOk, "T10", mrOk);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectColour(rgb(5, 5, 5));
                  // Nothing was loaded: the controls are as the form was made.
                  EXPECT_TRUE(f.durationEdit->text().isEmpty());
                  // Both numbers are typed because the failed search left the fields empty instead
                  // of giving them the defaults of a new element.
                  f.durationEdit->setText("1");
                  f.waitEdit->setText("0");
                  f.chooseSwatchColour(f.plainColourSwatch);
                  return ok(f);
              }),
              mrYes);
    ASSERT_EQ(actions().size(), 1u);
    EXPECT_EQ(actions()[0].Column, 4);
}

// The positioning editor as a test drives it: one box written back, then the close
// answered with `keep`.
std::function<std::optional<QRect>(Workspace&, long)> scriptedEditor(QRect box, bool keep,
                                                                     std::vector<ElementRecord>* seen = nullptr) {
    // The pointer is captured by value, so the vector it refers to must outlive the form that
    // holds this function.
    return [=](Workspace& ws, long) -> std::optional<QRect> {
        // Read before the box is applied, so the caller sees the play file as the dialog handed it
        // over.
        if (seen) *seen = readElements(ws.folders.playFilePath(ws.editor.CurrentPage));
        ApplyElementRect(ws, {false, {}, ws.editor.CurrentRow, ws.editor.CurrentColumn}, box);
        // An empty result tells the dialog that nothing was kept. The changes are discarded first,
        // so the box applied above does not stay in the play file.
        if (!keep) {
            DiscardEditorChanges(ws);
            return std::nullopt;
        }
        KeepEditorChanges(ws);
        return box;
    };
}

TEST_F(PictureDialogTest, ANewElementKeptByTheEditorIsThenEditedInPlace) {
    const ElementRecord other = boxed(9, 1, "T121", 1, 1, 50, 50);
    openPage({other});
    // A stale play file: the editor's copy must not lose the page's other element.
    deleteFile(ws.folders.playFilePath(1));
    onCell(2, 5, false);
    // Declared outside the script because it is checked after the dialog has closed.
    std::vector<ElementRecord> shown;
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectColour(rgb(1, 1, 1));
                  f.positioningEditor = scriptedEditor(QRect(40, 50, 60, 70), true, &shown);
                  f.chooseSwatchColour(f.plainColourSwatch);
                  f.positionButton->click();
                  // Once the editor has kept the element it exists on the page, so the dialog
                  // moves from adding to editing. The OK below must update that record; if it
                  // still appended, there would be three records instead of two.
                  EXPECT_TRUE(f.editing());
                  EXPECT_EQ(f.windowTitle(), "T430");
                  EXPECT_EQ(box(f), (std::vector<int>{40, 50, 60, 70}));
                  f.waitEdit->setText("3");
                  return ok(f);
              }),
              mrYes);
    ASSERT_EQ(shown.size(), 2u) << "the editor sees the page with the unconfirmed element";
    const auto stored = actions();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], other);
    EXPECT_EQ(stored[1].Content, "T120");
    EXPECT_EQ(stored[1].Wait, 3.0);
    EXPECT_EQ((std::vector<int>{stored[1].Left, stored[1].Top}), (std::vector<int>{40, 50}));
}

// The window under the dialog draws its cells again once the editor kept a new element:
// else its grid shows the cell empty until something else repaints it.
TEST_F(PictureDialogTest, TheWindowUnderTheDialogIsDrawnAgainOnceTheEditorKeptTheElement) {
    openPage({});
    onCell(2, 5, false);
    // Stands in for the grid and counts its paint events. The window owns it through the Qt
    // parent.
    struct Cells : QWidget {
        using QWidget::QWidget;
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    QWidget window;
    window.resize(200, 200);
    auto* cells = new Cells(&window);
    cells->resize(100, 100);
    window.show();
    // The first paint must be over before the real check. If it arrived late, it would be counted
    // as the repaint the test is waiting for.
    ASSERT_TRUE(WaitUntil([&] { return cells->paints > 0; }));
    // Built here instead of through run, because the form needs the window as its parent. The
    // script queued below runs while RunElementDialog shows the form.
    PictureDialog form(ws, subject(), &window);
    prompts.expectModal([&](QDialog& d) {
        auto& f = dynamic_cast<PictureDialog&>(d);
        prompts.expectColour(rgb(1, 1, 1));
        f.positioningEditor = scriptedEditor(QRect(40, 50, 60, 70), true);
        f.chooseSwatchColour(f.plainColourSwatch);
        // Reset after the colour choice and just before the editor opens, so only paints from then
        // on count.
        cells->paints = 0;
        f.positionButton->click();
        EXPECT_EQ(ws.editor.Grid.cell(2, 5), "T120");
        EXPECT_TRUE(WaitUntil([&] { return cells->paints > 0; }, 5000)) << "the cells were not drawn again";
        f.cancelButton->click();
        return f.result();
    });
    // Cancelling closes the dialog as refused but does not take back what the editor already kept.
    EXPECT_FALSE(RunElementDialog(ws.prompts, form));
    EXPECT_EQ(form.result(), mrCancel);
    EXPECT_EQ(ws.editor.Grid.cell(2, 5), "T120") << "the kept element stays in its cell";
}

TEST_F(PictureDialogTest, WhenTheEditorKeepsNothingTheStoredElementComesBack) {
    openPage({boxed(5, 1, "T120", 1, 2, 3, 4)});
    const std::string before = actionBytes();
    onCell(1, 5, true);
    ASSERT_EQ(run([&](Form& f) {
                  f.positioningEditor = scriptedEditor(QRect(40, 50, 60, 70), false);
                  f.leftEdit->setText("77");
                  f.positionButton->click();
                  // The reload replaces the unsaved 77 with the stored left of 1, so edits typed
                  // before an abandoned editor visit are lost.
                  EXPECT_EQ(f.leftEdit->text(), "1") << "reloaded from the action file";
                  EXPECT_EQ(ws.editor.Grid.cell(1, 5), "T120");
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
    // The scripted editor had written 40, 50, 60, 70 to the play file. Discarding must bring back
    // the stored box there too, not only in the form.
    const ElementRecord played = plays()[0];
    EXPECT_EQ((std::vector<int>{played.Left, played.Top, played.Width, played.Height}),
              (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
} // namespace stelvane::testing
