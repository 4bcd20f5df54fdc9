// The output of each element kind and the dispatch of a play-file record to it. Every
// output writes its record with the generation context (its lists and the page state),
// adds at the end of the lists it needs and returns the element's timing, which the
// driver hands to the column timeline. An output lives in its own source file.
#pragma once

#include <vector>

#include "generator/generationcontext.h"
#include "generator/timeline.h"

namespace stelvane {

ElementTiming EmitSoundElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitVideoElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitBackgroundElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitRestoreTimer(GenerationContext& g, const ElementRecord& r); // a disappear marker on the background row
ElementTiming EmitImageElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitCharacterElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitPanoramaElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitAnimationElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitTextElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitClickZoneElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitKeywordListElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitLongTextElement(GenerationContext& g, const ElementRecord& r);
ElementTiming EmitVariablesElement(GenerationContext& g, const ElementRecord& r);
// A disappear marker of any other row, which hides the elements of its row among the
// page's records; `text` for the text rows (their shadow boxes).
ElementTiming EmitElementRemoval(GenerationContext& g, const ElementRecord& r,
                                 const std::vector<ElementRecord>& pageRecords, bool text);

// A disappear marker: interface text 122 or 123, and on the sound row also 124.
bool IsRemovalMarker(const GenerationContext& g, const ElementRecord& record);

// Hands a record of the page (one of `pageRecords`, the page's play file) to the output
// of its row; returns what the output returned.
ElementTiming DispatchElement(GenerationContext& g, const ElementRecord& r, const std::vector<ElementRecord>& pageRecords);

} // namespace stelvane
