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
    const Case cases[] = {
        {{0, 11000, 0, 8000}, {550, 400}},
        {{0, 20, 0, 20}, {1, 1}},
        {{-2000, 2000, 100, 139}, {200, 1}}, // negative edges; a part pixel falls away
        {{0, 0x3FFFFFFF, 0, 0x3FFFFFFF}, {53687091, 53687091}}, // the widest fields
        {{0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        for (bool compressed : {false, true}) {
            SCOPED_TRACE(std::to_string(c.rect.xmax) + (compressed ? " compressed" : " plain"));
            EXPECT_EQ(MovieFrameSizeOf(FlashMovie(c.rect, compressed)), c.size);
        }
}

TEST(MovieHeader, ADamagedHeaderGivesNoSize) {
    const std::string plain = FlashMovie({0, 11000, 0, 8000}, false);
    std::string compressed = FlashMovie({0, 11000, 0, 8000}, true);
    std::string garbled = compressed;
    for (std::size_t k = 8; k < garbled.size(); ++k)
        garbled[k] = char(0xFF);
    std::string inverted = FlashMovie({11000, 0, 0, 8000}, false);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"signature only", "FWS"},
        {"no rectangle", plain.substr(0, 8)},
        {"rectangle cut short", plain.substr(0, 10)},
        {"stream cut short", compressed.substr(0, 10)},
        {"stream not zlib", garbled},
        {"right edge before the left", inverted},
        {"LZMA", "ZWS" + plain.substr(3)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(MovieFrameSizeOf(bytes), std::nullopt) << name;
}

TEST(MovieHeader, AFileIsReadForItsSizeAndAMissingOneRaises) {
    TempProgramFolder program;
    program.writeFile("intro.swf", FlashMovie({0, 6400, 0, 4800}, true));
    EXPECT_EQ(ReadSwfRect(program.path("intro.swf")), (MovieFrameSize{320, 240}));
    EXPECT_THROW(ReadSwfRect(program.path("gone.swf")), FileError);
}

} // namespace
