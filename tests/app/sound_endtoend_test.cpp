// The built program on a virtual X display, driven as a user would with xdotool: a
// project whose page holds a sound (a WAV made here, stored with a clip end beyond it and
// a loop switch the dialog does not know) opened from the command line, Enter on the
// sound row opens the sound dialog, which reopens the sound and holds the clip to its
// length, and Enter stores it; the page's action file then holds the sound as the dialog
// stores it.
#include "gridcellsession.h"
#include "support/mediafiles.h"

namespace stelvane::testing {
namespace {

using SoundEndToEnd = GridCellSession;

TEST_F(SoundEndToEnd, EnterOnTheSoundRowOpensTheStoredSoundAndEnterStoresItsClip) {
    const std::string native = projects.path().toStdString() + "/loop.wav";
    writeWholeFile(toWindowsPath(native), WaveFile(1500));
    ElementRecord sound = element(1, 1, toWindowsPath(native).substr(2));
    sound.Left = sound.Top = sound.Width = sound.Height = 0;
    sound.Colour1 = 500, sound.Colour2 = 99999;
    sound.Duration = 2.0;
    const QString mainWindow = startOnOnePageProject("sound.KTV", {sound});
    ASSERT_FALSE(mainWindow.isEmpty());
    const QString dialog = openDialogOnRow(mainWindow, 1);
    ASSERT_FALSE(dialog.isEmpty());
    // OK is the dialog's default button; the focus is on the sound choice.
    keys(dialog, {"Return"});
    const std::string actionFile = toWindowsPath(home.path().toStdString() + "/base/1.ACT");
    ElementRecord stored;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto records = readElements(actionFile);
            if (!records.empty()) stored = records.front();
            return stored.Colour2 != sound.Colour2;
        },
        20000))
        << "the sound was stored again";
    EXPECT_EQ(stored.Content, sound.Content);
    EXPECT_EQ(stored.Colour1, 500);
    EXPECT_NEAR(stored.Colour2, 1500, 40);
    EXPECT_EQ(stored.Duration, 0.0);
    EXPECT_TRUE(WaitUntil([&] { return windows() == QStringList{mainWindow}; }, kWindowShowsWithin))
        << "the dialog closed";
}

} // namespace
} // namespace stelvane::testing
