/*
 * Plays generated sound and video files through the media control calls and checks device choice,
 * opening, playing, pausing, closing and the errors on the way. The calls share one global,
 * MciDeviceId, which is 0 while no device is open. A test opens a file for the fixture's panel and
 * plays it, then either blocks until the end or waits for the end event that reaches the form
 * holding the panel. A device left open by a test is closed by the fixture, so that the next test
 * starts from 0 again.
 */
#include "platform/mediaplayer.h"
#include "workspace/workspace.h"
#include "rendering/mediacontrol.h"
#include "support/fixtures.h"
#include "support/mediafiles.h"
#include "support/soundserver.h"
#include "support/waits.h"
#include "platform/paths.h"
#include "workspace/document/storedchoice.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QWidget>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// A form that counts the end notifications it receives.
class NotifiedForm : public QWidget {
public:
    // Counts natural and failed ends alike; a natural end is one that raises this count but not
    // failures.
    int notified = 0;
    int failures = 0; // of them, the ends of failed plays

protected:
    // Returning true marks the notification as handled here. Any other event must go on to
    // QWidget, or the form would no longer show and lay itself out as usual.
    bool event(QEvent* e) override {
        if (e->type() == MciNotifyEvent::eventType()) {
            ++notified;
            // The cast relies on the type comparison above it, since QEvent itself carries no
            // failed().
            if (static_cast<MciNotifyEvent*>(e)->failed()) ++failures;
            return true;
        }
        return QWidget::event(e);
    }
};

// Serves as the tolerance for reported lengths: 1000 / 25 = 40, so a clip of 1000 ms may report
// 960 to 1040.
constexpr int kFrameMs = 40; // the test video's 25 frames a second

// The form owns the panel as its Qt parent and deletes it, so the panel must not be deleted here
// as well.
struct MediaTest : ::testing::Test {
    WorkspaceFixture f;
    NotifiedForm form;
    QWidget* panel = new QWidget(&form);

    MediaTest() {
        form.resize(400, 300);
        panel->setGeometry(10, 10, 320, 240);
        form.show();
    }
    // This body runs before the members are destroyed, so the panel still exists for the close.
    // Some tests end with a device open and rely on it; without it MciDeviceId would stay set for
    // the tests that follow.
    ~MediaTest() override {
        if (MciDeviceId != 0) MciClose(panel);
    }

    // Each call writes the same sound.wav anew, so two different sounds at once need a second file
    // name.
    std::string wav(int ms) {
        f.program.writeFile("sound.wav", WaveFile(ms));
        return f.program.path("sound.wav");
    }
    // One second of GStreamer's test picture at 160 x 120.
    std::string video() {
        // An empty path stands for a clip that could not be made; the caller has to test for it
        // before opening.
        return MakeTestVideo(f.program.nativePath("clip.avi"), 160, 120, 25)
                   ? f.program.path("clip.avi")
                   : "";
    }
};

} // namespace

TEST(MediaDeviceTypes, ByExtensionThenTheFallbacksInOrder) {
    // The upper-case .WAV shows that case does not matter. An unknown extension and an empty one
    // both give the text "ERROR" rather than an exception.
    const std::pair<const char*, const char*> cases[] = {
        {".mp3", "MPEGVideo"}, {".mpeg", "MPEGVideo"}, {".mov", "QTWVideo"}, {".avi", "AVIVideo"},
        {".WAV", "waveaudio"}, {".mid", "Sequencer"},  {".ogg", "ERROR"},    {"", "ERROR"}};
    for (auto [extension, type] : cases)
        EXPECT_EQ(MciDeviceForExtension(extension), type) << extension;
    // The vectors are compared whole, so the order counts as much as the names. For .xyz the list
    // holds these eleven and no "ERROR" entry.
    const std::vector<std::string> fallbacks{
        "MPEGVideo", "MPEGVideo2", "AVIVideo",  "ActiveMovie", "waveaudio",   "Sequencer",
        "CDAudio",   "dvdvidex",   "MpegVideo", "QTWVideo",    "ATIMPEGVIDEO"};
    EXPECT_EQ(MciDeviceTypesToTry("C:\\a\\b.xyz"), fallbacks);
    // The extension's own type comes first and is not taken out of the fallbacks: for .AVI the
    // list has twelve entries, with AVIVideo at the front and again in fourth place.
    std::vector<std::string> avi{"AVIVideo"};
    avi.insert(avi.end(), fallbacks.begin(), fallbacks.end());
    EXPECT_EQ(MciDeviceTypesToTry("C:\\a\\B.AVI"), avi);
}

