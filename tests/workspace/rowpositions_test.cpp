/*
 * Checks how the editor works out row rectangles from the elements stored for page 1. A test
 * writes its elements to the action file and opens that file in the store, then calls the
 * collecting or previous-position function. The results land in the shared ws.editor.Rows arrays,
 * which box() reads back as left, top, width and height.
 */
#include "workspace/editing/rowpositions.h"

#include "support/fixtures.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

struct RowPositionsTest : ::testing::Test {
    WorkspaceFixture f;
    Workspace& ws = f.ws;

    RowPositionsTest() {
        f.setLangText(122, "Disparition");
        ws.editor.CurrentPage = 1;
    }
    void makePage(const std::vector<ElementRecord>& records) {
        writeElements(ws.folders.actionFilePath(1), records);
        ws.files.store.actions().open(ws.folders.actionFilePath(1));
    }
    std::vector<int> box(int row) const {
        return {ws.editor.Rows.RowLeft[row], ws.editor.Rows.RowTop[row], ws.editor.Rows.RowWidth[row], ws.editor.Rows.RowHeight[row]};
    }
    static ElementRecord at(int row, int column, std::string content, int left) {
        ElementRecord r = element(row, column, std::move(content));
        r.Left = left;
        return r;
    }
};

} // namespace

TEST_F(RowPositionsTest, EmptyPageLeavesOnlyTheBackgroundRow) {
    makePage({});
    CollectRowPositions(ws);
    EXPECT_EQ(box(10), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(box(3), (std::vector<int>{0, 0, 640, 480}));
}

TEST_F(RowPositionsTest, BackgroundIsAlwaysTheWholePage) {
    makePage({at(3, 1, "\\fond.jpg", 50)});
    CollectRowPositions(ws);
    EXPECT_EQ(box(3), (std::vector<int>{0, 0, 640, 480}));
    EXPECT_TRUE(ws.editor.Grid.isColumnUsed(1));
    EXPECT_TRUE(ws.files.store.actions().isOpen());
}

TEST_F(RowPositionsTest, PreviousPositionIsTheNearestEarlierColumn) {
    makePage({at(10, 2, "\\a.jpg", 20), at(10, 6, "\\b.jpg", 60), at(10, 4, "Disparition", 40)});
    // Records are stored out of column order, so the search must compare columns: 5 finds column 4
    // (left 40). Column 2 gets 0 because its own element does not count as earlier.
    struct Case { int column; int left; } cases[] = {{5, 40}, {9, 60}, {2, 0}, {3, 20}};
    for (const auto& c : cases) {
        GetPreviousRowPosition(ws, c.column, 10);
        EXPECT_EQ(ws.editor.Rows.RowLeft[10], c.left) << c.column;
    }
}

TEST_F(RowPositionsTest, AnimationProposesThePreviousArrivalPoint) {
    // The arrival point is held as text in FontName and FontStyle, so 400 and 120 are expected,
    // not Left 5. The nearer column 5 element, a disappearance, is passed over.
    ElementRecord anim = at(27, 3, "\\anim.gif", 5);
    anim.FontName = "400";
    anim.FontStyle = "120";
    makePage({anim, at(27, 5, "Disparition", 99)});
    GetPreviousAnimPosition(ws, 8, 27);
    EXPECT_EQ(box(27), (std::vector<int>{400, 120, 100, 50}));
}
