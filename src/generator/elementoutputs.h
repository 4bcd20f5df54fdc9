// The output of each element kind and the dispatch of a page's element to it. Every
// output writes its element (its record, switching on its decoded values) with the
// generation context (its lists and the page state), adds at the end of the lists it
// needs and returns the element's timing, which the driver hands to the column timeline.
// An output lives in its own source file.
#pragma once

#include <vector>

#include "generator/generationcontext.h"
#include "generator/timeline.h"

namespace stelvane {

ElementTiming EmitSoundElement(GenerationContext& g, const Element& e);
ElementTiming EmitVideoElement(GenerationContext& g, const Element& e);
ElementTiming EmitBackgroundElement(GenerationContext& g, const Element& e);
ElementTiming EmitRestoreTimer(GenerationContext& g, const Element& e); // a disappear marker on the background row
ElementTiming EmitImageElement(GenerationContext& g, const Element& e);
ElementTiming EmitCharacterElement(GenerationContext& g, const Element& e);
ElementTiming EmitPanoramaElement(GenerationContext& g, const Element& e);
ElementTiming EmitAnimationElement(GenerationContext& g, const Element& e);
ElementTiming EmitTextElement(GenerationContext& g, const Element& e);
ElementTiming EmitClickZoneElement(GenerationContext& g, const Element& e);
ElementTiming EmitKeywordListElement(GenerationContext& g, const Element& e);
ElementTiming EmitLongTextElement(GenerationContext& g, const Element& e);
ElementTiming EmitVariablesElement(GenerationContext& g, const Element& e);
// A disappear marker of any other row, which hides the elements of its row among the
// page's elements; `text` for the text rows (their shadow boxes).
ElementTiming EmitElementRemoval(GenerationContext& g, const Element& marker, const std::vector<Element>& page,
                                 bool text);

// A disappear marker: a box's on any row, and on the sound row also the sound's stop.
bool IsRemovalMarker(const Element& e);

// Hands an element of the page (one of `page`, the page's play file) to the output of its
// row; returns what the output returned.
ElementTiming DispatchElement(GenerationContext& g, const Element& e, const std::vector<Element>& page);

} // namespace stelvane
