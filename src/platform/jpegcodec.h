// JPEG decode and encode over libjpeg (the IJG API). libjpeg's default error handler
// ends the process; ours records the library's message and unwinds back to the caller,
// so a damaged file is a reported error and never a crash or an exit.
#pragma once

#include <QImage>
#include <stdexcept>
#include <string>
#include <vector>

namespace stelvane {

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes JPEG bytes (grey, YCbCr, RGB, CMYK and YCCK) into an RGB32 image. A damaged
// file throws JpegError, and so does one cut short, where libjpeg would only warn and
// fill the rest with grey: a picture that is partly made up is not shown as if whole.
QImage DecodeJpeg(const std::string& bytes);
// The picture's size from its header alone; JpegError when the header cannot be read.
QSize JpegImageSize(const std::string& bytes);
// DecodeJpeg from a file of the native file system.
QImage DecodeJpegFile(const std::string& nativePath);

// Encodes an image (any format; alpha is dropped) at a quality of 1 to 100.
std::string EncodeJpeg(const QImage& image, int quality);

// The same decode and encode keeping their buffers from one picture to the next, for a
// run over many pictures (the slideshow's copies): a picture is decoded into the image
// the previous decode returned when nobody holds that image any more and it has the same
// size, and the coded bytes go into the same buffer each time, so that a run touches
// fresh memory once rather than once a picture (the first touch of a 12-megapixel image
// costs more than its decoding).
class JpegCodec {
public:
    QImage decode(const std::string& bytes);
    // Decodes at the smallest of libjpeg's scales (M/8, M from 1 to 8) that still gives at
    // least minWidth x minHeight pixels, the whole picture when no smaller one does. The
    // scaled decoder still reads every coded byte, so a damaged file fails as at full size.
    QImage decodeAtLeast(const std::string& bytes, int minWidth, int minHeight);
    // The coded bytes, valid until the next encode.
    const std::string& encode(const QImage& image, int quality);

private:
    QImage image_;
    std::vector<unsigned char> row_;
    std::string coded_;
};

} // namespace stelvane