TEST_F(MediaTest, WithoutADeviceQueriesGiveNothingAndCommandsDoNothing) {
    ASSERT_EQ(MciDeviceId, 0);
    EXPECT_EQ(MciGetLength(), 0);
    EXPECT_FALSE(MciIsPlaying());
    // With no device the two variables must be left untouched, so they start at values a written
    // zero would betray.
    int width = 7, height = 9;
    MciGetSourceRect(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(7, 9));
    EXPECT_EQ(MciPause(*panel), 0);
    EXPECT_NO_THROW(MciPlayInPanel(*panel, true, true, 0, 100, false));
    EXPECT_NO_THROW(MciClose(panel));
    EXPECT_EQ(form.notified, 0);
}

TEST_F(MediaTest, ASoundOpensPlaysToItsEndAndCloses) {
    MciOpenInPanel(wav(600), *panel);
    ASSERT_NE(MciDeviceId, 0);
    EXPECT_EQ(MciDeviceType(), "waveaudio");
    EXPECT_NEAR(MciGetLength(), 600, kFrameMs);
    // Starting at -1 tells a size of 0 x 0 that was really written from one that was never set.
    int width = -1, height = -1;
    MciGetSourceRect(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(0, 0));
    EXPECT_FALSE(MciIsPlaying());
    // Without notify the play returns at the end.
    QElapsedTimer clock;
    clock.start();
    MciPlayInPanel(*panel, true, false, 0, MciGetLength(), true);
    // The bound lies well under the 600 ms of the sound to allow for timing, yet a call that
    // returned at once would miss it.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_FALSE(MciIsPlaying());
    MciClose(panel);
    EXPECT_EQ(MciDeviceId, 0);
}

TEST_F(MediaTest, AVideoShowsInItsPanelAndNotifiesItsFormAtTheEnd) {
    const std::string clip = video();
    // GTEST_FAIL leaves the test body, so the empty path never reaches the open.
    if (clip.empty()) GTEST_FAIL() << "gst-launch-1.0 is not installed";
    MciOpenInPanel(clip, *panel);
    EXPECT_NEAR(MciGetLength(), 1000, kFrameMs);
    int width = 0, height = 0;
    MciGetSourceRect(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(160, 120));

    MciPlayInPanel(*panel, true, true, 0, MciGetLength(), false);
    EXPECT_TRUE(MciIsPlaying());
    EXPECT_EQ(form.notified, 0); // the play returned at once
    ASSERT_TRUE(WaitUntil([&] { return form.notified == 1; }, 5000));

    MciPlayInPanel(*panel, true, true, 0, MciGetLength(), false);
    // The wait also stops at a second notification. A play that ended too early is then reported
    // by the assertion after the pause instead of using up the 30 seconds.
    ASSERT_TRUE(WaitUntil([&] { return MciGetPosition() > 100 || form.notified > 1; }, 30000));
    const std::int32_t at = MciPause(*panel);
    ASSERT_EQ(form.notified, 1) << "the play ended before it was paused";
    EXPECT_GT(at, 100);
    // The clip lasts about 1000 ms, so a position under 950 shows that the pause took hold before
    // the end. The same value is the start of the next play.
    EXPECT_LT(at, 950);
    EXPECT_FALSE(MciIsPlaying());
    // A paused play does not end: played on from where it stopped, the one end to come is
    // that play's.
    MciPlayInPanel(*panel, true, true, at, MciGetLength(), false);
    ASSERT_TRUE(WaitUntil([&] { return form.notified > 1; }, 30000));
    EXPECT_EQ(form.notified, 2);
    MciClose(panel);
    EXPECT_EQ(MciDeviceId, 0);
}

