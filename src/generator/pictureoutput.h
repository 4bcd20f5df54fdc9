// The output of the picture rows 4 to 23: a picture file in its two boxes with its
// appearance filter, mouse-over picture swap and mouse-over actions, or a box of plain
// colour, or a box that the shared script fills with a gradient. EmitImageElement itself
// is declared with the other outputs (elementoutputs.h).
#pragma once

#include <cstdint>
#include <string>

#include "generator/generationcontext.h"

namespace stelvane {

// RRGGBB of a stored colour, upper-case hexadecimal, without "#".
std::string ColourDigits(std::int32_t colour);

// The filter text of the element's appearance (its mode, or "#" and six hexadecimal digits
// stored for a transparent colour); empty for none.
std::string AppearanceFilter(const Element& e);

// The gradient filter of a box or background: type 1 when the gradient runs from left to
// right, else 0.
int GradientType(GradientKind kind);

} // namespace stelvane
