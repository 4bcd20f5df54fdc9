// The media control of the element dialogs, the positioning editor and the slideshow
// builder: one sound or video device for the whole process, opened on a file, shown in a
// panel, played with an end notification to the panel's form, paused, queried and closed.
// Times are milliseconds. Every failing step raises MediaControlError with its step's
// message; while no device is open the other calls do nothing.
#pragma once

#include <cstdint>
#include <exception>
#include <QEvent>
#include <string>
#include <vector>

class QWidget;

namespace stelvane {

class Workspace;

class MediaControlError : public std::exception {
public:
    explicit MediaControlError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The id of the open device; 0 when none is open.
extern std::uint16_t MciDeviceId;

// The end of a play started with notify, posted to the form that holds the panel: at the
// media's end, or a failure that stopped the play (its audio output gone).
class MciNotifyEvent : public QEvent {
public:
    explicit MciNotifyEvent(bool failed = false);
    static QEvent::Type eventType();
    bool failed() const { return failed_; }

private:
    bool failed_;
};

// The device type by the extension (with its dot, any case): "MPEGVideo" for .mp3, .mpg
// and .mpeg, "QTWVideo" for .mov, "AVIVideo" for .avi, "waveaudio" for .wav,
// "Sequencer" for .mid; "ERROR" for any other.
std::string MciDeviceForExtension(const std::string& extension);
// The device types an open of the file tries, in order: its extension's type, then the
// eleven fallback types. Here one player serves every type, so the first that can open
// the file opens it and a failure has tried them all.
std::vector<std::string> MciDeviceTypesToTry(const std::string& path);
// The type the open device was opened as.
std::string MciDeviceType();

// Opens the file (Windows form), waiting a few seconds at most for it to load, without
// running the user's input. A missing file, a file that is not media, or a device still
// open raise the extension (as written, with its dot) followed by " Open Failed".
void MciOpen(const std::string& path, QWidget* window);
void MciSetTimeFormatMs(QWidget* window);
void MciOpenInPanel(const std::string& path, QWidget& panel);

std::int32_t MciGetLength();
// Where the play is, in milliseconds; 0 without a device.
std::int32_t MciGetPosition();
bool MciIsPlaying();
// The natural video size; both 0 for sound; left untouched when no device is open.
void MciGetSourceRect(int& width, int& height);

// Shows the video in the panel (unless noWindow), filling it when stretched, seeks to
// `start` and plays to the end: with notify it returns at once and the panel's form gets
// one MciNotifyEvent when the play is over; without, it returns at the end. `end` is the media length
// as the callers pass it.
void MciPlayInPanel(QWidget& panel, bool stretch, bool notify, std::int32_t start, std::int32_t end,
                    bool noWindow);
// Pauses and returns the position.
std::int32_t MciPause(QWidget& panel);
// Closes the device. The id is 0 afterwards even when the close fails ("Close Failed"),
// so that a later open is never blocked by a device that is gone.
void MciClose(QWidget* window);

// The element's media file opened in the panel: true when the content is a disappear
// marker of the sound (text 124) or background row (text 123), which need no file, or
// when the file found under the media roots opened. A file that is not found is told to
// the user (texts 43 and 44) and gives false; the open's own failure (MediaControlError)
// reaches the caller.
bool OpenMediaElement(Workspace& ws, const std::string& content, QWidget& panel);

} // namespace stelvane
