// The transition-effect choice lists. An effect is stored as its displayed interface text,
// so every list that offers effects fills from these fixed orders; each item also carries
// its interface text number (Qt::UserRole) for code that needs the number, not the text.
#pragma once

#include <span>

class QComboBox;

namespace stelvane {

class Workspace;

// The long list, 59 numbers, ending with 270.
std::span<const int> EffectComboNumbers();
// The long list without its last item (270), as the slideshow wizard offers it.
std::span<const int> SlideshowEffectNumbers();
// The first 46 numbers of the long list, up to and including 273 (the background row).
std::span<const int> EffectComboShortNumbers();
// The four wipes of the panorama.
std::span<const int> EffectComboBasicNumbers();

// Each clears the box and fills it with the interface texts of its list, in order.
void FillEffectCombo(const Workspace& ws, QComboBox& box);
void FillEffectComboShort(const Workspace& ws, QComboBox& box);
void FillEffectComboBasic(const Workspace& ws, QComboBox& box);
void FillSlideshowEffectCombo(const Workspace& ws, QComboBox& box);

// Clears the box and fills it with the interface texts `numbers`, each carrying its number.
void FillTextCombo(const Workspace& ws, QComboBox& box, std::span<const int> numbers);

} // namespace stelvane
