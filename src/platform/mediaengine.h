// What the media module gives the media player: Qt Multimedia (GStreamer underneath) in a
// shared module loaded at the first medium opened (platform/modules), so that the program
// starts without the media libraries. One engine holds one file; MediaPlayer makes a fresh
// one for every file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <QSize>
#include <string>

class QObject;

namespace stelvane {

class MediaEngine {
public:
    virtual ~MediaEngine() = default;
    // MediaPlayer's calls of the same names. The video sink is a QVideoSink (of a video
    // widget the module made), none for the engine's own.
    virtual bool open(const std::string& nativePath, int timeoutMs, std::string& reason, QObject* videoSink) = 0;
    virtual void stop() = 0;
    virtual bool isOpen() const = 0;
    virtual std::int64_t length() const = 0;
    virtual std::int64_t position() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool hasVideo() const = 0;
    virtual QSize naturalSize() const = 0;
    virtual void setVideoSink(QObject* videoSink) = 0;
    virtual bool play(std::int64_t from, std::function<void(bool failed)> onEnd) = 0;
    virtual bool pause() = 0;
    virtual std::string lastError() const = 0;
};

class MediaModule {
public:
    virtual std::unique_ptr<MediaEngine> makeEngine() = 0;
    // Whether the system lists an audio output.
    virtual bool audioOutputsListed() = 0;

protected:
    ~MediaModule() = default;
};

// The module's file name and its entry, a function returning its MediaModule.
inline constexpr const char* kMediaModuleName = "stelvane-media";
inline constexpr const char* kMediaModuleEntry = "stelvane_media_module";

} // namespace stelvane
