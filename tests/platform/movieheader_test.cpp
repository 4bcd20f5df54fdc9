/*
 * Builds small movies in plain, zlib and LZMA form and checks the frame size read from their
 * headers. Rectangles are in twips, twenty to a pixel, ordered left, right, top, bottom. Bytes
 * without a usable rectangle must give an empty optional, whereas a file that is not there must
 * raise FileError.
 */
#include "platform/errors.h"
#include "platform/movieheader.h"
#include "support/fixtures.h"
#include "support/mediafiles.h"

#include <gtest/gtest.h>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

TEST(MovieHeader, TheFrameSizeOfPlainAndCompressedMovies) {
    struct Case {
        TwipRect rect;
        MovieFrameSize size;
    };
    // Size is the difference of the edges divided by 20, rounded down: 11000 / 20 = 550, 2000 -
    // (-2000) = 4000 gives 200, and 139 - 100 = 39 gives 1. 0x3FFFFFFF is 1073741823, which gives
    // 53687091. An all-zero rectangle is a valid size of 0 by 0, distinct from no size.
    const Case cases[] = {
        {{0, 11000, 0, 8000}, {550, 400}},
        {{0, 20, 0, 20}, {1, 1}},
        {{-2000, 2000, 100, 139}, {200, 1}}, // negative edges; a part pixel falls away
        {{0, 0x3FFFFFFF, 0, 0x3FFFFFFF}, {53687091, 53687091}}, // the widest fields
        {{0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.xmax));
        EXPECT_EQ(MovieFrameSizeOf(FlashMovie(c.rect, false)), c.size) << "plain";
        EXPECT_EQ(MovieFrameSizeOf(FlashMovie(c.rect, true)), c.size) << "zlib";
        EXPECT_EQ(MovieFrameSizeOf(LzmaFlashMovie(c.rect)), c.size) << "LZMA";
    }
}

TEST(MovieHeader, ADamagedHeaderGivesNoSize) {
    const std::string plain = FlashMovie({0, 11000, 0, 8000}, false);
    std::string compressed = FlashMovie({0, 11000, 0, 8000}, true);
    std::string garbled = compressed;
    // The first 8 bytes, signature, version and length, stay intact, so the failure comes from the
    // zlib data alone.
    for (std::size_t k = 8; k < garbled.size(); ++k)
        garbled[k] = char(0xFF);
    std::string inverted = FlashMovie({11000, 0, 0, 8000}, false);
    const std::string lzma = LzmaFlashMovie({0, 11000, 0, 8000});
    std::string lzmaGarbled = lzma;
    // Bytes 12 to 16 hold the LZMA properties; starting at 17 keeps them valid and damages just
    // the stream.
    for (std::size_t k = 17; k < lzmaGarbled.size(); ++k)
        lzmaGarbled[k] = char(0xFF);
    std::string badProperties = lzma;
    badProperties[12] = char(0xFF); // lc, lp and pb beyond their bounds
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"signature only", "FWS"},
        {"no rectangle", plain.substr(0, 8)},
        {"rectangle cut short", plain.substr(0, 10)},
        {"stream cut short", compressed.substr(0, 10)},
        {"stream not zlib", garbled},
        {"right edge before the left", inverted},
        {"LZMA without its properties", lzma.substr(0, 14)},
        {"LZMA stream cut short", lzma.substr(0, 18)},
        {"LZMA stream damaged", lzmaGarbled},
        {"LZMA properties out of range", badProperties},
        {"plain rectangle under an LZMA signature", "ZWS" + plain.substr(3)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(MovieFrameSizeOf(bytes), std::nullopt) << name;
}

TEST(MovieHeader, AFileIsReadForItsSizeAndAMissingOneRaises) {
    TempProgramFolder program;
    program.writeFile("intro.swf", FlashMovie({0, 6400, 0, 4800}, true));
    EXPECT_EQ(ReadSwfRect(program.path("intro.swf")), (MovieFrameSize{320, 240}));
    program.writeFile("lzma.swf", LzmaFlashMovie({0, 12800, 0, 9600}));
    EXPECT_EQ(ReadSwfRect(program.path("lzma.swf")), (MovieFrameSize{640, 480}));
    EXPECT_THROW(ReadSwfRect(program.path("gone.swf")), FileError);
}

} // namespace
