// The output of each element kind and the dispatch of a play-file record to it. Every
// output writes its record with the generation context (its lists and the page state),
// adds at the end of the lists it needs and ends with EmitEndActionTimer.
// An output lives in its own source file.
#pragma once

#include <vector>

#include "generator/generationcontext.h"

namespace stelvane {

void EmitSoundElement(GenerationContext& g, const ElementRecord& r);
void EmitVideoElement(GenerationContext& g, const ElementRecord& r);
void EmitBackgroundElement(GenerationContext& g, const ElementRecord& r);
void EmitRestoreTimer(GenerationContext& g, const ElementRecord& r); // a disappear marker on the background row
void EmitImageElement(GenerationContext& g, const ElementRecord& r);
void EmitCharacterElement(GenerationContext& g, const ElementRecord& r);
void EmitPanoramaElement(GenerationContext& g, const ElementRecord& r);
void EmitAnimationElement(GenerationContext& g, const ElementRecord& r);
void EmitTextElement(GenerationContext& g, const ElementRecord& r);
void EmitClickZoneElement(GenerationContext& g, const ElementRecord& r);
void EmitKeywordListElement(GenerationContext& g, const ElementRecord& r);
void EmitLongTextElement(GenerationContext& g, const ElementRecord& r);
void EmitVariablesElement(GenerationContext& g, const ElementRecord& r);
// A disappear marker of any other row, which hides the elements of its row among the
// page's records; `text` for the text rows (their shadow boxes).
void EmitElementRemoval(GenerationContext& g, const ElementRecord& r, const std::vector<ElementRecord>& pageRecords,
                        bool text);

// A disappear marker: interface text 122 or 123, and on the sound row also 124.
bool IsRemovalMarker(const GenerationContext& g, const ElementRecord& record);

// Hands a record of the page (one of `pageRecords`, the page's play file) to the output
// of its row.
void DispatchElement(GenerationContext& g, const ElementRecord& r, const std::vector<ElementRecord>& pageRecords);

} // namespace stelvane
