// GIF decoding over giflib: the logical screen size and every frame with its offset,
// transparent colour, disposal and delay, as the element pictures and the animation
// previews need them.
#pragma once

#include <QImage>
#include <stdexcept>
#include <string>
#include <vector>

namespace stelvane {

class GifError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GifFrame {
    QImage image; // ARGB32 at the frame's own size; its transparent colour has alpha 0
    int left = 0;
    int top = 0;
    int disposal = 0; // 0, 1 keep; 2 clear to transparent; 3 restore the previous canvas
    int delayCs = 0;  // hundredths of a second
};

struct GifPicture {
    int width = 0; // the logical screen
    int height = 0;
    std::vector<GifFrame> frames;
    // A frame after the first could not be read: `frames` ends before it, and this says why.
    std::string laterFrameError;
};

// Reads a whole GIF. A file whose header or first frame cannot be read throws GifError;
// a damaged later frame ends the list and is reported in laterFrameError.
GifPicture ReadGif(const std::string& bytes);

// The canvas after drawing frames 0 to `last` in turn, each over what its predecessor's
// disposal left (a transparent canvas of the logical screen's size to start with).
QImage ComposeGifFrames(const GifPicture& gif, size_t last);

} // namespace stelvane
