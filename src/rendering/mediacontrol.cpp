#include "rendering/mediacontrol.h"
#include "workspace/document/storedchoice.h"

#include "platform/errors.h"
#include "platform/mediaengine.h"
#include "platform/mediaplayer.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "rendering/videowidgets.h"
#include "workspace/services/missingfiles.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace stelvane {

std::uint16_t MciDeviceId = 0;

namespace {

constexpr int kOpenTimeoutMs = 5000;

const char* const kFallbackTypes[] = {"MPEGVideo", "MPEGVideo2", "AVIVideo",    "ActiveMovie",
                                      "waveaudio", "Sequencer",  "CDAudio",     "dvdvidex",
                                      "MpegVideo", "QTWVideo",   "ATIMPEGVIDEO"};

// The one device of the process. It lives until the process ends: its player must not be
// destroyed after the application object, which a static object's destructor would do.
MediaPlayer& device() {
    static MediaPlayer* player = new MediaPlayer;
    return *player;
}

std::string openedType;
std::uint16_t lastId = 0;
QPointer<QWidget> shownIn; // the video's widget inside the panel of the last play

void failed(const char* step) {
    throw MediaControlError(step);
}

// The media module's video widgets; none (with the reason) when it cannot be loaded.
VideoWidgets* videoWidgets(std::string& reason) {
    return ModuleInterface<VideoWidgets>(kMediaModuleName, kVideoWidgetsEntry, reason);
}

void removeVideoWidget() {
    device().setVideoSink(nullptr);
    delete shownIn.data();
}

// The video's widget inside the panel, made hidden at the open so that the player keeps
// one video output from its start; none when the media module cannot be loaded.
QWidget* videoWidgetIn(QWidget& panel) {
    if (!shownIn || shownIn->parentWidget() != &panel) {
        removeVideoWidget();
        std::string reason;
        if (VideoWidgets* widgets = videoWidgets(reason)) shownIn = widgets->make(&panel);
    }
    return shownIn.data();
}

QObject* sinkOf(QWidget* video) {
    std::string reason;
    return video ? videoWidgets(reason)->sinkOf(video) : nullptr;
}

} // namespace

MciNotifyEvent::MciNotifyEvent(bool failed) : QEvent(eventType()), failed_(failed) {}

QEvent::Type MciNotifyEvent::eventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

std::string MciDeviceForExtension(const std::string& extension) {
    static const std::map<std::string, std::string> types{
        {"MP3", "MPEGVideo"}, {"MPG", "MPEGVideo"}, {"MPEG", "MPEGVideo"}, {"MOV", "QTWVideo"},
        {"AVI", "AVIVideo"},  {"WAV", "waveaudio"}, {"MID", "Sequencer"}};
    const std::string key =
        upperCase(extension.empty() || extension[0] != '.' ? extension : extension.substr(1));
    auto it = types.find(key);
    return it == types.end() ? "ERROR" : it->second;
}

std::vector<std::string> MciDeviceTypesToTry(const std::string& path) {
    std::vector<std::string> types;
    const std::string own = MciDeviceForExtension(lowerCase(extensionOf(path)));
    if (own != "ERROR") types.push_back(own);
    types.insert(types.end(), std::begin(kFallbackTypes), std::end(kFallbackTypes));
    return types;
}

std::string MciDeviceType() {
    return MciDeviceId ? openedType : std::string();
}

void MciOpen(const std::string& path, QWidget* window) {
    const std::string message = extensionOf(path) + " Open Failed";
    // One device at a time: the user of the open device closes it first.
    if (MciDeviceId != 0) throw MediaControlError(message);
    const std::string native = toNativePath(path).string();
    // A file that is there but cannot be read is a file error, which the element entry
    // reports as a file that cannot be opened.
    if (std::error_code ec;
        std::filesystem::is_regular_file(native, ec) && !std::ifstream(native, std::ios::binary))
        throw FileError(Fault::CannotOpenMedia, path);
    std::string reason;
    QObject* sink = window ? sinkOf(videoWidgetIn(*window)) : nullptr;
    if (!device().open(native, kOpenTimeoutMs, reason, sink)) {
        removeVideoWidget();
        std::string tried;
        for (const std::string& type : MciDeviceTypesToTry(path))
            tried += (tried.empty() ? "" : ", ") + type;
        std::fprintf(stderr, "stelvane: %s: %s (tried %s)\n", path.c_str(), reason.c_str(),
                     tried.c_str());
        throw MediaControlError(message);
    }
    openedType = MciDeviceTypesToTry(path).front();
    lastId = static_cast<std::uint16_t>(lastId == 0xFFFF ? 1 : lastId + 1);
    MciDeviceId = lastId;
}

