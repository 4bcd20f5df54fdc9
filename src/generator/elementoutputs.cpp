#include "generator/elementoutputs.h"

namespace stelvane {

bool IsRemovalMarker(const GenerationContext& g, const ElementRecord& record) {
    const std::string& c = record.Content;
    if (c.empty()) return false;
    if (c == g.ws.GetLangText(122) || c == g.ws.GetLangText(123)) return true;
    return record.Row == 1 && c == g.ws.GetLangText(124);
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
