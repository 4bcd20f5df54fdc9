#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "workspace/document/storedchoice.h"

namespace stelvane {

bool IsRemovalMarker(const GenerationContext& g, const ElementRecord& record) {
    if (IsBoxMarker(g.ws.language, record.Content)) return true;
    return record.kind() == ElementKind::Sound && ContentChoiceOf(g.ws.language, record.Content) == ContentChoice::SoundStop;
}

ElementTiming DispatchElement(GenerationContext& g, const ElementRecord& r, const std::vector<ElementRecord>& pageRecords) {
    const ElementKind kind = r.kind();
    const bool marker = IsRemovalMarker(g, r);
    if (marker) {
        // A marker on the background row puts the page's own background back.
        return kind == ElementKind::Background ? EmitRestoreTimer(g, r)
                                               : EmitElementRemoval(g, r, pageRecords, kind == ElementKind::Text);
    }
    switch (kind) {
    case ElementKind::Sound: return EmitSoundElement(g, r);
    case ElementKind::Video: return EmitVideoElement(g, r);
    case ElementKind::Background: return EmitBackgroundElement(g, r);
    case ElementKind::Picture: return EmitImageElement(g, r);
    case ElementKind::Character: return EmitCharacterElement(g, r);
    case ElementKind::Panorama: return EmitPanoramaElement(g, r);
    case ElementKind::Animation: return EmitAnimationElement(g, r);
    case ElementKind::Text: return EmitTextElement(g, r);
    case ElementKind::ClickZone: return EmitClickZoneElement(g, r);
    case ElementKind::KeywordIndex: return EmitKeywordListElement(g, r);
    case ElementKind::LongText: return EmitLongTextElement(g, r);
    case ElementKind::Variables: return EmitVariablesElement(g, r);
    }
    return {};
}

} // namespace stelvane
