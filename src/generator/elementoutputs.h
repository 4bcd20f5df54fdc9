// The output of each element kind and the dispatch of a play-file record to it. Every
// output works on the generation context (its lists, the record being handled and the
// page state), writes at the end of the lists it needs and ends with EmitEndActionTimer.
// An output lives in its own source file.
#pragma once

#include "generator/generationcontext.h"

namespace stelvane {

void EmitSoundElement(GenerationContext& g);
void EmitVideoElement(GenerationContext& g);
void EmitBackgroundElement(GenerationContext& g);
void EmitRestoreTimer(GenerationContext& g); // a disappear marker on the background row
void EmitImageElement(GenerationContext& g);
void EmitCharacterElement(GenerationContext& g);
void EmitPanoramaElement(GenerationContext& g);
void EmitAnimationElement(GenerationContext& g);
void EmitTextElement(GenerationContext& g);
void EmitClickZoneElement(GenerationContext& g);
void EmitKeywordListElement(GenerationContext& g);
void EmitLongTextElement(GenerationContext& g);
void EmitVariablesElement(GenerationContext& g);
// A disappear marker of any other row; `text` for the text rows (their shadow boxes).
void EmitElementRemoval(GenerationContext& g, bool text);

// A disappear marker: interface text 122 or 123, and on the sound row also 124.
bool IsRemovalMarker(const GenerationContext& g, const ElementRecord& record);

// Hands the record being handled to the output of its row.
void DispatchElement(GenerationContext& g);

} // namespace stelvane
