/*
 * Routes each page element to the output function for its kind and hands back the timing that
 * function returns. Removal markers are split off first, since they carry an ordinary kind and the
 * switch would otherwise output them as new elements.
 */
#include "generator/elementoutputs.h"

namespace stelvane {

// A sound is a marker when its content choice is SoundStop; other kinds count only through
// isBoxMarker.
bool IsRemovalMarker(const Element& e) {
    const ElementValues& v = e.values();
    return v.isBoxMarker() || (v.kind == ElementKind::Sound && v.contentChoice == ContentChoice::SoundStop);
}

ElementTiming DispatchElement(GenerationContext& g, const Element& e, const std::vector<Element>& page) {
    const ElementKind kind = e.values().kind;
    if (IsRemovalMarker(e)) {
        // A marker on the background row puts the page's own background back.
        return kind == ElementKind::Background ? EmitRestoreTimer(g, e)
                                               : EmitElementRemoval(g, e, page, kind == ElementKind::Text);
    }
    switch (kind) {
    case ElementKind::Sound: return EmitSoundElement(g, e);
    case ElementKind::Video: return EmitVideoElement(g, e);
    case ElementKind::Background: return EmitBackgroundElement(g, e);
    case ElementKind::Picture: return EmitImageElement(g, e);
    case ElementKind::Character: return EmitCharacterElement(g, e);
    case ElementKind::Panorama: return EmitPanoramaElement(g, e);
    case ElementKind::Animation: return EmitAnimationElement(g, e);
    case ElementKind::Text: return EmitTextElement(g, e);
    case ElementKind::ClickZone: return EmitClickZoneElement(g, e);
    case ElementKind::KeywordIndex: return EmitKeywordListElement(g, e);
    case ElementKind::LongText: return EmitLongTextElement(g, e);
    case ElementKind::Variables: return EmitVariablesElement(g, e);
    }
    // A kind without a case writes nothing and gives a default timing.
    return {};
}

} // namespace stelvane
