#include "ui/effectcombos.h"

#include "support/fixtures.h"
#include "workspace/effectlists.h"

#include <functional>
#include <gtest/gtest.h>
#include <QComboBox>
#include <string>
#include <vector>

namespace stelvane::testing {
namespace {

// A language whose line n reads "n,text n", so each item names the text it came from.
void numberedTexts(Workspace& ws) {
    ws.LanguageTexts.clear();
    for (int n = 0; n < 900; ++n)
        ws.LanguageTexts.push_back(std::to_string(n) + ",text " + std::to_string(n));
}

std::vector<int> itemNumbers(const QComboBox& box) {
    std::vector<int> out;
    for (int i = 0; i < box.count(); ++i) {
        EXPECT_EQ(box.itemText(i), QString("text %1").arg(box.itemData(i).toInt()));
        out.push_back(box.itemData(i).toInt());
    }
    return out;
}

std::vector<int> numbers(std::span<const int> list) { return {list.begin(), list.end()}; }

TEST(EffectCombos, FillersGiveTheirItemsInOrderAfterClearingTheBox) {
    WorkspaceFixture f;
    const std::vector<int> long_ = numbers(EffectComboNumbers());
    numberedTexts(f.ws);
    const std::vector<int> shortList(long_.begin(), long_.begin() + 46);
    const std::vector<int> slideshow(long_.begin(), long_.end() - 1);
    struct Case {
        const char* name;
        std::function<void(const Workspace&, QComboBox&)> fill;
        std::vector<int> items;
    };
    const Case cases[] = {
        {"long", FillEffectCombo, long_},
        {"short", FillEffectComboShort, shortList},
        {"basic", FillEffectComboBasic, {222, 224, 223, 221}},
        {"slideshow", FillSlideshowEffectCombo, slideshow},
    };
    for (const Case& c : cases) {
        QComboBox box;
        box.addItem("left over");
        c.fill(f.ws, box);
        EXPECT_EQ(itemNumbers(box), c.items) << c.name;
    }
    EXPECT_EQ(long_.size(), 59u);
    EXPECT_EQ(shortList.back(), 273);
    EXPECT_EQ(slideshow.size(), 58u);
    EXPECT_EQ(slideshow.back(), 269);
}

} // namespace
} // namespace stelvane::testing
