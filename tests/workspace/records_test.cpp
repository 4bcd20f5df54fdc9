// The record layouts are file formats: the expected bytes are built here from an offset
// table, independently of the codec.
#include "workspace/document/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace stelvane;

namespace {

// A record image that starts as zeros and is filled at explicit offsets. Bytes no field claims
// stay zero, so comparing it with encode() also requires zeros in the gaps and after short texts.
struct Expected {
    std::vector<std::uint8_t> bytes;
    explicit Expected(std::size_t size) : bytes(size, 0) {}
    // Lowest byte first, whatever the machine: -5 is FFFFFFFB and is stored as FB FF FF FF.
    void i32(std::size_t off, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[off + i] = std::uint8_t(v >> (8 * i));
    }
    // Copies the bits of the double, then stores them lowest byte first. 1.5 is 3FF8000000000000,
    // so at offset 712 the bytes 718 and 719 become F8 and 3F.
    void f64(std::size_t off, double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) bytes[off + i] = std::uint8_t(u >> (8 * i));
    }
    // One length byte, then the characters, with no terminator. An empty text leaves just a zero
    // length.
    void text(std::size_t off, const std::string& s) {
        bytes[off] = std::uint8_t(s.size());
        std::memcpy(&bytes[off + 1], s.data(), s.size());
    }
};

template <typename Bytes>
std::vector<std::uint8_t> asVector(const Bytes& b) { return {b.begin(), b.end()}; }

} // namespace

TEST(Records, ElementRecordLayoutIsByteExact) {
    static_assert(ElementRecord::Size == 1352);
    ElementRecord r;
    // 249 characters fill the content exactly: length byte at 109, text from 110 to 358, next
    // field at 359. An overrun by one would damage AppearMode.
    r.Row = 7; r.Column = 12; r.Effect = "Fondu \xE9"; r.Content = std::string(249, 'c');
    r.AppearMode = "#A0B1C2"; r.Left = -5; r.Top = 33; r.Width = 640; r.Height = 480;
    r.ActionKind = "Aller"; r.ActionParam1 = "12"; r.ActionParam2 = '3';
    r.Duration = 1.5; r.Wait = -2.25; r.Colour1 = rgb(255, 0, 0);
    r.AfterClick = "oui"; r.AutoHide = "non"; r.ExtraFlag = ""; r.InBackground = "oui";
    r.Colour2 = rgb(0, 0, 255); r.FontName = "Arial"; r.FontStyle = "10 20 30 40";
    r.FontSize = 14; r.Extra1 = 1; r.Extra2 = 2; r.Extra3 = 100; r.HoverPicture = "\\h.gif";
    r.HoverAction = 3; r.HoverParam1 = 4; r.HoverParam2 = 5; r.RestoreOnExit = 1;

    Expected e(1352);
    e.i32(0, 7); e.i32(4, 12); e.text(8, "Fondu \xE9"); e.text(109, std::string(249, 'c'));
    e.text(359, "#A0B1C2"); e.i32(392, std::uint32_t(-5)); e.i32(396, 33); e.i32(400, 640); e.i32(404, 480);
    e.text(408, "Aller"); e.text(509, "12"); e.text(610, "3"); e.f64(712, 1.5); e.f64(720, -2.25);
    e.i32(728, 255); e.text(732, "oui"); e.text(737, "non"); e.text(742, ""); e.text(747, "oui");
    // Blue is the third byte of a colour, so 255 times 65536 gives 16711680.
    e.i32(752, 16711680); e.text(756, "Arial"); e.text(907, "10 20 30 40"); e.i32(1068, 14);
    e.i32(1072, 1); e.i32(1076, 2); e.i32(1080, 100); e.text(1084, "\\h.gif");
    e.i32(1336, 3); e.i32(1340, 4); e.i32(1344, 5); e.i32(1348, 1);

    EXPECT_EQ(asVector(r.encode()), e.bytes);
    EXPECT_EQ(ElementRecord::decode(r.encode()), r);
}

