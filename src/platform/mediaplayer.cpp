/*
 * Forwards playback calls to an engine made by the loaded media module and answers false, zero or
 * an empty value while there is none. An open replaces the engine and a close stops and drops it,
 * so a player goes from one file to the next without keeping state. The two variables below belong
 * to the process, not to one player: tests set them to make a close fail or to fix the answer
 * about audio outputs.
 */
#include "platform/mediaplayer.h"

#include "platform/mediaengine.h"
#include "platform/modules.h"

namespace stelvane {

namespace {

// Used up by the next close of whichever player comes first.
bool closeFault = false;
std::optional<bool> assumedAudioOutput;

} // namespace

MediaModule* LoadedMediaModule(std::string& reason) {
    return ModuleInterface<MediaModule>(kMediaModuleName, kMediaModuleEntry, reason);
}

void failNextMediaClose() {
    closeFault = true;
}

void clearMediaFaults() {
    closeFault = false;
}

void assumeAudioOutput(std::optional<bool> present) {
    assumedAudioOutput = present;
}

bool AudioOutputAvailable() {
    if (assumedAudioOutput) return *assumedAudioOutput;
    std::string reason;
    MediaModule* module = LoadedMediaModule(reason);
    // A module that cannot be loaded counts as no output; its reason is dropped.
    return module && module->audioOutputsListed();
}

MediaPlayer::MediaPlayer() = default;
// Defined here, where MediaEngine is complete, as the unique_ptr needs to delete it.
MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::open(const std::string& nativePath, int timeoutMs, std::string& reason, QObject* videoSink) {
    // A fresh engine for every file (see QtMediaEngine).
    engine_.reset();
    // The old engine is already gone, so a failed load leaves the player empty.
    MediaModule* module = LoadedMediaModule(reason);
    if (!module) return false;
    engine_ = module->makeEngine();
    return engine_->open(nativePath, timeoutMs, reason, videoSink);
}

bool MediaPlayer::close() {
    if (engine_) engine_->stop();
    engine_.reset();
    // The engine is released before the fault is reported: isOpen is false even after a failed
    // close.
    if (closeFault) {
        closeFault = false;
        return false;
    }
    return true;
}

bool MediaPlayer::isOpen() const {
    return engine_ && engine_->isOpen();
}
std::int64_t MediaPlayer::length() const {
    return engine_ ? engine_->length() : 0;
}
std::int64_t MediaPlayer::position() const {
    return engine_ ? engine_->position() : 0;
}
bool MediaPlayer::isPlaying() const {
    return engine_ && engine_->isPlaying();
}
bool MediaPlayer::hasVideo() const {
    return engine_ && engine_->hasVideo();
}
QSize MediaPlayer::naturalSize() const {
    return engine_ ? engine_->naturalSize() : QSize();
}

void MediaPlayer::setVideoSink(QObject* videoSink) {
    if (engine_) engine_->setVideoSink(videoSink);
}

bool MediaPlayer::play(std::int64_t from, std::function<void(bool failed)> onEnd) {
    return engine_ && engine_->play(from, std::move(onEnd));
}

std::string MediaPlayer::lastError() const {
    return engine_ ? engine_->lastError() : std::string();
}

bool MediaPlayer::pause() {
    return engine_ && engine_->pause();
}

} // namespace stelvane
