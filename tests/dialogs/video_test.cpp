/*
 * Drives the video dialog through its own widgets and checks both what it shows and the element
 * record it leaves behind. A test lays out the page with openPage, picks a cell with onCell, and
 * gives run a function that works the dialog and returns its result; the stored records are then
 * read back through actions. Message boxes, file choosers and program starts are answered from a
 * queue, so an answer must be queued before the step that needs it. MciDeviceId outlives the
 * dialog: it is nonzero while a preview is open and must be zero again afterwards.
 */
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/common/mediaclip.h"
#include "dialogs/video/videodialog.h"
#include "rendering/mediacontrol.h"
#include "support/mediafiles.h"
#include "platform/codepage.h"
#include "workspace/document/effecttable.h"
#include "workspace/services/notices.h"
#include "workspace/storage/programsettings.h"
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace stelvane::testing {
namespace {

using Form = VideoDialog;

// Cells are given column first to onCell but row first to element, so element(2, 1) is reached
// with onCell(1, 2). The last argument of onCell is true to open the stored element (title T432)
// and false to add a new one (title T683).
struct VideoDialogTest : DialogFixtureOf<Form> {
    // Closes the preview even when a failed assertion leaves a test early, so that the next test
    // does not start with a device still open.
    ~VideoDialogTest() override { MciClose(nullptr); }
    using DialogFixture::box;
    static std::vector<int> box(const ElementRecord& r) {
        return {r.Left, r.Top, r.Width, r.Height};
    }
    // Takes the path as a record stores it, without a drive, and puts C: back for the chooser. The
    // answer is queued first because the chooser opens inside the click.
    void choose(Form& f, const std::string& stored) {
        prompts.expectPath(PromptKind::OpenFile, "C:" + stored);
        f.chooseFileButton->click();
    }
    static bool clipShown(const Form& f) {
        return f.startSpin->isVisibleTo(&f) && f.clip->playerBar->isVisibleTo(&f);
    }
    // One second of video of this size; the path as the dialog stores it, empty when
    // GStreamer's tools are missing.
    std::string makeVideo(const std::string& name, int width, int height) {
        if (!MakeTestVideo(program.nativePath(name), width, height, 25)) return "";
        return program.path(name).substr(2);
    }
    // The rectangle is in twips, 20 to a pixel, in the order left, right, top, bottom: {0, 11000,
    // 0, 8000} makes a 550 x 400 movie.
    std::string makeMovie(const std::string& name, TwipRect rect, bool compressed) {
        program.writeFile(name, FlashMovie(rect, compressed));
        return program.path(name).substr(2);
    }
};

// The expected box fits a 640 x 480 page: a 320 x 240 clip leaves (640 - 320) / 2 = 160 on the
// left and (480 - 240) / 2 = 120 above.
TEST_F(VideoDialogTest, ANewVideoIsCentredAtItsNaturalSizeAndClippedToItsLength) {
    openPage({});
    const std::string clip = makeVideo("clip.avi", 320, 240);
    if (clip.empty()) GTEST_FAIL() << "gst-launch-1.0 is not installed";
    onCell(2, 2, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T683");
                  EXPECT_EQ(f.playerCombo->currentText(), "T390");
                  EXPECT_EQ(f.waitCombo->currentText(), "T396");
                  EXPECT_EQ(f.durationEdit->text(), "1");
                  EXPECT_TRUE(f.afterClickRadio->isChecked());
                  EXPECT_FALSE(clipShown(f));
                  choose(f, clip);
                  EXPECT_TRUE(clipShown(f));
                  EXPECT_FALSE(f.moviePanel->isVisibleTo(&f));
                  EXPECT_EQ(box(f), (std::vector<int>{160, 120, 320, 240}));
                  EXPECT_EQ(f.startSpin->value(), 0);
                  EXPECT_NEAR(f.endSpin->value(), 1000, 40);
                  // Entered in reverse order: a start of 800 and an end of 200 are stored as 200
                  // and 800.
                  f.startSpin->setValue(800);
                  f.endSpin->setValue(200);
                  f.hideAtEndCheck->setChecked(true);
                  f.hideOnChangeCheck->setChecked(true);
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(MciDeviceId, 0);
    ElementRecord expected;
    expected.Row = 2, expected.Column = 2;
    expected.Content = clip;
    expected.Left = 160, expected.Top = 120, expected.Width = 320, expected.Height = 240;
    expected.Effect = EffectText(ws.language, EffectsOf(EffectList::Long).front());
    expected.Duration = 1.0;
    // Video settings share fields with other uses of the record: AppearMode holds the player
    // choice, FontName the wait choice, and Colour1 and Colour2 the start and end of the clip in
    // milliseconds.
    expected.AppearMode = "T390", expected.FontName = "T396";
    expected.FontSize = 1, expected.Wait = 1.0;
    expected.Colour1 = 200, expected.Colour2 = 800;
    expected.ActionKind = "T280", expected.AfterClick = "oui", expected.ExtraFlag = "non";
    ASSERT_EQ(actions().size(), 1u);
    EXPECT_EQ(actions()[0], expected);
    EXPECT_EQ(cellLabel(), "clip.avi");
}

// Covers a plain and a compressed file, and the extension in both upper and lower case. The 550 x
// 400 frame is centred at (640 - 550) / 2 = 45 and (480 - 400) / 2 = 40.
TEST_F(VideoDialogTest, AFlashMovieTakesItsFrameSizeCentredAndNoClip) {
    openPage({});
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const std::string movie =
            makeMovie(compressed ? "c.swf" : "p.SWF", {0, 11000, 0, 8000}, compressed);
        // Each round fills its own cell, column 1 and then column 2, so the second record joins
        // the first and actions().back() is the one just made.
        onCell(compressed ? 2 : 1, 2, false);
        ASSERT_EQ(run([&](Form& f) {
                      choose(f, movie);
                      EXPECT_EQ(box(f), (std::vector<int>{45, 40, 550, 400}));
                      EXPECT_FALSE(clipShown(f));
                      EXPECT_TRUE(f.positionButton->isVisibleTo(&f));
                      EXPECT_TRUE(f.moviePanel->isVisibleTo(&f));
                      EXPECT_EQ(f.moviePanel->text().toStdString(),
                                std::string(compressed ? "c.swf" : "p.SWF") + "\n550 x 400");
                      return ok(f);
                  }),
                  mrYes);
        const ElementRecord r = actions().back();
        EXPECT_EQ(box(r), (std::vector<int>{45, 40, 550, 400}));
        EXPECT_EQ(r.Colour1, 0);
        EXPECT_EQ(r.Colour2, 0);
        EXPECT_EQ(r.Content, movie);
    }
}

TEST_F(VideoDialogTest, AMovieWhoseSizeCannotBeReadLeavesTheBoxAsItWas) {
    openPage({});
    // Ten bytes keep the signature, version and length of the file but only two bytes of the
    // compressed body, so the frame size behind them cannot be read.
    std::string damaged = FlashMovie({0, 11000, 0, 8000}, true).substr(0, 10);
    program.writeFile("bad.swf", damaged);
    const std::string bad = program.path("bad.swf").substr(2);
    onCell(1, 2, false);
    ASSERT_EQ(run([&](Form& f) {
                  for (QLineEdit* e : {f.leftEdit, f.topEdit, f.widthEdit, f.heightEdit})
                      e->setText("7");
                  // Queued here rather than through choose, because one click raises two prompts
                  // in a fixed order: the chooser, then the notice.
                  prompts.expectPath(PromptKind::OpenFile, "C:" + bad);
                  prompts.expect(PromptKind::MessageOk, MovieHeaderUnreadNotice(ws.language, "C:" + bad),
                                 mrOk);
                  f.chooseFileButton->click();
                  EXPECT_EQ(box(f), (std::vector<int>{7, 7, 7, 7}));
                  EXPECT_EQ(f.moviePanel->text(), "bad.swf");
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
}

TEST_F(VideoDialogTest, AStoredMovieKeepsItsBoxUntilItIsChosenAgain) {
    const std::string movie = makeMovie("m.swf", {0, 6400, 0, 4800}, true);
    ElementRecord stored = element(2, 1, movie);
    stored.Left = 1, stored.Top = 2, stored.Width = 30, stored.Height = 40;
    openPage({stored});
    onCell(1, 2, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T432");
                  EXPECT_EQ(box(f), (std::vector<int>{1, 2, 30, 40}));
                  EXPECT_TRUE(f.moviePanel->isVisibleTo(&f));
                  // No chooser is queued because the cell already has a file. The click goes back
                  // to that file and takes its natural size, 6400 / 20 = 320 by 4800 / 20 = 240,
                  // in place of the stored box.
                  f.fileRadio->click();
                  EXPECT_EQ(box(f), (std::vector<int>{160, 120, 320, 240}));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(box(actions()[0]), (std::vector<int>{160, 120, 320, 240}));
}

TEST_F(VideoDialogTest, TheEditorOpensWithThePreviewClosedAndAMovieLeftUnchangedTakesItsOwnSize) {
    const std::string movie = makeMovie("m.swf", {0, 6400, 0, 4800}, false);
    ElementRecord stored = element(2, 1, movie);
    stored.Left = 1, stored.Top = 2, stored.Width = 30, stored.Height = 40;
    const std::string clip = makeVideo("clip.avi", 160, 120);
    if (clip.empty()) GTEST_FAIL() << "gst-launch-1.0 is not installed";
    openPage({stored, element(2, 2, clip)});
    onCell(1, 2, true);
    ASSERT_EQ(run([&](Form& f) {
                  bool previewClosed = false;
                  // Takes the place of the positioning editor and looks at the device at the
                  // moment the editor would open. The empty result means that no new rectangle was
                  // chosen.
                  f.positioningEditor = [&](Workspace&, long) {
                      previewClosed = MciDeviceId == 0;
                      return std::optional<QRect>();
                  };
                  f.positionButton->click();
                  EXPECT_TRUE(previewClosed);
                  EXPECT_EQ(box(f), (std::vector<int>{160, 120, 320, 240}));
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    onCell(2, 2, true);
    ASSERT_EQ(run([&](Form& f) {
                  // A clip's preview opens with the dialog, so here the device must go from open
                  // to closed and back to open around the editor.
                  EXPECT_NE(MciDeviceId, 0);
                  bool previewClosed = false;
                  f.positioningEditor = [&](Workspace&, long) {
                      previewClosed = MciDeviceId == 0;
                      return std::optional<QRect>();
                  };
                  f.positionButton->click();
                  EXPECT_TRUE(previewClosed);
                  EXPECT_NE(MciDeviceId, 0); // reopened
                  EXPECT_TRUE(clipShown(f));
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(MciDeviceId, 0);
}

TEST_F(VideoDialogTest, TheMarkerProposesTheRowsEarlierBoxAndAsksForNoFile) {
    ElementRecord earlier = element(2, 1, "\\v\\a.avi");
    earlier.Left = 10, earlier.Top = 20, earlier.Width = 300, earlier.Height = 200;
    openPage({earlier});
    struct Case {
        int column;
        std::vector<int> proposed;
    };
    // Column 2 comes after the earlier element and takes over its box; column 1 has nothing before
    // it in the row and gets 2, 2, 100, 100. Column 2 goes first, while the row still holds only
    // that one element.
    for (const Case& c : {Case{2, {10, 20, 300, 200}}, Case{1, {2, 2, 100, 100}}}) {
        onCell(c.column, 2, false);
        ASSERT_EQ(run([&](Form& f) {
                      f.markerChoice->click();
                      EXPECT_EQ(box(f), c.proposed);
                      EXPECT_FALSE(clipShown(f));
                      EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                      return ok(f);
                  }),
                  mrYes);
        const ElementRecord r = actions().back();
        EXPECT_EQ(r.Content, "T122");
        EXPECT_EQ(box(r), c.proposed);
        EXPECT_EQ(r.Colour1, 0);
        EXPECT_EQ(r.Colour2, 0);
    }
}

// Wait carries the hide-on-change box, which is stored as 1 when ticked. The 0.5 used here leaves
// the box unticked, and OK writes back 0; it is the only field that differs from the stored
// record.
TEST_F(VideoDialogTest, StoredFieldsComeBackAndOnlyExactSwitchesAreKept) {
    ElementRecord path = element(2, 1, "T122");
    path.Effect = EffectText(ws.language, Effect::FreePath), path.FontStyle = "0 0 10 10", path.Duration = 2.5, path.Wait = 0.5;
    path.AppearMode = "T392", path.FontName = "T395", path.FontSize = 1;
    path.ActionKind = "T281", path.ActionParam1 = "3", path.AfterClick = "non";
    path.ExtraFlag = "non";
    openPage({path});
    onCell(1, 2, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_TRUE(f.effectPathEdit->isVisibleTo(&f));
                  EXPECT_FALSE(f.hideOnChangeCheck->isChecked());
                  EXPECT_TRUE(f.afterAppearRadio->isChecked());
                  // Leaves the free path effect and comes back to it: the path field is hidden in
                  // between, yet the record must still match at the end.
                  f.effectCombo->setCurrentIndex(0);
                  EXPECT_FALSE(f.effectPathEdit->isVisibleTo(&f));
                  f.effectCombo->setCurrentIndex(f.effectCombo->findText(fromCp1252(EffectText(ws.language, Effect::FreePath))));
                  return ok(f);
              }),
              mrYes);
    ElementRecord expected = path;
    expected.Wait = 0.0;
    EXPECT_EQ(actions()[0], expected);
}

TEST_F(VideoDialogTest, OkWithoutAFileIsRefusedAndAGoneVideoShowsNoClip) {
    ElementRecord gone = element(2, 1, "\\v\\gone.avi");
    openPage({gone});
    onCell(2, 2, false);
    const std::string before = actionBytes();
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expectPath(PromptKind::OpenFile, "");
                  f.fileRadio->click(); // no file yet: the chooser, cancelled
                  prompts.expect(PromptKind::MessageOk, "T89", mrOk);
                  f.okButton->click();
                  // mrNone shows that the refusal kept the dialog open; the focus moves to the
                  // button that can supply the file.
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_EQ(f.focusWidget(), f.chooseFileButton);
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
    onCell(1, 2, true);
    // Queued before the dialog exists, so that the notice finds its answer even if it is raised
    // while the stored record is being loaded.
    prompts.expect(PromptKind::MessageOk, "T43 " + shownPath("\\v\\gone.avi") + " T44", mrOk);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_FALSE(clipShown(f));
                  return ok(f);
              }),
              mrYes);
}

TEST_F(VideoDialogTest, TheViewerOpensTheChosenFileAndAnUnsetEditorIsChosenThenStarts) {
    openPage({});
    const std::string movie = makeMovie("new.swf", {0, 11000, 0, 8000}, false);
    LoadProgramSettings(ws);
    SetProgramSetting(ws.settings, kVideoViewerLine, "C:\\usr\\bin\\viewer");
    onCell(1, 2, false);
    ASSERT_EQ(run([&](Form& f) {
                  choose(f, movie);
                  prompts.expect(PromptKind::StartProgram, "C:\\usr\\bin\\viewer", 1);
                  f.viewVideoButton->click();
                  EXPECT_EQ(prompts.shown().back().arguments, std::vector<std::string>{"C:" + movie});
                  // The settings open at the editor's line; it starts alone.
                  expectToolChosenThenStarted("C:\\usr\\bin\\editor", "chooseVideoEditorButton");
                  f.editVideoButton->click();
                  EXPECT_TRUE(prompts.shown().back().arguments.empty());
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    // A queued answer left over would mean that an expected program start or prompt never took
    // place.
    EXPECT_TRUE(prompts.allAnswered());
}

} // namespace
} // namespace stelvane::testing
