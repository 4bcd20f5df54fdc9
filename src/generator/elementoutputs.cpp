#include "generator/elementoutputs.h"
#include "workspace/storedchoice.h"

namespace stelvane {

bool IsRemovalMarker(const GenerationContext& g, const ElementRecord& record) {
    if (IsBoxMarker(g.ws, record.Content)) return true;
    return record.Row == 1 && IsStoredChoice(g.ws, record.Content, 124);
}

void DispatchElement(GenerationContext& g) {
    const ElementRecord& r = g.record();
    const int row = r.Row;
    const bool marker = IsRemovalMarker(g, r);
    if (row == 3) {
        marker ? EmitRestoreTimer(g) : EmitBackgroundElement(g);
        return;
    }
    if (marker) {
        EmitElementRemoval(g, row >= 30 && row <= 49);
        return;
    }
    if (row == 1) EmitSoundElement(g);
    else if (row == 2) EmitVideoElement(g);
    else if (row <= 0 || (row >= 4 && row <= 23)) EmitImageElement(g);
    else if (row == 24) EmitCharacterElement(g);
    else if (row == 25) EmitPanoramaElement(g);
    else if (row >= 26 && row <= 29) EmitAnimationElement(g);
    else if (row >= 30 && row <= 49) EmitTextElement(g);
    else if (row >= 50 && row <= 59) EmitClickZoneElement(g);
    else if (row == 60) EmitKeywordListElement(g);
    else if (row == 61) EmitLongTextElement(g);
    else EmitVariablesElement(g);
}

} // namespace stelvane
