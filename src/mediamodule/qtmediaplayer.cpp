// The media module: one sound or video file played through Qt Multimedia, and the video
// widget that shows it (platform/mediaengine.h, rendering/videowidgets.h), loaded at the
// first medium opened.
#include "platform/mediaengine.h"
#include "rendering/videowidgets.h"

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
#include <QVideoWidget>

namespace stelvane {

namespace {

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

struct Impl {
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

// One file's player: a fresh one for every file, so that signals still queued from the
// last one (a late error of a file that failed) die with it instead of reaching this one.
class QtMediaEngine : public MediaEngine {
public:
    bool open(const std::string& nativePath, int timeoutMs, std::string& reason, QObject* videoSink) override {
        std::error_code ec;
        if (nativePath.empty() || !std::filesystem::is_regular_file(nativePath, ec)) {
            reason = "No such file";
            return false;
        }
        d.useSink(qobject_cast<QVideoSink*>(videoSink));
        d.player.setSource(QUrl::fromLocalFile(QString::fromStdString(nativePath)));
        const auto settled = [this] {
            const auto s = d.player.mediaStatus();
            return d.failed || s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
                   s == QMediaPlayer::BufferedMedia;
        };
        if (!waitFor(timeoutMs, settled) || d.failed || d.player.mediaStatus() == QMediaPlayer::InvalidMedia) {
            reason = d.error.empty() ? "The media did not load" : d.error;
            d.player.setSource(QUrl());
            return false;
        }
        // The length may follow the loaded status by a moment.
        waitFor(1000, [this] { return d.player.duration() > 0; });
        if (d.player.hasVideo()) {
            // Paused at the start, the pipeline hands its first frame over: the natural size.
            d.player.pause();
            waitFor(timeoutMs, [this] { return d.frameSize.isValid() || d.failed; });
        }
        d.open = true;
        return true;
    }

    void stop() override {
        d.onEnd = nullptr;
        d.player.stop();
    }
    bool isOpen() const override { return d.open; }
    std::int64_t length() const override { return d.player.duration(); }
    std::int64_t position() const override { return d.player.position(); }
    bool isPlaying() const override { return d.player.playbackState() == QMediaPlayer::PlayingState; }
    bool hasVideo() const override { return d.player.hasVideo(); }
    QSize naturalSize() const override { return d.frameSize.isValid() ? d.frameSize : QSize(); }
    void setVideoSink(QObject* videoSink) override { d.useSink(qobject_cast<QVideoSink*>(videoSink)); }

    bool play(std::int64_t from, std::function<void()> onEnd, bool failAsItStarts) override {
        if (!d.open || d.failed) return false;
        // Seek only where the play would not start anyway: a seek while the pipeline is still
        // linking its decoder can hang GStreamer, and a play after the end starts over by itself.
        const bool atEnd = d.player.mediaStatus() == QMediaPlayer::EndOfMedia;
        if (atEnd ? from != 0 : from != d.player.position()) d.player.setPosition(from);
        const bool wait = !onEnd;
        bool ended = false;
        d.onEnd = wait ? std::function<void()>([&ended] { ended = true; }) : std::move(onEnd);
        if (failAsItStarts) {
            QTimer::singleShot(0, &d.player, [this] {
                d.failed = true;
                d.error = "Could not open audio device for playback.";
                d.player.stop();
            });
        }
        d.player.play();
        if (wait) {
            const int bound = static_cast<int>(std::max<std::int64_t>(d.player.duration() - from, 0)) + 5000;
            waitFor(bound, [&] { return ended || d.failed; });
            d.onEnd = nullptr;
        } else {
            // The pipeline opens its outputs as it starts: their failure comes then or never.
            waitFor(kPlayStartsWithinMs, [&] {
                return d.failed || d.player.position() > from || d.player.mediaStatus() == QMediaPlayer::EndOfMedia;
            });
        }
        return !d.failed;
    }

    bool pause() override {
        if (!d.open || d.failed) return false;
        d.player.pause();
        return true;
    }
    std::string lastError() const override { return d.error; }

private:
    Impl d;
};

class QtMedia : public MediaModule, public VideoWidgets {
public:
    std::unique_ptr<MediaEngine> makeEngine() override { return std::make_unique<QtMediaEngine>(); }
    bool audioOutputsListed() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    QWidget* make(QWidget* panel) override {
        auto* video = new QVideoWidget(panel);
        video->hide();
        return video;
    }
    QObject* sinkOf(QWidget* video) override { return static_cast<QVideoWidget*>(video)->videoSink(); }
    void setStretched(QWidget* video, bool stretched) override {
        static_cast<QVideoWidget*>(video)->setAspectRatioMode(stretched ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    }
};

QtMedia& media() {
    static QtMedia module;
    return module;
}

} // namespace
} // namespace stelvane

extern "C" Q_DECL_EXPORT stelvane::MediaModule* stelvane_media_module() {
    return &stelvane::media();
}

extern "C" Q_DECL_EXPORT stelvane::VideoWidgets* stelvane_video_widgets() {
    return &stelvane::media();
}
