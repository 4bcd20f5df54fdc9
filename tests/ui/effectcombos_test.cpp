/*
 * Checks that filling an effect combo box drops its old items and lists the expected effects in
 * order. Numbered language texts let each item's text be compared with the number in its data, and
 * those numbers with the ones the effects give.
 */
#include "ui/effectcombos.h"
#include "workspace/workspace.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <string>
#include <vector>

namespace stelvane::testing {
namespace {

// A language whose line n reads "n,text n", so each item names the text it came from.
void numberedTexts(Workspace& ws) {
    ws.language.Texts.clear();
    for (int n = 0; n < 900; ++n)
        ws.language.Texts.push_back(std::to_string(n) + ",text " + std::to_string(n));
}

std::vector<int> itemNumbers(const QComboBox& box) {
    std::vector<int> out;
    for (int i = 0; i < box.count(); ++i) {
        // Text and data must agree: data 12 requires "text 12".
        EXPECT_EQ(box.itemText(i), QString("text %1").arg(box.itemData(i).toInt()));
        out.push_back(box.itemData(i).toInt());
    }
    return out;
}

std::vector<int> textNumbers(std::vector<Effect> effects) {
    std::vector<int> out;
    for (Effect e : effects) out.push_back(EffectTextNumber(e));
    return out;
}

TEST(EffectCombos, FillersGiveTheirItemsInOrderAfterClearingTheBox) {
    WorkspaceFixture f;
    const std::span<const Effect> listed = EffectsOf(EffectList::Long);
    const std::vector<Effect> long_(listed.begin(), listed.end());
    numberedTexts(f.ws);
    // The short list is the first 46 effects of the long one, and the slideshow list is the long
    // one without its last.
    const std::vector<Effect> shortList(long_.begin(), long_.begin() + 46);
    const std::vector<Effect> slideshow(long_.begin(), long_.end() - 1);
    struct Case {
        EffectList list;
        const char* name;
        std::vector<Effect> items;
    };
    const Case cases[] = {
        {EffectList::Long, "long", long_},
        {EffectList::Short, "short", shortList},
        {EffectList::Basic, "basic", {Effect::WipeRight, Effect::WipeLeft, Effect::WipeDown, Effect::WipeUp}},
        {EffectList::Slideshow, "slideshow", slideshow},
    };
    for (const Case& c : cases) {
        QComboBox box;
        // An item left from before would make the counts differ if the box were not cleared.
        box.addItem("left over");
        FillEffectCombo(f.ws.language, box, c.list);
        EXPECT_EQ(itemNumbers(box), textNumbers(c.items)) << c.name;
    }
    // These sizes and last items pin the cuts above: 59 less one is 58, and a change in the long
    // list shows here.
    EXPECT_EQ(long_.size(), 59u);
    EXPECT_EQ(shortList.back(), Effect::Pixelate);
    EXPECT_EQ(slideshow.size(), 58u);
    EXPECT_EQ(slideshow.back(), Effect::CrossFromTop);
}

} // namespace
} // namespace stelvane::testing
