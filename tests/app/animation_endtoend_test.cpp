// The built program on a virtual X display, driven as a user would with xdotool: the
// grid's cursor taken down to the first animation row, Enter opens the animation dialog
// on its picture choice, the arrow key moves to the disappear marker, and Enter stores
// it with the box proposed for a row without animation; the page's action file then
// holds it.
#include "gridcellsession.h"

namespace stelvane::testing {
namespace {

using AnimationEndToEnd = GridCellSession;

TEST_F(AnimationEndToEnd, EnterOnAnAnimationCellOpensTheDialogAndStoresTheChosenMarker) {
    const QString mainWindow = startOnOnePageProject("animations.KTV");
    ASSERT_FALSE(mainWindow.isEmpty());
    const QString dialog = openDialogOnRow(mainWindow, 26);
    ASSERT_FALSE(dialog.isEmpty());
    keys(dialog, {"Down", "Return"});
    const std::vector<ElementRecord> stored = storedElements();
    ASSERT_FALSE(stored.empty());
    const ElementRecord& r = stored.front();
    EXPECT_EQ(r.Row, 26);
    EXPECT_EQ(r.Column, 1);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width, r.Height}),
              (std::vector<int>{2, 2, 100, 100}));
    EXPECT_EQ(r.FontName, "2");
    EXPECT_EQ(r.FontStyle, "2");
    EXPECT_EQ(r.Duration, 5.0);
    EXPECT_TRUE(WaitUntil([&] { return windows() == QStringList{mainWindow}; }, kWindowShowsWithin))
        << "the dialog closed";
}

} // namespace
} // namespace stelvane::testing