TEST_F(MediaTest, FailedOpensGiveTheExtensionAndOpenFailed) {
    // The file exists and has a known extension, but its content is no video, so this open gets
    // past the file lookup and must fail later than the missing one.
    f.program.writeFile("notes.avi", "These are notes, not a video.");
    struct Case {
        std::string path, message;
    };
    // The message repeats the extension in the case it was written in, ".Wav" and not ".wav".
    const Case cases[] = {
        {f.program.path("missing.Wav"), ".Wav Open Failed"},
        {f.program.path("notes.avi"), ".avi Open Failed"},
    };
    for (const Case& c : cases) {
        try {
            MciOpen(c.path, panel);
            ADD_FAILURE() << c.path << " opened";
        } catch (const MediaControlError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A failed open must not leave an id behind, or the next open would be refused as a second
        // one.
        EXPECT_EQ(MciDeviceId, 0);
    }
    // A second open before the close: the first device stays the open one.
    MciOpen(wav(300), panel);
    const std::uint16_t first = MciDeviceId;
    f.program.writeFile("other.wav", WaveFile(300));
    try {
        MciOpen(f.program.path("other.wav"), panel);
        ADD_FAILURE() << "a second device opened";
    } catch (const MediaControlError& e) {
        EXPECT_EQ(std::string(e.what()), ".wav Open Failed");
    }
    // The refused open neither replaces nor closes the first device, which the fixture's
    // destructor then closes.
    EXPECT_EQ(MciDeviceId, first);
}

TEST_F(MediaTest, AFailedCloseLeavesNoDeviceBehind) {
    MciOpen(wav(300), panel);
    failNextMediaClose();
    try {
        MciClose(panel);
        ADD_FAILURE() << "the close did not fail";
    } catch (const MediaControlError& e) {
        EXPECT_EQ(std::string(e.what()), "Close Failed");
    }
    EXPECT_EQ(MciDeviceId, 0);
    // As a second open is refused while a device is open, this one succeeds only if the failed
    // close really gave the device up.
    MciOpen(wav(300), panel);
    EXPECT_NE(MciDeviceId, 0);
}

TEST_F(MediaTest, AnElementOpensItsFileOrSaysItIsMissing) {
    // The two stored choices name no file. True therefore means that nothing was missing, not that
    // a device is open, as the id still at 0 shows.
    EXPECT_TRUE(OpenMediaElement(f.ws, ContentChoiceText(f.ws.language, ContentChoice::SoundStop), *panel));
    EXPECT_TRUE(OpenMediaElement(f.ws, ContentChoiceText(f.ws.language, ContentChoice::BackgroundDisappear), *panel));
    EXPECT_EQ(MciDeviceId, 0);
    f.prompts.expect(PromptKind::MessageOk,
                     f.ws.language.text(Text::TheFile) + " " + shownPath("\\gone\\a.wav") + " " +
                         f.ws.language.text(Text::CannotBeFound),
                     mrOk);
    EXPECT_FALSE(OpenMediaElement(f.ws, "\\gone\\a.wav", *panel));
    EXPECT_EQ(MciDeviceId, 0);
    // Stored media paths carry no drive, so the two characters of "C:" are cut off.
    EXPECT_TRUE(OpenMediaElement(f.ws, wav(300).substr(2), *panel));
    EXPECT_NE(MciDeviceId, 0);
    EXPECT_TRUE(f.prompts.allAnswered());
}

// A real output that goes away under a playing sound: the play is over (not left playing a
// pipeline that moves no more), its form is told once that it failed, and once the output
// is back the same file plays again to its end.
TEST_F(MediaTest, AnOutputThatFailsWhilePlayingEndsThePlayOnceAndALaterPlayWorks) {
    PrivateSoundServer server;
    // Twenty seconds leave time to unplug in mid-play. Should the sound run out by itself,
    // notified would rise as well, and only failures tells the two ends apart.
    MciOpenInPanel(wav(20000), *panel);
    MciPlayInPanel(*panel, true, true, 0, MciGetLength(), true);
    // Playing into the server's sink.
    ASSERT_TRUE(WaitUntil([&] { return !server.streams().empty(); }, 30000));
    ASSERT_TRUE(MciIsPlaying());
    server.unplug();
    ASSERT_TRUE(WaitUntil([&] { return form.notified > 0; }, 30000)) << "no end came";
    EXPECT_FALSE(MciIsPlaying());
    ASSERT_EQ(form.failures, 1);
    // Stopped where it failed, as a pause finds it.
    std::int32_t stoppedAt = -1;
    // If the pause threw, stoppedAt would keep its -1 and the next check would fail too.
    EXPECT_NO_THROW(stoppedAt = MciPause(*panel));
    EXPECT_GE(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 20000);

    server.plugIn();
    // Only the last 500 ms are played, about 19500 to 20000, so the natural end comes soon.
    MciPlayInPanel(*panel, true, true, MciGetLength() - 500, MciGetLength(), true);
    EXPECT_TRUE(MciIsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return form.notified == 2; }, 30000)) << "the play after did not end";
    EXPECT_EQ(form.failures, 1) << "the play after failed too";
    EXPECT_FALSE(MciIsPlaying());
    MciClose(panel);
    EXPECT_EQ(MciDeviceId, 0);
}
