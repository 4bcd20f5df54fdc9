#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "workspace/storedchoice.h"

namespace stelvane {

bool IsRemovalMarker(const GenerationContext& g, const ElementRecord& record) {
    if (IsBoxMarker(g.ws.language, record.Content)) return true;
    return record.kind() == ElementKind::Sound && ContentChoiceOf(g.ws.language, record.Content) == ContentChoice::SoundStop;
}

void DispatchElement(GenerationContext& g) {
    const ElementRecord& r = g.record();
    const ElementKind kind = r.kind();
    const bool marker = IsRemovalMarker(g, r);
    if (marker) {
        // A marker on the background row puts the page's own background back.
        kind == ElementKind::Background ? EmitRestoreTimer(g) : EmitElementRemoval(g, kind == ElementKind::Text);
        return;
    }
    switch (kind) {
    case ElementKind::Sound: return EmitSoundElement(g);
    case ElementKind::Video: return EmitVideoElement(g);
    case ElementKind::Background: return EmitBackgroundElement(g);
    case ElementKind::Picture: return EmitImageElement(g);
    case ElementKind::Character: return EmitCharacterElement(g);
    case ElementKind::Panorama: return EmitPanoramaElement(g);
    case ElementKind::Animation: return EmitAnimationElement(g);
    case ElementKind::Text: return EmitTextElement(g);
    case ElementKind::ClickZone: return EmitClickZoneElement(g);
    case ElementKind::KeywordIndex: return EmitKeywordListElement(g);
    case ElementKind::LongText: return EmitLongTextElement(g);
    case ElementKind::Variables: return EmitVariablesElement(g);
    }
}

} // namespace stelvane
