// The transition effects an element appears or disappears with, one row each: its
// interface text, the choice lists that offer it, how it plays (a filter of the element's
// box or a motion of the box, and which motion) and the filter text the pages carry. An
// effect is stored as the interface text the dialog showed and decoded once, through the
// one recognition of stored choices, into the named value the rest of the code switches on.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace stelvane {

struct InterfaceLanguage;

enum class Effect {
    Unknown, // a stored text that is no effect of any language, or an empty one
    None,
    WipeUp,
    WipeRight,
    WipeDown,
    WipeLeft,
    Dissolve,
    SoftWipeRight,
    RandomHorizontalBars,
    RandomVerticalBars,
    StripsUpLeft,
    StripsDownRight,
    StripsUpRight,
    StripsDownLeft,
    VerticalDoorsClosing,
    VerticalDoorsOpening,
    HorizontalDoorsClosing,
    HorizontalDoorsOpening,
    BoxOut,
    BoxIn,
    BlindsUp,
    BlindsDown,
    BlindsLeft,
    BlindsRight,
    Stretch,
    SpinStretch,
    SoftWipeLeft,
    SoftWipeUp,
    CircleOutOld,
    CircleIn,
    Spiral,
    Zigzag,
    CircleOut,
    PlusOut,
    DiamondIn,
    DiamondOut,
    StarOut,
    CrossIn,
    CrossOut,
    SoftWipeDown,
    Reserved1,
    Reserved2,
    Reserved3,
    ClockWipe,
    RadialWipe,
    Wedge,
    Wheel,
    CrossFromRight,
    CrossFromLeft,
    CrossFromBottom,
    CrossFromTop,
    FreePath,
    CheckerboardRight,
    CheckerboardLeft,
    Pixelate,
    CurveFromTopLeft,
    CurveFromTopRight,
    CurveFromBottomLeft,
    CurveFromBottomRight,
    FlyInFromLeft,
    FlyInFromRight,
    FlyInFromTop,
    FlyInFromBottom,
    Fade,
};

// How an effect plays on a page.
enum class EffectFamily {
    Filter,   // a transition filter of the element's box (no effect is one of no duration)
    Crossing, // a motion across the page, then to the element's place
    FreePath, // a motion through the points the author typed, then to the element's place
    Curve,    // a motion along a parabola from a corner of the page to the element's place
    Straight, // a motion in a straight line from one side of the page to the element's place
    Ignored,  // a name kept for the projects that hold it; the page gets nothing from it
};

// The choice lists that offer effects, each in its own fixed order: the long list of most
// dialogs, the short one of the background row, the four wipes of the panorama, and the
// slideshow wizard's (the long list without the free path, which needs points).
enum class EffectList { Long, Short, Basic, Slideshow };

// The effect a stored text names; Unknown for an empty or unknown text. Where texts are
// equal, the effect first in the comparison order the pages have always used decides.
Effect EffectOf(const InterfaceLanguage& language, std::string_view stored);
// The text a dialog stores for the effect, in the interface language, and its number.
std::string EffectText(const InterfaceLanguage& language, Effect effect);
int EffectTextNumber(Effect effect);

EffectFamily FamilyOf(Effect effect);
inline bool IsMotion(Effect effect) {
    const EffectFamily family = FamilyOf(effect);
    return family != EffectFamily::Filter && family != EffectFamily::Ignored;
}
// The filter text of a filter effect with "<d>" where its duration goes; null for the rest.
const char* FilterTemplate(Effect effect);

// The effects of a list, in its order.
std::span<const Effect> EffectsOf(EffectList list);
// Every effect a stored text can name.
std::span<const Effect> KnownEffects();

} // namespace stelvane
