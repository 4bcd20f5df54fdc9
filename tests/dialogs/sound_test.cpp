/*
 * Drives the sound dialog as a user would and checks both what it shows and the record it leaves
 * in the page. A test lays out a page with openPage(), picks a cell with onCell(), and gives run()
 * a lambda that works the controls and ends in OK or Cancel; the stored record is then compared
 * with an expected one. Messages and chosen files are queued in prompts before the step that
 * raises them. The media device is shared state, seen through MciDeviceId: choosing a sound opens
 * it and closing the dialog must bring it back to 0.
 */
#include "dialogfixture.h"
#include "dialogs/common/mediaclip.h"
#include "dialogs/sound/sounddialog.h"
#include "platform/mediaplayer.h"
#include "workspace/storage/programsettings.h"
#include "rendering/mediacontrol.h"
#include "support/mediafiles.h"
#include "support/soundserver.h"
#include "support/waits.h"
#include "rendering/storedpathedit.h"
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace stelvane::testing {
namespace {

using Form = SoundDialog;

struct SoundDialogTest : DialogFixtureOf<Form> {
    // A test that stops early may leave the device open; closing it here keeps it from reaching
    // the next test.
    ~SoundDialogTest() override { MciClose(nullptr); }
    // A silent WAV of this length in the program folder; the path as the dialog stores it.
    // A sound element as the dialog stores it: no box.
    static ElementRecord sound(int column, std::string content) {
        // element() takes the row first while onCell() takes the column first, so sound(3, ...) is
        // the element that onCell(3, 1, true) opens.
        ElementRecord r = element(1, column, std::move(content));
        r.Left = r.Top = r.Width = r.Height = 0;
        return r;
    }
    std::string makeSound(const std::string& name, int ms) {
        program.writeFile(name, WaveFile(ms));
        // Cuts the two characters of the drive, "C:", which choose() puts back when it plays the
        // file chooser.
        return program.path(name).substr(2);
    }
    void choose(Form& f, const std::string& stored) {
        prompts.expectPath(PromptKind::OpenFile, "C:" + stored);
        f.chooseFileButton->click();
    }
    // True only when the start, the end and the player bar all show, so false means that at least
    // one of them is hidden. isVisibleTo() is used because most tests never show the dialog
    // themselves.
    static bool clipShown(const Form& f) {
        return f.startSpin->isVisibleTo(&f) && f.endSpin->isVisibleTo(&f) &&
               f.clip->playerBar->isVisibleTo(&f);
    }
};

TEST_F(SoundDialogTest, ANewSoundIsClippedFromItsLengthAndStoredWithNothingElse) {
    openPage({});
    const std::string sound = makeSound("music.wav", 2000);
    onCell(3, 1, false);
    // run() returns the dialog's result, which the lambda hands on: mrYes once OK has been
    // accepted.
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T665");
                  EXPECT_FALSE(f.leftEdit->isVisibleTo(&f));
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  EXPECT_FALSE(f.afterClickRadio->isVisibleTo(&f));
                  EXPECT_TRUE(f.afterAppearRadio->isChecked());
                  EXPECT_FALSE(clipShown(f));
                  choose(f, sound);
                  EXPECT_EQ(StoredPath(*f.fileEdit), sound);
                  EXPECT_TRUE(clipShown(f));
                  // The device is open as soon as a file is chosen, since the length of the sound
                  // is read from it.
                  EXPECT_NE(MciDeviceId, 0);
                  EXPECT_EQ(f.startSpin->value(), 0);
                  // Lengths are compared within 40 ms throughout, as the player's figure need not
                  // be exact to the millisecond.
                  EXPECT_NEAR(f.endSpin->value(), 2000, 40);
                  // A new clip covers the whole sound, so the end starts at its own upper limit.
                  EXPECT_EQ(f.endSpin->maximum(), f.endSpin->value());
                  // Start after end: stored the other way round.
                  f.startSpin->setValue(1500);
                  f.endSpin->setValue(500);
                  f.loopCheck->setChecked(true);
                  f.waitCombo->setCurrentIndex(2);
                  return ok(f);
              }),
              mrYes);
    // OK must close the device too, not only Cancel.
    EXPECT_EQ(MciDeviceId, 0);
    const auto stored = actions();
    ASSERT_EQ(stored.size(), 1u);
    // A sound reuses the general fields of an element: Duration 1.0 is the loop box, FontName the
    // choice in the wait combo (index 2 gives T382), and Colour1 and Colour2 are the start and end
    // of the clip in milliseconds. The 1500 and 500 entered above are therefore expected as 500
    // and 1500.
    ElementRecord expected;
    expected.Row = 1, expected.Column = 3;
    expected.Content = sound;
    expected.Duration = 1.0;
    expected.FontName = "T382";
    expected.Colour1 = 500, expected.Colour2 = 1500;
    expected.ActionKind = "T280", expected.AfterClick = "non";
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(cellLabel(), "music.wav");
}

