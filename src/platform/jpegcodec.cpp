#include "platform/jpegcodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <jerror.h>
#include <jpeglib.h>
#include <vector>

namespace stelvane {

namespace {

// libjpeg reports errors through a callback that must not return; it jumps back to the
// setjmp of the call that owns the codec object, with the library's message kept.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool warned = false;
};

void onError(j_common_ptr codec) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    codec->err->format_message(codec, errors->message);
    std::longjmp(errors->jump, 1);
}

// A file cut short is only a warning to libjpeg, which fills the rest with grey; it counts
// as damaged here. Other warnings (stray bytes between markers, common in cameras' files)
// leave the picture whole and are ignored.
void onMessage(j_common_ptr codec, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    if (level < 0 && codec->err->msg_code == JWRN_JPEG_EOF && !errors->warned) {
        codec->err->format_message(codec, errors->message);
        errors->warned = true;
    }
}

ErrorManager* installErrors(ErrorManager& errors, jpeg_common_struct* codec) {
    codec->err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    return &errors;
}

// Adobe writes CMYK inverted; libjpeg hands its samples over as stored.
void cmykRowToRgb(const JSAMPLE* in, QRgb* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// The smallest scale M/8 (M from 1 to 8) at which the picture keeps at least the size
// asked; 8 (whole) when none smaller does.
unsigned scaleFor(const jpeg_decompress_struct& codec, int minWidth, int minHeight) {
    for (unsigned m = 1; m < 8; ++m) {
        // libjpeg rounds a scaled dimension up.
        const auto scaled = [m](JDIMENSION d) {
            return (static_cast<unsigned long>(d) * m + 7) / 8;
        };
        if (scaled(codec.image_width) >= static_cast<unsigned long>(std::max(minWidth, 1)) &&
            scaled(codec.image_height) >= static_cast<unsigned long>(std::max(minHeight, 1)))
            return m;
    }
    return 8;
}

// Reads the header, then decodes at the scale M/8 that `scale` picks from it; a scale
// of 0 stops after the header with a null image.
template <class Scale> QImage decode(const std::string& bytes, Scale scale) {
    jpeg_decompress_struct codec{};
    ErrorManager errors;
    installErrors(errors, reinterpret_cast<jpeg_common_struct*>(&codec));
    QImage image;
    std::vector<JSAMPLE> row;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&codec);
        throw JpegError(errors.message);
    }
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&codec, TRUE);
    codec.scale_num = scale(codec);
    codec.scale_denom = 8;
    if (codec.scale_num == 0) {
        jpeg_destroy_decompress(&codec);
        return image;
    }
    const bool cmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    codec.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&codec);
    image = QImage(static_cast<int>(codec.output_width), static_cast<int>(codec.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_destroy_decompress(&codec);
        throw JpegError("Picture too large");
    }
    if (cmyk) row.resize(static_cast<size_t>(codec.output_width) * 4);
    while (codec.output_scanline < codec.output_height && !errors.warned) {
        auto* line =
            reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(codec.output_scanline)));
        JSAMPROW target = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&codec, &target, 1);
        if (cmyk) cmykRowToRgb(row.data(), line, codec.output_width, codec.saw_Adobe_marker);
    }
    if (!errors.warned) jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    if (errors.warned) throw JpegError(errors.message);
    return image;
}

} // namespace

QImage DecodeJpeg(const std::string& bytes) {
    return decode(bytes, [](const jpeg_decompress_struct&) { return 8u; });
}

QImage DecodeJpegAtLeast(const std::string& bytes, int minWidth, int minHeight) {
    return decode(bytes, [&](const jpeg_decompress_struct& codec) {
        return scaleFor(codec, minWidth, minHeight);
    });
}

QSize JpegImageSize(const std::string& bytes) {
    QSize size;
    decode(bytes, [&](const jpeg_decompress_struct& codec) {
        size = QSize(static_cast<int>(codec.image_width), static_cast<int>(codec.image_height));
        return 0u;
    });
    return size;
}

QImage DecodeJpegFile(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) throw JpegError("Cannot open " + nativePath);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeJpeg(bytes);
}

std::string EncodeJpeg(const QImage& source, int quality) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct codec{};
    ErrorManager errors;
    installErrors(errors, reinterpret_cast<jpeg_common_struct*>(&codec));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&codec);
        std::free(buffer);
        throw JpegError(errors.message);
    }
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = static_cast<JDIMENSION>(image.width());
    codec.image_height = static_cast<JDIMENSION>(image.height());
    codec.input_components = 4;
    codec.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        JSAMPROW line =
            const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(codec.next_scanline)));
        jpeg_write_scanlines(&codec, &line, 1);
    }
    jpeg_finish_compress(&codec);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&codec);
    std::free(buffer);
    return bytes;
}

} // namespace stelvane
