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
#include <QPointer>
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
    bool failed = false;
    std::string error;
    // The position the player last reported. Asking the pipeline again (player.position())
    // while a failing audio sink posts its error can deadlock GStreamer's pulse sink: the
    // player's error and start watches go by this one.
    std::int64_t reportedAt = 0;
    // The end of the play under way: called once, with whether the play failed.
    std::function<void(bool)> onEnd;
    // While a play starts its failure is the play's result, not an end to call back.
    bool starting = false;

    Impl() {
        player.setAudioOutput(&audio);
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString& text) {
                             if (failed) return;
                             failed = true;
                             error = text.toStdString();
                             // A play that fails (its output gone, its stream ended under it)
                             // is over: the player itself would stay playing a pipeline that
                             // moves no more, and no end would ever come. It is stopped
                             // once the player's own handling of the error is done.
                             QTimer::singleShot(0, &player, [this] { player.stop(); });
                             end(true);
                         });
        QObject::connect(&player, &QMediaPlayer::positionChanged, &player,
                         [this](qint64 at) { reportedAt = at; });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::EndOfMedia) end(false);
                         });
        useSink(&probe);
    }

    void end(bool failure) {
        if (!onEnd || (failure && starting)) return;
        auto call = std::move(onEnd);
        onEnd = nullptr;
        call(failure);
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
// A play that failed leaves a player whose pipeline is broken: the next play loads the
// file again in a fresh one.
class QtMediaEngine : public MediaEngine {
public:
    bool open(const std::string& nativePath, int timeoutMs, std::string& reason, QObject* videoSink) override {
        std::error_code ec;
        if (nativePath.empty() || !std::filesystem::is_regular_file(nativePath, ec)) {
            reason = "No such file";
            return false;
        }
        path_ = nativePath;
        timeoutMs_ = timeoutMs;
        videoSink_ = qobject_cast<QVideoSink*>(videoSink);
        open_ = load(reason);
        return open_;
    }

    void stop() override {
        d->onEnd = nullptr;
        d->player.stop();
    }
    bool isOpen() const override { return open_; }
    std::int64_t length() const override { return d->player.duration(); }
    // A failed play stays where it was last seen.
    std::int64_t position() const override { return d->failed ? d->reportedAt : d->player.position(); }
    bool isPlaying() const override {
        return !d->failed && d->player.playbackState() == QMediaPlayer::PlayingState;
    }
    bool hasVideo() const override { return d->player.hasVideo(); }
    QSize naturalSize() const override { return d->frameSize.isValid() ? d->frameSize : QSize(); }
    void setVideoSink(QObject* videoSink) override {
        videoSink_ = qobject_cast<QVideoSink*>(videoSink);
        d->useSink(videoSink_);
    }

    bool play(std::int64_t from, std::function<void(bool)> onEnd) override {
        if (!open_) return false;
        if (d->failed) {
            std::string reason;
            if (!load(reason)) return false;
        }
        // Seek only where the play would not start anyway: a seek while the pipeline is still
        // linking its decoder can hang GStreamer, and a play after the end starts over by itself.
        const bool atEnd = d->player.mediaStatus() == QMediaPlayer::EndOfMedia;
        if (atEnd ? from != 0 : from != d->player.position()) d->player.setPosition(from);
        d->reportedAt = from;
        const bool wait = !onEnd;
        bool ended = false;
        d->onEnd = wait ? std::function<void(bool)>([&ended](bool) { ended = true; }) : std::move(onEnd);
        d->player.play();
        if (wait) {
            const int bound = static_cast<int>(std::max<std::int64_t>(d->player.duration() - from, 0)) + 5000;
            waitFor(bound, [&] { return ended || d->failed; });
            d->onEnd = nullptr;
        } else {
            // The pipeline opens its outputs as it starts: their failure comes then or never.
            d->starting = true;
            waitFor(kPlayStartsWithinMs, [&] {
                return d->failed || d->reportedAt > from || d->player.mediaStatus() == QMediaPlayer::EndOfMedia;
            });
            d->starting = false;
            if (d->failed) d->onEnd = nullptr;
        }
        return !d->failed;
    }

    bool pause() override {
        if (!open_) return false;
        // A failed play is over already: where it stopped is where it is paused.
        if (!d->failed) d->player.pause();
        return true;
    }
    std::string lastError() const override { return d->error; }

private:
    // Loads the file into a fresh player, its video going to the sink given last.
    bool load(std::string& reason) {
        if (used_) d = std::make_unique<Impl>();
        used_ = true;
        d->useSink(videoSink_.data());
        d->player.setSource(QUrl::fromLocalFile(QString::fromStdString(path_)));
        const auto settled = [this] {
            const auto s = d->player.mediaStatus();
            return d->failed || s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
                   s == QMediaPlayer::BufferedMedia;
        };
        if (!waitFor(timeoutMs_, settled) || d->failed || d->player.mediaStatus() == QMediaPlayer::InvalidMedia) {
            reason = d->error.empty() ? "The media did not load" : d->error;
            d->player.setSource(QUrl());
            return false;
        }
        // The length may follow the loaded status by a moment.
        waitFor(1000, [this] { return d->player.duration() > 0; });
        if (d->player.hasVideo()) {
            // Paused at the start, the pipeline hands its first frame over: the natural size.
            d->player.pause();
            waitFor(timeoutMs_, [this] { return d->frameSize.isValid() || d->failed; });
        }
        return true;
    }

    std::unique_ptr<Impl> d = std::make_unique<Impl>();
    std::string path_;
    int timeoutMs_ = 0;
    QPointer<QVideoSink> videoSink_;
    bool open_ = false;
    bool used_ = false; // whether `d` has had the file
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
