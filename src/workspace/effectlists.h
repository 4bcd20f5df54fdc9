// The transition-effect choice lists. An effect is stored as its displayed interface text,
// so every list that offers effects fills from these fixed orders (ui/effectcombos fills
// the choice boxes from them).
#pragma once

#include <span>

namespace stelvane {

// The long list, 59 numbers, ending with 270.
std::span<const int> EffectComboNumbers();
// The long list without its last item (270), as the slideshow wizard offers it.
std::span<const int> SlideshowEffectNumbers();
// The first 46 numbers of the long list, up to and including 273 (the background row).
std::span<const int> EffectComboShortNumbers();
// The four wipes of the panorama.
std::span<const int> EffectComboBasicNumbers();

} // namespace stelvane
