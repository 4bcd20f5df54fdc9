/*
 * Keeps what is known of each transition effect in one table and derives the rest from it while
 * compiling: the order stored texts are compared in, the four choice lists and the list of known
 * effects. A stored text is turned into a text number by the shared recognition and then into the
 * effect of the row with that number. The other queries go from an effect to its row and read one
 * field, with a neutral answer where there is no row. Row order and comparison order are
 * independent: the first shapes the lists, the second settles equal texts.
 */
#include "workspace/document/effecttable.h"

#include "workspace/document/storedchoice.h"
#include "workspace/services/interfacelanguage.h"

#include <array>
#include <cstddef>

namespace stelvane {
namespace {

// One bit for each list, from its place in the enum: Long is 1, Short 2, Basic 4 and Slideshow 8.
constexpr unsigned bitOf(EffectList list) { return 1u << unsigned(list); }

// The lists a row belongs to, as bits.
enum ListBits : unsigned {
    // With no bit set, a row fails each list's test, yet it can still be recognised in a stored
    // text.
    kOfferedNowhere = 0,
    kInLong = bitOf(EffectList::Long),
    kInShort = bitOf(EffectList::Short),
    kInBasic = bitOf(EffectList::Basic),
    kInSlideshow = bitOf(EffectList::Slideshow),
    kLongOnly = kInLong,
    kLongSlideshow = kInLong | kInSlideshow,
    // Adds up to 1 + 2 + 8 = 11; testing it against Basic, 4, gives 0, so such a row stays out of
    // the panorama's list.
    kLongShortSlideshow = kInLong | kInShort | kInSlideshow,
    kEveryList = kInLong | kInShort | kInBasic | kInSlideshow,
};

// The row is the only place an effect is described, so adding one means an enum value and a row
// here; the arrays below then grow by themselves.
struct EffectRow {
    // Has to be unique in the table, because the search by effect stops at the first row that
    // matches.
    Effect effect;
    // Must not be 0: that marks a free place while the comparison order is built, and is also the
    // number given for an effect without a row. It must be unique too, since a recognised number
    // is traced back to its row by it.
    int text;       // the interface text the lists show and the dialogs store
    unsigned lists; // ListBits
    // Tells whether the effect is a filter or which motion it is; the motion and ignored rows
    // carry a null filter text.
    EffectFamily family;
    // Its place in the order stored texts are compared in (from 0): where texts are equal,
    // the first decides.
    int comparedAt;
    // Filters: the text the pages carry, "<d>" standing for the duration; the texts the
    // pages have always carried, irregular commas and all.
    const char* filter;
};

// In the order of the lists (each list keeps the rows it belongs to, in this order); the
// effects no list offers come last, kept for the projects that hold them. A new effect
// takes the next free place in the comparison order.
constexpr EffectRow kRows[] = {
    {Effect::None, 220, kLongShortSlideshow, EffectFamily::Filter, 0, "revealTrans(duration=0) "},
    {Effect::WipeRight, 222, kEveryList, EffectFamily::Filter, 2,
     "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=1, Duration=<d>,)"},
    {Effect::WipeLeft, 224, kEveryList, EffectFamily::Filter, 5,
     "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=1, Duration=<d>,)"},
    {Effect::WipeDown, 223, kEveryList, EffectFamily::Filter, 3,
     "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=1, Duration=<d>,)"},
    {Effect::WipeUp, 221, kEveryList, EffectFamily::Filter, 1,
     "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=1, Duration=<d>,)"},
    {Effect::VerticalDoorsClosing, 233, kLongShortSlideshow, EffectFamily::Filter, 10,
     "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=in duration=<d>,);"},
    {Effect::VerticalDoorsOpening, 234, kLongShortSlideshow, EffectFamily::Filter, 11,
     "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=out duration=<d>,);"},
    {Effect::HorizontalDoorsClosing, 235, kLongShortSlideshow, EffectFamily::Filter, 12,
     "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=in duration=<d>,)"},
    {Effect::HorizontalDoorsOpening, 236, kLongShortSlideshow, EffectFamily::Filter, 13,
     "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=out duration=<d>,)"},
    {Effect::Stretch, 243, kLongShortSlideshow, EffectFamily::Filter, 20,
     "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=HIDE, Duration=<d>,)"},
    {Effect::SpinStretch, 244, kLongShortSlideshow, EffectFamily::Filter, 21,
     "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=SPIN) Duration=<d>,)"},
    {Effect::Fade, 298, kLongShortSlideshow, EffectFamily::Filter, 62,
     "progid:DXImageTransform.Microsoft.Fade(duration=<d>,)"},
    {Effect::SoftWipeLeft, 245, kLongShortSlideshow, EffectFamily::Filter, 22,
     "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, motion= reverse, "
     "Duration=<d>,)"},
    {Effect::SoftWipeRight, 226, kLongShortSlideshow, EffectFamily::Filter, 24,
     "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, Duration=<d>,)"},
    {Effect::SoftWipeUp, 246, kLongShortSlideshow, EffectFamily::Filter, 23,
     "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, motion= reverse, "
     "Duration=<d>,)"},
    {Effect::SoftWipeDown, 258, kLongShortSlideshow, EffectFamily::Filter, 38,
     "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, Duration=<d>,)"},
    {Effect::Dissolve, 225, kLongShortSlideshow, EffectFamily::Filter, 4,
     "progid:DXImageTransform.Microsoft.RandomDissolve(Duration=<d>,)"},
    {Effect::RandomHorizontalBars, 227, kLongShortSlideshow, EffectFamily::Filter, 25,
     "progid:DXImageTransform.Microsoft.RandomBars(orientation=horizontal duration=<d>,)"},
    {Effect::RandomVerticalBars, 228, kLongShortSlideshow, EffectFamily::Filter, 26,
     "progid:DXImageTransform.Microsoft.RandomBars(orientation=vertical duration=<d>,)"},
    {Effect::StripsUpLeft, 229, kLongShortSlideshow, EffectFamily::Filter, 6,
     "progid:DXImageTransform.Microsoft.Strips(motion=leftup, Duration=<d>,)"},
    {Effect::StripsDownRight, 230, kLongShortSlideshow, EffectFamily::Filter, 7,
     "progid:DXImageTransform.Microsoft.Strips(motion=rightdown, Duration=<d>,)"},
    {Effect::StripsUpRight, 231, kLongShortSlideshow, EffectFamily::Filter, 8,
     "progid:DXImageTransform.Microsoft.Strips(motion=rightup, Duration=<d>,)"},
    {Effect::StripsDownLeft, 232, kLongShortSlideshow, EffectFamily::Filter, 9,
     "progid:DXImageTransform.Microsoft.Strips(motion=leftdown, Duration=<d>,)"},
    {Effect::BoxOut, 237, kLongShortSlideshow, EffectFamily::Filter, 14,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=out duration=<d>,)"},
    {Effect::BoxIn, 238, kLongShortSlideshow, EffectFamily::Filter, 15,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=in duration=<d>,)"},
    {Effect::BlindsUp, 239, kLongShortSlideshow, EffectFamily::Filter, 16,
     "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=10, Duration=<d>,)"},
    {Effect::BlindsDown, 240, kLongShortSlideshow, EffectFamily::Filter, 17,
     "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=10, Duration=<d>,)"},
    {Effect::BlindsLeft, 241, kLongShortSlideshow, EffectFamily::Filter, 18,
     "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=10, Duration=<d>,)"},
    {Effect::BlindsRight, 242, kLongShortSlideshow, EffectFamily::Filter, 19,
     "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=10, Duration=<d>,)"},
    {Effect::CircleIn, 248, kLongShortSlideshow, EffectFamily::Filter, 28,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=in duration=<d>,)"},
    {Effect::Spiral, 249, kLongShortSlideshow, EffectFamily::Filter, 29,
     "progid:DXImageTransform.Microsoft.Spiral(gridSizeX=10 gridSizeY=10 duration=<d>,)"},
    {Effect::Zigzag, 250, kLongShortSlideshow, EffectFamily::Filter, 30,
     "progid:DXImageTransform.Microsoft.Zigzag(gridSizeX=10 gridSizeY=10 Duration=<d>,)"},
    {Effect::CircleOut, 251, kLongShortSlideshow, EffectFamily::Filter, 31,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=out duration=<d>,)"},
    {Effect::PlusOut, 252, kLongShortSlideshow, EffectFamily::Filter, 32,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=PLUS, motion=out duration=<d>,)"},
    {Effect::DiamondIn, 253, kLongShortSlideshow, EffectFamily::Filter, 33,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=in duration=<d>,)"},
    {Effect::DiamondOut, 254, kLongShortSlideshow, EffectFamily::Filter, 34,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=out duration=<d>,)"},
    {Effect::StarOut, 255, kLongShortSlideshow, EffectFamily::Filter, 35,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=STAR, motion=out duration=<d>,)"},
    {Effect::CrossIn, 256, kLongShortSlideshow, EffectFamily::Filter, 36,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=in duration=<d>,)"},
    {Effect::CrossOut, 257, kLongShortSlideshow, EffectFamily::Filter, 37,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=out duration=<d>,)"},
    {Effect::CheckerboardRight, 271, kLongShortSlideshow, EffectFamily::Filter, 51,
     "progid:DXImageTransform.Microsoft.CheckerBoard(direction=right  duration=<d>,)"},
    {Effect::CheckerboardLeft, 272, kLongShortSlideshow, EffectFamily::Filter, 52,
     "progid:DXImageTransform.Microsoft.CheckerBoard(direction=left  duration=<d>,)"},
    {Effect::ClockWipe, 262, kLongShortSlideshow, EffectFamily::Filter, 42,
     "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=CLOCK Duration=<d>,)"},
    {Effect::RadialWipe, 263, kLongShortSlideshow, EffectFamily::Filter, 43,
     "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=RADIAL Duration=<d>,)"},
    {Effect::Wedge, 264, kLongShortSlideshow, EffectFamily::Filter, 44,
     "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=WEDGE Duration=<d>,)"},
    {Effect::Wheel, 265, kLongShortSlideshow, EffectFamily::Filter, 45,
     "progid:DXImageTransform.Microsoft.Wheel(spokes=10 Duration=<d>,)"},
    {Effect::Pixelate, 273, kLongShortSlideshow, EffectFamily::Filter, 53,
     "progid:DXImageTransform.Microsoft.Pixelate(Duration=<d>,)"},
    {Effect::FlyInFromLeft, 278, kLongSlideshow, EffectFamily::Straight, 58, nullptr},
    {Effect::FlyInFromRight, 279, kLongSlideshow, EffectFamily::Straight, 59, nullptr},
    {Effect::FlyInFromTop, 296, kLongSlideshow, EffectFamily::Straight, 60, nullptr},
    {Effect::FlyInFromBottom, 297, kLongSlideshow, EffectFamily::Straight, 61, nullptr},
    {Effect::CurveFromTopLeft, 274, kLongSlideshow, EffectFamily::Curve, 54, nullptr},
    {Effect::CurveFromTopRight, 275, kLongSlideshow, EffectFamily::Curve, 55, nullptr},
    {Effect::CurveFromBottomLeft, 276, kLongSlideshow, EffectFamily::Curve, 56, nullptr},
    {Effect::CurveFromBottomRight, 277, kLongSlideshow, EffectFamily::Curve, 57, nullptr},
    {Effect::CrossFromRight, 266, kLongSlideshow, EffectFamily::Crossing, 46, nullptr},
    {Effect::CrossFromLeft, 267, kLongSlideshow, EffectFamily::Crossing, 47, nullptr},
    {Effect::CrossFromBottom, 268, kLongSlideshow, EffectFamily::Crossing, 48, nullptr},
    {Effect::CrossFromTop, 269, kLongSlideshow, EffectFamily::Crossing, 49, nullptr},
    {Effect::FreePath, 270, kLongOnly, EffectFamily::FreePath, 50, nullptr},
    {Effect::CircleOutOld, 247, kOfferedNowhere, EffectFamily::Filter, 27,
     "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=out duration=<d>,)"},
    {Effect::Reserved1, 259, kOfferedNowhere, EffectFamily::Ignored, 39, nullptr},
    {Effect::Reserved2, 260, kOfferedNowhere, EffectFamily::Ignored, 40, nullptr},
    {Effect::Reserved3, 261, kOfferedNowhere, EffectFamily::Ignored, 41, nullptr},
};

// Sizes the derived arrays and bounds comparedAt. The table has 63 rows, which fill places 0 to
// 62, so the next new effect takes 63.
constexpr std::size_t kRowCount = std::size(kRows);

// The text numbers in the comparison order. Two rows at one place, or a place past the
// last row, stop the build.
constexpr auto kComparisonOrder = [] {
    // Starts with zeros, which stand for places not yet taken.
    std::array<int, kRowCount> texts{};
    for (const EffectRow& row : kRows) {
        const auto place = std::size_t(row.comparedAt);
        // The range is tested before the array is read, so a bad place is never used as an index.
        // A throw cannot be part of a constant expression, which is what turns a wrong table into
        // a compile error.
        if (row.comparedAt < 0 || place >= kRowCount || texts[place] != 0)
            throw "each effect needs a place of its own in the comparison order";
        // WipeRight is the second row but has place 2, so 222 lands in texts[2], behind the 221 of
        // WipeUp in texts[1].
        texts[place] = row.text;
    }
    // No gap can be left: there are as many places as rows, and each row has taken a different
    // one.
    return texts;
}();

// An array needs its size before it is filled, so the rows of a list are counted first. The test
// must stay the same as the one in kListed: a lower count would overrun the array, a higher one
// would leave Unknown entries at its end.
constexpr std::size_t countIn(EffectList list) {
    std::size_t n = 0;
    for (const EffectRow& row : kRows)
        if (row.lists & bitOf(list)) ++n;
    return n;
}

// Gives each list an array of exactly its own length, filled in table order. Basic gets four
// entries, WipeRight, WipeLeft, WipeDown and WipeUp; Slideshow gets 58, one fewer than Long, for
// want of FreePath.
template <EffectList list> constexpr auto kListed = [] {
    std::array<Effect, countIn(list)> effects{};
    std::size_t k = 0;
    for (const EffectRow& row : kRows)
        if (row.lists & bitOf(list)) effects[k++] = row.effect;
    return effects;
}();

// Takes the rows no list offers as well, such as CircleOutOld, so that effects held only by
// existing projects are covered. Unknown is absent, having no row.
constexpr auto kKnown = [] {
    std::array<Effect, kRowCount> effects{};
    for (std::size_t k = 0; k < kRowCount; ++k) effects[k] = kRows[k].effect;
    return effects;
}();

// The pointer leads into the constant table and stays valid; it is null for Unknown, so each
// caller has to test it before reading a field.
const EffectRow* rowOf(Effect effect) {
    for (const EffectRow& row : kRows)
        if (row.effect == effect) return &row;
    return nullptr;
}

} // namespace

Effect EffectOf(const InterfaceLanguage& language, std::string_view stored) {
    // The comparison order matters where a language has the same text twice. If 247 and 251 read
    // alike, 247 is met first, at place 27 against 31, and the result is CircleOutOld instead of
    // CircleOut; their filter texts are the same, so the page plays the same transition.
    const int text = StoredChoiceNumber(language, stored, kComparisonOrder);
    // Goes from the number back to its row; a number that no row holds falls through to Unknown.
    for (const EffectRow& row : kRows)
        if (row.text == text) return row.effect;
    return Effect::Unknown;
}

// An effect without a row gives 0, a number no row uses.
int EffectTextNumber(Effect effect) {
    const EffectRow* row = rowOf(effect);
    return row ? row->text : 0;
}

std::string EffectText(const InterfaceLanguage& language, Effect effect) { return ChoiceText(language, EffectTextNumber(effect)); }

// Falling back to Ignored makes IsMotion false for Unknown, so an unrecognised effect is not taken
// for a motion.
EffectFamily FamilyOf(Effect effect) {
    const EffectRow* row = rowOf(effect);
    return row ? row->family : EffectFamily::Ignored;
}

// Null covers both an effect without a row and a row that is no filter, so callers must test the
// result before using it. A template need not contain "<d>": the one for None has a fixed duration
// of 0.
const char* FilterTemplate(Effect effect) {
    const EffectRow* row = rowOf(effect);
    return row ? row->filter : nullptr;
}

// The list is a template argument of kListed and has to be known while compiling; the switch leads
// from the run-time value to the right array. A new list needs a case here besides its bit, or it
// comes back empty.
std::span<const Effect> EffectsOf(EffectList list) {
    switch (list) {
    case EffectList::Long: return kListed<EffectList::Long>;
    case EffectList::Short: return kListed<EffectList::Short>;
    case EffectList::Basic: return kListed<EffectList::Basic>;
    case EffectList::Slideshow: return kListed<EffectList::Slideshow>;
    }
    // Reached only by a value outside the enum's named lists, which gets an empty span.
    return {};
}

// These come in table order, not in the order stored texts are compared in.
std::span<const Effect> KnownEffects() { return kKnown; }

} // namespace stelvane
