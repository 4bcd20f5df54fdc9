// The built program on a virtual X display, driven as a user would with xdotool: the
// grid's cursor taken down to the variables row, Enter opens the variables dialog, the
// box's left edge typed into its first edit, and Enter stores the element; the page's
// action file then holds it with the new element's program.
#include "gridcellsession.h"

namespace stelvane::testing {
namespace {

using VariablesEndToEnd = GridCellSession;

TEST_F(VariablesEndToEnd, EnterOnTheVariablesRowOpensTheDialogAndEnterStoresTheElement) {
    const QString mainWindow = startOnOnePageProject("variables.KTV");
    ASSERT_FALSE(mainWindow.isEmpty());
    const QString dialog = openDialogOnRow(mainWindow, 62);
    ASSERT_FALSE(dialog.isEmpty());
    // The box's left edge has the focus; OK is the default button.
    keys(dialog, {"ctrl+a", "4", "0", "Return"});
    const std::vector<ElementRecord> stored = storedElements();
    ASSERT_FALSE(stored.empty());
    const ElementRecord& r = stored.front();
    EXPECT_EQ(r.Row, 62);
    EXPECT_EQ(r.Column, 1);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width, r.Height}),
              (std::vector<int>{40, 2, 150, 0}));
    EXPECT_EQ(r.HoverPicture, "0;0;0;0;0;0;0;0;0;0;0;1;0;0;0;1;0;0;0;1;0;1;0;0;0;0;0;0;1;");
    EXPECT_FALSE(r.Content.empty());
    EXPECT_TRUE(WaitUntil([&] { return windows() == QStringList{mainWindow}; }, kWindowShowsWithin))
        << "the dialog closed";
}

} // namespace
} // namespace stelvane::testing
