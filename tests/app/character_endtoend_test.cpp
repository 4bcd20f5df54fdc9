// The built program on a virtual X display, driven as a user would with xdotool: the
// grid's cursor taken down to the character row, Enter opens the character dialog on its
// picture choice, the arrow key moves to the disappear marker, and Enter stores it with
// the box proposed for a row without character and the new character's movement; the
// page's action file then holds it.
#include "gridcellsession.h"

namespace stelvane::testing {
namespace {

using CharacterEndToEnd = GridCellSession;

TEST_F(CharacterEndToEnd, EnterOnTheCharacterCellOpensTheDialogAndStoresTheChosenMarker) {
    const QString mainWindow = startOnOnePageProject("character.KTV");
    ASSERT_FALSE(mainWindow.isEmpty());
    const QString dialog = openDialogOnRow(mainWindow, 24);
    ASSERT_FALSE(dialog.isEmpty());
    keys(dialog, {"Down", "Return"});
    const std::vector<ElementRecord> stored = storedElements();
    ASSERT_FALSE(stored.empty());
    const ElementRecord& r = stored.front();
    EXPECT_EQ(r.Row, 24);
    EXPECT_EQ(r.Column, 1);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Width, r.Height}),
              (std::vector<int>{2, 2, 100, 100}));
    EXPECT_FALSE(r.Content.starts_with("\\")) << "the marker, not a picture: " << r.Content;
    EXPECT_EQ(r.Duration, 10.0);
    EXPECT_EQ(r.Extra1, 1) << "the arrow keys move a new character";
    EXPECT_EQ(r.HoverAction, 0);
    EXPECT_TRUE(WaitUntil([&] { return windows() == QStringList{mainWindow}; }, kWindowShowsWithin))
        << "the dialog closed";
}

} // namespace
} // namespace stelvane::testing
