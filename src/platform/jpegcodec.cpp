#include "platform/jpegcodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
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

// A destination that appends the coded bytes to a string kept by the codec, whose room
// stays from one picture to the next.
struct StringDestination {
    jpeg_destination_mgr base;
    std::string* out;
    JOCTET chunk[64 * 1024];
};

void initDestination(j_compress_ptr codec) {
    auto* dest = reinterpret_cast<StringDestination*>(codec->dest);
    dest->base.next_output_byte = dest->chunk;
    dest->base.free_in_buffer = sizeof dest->chunk;
}

boolean emptyDestination(j_compress_ptr codec) {
    auto* dest = reinterpret_cast<StringDestination*>(codec->dest);
    dest->out->append(reinterpret_cast<const char*>(dest->chunk), sizeof dest->chunk);
    dest->base.next_output_byte = dest->chunk;
    dest->base.free_in_buffer = sizeof dest->chunk;
    return TRUE;
}

void termDestination(j_compress_ptr codec) {
    auto* dest = reinterpret_cast<StringDestination*>(codec->dest);
    dest->out->append(reinterpret_cast<const char*>(dest->chunk), sizeof dest->chunk - dest->base.free_in_buffer);
}

// Reads the header, then decodes at the scale M/8 that `scale` picks from it into `image`,
// written over when it has the size and nobody else holds it; a scale of 0 stops after the
// header with a null image.
template <class Scale>
QImage decodeInto(const std::string& bytes, Scale scale, QImage& image, std::vector<JSAMPLE>& row) {
    jpeg_decompress_struct codec{};
    ErrorManager errors;
    installErrors(errors, reinterpret_cast<jpeg_common_struct*>(&codec));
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
        return QImage();
    }
    const bool cmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    codec.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&codec);
    const QSize size(static_cast<int>(codec.output_width), static_cast<int>(codec.output_height));
    if (image.size() != size || !image.isDetached()) image = QImage(size, QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_destroy_decompress(&codec);
        throw JpegError("Picture too large");
    }
    if (cmyk) row.resize(static_cast<size_t>(codec.output_width) * 4);
    while (codec.output_scanline < codec.output_height && !errors.warned) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(codec.output_scanline)));
        JSAMPROW target = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&codec, &target, 1);
        if (cmyk) cmykRowToRgb(row.data(), line, codec.output_width, codec.saw_Adobe_marker);
    }
    if (!errors.warned) jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    if (errors.warned) {
        image = QImage();
        throw JpegError(errors.message);
    }
    return image;
}

} // namespace

QImage DecodeJpeg(const std::string& bytes) { return JpegCodec().decode(bytes); }

QImage JpegCodec::decode(const std::string& bytes) {
    return decodeInto(bytes, [](const jpeg_decompress_struct&) { return 8u; }, image_, row_);
}

QImage JpegCodec::decodeAtLeast(const std::string& bytes, int minWidth, int minHeight) {
    return decodeInto(
        bytes, [&](const jpeg_decompress_struct& codec) { return scaleFor(codec, minWidth, minHeight); }, image_,
        row_);
}

QSize JpegImageSize(const std::string& bytes) {
    QSize size;
    QImage none;
    std::vector<JSAMPLE> row;
    decodeInto(
        bytes,
        [&](const jpeg_decompress_struct& codec) {
            size = QSize(static_cast<int>(codec.image_width), static_cast<int>(codec.image_height));
            return 0u;
        },
        none, row);
    return size;
}

QImage DecodeJpegFile(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) throw JpegError("Cannot open " + nativePath);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeJpeg(bytes);
}

std::string EncodeJpeg(const QImage& image, int quality) { return JpegCodec().encode(image, quality); }

const std::string& JpegCodec::encode(const QImage& source, int quality) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct codec{};
    ErrorManager errors;
    installErrors(errors, reinterpret_cast<jpeg_common_struct*>(&codec));
    auto dest = std::make_unique<StringDestination>();
    dest->base.init_destination = initDestination;
    dest->base.empty_output_buffer = emptyDestination;
    dest->base.term_destination = termDestination;
    dest->out = &coded_;
    coded_.clear();
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&codec);
        coded_.clear();
        throw JpegError(errors.message);
    }
    jpeg_create_compress(&codec);
    codec.dest = &dest->base;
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
    jpeg_destroy_compress(&codec);
    return coded_;
}

} // namespace stelvane
