// The output of the panorama row 25: a wide picture scrolling through its box inside a
// marquee, shown by the shared script at the element's time. A panorama has no transition
// and no action: its effect field holds the scrolling direction. EmitPanoramaElement itself
// is declared with the other outputs (elementoutputs.h).
#pragma once

#include "generator/generationcontext.h"

#include <string>

namespace stelvane {

// The opening tag of the element's marquee: its delay, jump and passes, the direction of
// its effect (the four wipes of the basic effect list; any other effect scrolls left, the
// marquee's own default) and, for a 360-degree picture, a scroll that goes on in one direction rather
// than back and forth.
std::string MarqueeOpening(const GenerationContext& g, const Element& e, const std::string& id);

} // namespace stelvane
