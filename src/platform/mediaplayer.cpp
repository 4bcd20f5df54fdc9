#include "platform/mediaplayer.h"

#include <filesystem>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace stelvane {

namespace {

bool closeFault = false;
bool playFault = false;
std::optional<bool> assumedAudioOutput;
// How long a play given an end callback waits for the media to start playing.
constexpr int kPlayStartsWithinMs = 2000;

// Runs the event loop, user input excluded, until `done` holds or the time is up.
template <class Done> bool waitFor(int timeoutMs, Done done) {
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (done()) return true;
    tick.start(5);
    deadline.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

} // namespace

void failNextMediaClose() {
    closeFault = true;
}

void failNextMediaPlay() {
    playFault = true;
}

void clearMediaFaults() {
    closeFault = false;
    playFault = false;
}

void assumeAudioOutput(std::optional<bool> present) {
    assumedAudioOutput = present;
}

bool AudioOutputAvailable() {
    if (assumedAudioOutput) return *assumedAudioOutput;
    return !QMediaDevices::audioOutputs().isEmpty();
}

struct MediaPlayer::Impl {
    QMediaPlayer player;
    QAudioOutput audio;
    QVideoSink probe; // takes the video while no panel shows it
    QVideoSink* sink = &probe;
    QMetaObject::Connection sizeWatch;
    QSize frameSize;
    bool open = false;
    bool failed = false;
    std::string error;
    std::function<void()> onEnd;

    Impl() {
        player.setAudioOutput(&audio);
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString& text) {
                             failed = true;
                             error = text.toStdString();
                         });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::EndOfMedia && onEnd) {
                                 auto call = std::move(onEnd);
                                 onEnd = nullptr;
                                 call();
                             }
                         });
        useSink(&probe);
    }

    void useSink(QVideoSink* next) {
        QObject::disconnect(sizeWatch);
        sink = next ? next : &probe;
        sizeWatch = QObject::connect(sink, &QVideoSink::videoFrameChanged, &player,
                                     [this](const QVideoFrame& frame) {
                                         if (frame.isValid()) frameSize = frame.size();
                                     });
        player.setVideoSink(sink);
    }
};

MediaPlayer::MediaPlayer() : impl_(std::make_unique<Impl>()) {}
MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::open(const std::string& nativePath, int timeoutMs, std::string& reason,
                       QVideoSink* videoSink) {
    // A fresh player for every file: signals still queued from the last one (a late error
    // of a file that failed) die with it instead of reaching this one.
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    std::error_code ec;
    if (nativePath.empty() || !std::filesystem::is_regular_file(nativePath, ec)) {
        reason = "No such file";
        return false;
    }
    d.useSink(videoSink);
    d.player.setSource(QUrl::fromLocalFile(QString::fromStdString(nativePath)));
    const auto settled = [&d] {
        const auto s = d.player.mediaStatus();
        return d.failed || s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
               s == QMediaPlayer::BufferedMedia;
    };
    if (!waitFor(timeoutMs, settled) || d.failed ||
        d.player.mediaStatus() == QMediaPlayer::InvalidMedia) {
        reason = d.error.empty() ? "The media did not load" : d.error;
        d.player.setSource(QUrl());
        return false;
    }
    // The length may follow the loaded status by a moment.
    waitFor(1000, [&d] { return d.player.duration() > 0; });
    if (d.player.hasVideo()) {
        // Paused at the start, the pipeline hands its first frame over: the natural size.
        d.player.pause();
        waitFor(timeoutMs, [&d] { return d.frameSize.isValid() || d.failed; });
    }
    d.open = true;
    return true;
}

bool MediaPlayer::close() {
    Impl& d = *impl_;
    d.onEnd = nullptr;
    d.player.stop();
    impl_ = std::make_unique<Impl>();
    if (closeFault) {
        closeFault = false;
        return false;
    }
    return true;
}

bool MediaPlayer::isOpen() const {
    return impl_->open;
}
std::int64_t MediaPlayer::length() const {
    return impl_->player.duration();
}
std::int64_t MediaPlayer::position() const {
    return impl_->player.position();
}
bool MediaPlayer::isPlaying() const {
    return impl_->player.playbackState() == QMediaPlayer::PlayingState;
}
bool MediaPlayer::hasVideo() const {
    return impl_->player.hasVideo();
}
QSize MediaPlayer::naturalSize() const {
    return impl_->frameSize.isValid() ? impl_->frameSize : QSize();
}

void MediaPlayer::setVideoSink(QVideoSink* videoSink) {
    impl_->useSink(videoSink);
}

bool MediaPlayer::play(std::int64_t from, std::function<void()> onEnd) {
    Impl& d = *impl_;
    if (!d.open || d.failed) return false;
    // Seek only where the play would not start anyway: a seek while the pipeline is still
    // linking its decoder can hang GStreamer, and a play after the end starts over by itself.
    const bool atEnd = d.player.mediaStatus() == QMediaPlayer::EndOfMedia;
    if (atEnd ? from != 0 : from != d.player.position()) d.player.setPosition(from);
    const bool wait = !onEnd;
    bool ended = false;
    d.onEnd = wait ? std::function<void()>([&ended] { ended = true; }) : std::move(onEnd);
    if (playFault) {
        playFault = false;
        QTimer::singleShot(0, &d.player, [&d] {
            d.failed = true;
            d.error = "Could not open audio device for playback.";
            d.player.stop();
        });
    }
    d.player.play();
    if (wait) {
        const int bound =
            static_cast<int>(std::max<std::int64_t>(d.player.duration() - from, 0)) + 5000;
        waitFor(bound, [&] { return ended || d.failed; });
        d.onEnd = nullptr;
    } else {
        // The pipeline opens its outputs as it starts: their failure comes then or never.
        waitFor(kPlayStartsWithinMs, [&] {
            return d.failed || d.player.position() > from ||
                   d.player.mediaStatus() == QMediaPlayer::EndOfMedia;
        });
    }
    return !d.failed;
}

std::string MediaPlayer::lastError() const {
    return impl_->error;
}

bool MediaPlayer::pause() {
    Impl& d = *impl_;
    if (!d.open || d.failed) return false;
    d.player.pause();
    return true;
}

} // namespace stelvane
