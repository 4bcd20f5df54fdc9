/*
 * Checks the text shown for a stored movie: its file name, followed by the frame size when the
 * header can be read.
 */
#include "rendering/moviepanel.h"
#include "workspace/workspace.h"
#include "support/fixtures.h"
#include "support/mediafiles.h"

#include <gtest/gtest.h>

using namespace stelvane;
using namespace stelvane::testing;

TEST(MoviePanel, NamesTheStoredMovieWithItsFrameSizeWhenItCanBeRead) {
    WorkspaceFixture f;
    f.ws.folders.CurrentMediaRoot = "C:";
    // Flash stores its frame in twentieths of a pixel: 11000 / 20 = 550 and 8000 / 20 = 400.
    f.program.writeFile("intro.swf", FlashMovie({0, 11000, 0, 8000}, true));
    // Only the signature is there, so no size can be read.
    f.program.writeFile("cut.swf", "FWS");
    const std::pair<std::string, std::string> cases[] = {
        {f.program.path("intro.swf").substr(2), "intro.swf\n550 x 400"},
        {f.program.path("cut.swf").substr(2), "cut.swf"},
        {"\\nowhere\\gone.swf", "gone.swf"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(StoredMoviePanelText(f.ws.folders, stored).toStdString(), shown) << stored;
}