TEST(Records, PageRecordLayoutIsByteExact) {
    static_assert(PageRecord::Size == 1028);
    PageRecord p;
    p.PageNumber = 42; p.Title = "  "; p.Description = "D\xE8s"; p.Keywords = "a,b";
    // Ten characters fill this field to the end: 712 plus the length byte plus 10 is 723, where
    // the file name begins.
    p.LanguageIndex = 32; p.LanguageCode = "0123456789"; p.FileName = "42.html";
    p.Author = "Moi"; p.Email = "moi@example.org";
    Expected e(1028);
    e.i32(0, 42); e.text(4, "  "); e.text(205, "D\xE8s"); e.text(455, "a,b"); e.i32(708, 32);
    e.text(712, "0123456789"); e.text(723, "42.html"); e.text(824, "Moi"); e.text(925, "moi@example.org");
    EXPECT_EQ(asVector(p.encode()), e.bytes);
    EXPECT_EQ(PageRecord::decode(p.encode()), p);
    EXPECT_TRUE(p.isLive());
    // A title of one blank marks the page record as free, while the two blanks above still count
    // as a live page.
    p.Title = ' ';
    EXPECT_FALSE(p.isLive());
}

TEST(Records, KeywordRecordLayoutIsByteExact) {
    static_assert(KeywordRecord::Size == 353);
    // The three texts follow each other without gaps: 151 bytes, then 101 and 101, which makes
    // 353.
    KeywordRecord k{"ch\xE2teau", "12", "3"};
    Expected e(353);
    e.text(0, "ch\xE2teau"); e.text(151, "12"); e.text(252, "3");
    EXPECT_EQ(asVector(k.encode()), e.bytes);
    EXPECT_EQ(KeywordRecord::decode(k.encode()), k);
}

// Encoding cuts a text that is too long, so 101 characters come back as 100. Decoding distrusts
// the length byte and limits it to the field's capacity, so a damaged record cannot pull in the
// bytes of the next field.
TEST(Records, TextsAreCutToTheirCapacityAndDamagedLengthsClamped) {
    ElementRecord r;
    r.Effect = std::string(100, 'e');
    EXPECT_EQ(ElementRecord::decode(r.encode()).Effect, r.Effect);
    r.Effect = std::string(101, 'e');
    EXPECT_EQ(ElementRecord::decode(r.encode()).Effect, std::string(100, 'e'));

    auto bytes = ElementRecord{}.encode();
    bytes[359] = 255; // AppearMode holds at most 30 characters
    std::fill(bytes.begin() + 360, bytes.begin() + 390, 'x');
    EXPECT_EQ(ElementRecord::decode(bytes).AppearMode, std::string(30, 'x'));
    // 732 is the length byte of AfterClick, the field just before the one at 737.
    bytes[737 - 5] = 200; // a yes/no text of capacity 4
    EXPECT_EQ(ElementRecord::decode(bytes).AfterClick.size(), 4u);
}

TEST(Records, BytesAfterTextsAndReservedBytesAreIgnored) {
    ElementRecord r;
    r.Row = 4;
    r.Content = "\\a.jpg";
    auto bytes = r.encode();
    bytes[390] = 0xAA;                    // reserved
    bytes[1334] = 0xBB;                   // reserved
    // The content has 6 characters, so this is byte 116, the first one past the text.
    bytes[109 + 1 + r.Content.size()] = 'z'; // after the content's length
    EXPECT_EQ(ElementRecord::decode(bytes), r);
}

// Both ends of each range are tested. Rows outside 1 to 62 fall back to Animation, so that result
// alone does not prove that a row is valid.
TEST(Records, KindsFollowTheGridRow) {
    struct Case { int row; ElementKind kind; } cases[] = {
        {1, ElementKind::Sound}, {2, ElementKind::Video}, {3, ElementKind::Background},
        {4, ElementKind::Picture}, {23, ElementKind::Picture}, {24, ElementKind::Character},
        {25, ElementKind::Panorama}, {26, ElementKind::Animation}, {29, ElementKind::Animation},
        {30, ElementKind::Text}, {49, ElementKind::Text}, {50, ElementKind::ClickZone},
        {59, ElementKind::ClickZone}, {60, ElementKind::KeywordIndex}, {61, ElementKind::LongText},
        {62, ElementKind::Variables}, {0, ElementKind::Animation}, {63, ElementKind::Animation},
        {-4, ElementKind::Animation},
    };
    for (const auto& c : cases) EXPECT_EQ(kindOfRow(c.row), c.kind) << c.row;
}

// An element is live only with both a row and a content; setting the row to 0 frees the slot even
// though the content remains.
TEST(Records, LiveAndFreeSlots) {
    ElementRecord r;
    r.Row = 4;
    EXPECT_FALSE(r.isLive());
    r.Content = "x";
    EXPECT_TRUE(r.isLive());
    r.Row = 0;
    EXPECT_FALSE(r.isLive());
    EXPECT_FALSE(KeywordRecord{}.isLive());
}
