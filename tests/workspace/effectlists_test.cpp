/*
 * Pins the long list of effect numbers one by one and the other three lists by size alone, then
 * makes sure four numbers stay off the long list. The lists come from plain functions, called with
 * no widget or workspace set up.
 */
#include "workspace/effectlists.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace stelvane::testing {
namespace {

const std::vector<int> kLong = {220, 222, 224, 223, 221, 233, 234, 235, 236, 243, 244, 298,
                                245, 226, 246, 258, 225, 227, 228, 229, 230, 231, 232, 237,
                                238, 239, 240, 241, 242, 248, 249, 250, 251, 252, 253, 254,
                                255, 256, 257, 271, 272, 262, 263, 264, 265, 273, 278, 279,
                                296, 297, 274, 275, 276, 277, 266, 267, 268, 269, 270};

TEST(EffectLists, NumbersAreAvailableWithoutAWidget) {
    EXPECT_EQ(std::vector<int>(EffectComboNumbers().begin(), EffectComboNumbers().end()), kLong);
    // The long list holds 59 numbers, so this one is 13 shorter and the slideshow's is 1 shorter.
    EXPECT_EQ(EffectComboShortNumbers().size(), 46u);
    EXPECT_EQ(SlideshowEffectNumbers().size(), 58u);
    EXPECT_EQ(EffectComboBasicNumbers().size(), 4u);
}

// No list offers these effect names; they exist only for projects that hold them.
TEST(EffectLists, UnofferedEffectNamesStayOut) {
    for (int n : {247, 259, 260, 261})
        for (int item : EffectComboNumbers())
            EXPECT_NE(item, n);
}

} // namespace
} // namespace stelvane::testing
