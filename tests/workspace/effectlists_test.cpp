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
    ws.MemoLang.clear();
    for (int n = 0; n < 900; ++n)
        ws.MemoLang.push_back(std::to_string(n) + ",text " + std::to_string(n));
}

std::vector<int> itemNumbers(const QComboBox& box) {
    std::vector<int> out;
    for (int i = 0; i < box.count(); ++i) {
        EXPECT_EQ(box.itemText(i), QString("text %1").arg(box.itemData(i).toInt()));
        out.push_back(box.itemData(i).toInt());
    }
    return out;
}

const std::vector<int> kLong = {220, 222, 224, 223, 221, 233, 234, 235, 236, 243, 244, 298,
                                245, 226, 246, 258, 225, 227, 228, 229, 230, 231, 232, 237,
                                238, 239, 240, 241, 242, 248, 249, 250, 251, 252, 253, 254,
                                255, 256, 257, 271, 272, 262, 263, 264, 265, 273, 278, 279,
                                296, 297, 274, 275, 276, 277, 266, 267, 268, 269, 270};

TEST(EffectLists, FillersGiveTheirItemsInOrderAfterClearingTheBox) {
    WorkspaceFixture f;
    numberedTexts(f.ws);
    const std::vector<int> shortList(kLong.begin(), kLong.begin() + 46);
    const std::vector<int> slideshow(kLong.begin(), kLong.end() - 1);
    struct Case {
        const char* name;
        std::function<void(const Workspace&, QComboBox&)> fill;
        std::vector<int> items;
    };
    const Case cases[] = {
        {"long", FillEffectCombo, kLong},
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
    EXPECT_EQ(kLong.size(), 59u);
    EXPECT_EQ(shortList.back(), 273);
    EXPECT_EQ(slideshow.size(), 58u);
    EXPECT_EQ(slideshow.back(), 269);
}

TEST(EffectLists, NumbersAreAvailableWithoutAWidget) {
    EXPECT_EQ(std::vector<int>(EffectComboNumbers().begin(), EffectComboNumbers().end()), kLong);
    EXPECT_EQ(EffectComboShortNumbers().size(), 46u);
    EXPECT_EQ(SlideshowEffectNumbers().size(), 58u);
    EXPECT_EQ(EffectComboBasicNumbers().size(), 4u);
}

// No list offers these effect names; they exist only for projects that hold them.
TEST(EffectLists, UnofferedEffectNamesStayOut) {
    for (int n : {247, 259, 260, 261})
        for (int item : EffectComboNumbers())
            EXPECT_NE(item, n);
}

} // namespace
} // namespace stelvane::testing
