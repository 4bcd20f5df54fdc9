/*
 * Makes small pictures for the tests: GIF and CMYK JPEG through giflib and libjpeg, WMF and EMF
 * byte by byte, and solid pictures through QImage. The first four are returned as the bytes of a
 * whole file, and only the last is written to disk. For both metafiles the drawing records are
 * built first, since the header in front of them states their total size.
 */
#include "support/picturefiles.h"

#include "support/fixtures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gif_lib.h>
#include <jpeglib.h>
#include <stdexcept>

namespace stelvane::testing {

namespace {

// giflib's output callback: UserData is the string given to EGifOpen, and returning anything but
// the full count would be taken as a failed write.
int writeToString(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    return count;
}

void check(int result) {
    if (result == GIF_ERROR) throw std::runtime_error("giflib could not write the test GIF");
}

// Appends numbers low byte first whatever the machine's own byte order, as both metafile formats
// store them.
struct Bytes {
    std::string data;
    void u16(unsigned v) {
        data += char(v & 0xFF);
        data += char((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // Red goes in the lowest byte and the fourth stays zero: 0x112233 is written as 11 22 33 00.
    void colour(QColor c) {
        u32(std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
            (std::uint32_t(c.blue()) << 16));
    }
};

} // namespace

// Every pixel of the frame holds `index`, a position in `palette` and not a colour; `place` gives
// both the frame's offset in the picture and its pixel count.
GifFrameSpec UniformFrame(QRect place, std::vector<QColor> palette, int index,
                          int transparentIndex) {
    return GifFrameSpec{place, std::move(palette),
                        std::vector<int>(size_t(place.width() * place.height()), index),
                        transparentIndex};
}

std::string MakeGif(int width, int height, const std::vector<GifFrameSpec>& frames) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToString, &error);
    if (!gif) throw std::runtime_error("giflib could not open the test GIF");
    // Must come before the screen descriptor, which writes the version stamp; the graphics control
    // extension used below belongs to GIF89a.
    EGifSetGifVersion(gif, true);
    check(EGifPutScreenDesc(gif, width, height, 8, 0, nullptr));
    for (const GifFrameSpec& frame : frames) {
        // Each frame is shown for 10 hundredths of a second. The block applies to the image that
        // follows it, so it is written before that image's descriptor.
        GraphicsControlBlock control{0, false, 10, frame.transparentIndex};
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block));
        // giflib wants a colour count that is a power of two, so the palette is padded with black
        // to 256 entries; a frame may bring no more than that.
        std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
        for (size_t i = 0; i < frame.palette.size(); ++i)
            colours[i] = GifColorType{GifByteType(frame.palette[i].red()),
                                      GifByteType(frame.palette[i].green()),
                                      GifByteType(frame.palette[i].blue())};
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        check(EGifPutImageDesc(gif, frame.place.left(), frame.place.top(), frame.place.width(),
                               frame.place.height(), false, map));
        // giflib keeps its own copy of the map, so this one can go before the pixel lines are
        // written.
        GifFreeMapObject(map);
        std::vector<GifPixelType> line(size_t(frame.place.width()));
        for (int y = 0; y < frame.place.height(); ++y) {
            for (int x = 0; x < frame.place.width(); ++x)
                line[size_t(x)] = GifPixelType(frame.pixels[size_t(y * frame.place.width() + x)]);
            check(EGifPutLine(gif, line.data(), frame.place.width()));
        }
    }
    // Writes the trailer and frees the encoder, so `out` is a complete GIF only after this call.
    check(EGifCloseFile(gif, &error));
    return out;
}

