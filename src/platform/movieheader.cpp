#include "platform/movieheader.h"

#include "platform/errors.h"
#include "platform/paths.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <zlib.h>

namespace stelvane {
namespace {

constexpr std::size_t kRectOffset = 8;
// 5 bits of field width, then four fields of at most 31 bits.
constexpr std::size_t kLargestRect = 17;
// A compressed movie's rectangle lies in the first bytes of its stream, after at most one
// block header with its code tables: this much of the file is always enough.
constexpr std::size_t kHeadBytes = 64 * 1024;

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

} // namespace

bool IsFlashMovie(const std::string& path) {
    return path.size() >= 4 && upperCase(std::string_view(path).substr(path.size() - 4)) == ".SWF";
}

std::optional<MovieFrameSize> MovieFrameSizeOf(std::string_view head) {
    // An LZMA-compressed movie is not read: its frame size is not known here.
    if (head.size() < kRectOffset || head.starts_with("ZWS")) return std::nullopt;
    std::string inflated;
    std::string_view rect = head.substr(kRectOffset);
    if (head.starts_with("CWS")) {
        auto part = inflatedRect(rect);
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
