/*
 * Checks which effects each list holds and in what order, and how an effect turns into its name
 * and back. The long list is written out in full, and the short and slideshow lists are expected
 * as stretches cut from it, so a change to its order must show in them too. Names go through a
 * workspace's language, and the English workspace decodes the French names as well as its own.
 */
#include "workspace/document/effecttable.h"
#include "workspace/workspace.h"

#include "support/fixtures.h"
#include "workspace/document/storedchoice.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace stelvane::testing {
namespace {

using enum Effect;

const std::vector<Effect> kLong = {
    None, WipeRight, WipeLeft, WipeDown, WipeUp, VerticalDoorsClosing, VerticalDoorsOpening,
    HorizontalDoorsClosing, HorizontalDoorsOpening, Stretch, SpinStretch, Fade, SoftWipeLeft,
    SoftWipeRight, SoftWipeUp, SoftWipeDown, Dissolve, RandomHorizontalBars, RandomVerticalBars,
    StripsUpLeft, StripsDownRight, StripsUpRight, StripsDownLeft, BoxOut, BoxIn, BlindsUp,
    BlindsDown, BlindsLeft, BlindsRight, CircleIn, Spiral, Zigzag, CircleOut, PlusOut, DiamondIn,
    DiamondOut, StarOut, CrossIn, CrossOut, CheckerboardRight, CheckerboardLeft, ClockWipe,
    RadialWipe, Wedge, Wheel, Pixelate, FlyInFromLeft, FlyInFromRight, FlyInFromTop,
    FlyInFromBottom, CurveFromTopLeft, CurveFromTopRight, CurveFromBottomLeft, CurveFromBottomRight,
    CrossFromRight, CrossFromLeft, CrossFromBottom, CrossFromTop, FreePath};

// Copies the span into a vector, since a span has no equality operator to compare it with.
std::vector<Effect> listed(EffectList list) {
    const std::span<const Effect> effects = EffectsOf(list);
    return {effects.begin(), effects.end()};
}

TEST(EffectTable, ListsKeepTheirOrders) {
    EXPECT_EQ(listed(EffectList::Long), kLong);
    const std::vector<Effect> shortList = listed(EffectList::Short);
    EXPECT_EQ(shortList, std::vector<Effect>(kLong.begin(), kLong.begin() + 46));
    EXPECT_EQ(shortList.back(), Pixelate); // the background row
    // The long list has 59 effects; dropping the last, FreePath, leaves 58.
    EXPECT_EQ(listed(EffectList::Slideshow), std::vector<Effect>(kLong.begin(), kLong.end() - 1));
    EXPECT_EQ(listed(EffectList::Basic), (std::vector<Effect>{WipeRight, WipeLeft, WipeDown, WipeUp}));
}

// No list offers these effect names; they exist only for projects that hold them.
TEST(EffectTable, UnofferedEffectNamesStayOut) {
    for (Effect e : {CircleOutOld, Reserved1, Reserved2, Reserved3}) {
        EXPECT_EQ(std::count(kLong.begin(), kLong.end(), e), 0);
        // Still among the known effects, exactly once: the decoding test below walks that list, so
        // these names are covered there too.
        EXPECT_EQ(std::count(KnownEffects().begin(), KnownEffects().end(), e), 1);
    }
}

// A stored name is recognised in every shipped language, whatever the interface language,
// and decodes to the effect whose text the dialog stores.
TEST(EffectTable, StoredNamesDecodeInEveryLanguage) {
    WorkspaceFixture english("ENGLISH");
    WorkspaceFixture french("FRENCH");
    // Loaded into the English workspace alone, and before the loop, because its language is the
    // one that decodes the French names too.
    LoadShippedLanguageTexts(english.ws);
    for (Effect e : KnownEffects()) {
        EXPECT_EQ(EffectOf(english.ws.language, EffectText(english.ws.language, e)), e) << EffectText(english.ws.language, e);
        EXPECT_EQ(EffectOf(english.ws.language, EffectText(french.ws.language, e)), e) << EffectText(french.ws.language, e);
    }
    EXPECT_EQ(EffectOf(english.ws.language, ""), Unknown);
    EXPECT_EQ(EffectOf(english.ws.language, "fade"), Unknown); // letter case counts
    EXPECT_EQ(EffectText(english.ws.language, Unknown), "");
}

} // namespace
} // namespace stelvane::testing
