#include "platform/movieheader.h"

#include "platform/errors.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <lzma.h>
#include <zlib.h>

namespace stelvane {
namespace {

constexpr std::size_t kRectOffset = 8;
// 5 bits of field width, then four fields of at most 31 bits.
constexpr std::size_t kLargestRect = 17;
// A compressed movie's rectangle lies in the first bytes of its stream, after at most one
// block header with its code tables: this much of the file is always enough.
constexpr std::size_t kHeadBytes = 64 * 1024;
// An LZMA movie ("ZWS") keeps, after the signature, version and length, the length of its
// compressed part (4 bytes) and the five bytes of the LZMA properties; its stream, which
// holds everything after the first eight bytes of the plain movie, starts after them.
constexpr std::size_t kLzmaPropertiesOffset = 12;
constexpr std::size_t kLzmaStreamOffset = 17;

// Bits counted from the most significant bit of the first byte.
class BitReader {
public:
    explicit BitReader(std::string_view bytes) : bytes_(bytes) {}
    bool has(std::size_t bits) const { return at_ + bits <= bytes_.size() * 8; }
    std::uint32_t unsignedBits(int count) {
        std::uint32_t value = 0;
        for (int k = 0; k < count; ++k, ++at_) {
            const auto byte = static_cast<unsigned char>(bytes_[at_ / 8]);
            value = (value << 1) | ((byte >> (7 - at_ % 8)) & 1u);
        }
        return value;
    }
    std::int64_t signedBits(int count) {
        if (count == 0) return 0;
        const std::uint32_t raw = unsignedBits(count);
        const bool negative = (raw >> (count - 1)) & 1u;
        return negative ? std::int64_t(raw) - (std::int64_t(1) << count) : std::int64_t(raw);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The first bytes of the compressed part; nothing when it does not inflate that far.
std::optional<std::string> inflatedRect(std::string_view compressed) {
    std::array<unsigned char, kLargestRect> out{};
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = Z_OK;
    while (rc == Z_OK && stream.avail_out > 0 && stream.avail_in > 0)
        rc = inflate(&stream, Z_SYNC_FLUSH);
    const std::size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), produced);
}

// The same from an LZMA stream given its five bytes of properties (a raw LZMA1 stream,
// so the decoder needs no length: it is asked for the rectangle's bytes only).
std::optional<std::string> lzmaDecodedRect(std::string_view properties, std::string_view compressed) {
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_properties_decode(&filters[0], nullptr,
                               reinterpret_cast<const std::uint8_t*>(properties.data()),
                               properties.size()) != LZMA_OK)
        return std::nullopt;
    // The rectangle lies in the stream's first bytes, which can refer back no further than
    // themselves: the smallest dictionary serves, whatever size the properties ask for.
    auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
    options->dict_size = std::min<std::uint32_t>(options->dict_size, LZMA_DICT_SIZE_MIN);
    lzma_stream stream = LZMA_STREAM_INIT;
    const lzma_ret init = lzma_raw_decoder(&stream, filters);
    std::free(filters[0].options);
    if (init != LZMA_OK) return std::nullopt;
    std::array<std::uint8_t, kLargestRect> out{};
    stream.next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
    stream.avail_in = compressed.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    lzma_ret rc = LZMA_OK;
    while (rc == LZMA_OK && stream.avail_out > 0 && stream.avail_in > 0)
        rc = lzma_code(&stream, LZMA_RUN);
    const std::size_t produced = out.size() - stream.avail_out;
    lzma_end(&stream);
    if (rc != LZMA_OK && rc != LZMA_STREAM_END) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), produced);
}

} // namespace

bool IsFlashMovie(const std::string& path) {
    return path.size() >= 4 && upperCase(std::string_view(path).substr(path.size() - 4)) == ".SWF";
}

std::optional<MovieFrameSize> MovieFrameSizeOf(std::string_view head) {
    if (head.size() < kRectOffset) return std::nullopt;
    std::string inflated;
    std::string_view rect = head.substr(kRectOffset);
    if (head.starts_with("CWS") || head.starts_with("ZWS")) {
        std::optional<std::string> part;
        if (head[0] == 'C')
            part = inflatedRect(rect);
        else if (head.size() > kLzmaStreamOffset)
            part = lzmaDecodedRect(head.substr(kLzmaPropertiesOffset, kLzmaStreamOffset - kLzmaPropertiesOffset),
                                   head.substr(kLzmaStreamOffset));
        if (!part) return std::nullopt;
        inflated = std::move(*part);
        rect = inflated;
    }
    BitReader bits(rect);
    if (!bits.has(5)) return std::nullopt;
    const int width = int(bits.unsignedBits(5));
    if (!bits.has(4 * std::size_t(width))) return std::nullopt;
    const std::int64_t xmin = bits.signedBits(width), xmax = bits.signedBits(width),
                       ymin = bits.signedBits(width), ymax = bits.signedBits(width);
    if (xmax < xmin || ymax < ymin) return std::nullopt;
    return MovieFrameSize{int((xmax - xmin) / 20), int((ymax - ymin) / 20)};
}

std::optional<MovieFrameSize> ReadSwfRect(const std::string& path) {
    std::ifstream file(toNativePath(path), std::ios::binary);
    if (!file) throw FileError(Fault::FileNotFound, path);
    std::string head(kHeadBytes, '\0');
    file.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(file.gcount()));
    return MovieFrameSizeOf(head);
}

} // namespace stelvane
