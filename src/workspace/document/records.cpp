/*
 * Turns element, page and keyword records into byte blocks of fixed layout and back. One template
 * per record lists each field's offset and, for a text, its capacity; the visitor handed to it
 * decides whether the fields are written, read or only checked. Because encoding and decoding walk
 * the same list, the two cannot drift apart, but a changed offset or capacity changes the stored
 * format in both directions.
 */
#include "workspace/document/records.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace stelvane {

namespace fieldcodec {

void putInt(std::span<std::uint8_t> b, std::size_t off, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    // Lowest byte first whatever the machine's own order: 258 is stored as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) b[off + i] = std::uint8_t(u >> (8 * i));
}

std::int32_t getInt(std::span<const std::uint8_t> b, std::size_t off) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(b[off + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void putReal(std::span<std::uint8_t> b, std::size_t off, double value) {
    const auto u = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) b[off + i] = std::uint8_t(u >> (8 * i));
}

double getReal(std::span<const std::uint8_t> b, std::size_t off) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= std::uint64_t(b[off + i]) << (8 * i);
    return std::bit_cast<double>(u);
}

// A text takes capacity + 1 bytes: its length, then its characters. Longer text is cut, and the
// bytes after a shorter one are left as they were. The length has to fit one byte, so a capacity
// must not exceed 255.
void putText(std::span<std::uint8_t> b, std::size_t off, std::size_t capacity, const std::string& text) {
    const std::size_t n = std::min(text.size(), capacity);
    b[off] = std::uint8_t(n);
    std::memcpy(&b[off + 1], text.data(), n);
}

std::string getText(std::span<const std::uint8_t> b, std::size_t off, std::size_t capacity) {
    // The stored length is capped, so a damaged length byte cannot pull in the bytes of the next
    // field.
    const std::size_t n = std::min<std::size_t>(b[off], capacity);
    return std::string(reinterpret_cast<const char*>(&b[off + 1]), n);
}

} // namespace fieldcodec

namespace {

using namespace fieldcodec;

// One list of fields per record serves both directions.
struct Encoder {
    std::span<std::uint8_t> b;
    void integer(std::size_t off, const std::int32_t& v) { putInt(b, off, v); }
    void real(std::size_t off, const double& v) { putReal(b, off, v); }
    void text(std::size_t off, std::size_t cap, const std::string& v) { putText(b, off, cap, v); }
};

struct Decoder {
    std::span<const std::uint8_t> b;
    void integer(std::size_t off, std::int32_t& v) { v = getInt(b, off); }
    void real(std::size_t off, double& v) { v = getReal(b, off); }
    void text(std::size_t off, std::size_t cap, std::string& v) { v = getText(b, off, cap); }
};

// R is deduced const when encoding and non-const when decoding. Each text's successor starts at
// least capacity + 1 bytes later: Effect at 8 with 100 characters ends at 108, Content follows at
// 109. Numbers start on a multiple of their size, which leaves gaps such as 390 and 391 before
// Left.
template <typename R, typename V>
void elementFields(R& r, V&& v) {
    v.integer(0, r.Row);
    v.integer(4, r.Column);
    v.text(8, 100, r.Effect);
    v.text(109, 249, r.Content);
    v.text(359, 30, r.AppearMode);
    v.integer(392, r.Left);
    v.integer(396, r.Top);
    v.integer(400, r.Width);
    v.integer(404, r.Height);
    v.text(408, 100, r.ActionKind);
    v.text(509, 100, r.ActionParam1);
    v.text(610, 100, r.ActionParam2);
    v.real(712, r.Duration);
    v.real(720, r.Wait);
    v.integer(728, r.Colour1);
    v.text(732, 4, r.AfterClick);
    v.text(737, 4, r.AutoHide);
    v.text(742, 4, r.ExtraFlag);
    v.text(747, 4, r.InBackground);
    v.integer(752, r.Colour2);
    v.text(756, 150, r.FontName);
    v.text(907, 160, r.FontStyle);
    v.integer(1068, r.FontSize);
    v.integer(1072, r.Extra1);
    v.integer(1076, r.Extra2);
    v.integer(1080, r.Extra3);
    v.text(1084, 249, r.HoverPicture);
    v.integer(1336, r.HoverAction);
    v.integer(1340, r.HoverParam1);
    v.integer(1344, r.HoverParam2);
    v.integer(1348, r.RestoreOnExit);
}

template <typename R, typename V>
void pageFields(R& r, V&& v) {
    v.integer(0, r.PageNumber);
    v.text(4, 200, r.Title);
    v.text(205, 249, r.Description);
    v.text(455, 249, r.Keywords);
    v.integer(708, r.LanguageIndex);
    v.text(712, 10, r.LanguageCode);
    v.text(723, 100, r.FileName);
    v.text(824, 100, r.Author);
    v.text(925, 100, r.Email);
}

// Three texts with no gap between them: 0 + 151 = 151, then 151 + 101 = 252.
template <typename R, typename V>
void keywordFields(R& r, V&& v) {
    v.text(0, 150, r.Keyword);
    v.text(151, 100, r.TargetPage);
    v.text(252, 100, r.TargetColumn);
}

} // namespace

ElementRecord::Bytes ElementRecord::encode() const {
    // Zeroed first, because the gaps between fields and the tails of short texts are never
    // written.
    Bytes bytes{};
    elementFields(*this, Encoder{bytes});
    return bytes;
}

ElementRecord ElementRecord::decode(std::span<const std::uint8_t, Size> bytes) {
    ElementRecord r;
    elementFields(r, Decoder{bytes});
    return r;
}

PageRecord::Bytes PageRecord::encode() const {
    Bytes bytes{};
    pageFields(*this, Encoder{bytes});
    return bytes;
}

PageRecord PageRecord::decode(std::span<const std::uint8_t, Size> bytes) {
    PageRecord r;
    pageFields(r, Decoder{bytes});
    return r;
}

bool PageRecord::isReadable(std::span<const std::uint8_t, Size> bytes) {
    // Record 0, which a table keeps blank before its pages.
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) return true;
    // Needs no method for reals, since a page's field list has none.
    struct LengthCheck {
        std::span<const std::uint8_t> b;
        bool fits = true;
        void integer(std::size_t, const std::int32_t&) {}
        void text(std::size_t off, std::size_t cap, const std::string&) { fits = fits && b[off] <= cap; }
    } lengths{bytes};
    const PageRecord r;
    // Passed by name, so the template works on this very object and its result survives the call;
    // the blank record only supplies the field types.
    pageFields(r, lengths);
    // Has to come before decoding, which would silently shorten an overlong length and hide the
    // damage.
    if (!lengths.fits) return false;
    const PageRecord page = decode(bytes);
    const auto plain = [](const std::string& text) {
        // Without the cast, a signed char of 0x80 or above would be negative and count as a
        // control character.
        return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    };
    return plain(page.Title) && plain(page.FileName) && (!page.isLive() || page.PageNumber > 0);
}

KeywordRecord::Bytes KeywordRecord::encode() const {
    Bytes bytes{};
    keywordFields(*this, Encoder{bytes});
    return bytes;
}

KeywordRecord KeywordRecord::decode(std::span<const std::uint8_t, Size> bytes) {
    KeywordRecord r;
    keywordFields(r, Decoder{bytes});
    return r;
}

} // namespace stelvane