void MciSetTimeFormatMs(QWidget* /*window*/) {
    // The player counts in milliseconds already.
    if (MciDeviceId != 0 && !device().isOpen()) failed("Status Failed");
}

void MciOpenInPanel(const std::string& path, QWidget& panel) {
    MciOpen(path, &panel);
    MciSetTimeFormatMs(&panel);
}

std::int32_t MciGetLength() {
    if (MciDeviceId == 0) return 0;
    if (!device().isOpen()) failed("WINDOW Failed");
    return static_cast<std::int32_t>(device().length());
}

std::int32_t MciGetPosition() {
    if (MciDeviceId == 0) return 0;
    if (!device().isOpen()) failed("Status Failed");
    return static_cast<std::int32_t>(device().position());
}

bool MciIsPlaying() {
    if (MciDeviceId == 0) return false;
    if (!device().isOpen()) failed("ETAT Failed");
    return device().isPlaying();
}

void MciGetSourceRect(int& width, int& height) {
    if (MciDeviceId == 0) return;
    width = 0;
    height = 0;
    if (!device().isOpen()) failed("DIMENSIONS Failed");
    const QSize size = device().naturalSize();
    if (size.isValid()) {
        width = size.width();
        height = size.height();
    }
}

void MciPlayInPanel(QWidget& panel, bool stretch, bool notify, std::int32_t start,
                    std::int32_t /*end*/, bool noWindow) {
    if (MciDeviceId == 0) return;
    if (!noWindow) {
        if (!device().isOpen()) failed("SCREEN Failed");
        const bool samePanel = shownIn && shownIn->parentWidget() == &panel;
        QWidget* video = videoWidgetIn(panel);
        if (!video) failed("SCREEN Failed");
        if (!samePanel) device().setVideoSink(sinkOf(video));
        // Stretched, the video fills the panel; else it keeps its size at the top left.
        const QSize natural = device().naturalSize();
        std::string reason;
        videoWidgets(reason)->setStretched(video, stretch);
        video->setGeometry(stretch || !natural.isValid() ? panel.rect() : QRect(QPoint(0, 0), natural));
        video->show();
    }
    std::function<void(bool)> onEnd;
    if (notify) {
        QPointer<QWidget> form = panel.window();
        onEnd = [form](bool failed) {
            if (failed) std::fprintf(stderr, "stelvane: play: %s\n", device().lastError().c_str());
            if (form) QCoreApplication::postEvent(form, new MciNotifyEvent(failed));
        };
    }
    if (!device().play(start, std::move(onEnd))) {
        std::fprintf(stderr, "stelvane: play: %s\n", device().lastError().c_str());
        failed("Play Failed");
    }
}

std::int32_t MciPause(QWidget& /*panel*/) {
    if (MciDeviceId == 0) return 0;
    if (!device().pause()) failed("Pause Failed");
    return static_cast<std::int32_t>(device().position());
}

void MciClose(QWidget* /*window*/) {
    if (MciDeviceId == 0) return;
    removeVideoWidget();
    const bool closed = device().close();
    MciDeviceId = 0;
    openedType.clear();
    if (!closed) failed("Close Failed");
}

bool OpenMediaElement(Workspace& ws, const std::string& content, QWidget& panel) {
    // A sound's stop and the background's marker open nothing.
    if (const ContentChoice choice = ContentChoiceOf(ws.language, content);
        choice == ContentChoice::SoundStop || choice == ContentChoice::BackgroundDisappear)
        return true;
    if (LocateMediaFile(ws.folders, content).empty()) {
        ReportMissingFile(ws, content, "");
        return false;
    }
    const std::string path = ws.folders.CurrentMediaRoot + content;
    try {
        MciOpenInPanel(path, panel);
    } catch (const FileError&) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::TheFile) + " " + shownPath(path) + " " +
                                 ws.language.text(Text::CannotBeOpened));
        return false;
    }
    return true;
}

} // namespace stelvane
