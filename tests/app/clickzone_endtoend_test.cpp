// The built program on a virtual X display, driven as a user would with xdotool: a
// project with one page opened from the command line, the grid's cursor taken down to
// the first click zone row, Enter opens the click zone dialog, and Enter stores the zone
// as proposed; the page's action file then holds it.
#include "gridcellsession.h"

namespace stelvane::testing {
namespace {

using ClickZoneEndToEnd = GridCellSession;

TEST_F(ClickZoneEndToEnd, EnterOnAClickZoneCellOpensTheDialogAndEnterStoresTheZone) {
    const QString mainWindow = startOnOnePageProject("zones.KTV");
    ASSERT_FALSE(mainWindow.isEmpty());
    // Row 50 is the first click zone row.
    const QString dialog = openDialogOnRow(mainWindow, 50);
    ASSERT_FALSE(dialog.isEmpty());
    // OK is the dialog's default button.
    keys(dialog, {"Return"});
    const std::vector<ElementRecord> stored = storedElements();
    ASSERT_FALSE(stored.empty());
    const ElementRecord& zone = stored.front();
    EXPECT_EQ(zone.Row, 50);
    EXPECT_EQ(zone.Column, 1);
    EXPECT_EQ((std::vector<int>{zone.Left, zone.Top, zone.Width, zone.Height}),
              (std::vector<int>{2, 2, 100, 30}));
    EXPECT_TRUE(zone.Content.ends_with(" 1")) << zone.Content;
    EXPECT_EQ(zone.AfterClick, "oui");
    EXPECT_TRUE(WaitUntil([&] { return windows() == QStringList{mainWindow}; }, kWindowShowsWithin))
        << "the dialog closed";
}

} // namespace
} // namespace stelvane::testing
