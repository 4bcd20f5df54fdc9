#include "platform/jpegcodec.h"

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

} // namespace

QImage DecodeJpeg(const std::string& bytes) {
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
