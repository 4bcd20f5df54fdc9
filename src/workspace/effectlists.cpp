/*
 * Hands out the numbers of the transition effects as views into two constant arrays. The shorter
 * choices are prefixes of the long one, so the order of that array decides what each of them
 * offers.
 */
#include "workspace/effectlists.h"

#include <array>

namespace stelvane {

namespace {

constexpr std::array<int, 59> kLongList = {
    220, 222, 224, 223, 221, 233, 234, 235, 236, 243, 244, 298, 245, 226, 246,
    258, 225, 227, 228, 229, 230, 231, 232, 237, 238, 239, 240, 241, 242, 248,
    249, 250, 251, 252, 253, 254, 255, 256, 257, 271, 272, 262, 263, 264, 265,
    273, 278, 279, 296, 297, 274, 275, 276, 277, 266, 267, 268, 269, 270};

constexpr std::array<int, 4> kBasicList = {222, 224, 223, 221};

constexpr std::size_t kShortCount = 46;
// Ties the cut to its place: 273 is item 46, at index 45, so a number inserted before it stops the
// build.
static_assert(kLongList[kShortCount - 1] == 273);

} // namespace

std::span<const int> EffectComboNumbers() {
    return kLongList;
}
std::span<const int> SlideshowEffectNumbers() {
    return EffectComboNumbers().first(58);
}
std::span<const int> EffectComboShortNumbers() {
    return EffectComboNumbers().first(kShortCount);
}
std::span<const int> EffectComboBasicNumbers() {
    return kBasicList;
}

} // namespace stelvane
