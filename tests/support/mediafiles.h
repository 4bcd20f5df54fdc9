// Media files made by the tests themselves: a silent WAV of a known length and Flash movie
// headers of a known frame rectangle, plain or compressed. Written with the standard
// library and zlib only, so that the fuzz seed writer uses the same files.
#pragma once

#include <cstdint>
#include <string>
#include <lzma.h>
#include <zlib.h>

namespace stelvane::testing {

namespace mediabytes {
inline void u16(std::string& out, unsigned v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
inline void u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}
} // namespace mediabytes

// Mono 16-bit silence at 8000 samples a second.
inline std::string WaveFile(int milliseconds) {
    using namespace mediabytes;
    const std::uint32_t samples = std::uint32_t(8 * milliseconds), data = samples * 2;
    std::string out = "RIFF";
    u32(out, 36 + data);
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, 1);     // PCM
    u16(out, 1);     // mono
    u32(out, 8000);  // samples a second
    u32(out, 16000); // bytes a second
    u16(out, 2);
    u16(out, 16);
    out += "data";
    u32(out, data);
    out.append(data, '\0');
    return out;
}

struct TwipRect {
    std::int32_t xmin, xmax, ymin, ymax;
};

// A Flash movie of one empty frame with this frame rectangle (twips), its fields as wide
// as the widest value needs; compressed, everything after the first eight bytes is a zlib
// stream and the signature "CWS". A `background` (0xRRGGBB) is set by the movie's
// SetBackgroundColor tag.
inline std::string FlashMovie(TwipRect rect, bool compressed, int background = -1) {
    using namespace mediabytes;
    const std::int32_t values[] = {rect.xmin, rect.xmax, rect.ymin, rect.ymax};
    int width = 1;
    for (std::int32_t v : values)
        while (width < 31 &&
               (v < -(std::int64_t(1) << (width - 1)) || v >= (std::int64_t(1) << (width - 1))))
            ++width;
    std::string body;
    unsigned char pending = 0;
    int used = 0;
    const auto put = [&](std::uint32_t value, int count) {
        for (int k = count - 1; k >= 0; --k) {
            pending = static_cast<unsigned char>((pending << 1) | ((value >> k) & 1u));
            if (++used == 8) {
                body += char(pending);
                pending = 0;
                used = 0;
            }
        }
    };
    put(std::uint32_t(width), 5);
    for (std::int32_t v : values)
        put(std::uint32_t(v) & ((std::uint32_t(1) << width) - 1), width);
    if (used) body += char(pending << (8 - used));
    u16(body, 12 << 8); // 12 frames a second
    u16(body, 1);       // one frame
    if (background >= 0) {
        u16(body, (9 << 6) | 3); // SetBackgroundColor, three bytes
        body += char((background >> 16) & 0xFF);
        body += char((background >> 8) & 0xFF);
        body += char(background & 0xFF);
    }
    u16(body, 1 << 6);  // ShowFrame
    u16(body, 0);       // End

    std::string movie = compressed ? "CWS" : "FWS";
    movie += char(6);
    u32(movie, std::uint32_t(8 + body.size()));
    if (!compressed) return movie + body;
    uLongf size = compressBound(uLong(body.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()));
    packed.resize(size);
    return movie + packed;
}

// The same movie compressed with LZMA ("ZWS"): after the signature, version and length,
// the compressed part's length, the five bytes of the LZMA properties and the stream of
// everything after the first eight bytes of the plain movie.
inline std::string LzmaFlashMovie(TwipRect rect) {
    const std::string plain = FlashMovie(rect, false);
    const std::string body = plain.substr(8);
    // The "alone" format writes the five property bytes and an eight-byte length before
    // the stream; a movie keeps the properties and its own four-byte length instead.
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) return {};
    std::string packed(body.size() + 1024, '\0');
    stream.next_in = reinterpret_cast<const std::uint8_t*>(body.data());
    stream.avail_in = body.size();
    stream.next_out = reinterpret_cast<std::uint8_t*>(packed.data());
    stream.avail_out = packed.size();
    lzma_ret rc = LZMA_OK;
    while (rc == LZMA_OK)
        rc = lzma_code(&stream, LZMA_FINISH);
    packed.resize(packed.size() - stream.avail_out);
    lzma_end(&stream);
    if (rc != LZMA_STREAM_END || packed.size() < 13) return {};
    std::string movie = "ZWS" + plain.substr(3, 5);
    mediabytes::u32(movie, std::uint32_t(packed.size() - 13));
    return movie + packed.substr(0, 5) + packed.substr(13);
}

// An AVI of a few kilobytes whose header claims `frames` uncompressed 24-bit pictures of
// width x height, followed by one short frame chunk: what a hostile file sends to make a
// reader allocate for pictures it never holds.
inline std::string ClaimingAvi(std::uint32_t width, std::uint32_t height, std::uint32_t frames = 25) {
    using namespace mediabytes;
    const auto chunk = [](const char* id, const std::string& body) {
        std::string out = id;
        u32(out, std::uint32_t(body.size()));
        return out + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
    };
    const auto list = [&](const char* kind, const std::string& body) {
        std::string out = "LIST";
        u32(out, std::uint32_t(4 + body.size()));
        return out + kind + body;
    };
    std::string avih;
    for (std::uint32_t v : {40000u, 0u, 0u, 0u, frames, 0u, 1u, 0u, width, height, 0u, 0u, 0u, 0u})
        u32(avih, v);
    std::string strh = "vidsDIB ";
    for (std::uint32_t v : {0u, 0u, 0u, 1u, 25u, 0u, frames, 0u, 0xFFFFFFFFu, 0u})
        u32(strh, v);
    u16(strh, 0);
    u16(strh, 0);
    u16(strh, width & 0xFFFF);
    u16(strh, height & 0xFFFF);
    std::string strf;
    u32(strf, 40);
    u32(strf, width);
    u32(strf, height);
    u16(strf, 1);
    u16(strf, 24);
    for (std::uint32_t v : {0u, width * height * 3, 0u, 0u, 0u, 0u})
        u32(strf, v);
    const std::string header = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    const std::string movie = list("movi", chunk("00db", std::string(2048, '\x40')));
    std::string out = "RIFF";
    u32(out, std::uint32_t(4 + header.size() + movie.size()));
    return out + "AVI " + header + movie;
}

// A short video made by GStreamer's own elements at 25 frames a second, written at the
// native path, its format by the name's ending: VP8 in WebM (".webm"), Windows Media
// video and audio 2 in ASF (".wmv"), H.264 in MP4 (".mp4"), Theora and Vorbis in Ogg
// (".ogv"), else Motion JPEG in AVI with PCM sound. A `colour` (0xRRGGBB) fills every frame with it, else the frames show
// GStreamer's moving test pattern; `sound` adds a tone of the same length (not to Windows Media, whose muxer here
// writes files whose pictures its own reader then skips). False when
// gst-launch-1.0 is missing or fails.
struct TestVideoLook {
    int colour = -1;
    bool sound = false;
    const char* format = nullptr; // the ending whose format is written, when not the name's own
};
bool MakeTestVideo(const std::string& nativePath, int width, int height, int frames, TestVideoLook look = {});

} // namespace stelvane::testing
