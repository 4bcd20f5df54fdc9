// The frame size of a Flash movie, read from its header: the frame rectangle that follows
// the eight bytes of signature, version and length, in twips (twenty to the pixel). A
// movie whose signature is "CWS" holds everything after those eight bytes compressed with
// zlib, one whose signature is "ZWS" compressed with LZMA; any other is read as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stelvane {

struct MovieFrameSize {
    int width = 0, height = 0; // pixels
    bool operator==(const MovieFrameSize&) const = default;
};

// A file named as a Flash movie: its name ends in ".SWF" in any case.
bool IsFlashMovie(const std::string& path);

// The frame size in a movie file's first bytes; nothing when the header is damaged: cut
// short before the end of its rectangle, a compressed part that does not decompress, or a
// rectangle whose right or bottom edge lies before its left or top one.
std::optional<MovieFrameSize> MovieFrameSizeOf(std::string_view head);

// The frame size of a movie file (Windows form). A file that cannot be opened raises
// FileError; a damaged header gives nothing.
std::optional<MovieFrameSize> ReadSwfRect(const std::string& path);

} // namespace stelvane
