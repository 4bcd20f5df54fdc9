// Videos that no current browser plays, given to them as WebM. GStreamer's discoverer
// reads what a file holds (its container and the codecs of its streams), which decides
// whether a browser plays it as it is; one that it does not play is decoded by GStreamer
// and encoded as VP8 and Vorbis in WebM, at its own picture size, frame rate and length.
// Both run GStreamer's C API in this process; nothing here starts a program. A file read
// from someone else may claim any picture size: a conversion is bounded (a picture of at
// most kMaxConvertedSide a side and kMaxConvertedPixels, and a ceiling on the memory it
// may take), refused beyond that before any picture is decoded.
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

// The largest pictures converted: a 1080p video fits with room to spare, 8192 a side
// (cinema 8K width) and no more than twice the pixels of 1080p. A picture that takes more
// would take gigabytes through the decoder, the converter and the encoder.
constexpr int kMaxConvertedSide = 8192;
constexpr long long kMaxConvertedPixels = 2LL * 1920 * 1080;
// What the process may grow by while a conversion runs: a 1080p conversion takes a
// fraction of it; one that grows beyond is stopped as too large.
constexpr long long kConversionMemoryCeiling = 1LL << 30;
bool WithinConversionBounds(int width, int height);

// The encoder's settings, which a kept copy was made with: a copy made with others is
// made again.
std::string WebmEncoderSettings();

enum class ConversionOutcome {
    Done,
    Failed,  // the file did not decode or the copy could not be written: no copy is left
    Stopped, // the caller asked to stop: no copy is left
    TooLarge, // pictures beyond the bounds, or beyond the memory ceiling: no copy is left
};

// Writes the WebM copy of `source` at `target` (through `target` + ".part" beside it, so a
// copy that is there is whole; the temporary is removed whatever the outcome). The work is
// done on a thread of its own: `progress` is called on the calling thread about twenty
// times a second with the share done (0 to 1, or -1 while the length is unknown), between
// which the calling thread waits at most 50 ms; it returns false to stop the conversion,
// which then ends within a fraction of a second.
ConversionOutcome ConvertToWebm(const std::filesystem::path& source, const std::filesystem::path& target,
                                const std::function<bool(double)>& progress);

// The kept WebM copies: one per source file in a folder of their own, made once and used
// by every later preview and publication while the source keeps its path, size and time
// and the encoder its settings. A copy is named by a digest of the source's path and the
// settings ("<16 hex digits>_.webm", the ending of every copy) beside its stamp
// ("<name>.source": the path, size,
// time and settings it was made from), so that a changed source replaces its own copy.
struct KeptWebmCopy {
    ConversionOutcome outcome = ConversionOutcome::Failed;
    std::filesystem::path file; // the copy, when Done
    bool converted = false;     // made now rather than found
};
KeptWebmCopy KeptWebmCopyOf(const std::filesystem::path& folder, const std::filesystem::path& source,
                            const std::function<bool(double)>& progress);

// Removes the conversions' temporaries ("*.part") that a run killed before its end left
// in the folder; nothing else converts into it meanwhile.
void RemoveWebmTemporaries(const std::filesystem::path& folder);

} // namespace stelvane
