// One sound or video file played through QtMultimedia (GStreamer underneath), with the
// calls of the media control made synchronous: the open waits, bounded, for the media to
// load, running no user input meanwhile, so that a caller sees a loaded file or a clear
// failure, as it would with the system's media control interface. The player itself is
// the media module's (mediaengine.h), loaded at the first open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QSize>
#include <string>

class QObject;

namespace stelvane {

class MediaEngine;
class MediaModule;

class MediaPlayer {
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Loads a file of the native file system, waiting at most `timeoutMs`, with its video
    // going to `videoSink` (a video widget's sink from the media module; none: kept by the
    // player until an output is set). False, with the player's reason, when the file is
    // missing, is no media, does not load in time, or the media module cannot be loaded.
    bool open(const std::string& nativePath, int timeoutMs, std::string& reason,
              QObject* videoSink = nullptr);
    // Stops and forgets the file; false when the player cannot let it go.
    bool close();
    bool isOpen() const;

    std::int64_t length() const;   // milliseconds
    std::int64_t position() const; // milliseconds
    bool isPlaying() const;
    bool hasVideo() const;
    QSize naturalSize() const; // of the video's frames; empty for sound alone

    // Where the video goes from now on (none: kept by the player). Set it at the open
    // where it can be: a sink changed while the pipeline runs may stop its data flow.
    void setVideoSink(QObject* videoSink);

    // Plays from `from` to the end. With `onEnd` it returns once the play has started (a
    // bounded wait, running no user input) and calls it once (on this thread) when the
    // play is over: at the media's end, or with `failed` when the player failed later (its
    // audio output gone, say), the play then stopped. Without, it waits until the end.
    // False when the player failed meanwhile: an audio output that is there but cannot be
    // opened fails as the play starts, and a caller that returned at once would leave the
    // user with silence. A play after a failed one loads the file afresh.
    bool play(std::int64_t from, std::function<void(bool failed)> onEnd);
    bool pause();
    // What the player last reported going wrong.
    std::string lastError() const;

private:
    std::unique_ptr<MediaEngine> engine_; // the open file's; none before the first open
};

// The media module, loaded at the first call; none (with the reason) when it cannot be.
MediaModule* LoadedMediaModule(std::string& reason);

// Whether the system offers an audio output. Without one the player still plays a sound
// to its end, silently, so a sound preview must say that nothing can be heard.
bool AudioOutputAvailable();

// Fault injection for tests: the next close fails as a device's refusal would.
void failNextMediaClose();
// The fault disarmed (after each test).
void clearMediaFaults();
// For tests: the answer of AudioOutputAvailable whatever the machine has; none puts the
// machine's answer back.
void assumeAudioOutput(std::optional<bool> present);

} // namespace stelvane
