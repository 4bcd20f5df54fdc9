// What the media module gives the media control for videos: Qt Multimedia's video widget,
// made only when a video is opened in a panel, with the media module (platform/mediaengine).
#pragma once

class QObject;
class QWidget;

namespace stelvane {

class VideoWidgets {
public:
    // A hidden video widget inside `panel`.
    virtual QWidget* make(QWidget* panel) = 0;
    // Its video sink, for MediaPlayer::open and setVideoSink.
    virtual QObject* sinkOf(QWidget* video) = 0;
    // Stretched, the video fills the widget; else it keeps its aspect ratio.
    virtual void setStretched(QWidget* video, bool stretched) = 0;

protected:
    ~VideoWidgets() = default;
};

// The entry of the media module that returns its VideoWidgets.
inline constexpr const char* kVideoWidgetsEntry = "stelvane_video_widgets";

} // namespace stelvane