std::string MakeCmykJpeg(int width, int height, int c, int m, int y, int k) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = JDIMENSION(width);
    codec.image_height = JDIMENSION(height);
    codec.input_components = 4;
    codec.in_color_space = JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first. Choosing CMYK for the
    // file as well keeps the four channels unconverted and makes libjpeg write the Adobe marker.
    jpeg_set_defaults(&codec);
    jpeg_set_colorspace(&codec, JCS_CMYK);
    jpeg_set_quality(&codec, 95, TRUE);
    jpeg_start_compress(&codec, TRUE);
    // Adobe's convention, which a file with its marker follows: the samples are inverted.
    std::vector<JSAMPLE> row;
    // One row serves for the whole picture. Full ink, 255, is stored as 0 and no ink as 255.
    for (int x = 0; x < width; ++x)
        for (int v : {c, m, y, k})
            row.push_back(JSAMPLE(255 - v));
    while (codec.next_scanline < codec.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&codec, &line, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    // libjpeg allocates the buffer with malloc and sets its final size when compression finishes;
    // the bytes are copied out before it is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

std::string MakeWmf(int width, int height, int unitsPerInch, QRect rect, QColor fill) {
    Bytes records;
    const auto record = [&](unsigned function, std::vector<unsigned> params) {
        // Sizes count 16-bit words, including the three taken by the size and the function number:
        // a rectangle with four parameters is 7.
        records.u32(std::uint32_t(3 + params.size()));
        records.u16(function);
        for (unsigned p : params)
            records.u16(p);
    };
    const auto brush = [&](QColor c) {
        Bytes b;
        b.u16(0);
        b.colour(c);
        b.u16(0);
        records.u32(3 + 4);
        records.u16(0x02FC);
        records.data += b.data;
    };
    // Pixels at 96 to the inch become the file's units: 96 pixels at 1440 units per inch give
    // 1440.
    const unsigned w = unsigned(width * unitsPerInch / 96),
                   h = unsigned(height * unitsPerInch / 96);
    record(0x020B, {0, 0});          // window origin (y, x)
    record(0x020C, {h, w});          // window extent (y, x)
    record(0x02FA, {5, 0, 0, 0, 0}); // null pen
    record(0x012D, {0});
    brush(Qt::white); // slot 1
    record(0x012D, {1});
    record(0x041B, {h, w, 0, 0}); // the background
    brush(fill);                  // slot 2
    record(0x012D, {2});
    // The mask keeps the low 16 bits, so a negative coordinate is stored in two's complement.
    const auto s = [&](int v) { return unsigned(v * unitsPerInch / 96) & 0xFFFF; };
    // The corners go in reverse order, bottom first. QRect's right() is the last pixel inside,
    // hence the 1 added: left 10 and width 20 give 29, written as 30 before scaling.
    record(0x041B, {s(rect.bottom() + 1), s(rect.right() + 1), s(rect.top()), s(rect.left())});
    record(0x0000, {});

    Bytes file;
    file.u32(0x9AC6CDD7);
    file.u16(0);
    for (unsigned v : {0u, 0u, w, h})
        file.u16(v);
    file.u16(unsigned(unitsPerInch));
    file.u32(0);
    file.u16(0); // checksum, not checked by readers
    file.u16(1);
    file.u16(9);
    file.u16(0x0300);
    // The file size in words, counting this 18-byte header but not the placeable one before it.
    file.u32(std::uint32_t((18 + records.data.size()) / 2));
    // Three objects are created, the pen and two brushes, and the largest record is the pen's: 3
    // words plus 5 parameters make 8. Both numbers must follow any change to the records above.
    file.u16(3);
    file.u32(8);
    file.u16(0);
    return file.data + records.data;
}

std::string MakeEmf(int width, int height, QRect rect, QColor fill) {
    Bytes records;
    const auto record = [&](std::uint32_t type, std::vector<std::uint32_t> params) {
        records.u32(type);
        // Unlike in a WMF, sizes are in bytes: 8 for type and size plus 4 for each parameter, so a
        // rectangle takes 24.
        records.u32(std::uint32_t(8 + 4 * params.size()));
        for (std::uint32_t p : params)
            records.u32(p);
    };
    const auto colourRef = [](QColor c) {
        return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
               (std::uint32_t(c.blue()) << 16);
    };
    record(37, {0x80000008}); // stock null pen
    record(37, {0x80000000}); // stock white brush
    record(43, {0, 0, std::uint32_t(width), std::uint32_t(height)});
    record(39, {1, 0, colourRef(fill), 0}); // solid brush in slot 1
    record(37, {1});
    record(43, {std::uint32_t(rect.left()), std::uint32_t(rect.top()),
                std::uint32_t(rect.right() + 1), std::uint32_t(rect.bottom() + 1)});
    // The closing record repeats its own size, 20 bytes, as its last value.
    record(14, {0, 16, 20});

    Bytes header;
    header.u32(1);
    header.u32(88);
    for (int v : {0, 0, width, height})
        header.u32(std::uint32_t(v)); // bounds
    // The frame is in hundredths of a millimetre, where the bounds are in pixels: 96 pixels are
    // one inch, 2540.
    for (int v : {0, 0, width * 2540 / 96, height * 2540 / 96})
        header.u32(std::uint32_t(v)); // frame
    header.u32(0x464D4520);
    header.u32(0x10000);
    header.u32(std::uint32_t(88 + records.data.size()));
    // Counts the header and the seven records above, so it changes with them.
    header.u32(8);
    // Handle 0 is reserved, so one brush makes two.
    header.u16(2);
    header.u16(0);
    header.u32(0);
    header.u32(0);
    header.u32(0);
    header.u32(1024);
    header.u32(768);
    header.u32(270);
    header.u32(203);
    return header.data + records.data;
}

// QImage picks the format from the ending of `name`. The file is saved under the native path, but
// the result is the program's path without its first two characters.
std::string WriteSolidPicture(const TempProgramFolder& program, const std::string& name, QColor colour) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(program.nativePath(name)));
    return program.path(name).substr(2);
}

} // namespace stelvane::testing
