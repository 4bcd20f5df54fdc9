// Videos that no current browser plays, given to them as WebM. GStreamer's discoverer
// reads what a file holds (its container and the codecs of its streams), which decides
// whether a browser plays it as it is; one that it does not play is decoded by GStreamer
// and encoded as VP8 and Vorbis in WebM, at its own picture size, frame rate and length.
// Both run GStreamer's C API in this process; nothing here starts a program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace stelvane {

// What a media file holds, as the discoverer read it: caps names such as
// "video/x-msvideo" for the container and "image/jpeg" or "video/x-h264" for a stream.
struct MediaContents {
    bool readable = false; // the discoverer read the file whole (a damaged or unknown file: false)
    std::string container;
    std::vector<std::string> videoCodecs;
    std::vector<std::string> audioCodecs;
    int width = 0, height = 0; // the first video stream's picture
    double seconds = 0;        // the length, 0 when unknown
};

MediaContents ReadMediaContents(const std::filesystem::path& file);

// Whether current browsers (Chromium, Firefox, WebKit) play the file as it is: WebM, Ogg,
// MP4 or QuickTime holding only H.264 with AAC or MP3, an MP3 or a PCM wave file.
bool BrowsersPlay(const MediaContents& contents);

enum class ConversionOutcome {
    Done,
    Failed,  // the file did not decode or the copy could not be written: no copy is left
    Stopped, // the caller asked to stop: no copy is left
};

// Writes the WebM copy of `source` at `target` (through a temporary file beside it, so a
// copy that is there is whole). `progress` is called on the calling thread about ten times
// a second with the share done (0 to 1, or -1 while the length is unknown); it returns
// false to stop the conversion.
ConversionOutcome ConvertToWebm(const std::filesystem::path& source, const std::filesystem::path& target,
                                const std::function<bool(double)>& progress);

} // namespace stelvane