TEST_F(SoundDialogTest, AClipOfNoLengthOrASoundWithoutFileIsRefusedAndNothingWritten) {
    openPage({});
    const std::string sound = makeSound("a.wav", 1000);
    // The raw bytes are kept so that the end of the test can show that neither refusal nor the
    // cancel wrote anything.
    const std::string before = actionBytes();
    onCell(1, 1, false);
    ASSERT_EQ(run([&](Form& f) {
                  prompts.expect(PromptKind::MessageOk, "T87", mrOk);
                  f.okButton->click();
                  // mrNone means that the dialog is still open, so the same run can go on to the
                  // second refusal.
                  EXPECT_EQ(f.result(), mrNone);
                  // The focus goes to the control that needs correcting. focusWidget() of the
                  // dialog tells this even when its window is not the active one.
                  EXPECT_EQ(f.focusWidget(), f.chooseFileButton);
                  choose(f, sound);
                  f.startSpin->setValue(400);
                  // Equal bounds make a clip of no length, which is refused, whereas bounds in the
                  // wrong order are merely swapped.
                  f.endSpin->setValue(400);
                  prompts.expect(PromptKind::MessageOk, "T440", mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_EQ(f.focusWidget(), f.endSpin);
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
    EXPECT_EQ(MciDeviceId, 0);
}

TEST_F(SoundDialogTest, TheMarkerStoresItsTextAndChoicesWithoutClipEvenAfterAFileWasPicked) {
    openPage({});
    const std::string sound = makeSound("a.wav", 1000);
    onCell(2, 1, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.markerChoice->click();
                  EXPECT_FALSE(clipShown(f));
                  // Picking a file shows its controls but leaves the marker chosen.
                  choose(f, sound);
                  EXPECT_TRUE(clipShown(f));
                  // The choice of marker decides what is stored, not the file picked last.
                  EXPECT_TRUE(f.markerChoice->isChecked());
                  f.stopOnChangeCheck->setChecked(true);
                  f.waitCombo->setCurrentIndex(1);
                  return ok(f);
              }),
              mrYes);
    // Colour1 and Colour2 are left at their defaults: the clip controls were showing when OK was
    // clicked, but a marker stores no clip. Wait 1.0 is the stop-on-change box.
    ElementRecord expected;
    expected.Row = 1, expected.Column = 2;
    expected.Content = "T124";
    expected.Wait = 1.0;
    expected.FontName = "T381";
    expected.ActionKind = "T280", expected.AfterClick = "non";
    EXPECT_EQ(actions().back(), expected);
    EXPECT_EQ(cellLabel(), "T124");
}

TEST_F(SoundDialogTest, AStoredSoundIsReopenedWithItsClipAndOnlyExactSwitchesAreKept) {
    const std::string file = makeSound("loop.wav", 3000);
    ElementRecord looped = SoundDialogTest::sound(1, file);
    // Both switches are exactly 1.0, the value the dialog writes for a ticked box, and the clip
    // lies within the 3000 ms, so all of it can come back unchanged.
    looped.Duration = 1.0, looped.Wait = 1.0, looped.FontName = "T381";
    looped.Colour1 = 1000, looped.Colour2 = 2000;
    looped.ActionKind = "T281", looped.ActionParam1 = "2", looped.AfterClick = "non";
    ElementRecord odd = element(1, 2, file); // a box, and a flag of another row
    // Neither 2.0 nor 0.5 is the exact 1.0 of a ticked box, so both boxes open unticked and 0.0 is
    // written back.
    odd.Duration = 2.0, odd.Wait = 0.5, odd.FontName = "T380";
    odd.Colour1 = 0, odd.Colour2 = 9999; // beyond the sound: held to its length
    // The "oui", the extra flag and the left edge do not belong to a sound as this dialog stores
    // it; OK without a change must still replace them.
    odd.ActionKind = "T280", odd.AfterClick = "oui", odd.ExtraFlag = "non", odd.Left = 5;
    ElementRecord marker = SoundDialogTest::sound(3, "T124");
    marker.Duration = 1.0, marker.FontName = "T382", marker.ActionKind = "T280";
    marker.AfterClick = "non";
    openPage({looped, odd, marker});

    onCell(1, 1, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T431");
                  EXPECT_TRUE(clipShown(f));
                  EXPECT_EQ(f.actionParamEdit->text(), "2");
                  return ok(f);
              }),
              mrYes);
    // Opening and accepting without a change must give back the same record.
    EXPECT_EQ(storedAt(1, 1), looped);

    onCell(2, 1, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_FALSE(f.loopCheck->isChecked());
                  EXPECT_FALSE(f.stopOnChangeCheck->isChecked());
                  EXPECT_NEAR(f.endSpin->value(), 3000, 40);
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = storedAt(2, 1);
    EXPECT_EQ(r.Duration, 0.0);
    EXPECT_EQ(r.Wait, 0.0);
    EXPECT_EQ(r.AfterClick, "non");
    EXPECT_EQ(r.ExtraFlag, "");
    EXPECT_EQ(r.Left, 0);
    // The stored 9999 is cut to the length of the sound when the dialog opens, and OK then writes
    // the shortened value.
    EXPECT_NEAR(r.Colour2, 3000, 40);

    onCell(3, 1, true);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_TRUE(f.markerChoice->isChecked());
                  EXPECT_FALSE(clipShown(f));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(storedAt(3, 1), marker);
}

TEST_F(SoundDialogTest, AStoredSoundWhoseFileIsGoneKeepsItsClipAndTakesAnotherFile) {
    ElementRecord gone = sound(1, "\\nowhere\\gone.wav");
    // The file cannot be opened to give a length, so these bounds can come only from the record.
    gone.Colour1 = 1000, gone.Colour2 = 4000, gone.FontName = "T380";
    gone.ActionKind = "T280", gone.AfterClick = "non";
    openPage({gone});
    const std::string other = makeSound("other.wav", 1500);

    // Stored again as it was: the clip is not lost to a file that cannot be opened.
    onCell(1, 1, true);
    // Queued before run(), since the message comes up while the dialog is opening.
    prompts.expect(PromptKind::MessageOk, "T43 " + shownPath("\\nowhere\\gone.wav") + " T44", mrOk);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_FALSE(clipShown(f));
                  EXPECT_EQ(f.startSpin->value(), 1000);
                  // 4000 must survive in the spin box even though there is no sound to set its
                  // upper limit.
                  EXPECT_EQ(f.endSpin->value(), 4000);
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().front(), gone);

    // The file is still gone, so the second opening gives the same message again.
    onCell(1, 1, true);
    prompts.expect(PromptKind::MessageOk, "T43 " + shownPath("\\nowhere\\gone.wav") + " T44", mrOk);
    ASSERT_EQ(run([&](Form& f) {
                  choose(f, other);
                  EXPECT_TRUE(clipShown(f));
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().front();
    EXPECT_EQ(r.Content, other);
    // The new file starts a clip of its own, 0 to about 1500; the old 1000 to 4000 is not carried
    // over.
    EXPECT_EQ(r.Colour1, 0);
    EXPECT_NEAR(r.Colour2, 1500, 40);
    // The sound is replaced in its cell, not added beside the old one.
    EXPECT_EQ(actions().size(), 1u);
}

TEST_F(SoundDialogTest, ThePreviewPlaysFromThePositionAndReadsItBackWhenStopped) {
    // Without a sound card the player plays to its end all the same, silently.
    assumeAudioOutput(true);
    openPage({});
    const std::string sound = makeSound("a.wav", 800);
    onCell(1, 1, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.show();
                  choose(f, sound);
                  auto* bar = f.clip->playerBar;
                  bar->playButton->click();
                  // The position is locked while the sound plays; the tests take its unlocking as
                  // the sign that the play has ended.
                  EXPECT_FALSE(f.positionSpin->isEnabled());
                  // Waits until the sound has really advanced, so that the position read after the
                  // stop is not 0. The limit is generous because a player may start slowly.
                  EXPECT_TRUE(WaitUntil([] { return MciGetPosition() > 100; }, 30000));
                  bar->stopButton->click();
                  EXPECT_TRUE(f.positionSpin->isEnabled());
                  const int at = f.positionSpin->value();
                  EXPECT_GT(at, 100);
                  // Below the 800 ms of the file, which shows that the button stopped the play and
                  // not the end of the sound.
                  EXPECT_LT(at, 750);
                  // The paused position becomes the start.
                  f.clip->markStartButton->click();
                  EXPECT_NEAR(f.startSpin->value(), at, 40);
                  EXPECT_EQ(f.positionSpin->value(), f.startSpin->value());
                  // A position at the end is held just before it.
                  f.positionSpin->setValue(f.positionSpin->maximum());
                  EXPECT_EQ(f.positionSpin->value(), f.positionSpin->maximum() - 1);
                  // Previous plays from the start; the end comes back to the dialog.
                  bar->prevButton->click();
                  // The play goes back to 0, the beginning of the sound, although the start of the
                  // clip was marked later than that.
                  EXPECT_EQ(f.positionSpin->value(), 0);
                  EXPECT_FALSE(f.positionSpin->isEnabled());
                  EXPECT_TRUE(WaitUntil([&] { return f.positionSpin->isEnabled(); }, 5000));
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(MciDeviceId, 0);
}

// Without an audio output the user is told; the player bar is back as before the play,
// not left waiting for an end in silence.
TEST_F(SoundDialogTest, PlayWithoutAnAudioOutputSaysSoAndPlaysNothing) {
    // Gives the message a text that the queue can recognise; the fixture's T numbers stand for
    // language texts.
    setLangText(911, "T911");
    assumeAudioOutput(false);
    openPage({});
    const std::string sound = makeSound("a.wav", 800);
    onCell(1, 1, false);
    ASSERT_EQ(run([&](Form& f) {
                  choose(f, sound);
                  prompts.expect(PromptKind::MessageOk, "T911", mrOk);
                  f.clip->playerBar->playButton->click();
                  // The message has already been given when click() returns, so no wait is needed
                  // here.
                  EXPECT_TRUE(prompts.allAnswered());
                  EXPECT_FALSE(MciIsPlaying());
                  EXPECT_TRUE(f.positionSpin->isEnabled()) << "no end is awaited";
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(MciDeviceId, 0);
}

// The output goes away under a playing sound: the user is told once, the bar is back, and
// with the output back the sound plays again to its end.
TEST_F(SoundDialogTest, AnOutputThatFailsWhileASoundPlaysIsToldOnceAndThePlayCanBeRestarted) {
    setLangText(911, "T911");
    // Lets the test take the audio output away and bring it back.
    PrivateSoundServer server;
    openPage({});
    // Twenty seconds, so that the sound is still playing when the output goes.
    const std::string sound = makeSound("long.wav", 20000);
    onCell(1, 1, false);
    ASSERT_EQ(run([&](Form& f) {
                  choose(f, sound);
                  auto* bar = f.clip->playerBar;
                  bar->playButton->click();
                  // Playing is not enough: a stream must have reached the server, else the output
                  // would be gone before the sound used it.
                  EXPECT_TRUE(WaitUntil([&] { return !server.streams().empty(); }, 30000));
                  EXPECT_TRUE(MciIsPlaying());
                  // Queued after the play has begun and before the output is removed, so that only
                  // the removal can use it up.
                  prompts.expect(PromptKind::MessageOk, "T911", mrOk);
                  server.unplug();
                  EXPECT_TRUE(WaitUntil([&] { return f.positionSpin->isEnabled(); }, 30000)) << "no end came";
                  EXPECT_TRUE(prompts.allAnswered());
                  EXPECT_FALSE(MciIsPlaying());
                  // The count so far; the second play must not add to it.
                  const std::size_t told = prompts.shown().size();

                  server.plugIn();
                  // The return of the output takes time to be noticed, and a play before that
                  // would be refused with the same message.
                  EXPECT_TRUE(WaitUntil([] { return AudioOutputAvailable(); }, 30000));
                  // Starts 300 ms before the end, so the second play reaches its own end without
                  // the full twenty seconds.
                  f.positionSpin->setValue(f.positionSpin->maximum() - 300);
                  bar->playButton->click();
                  EXPECT_TRUE(MciIsPlaying());
                  EXPECT_FALSE(f.positionSpin->isEnabled());
                  EXPECT_TRUE(WaitUntil([&] { return f.positionSpin->isEnabled(); }, 30000)) << "no end came";
                  EXPECT_EQ(prompts.shown().size(), told) << "the play after was told as failed";
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(MciDeviceId, 0);
}

TEST_F(SoundDialogTest, AnUnsetRecorderOpensTheSettingsAtItsLineThenStartsAlone) {
    openPage({});
    LoadProgramSettings(ws);
    onCell(1, 1, false);
    ASSERT_EQ(run([&](Form& f) {
                  expectToolChosenThenStarted("C:\\usr\\bin\\recorder", "chooseSoundRecorderButton");
                  f.recordSoundButton->click();
                  // The recorder is started without arguments: no file is handed to it.
                  EXPECT_TRUE(prompts.shown().back().arguments.empty());
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(prompts.allAnswered());
}

} // namespace
} // namespace stelvane::testing
