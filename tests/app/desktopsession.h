// The built program on a virtual X display, for the tests that drive it as a user does
// (xdotool): the program started from a copy of its folder on a project saved by the
// test, its menus opened with a click.
#pragma once

#include "platform/paths.h"
#include "programrun.h"
#include "support/projectfiles_fixture.h"

#include <gtest/gtest.h>

namespace stelvane::testing {

class DesktopSession : public ProjectFixture, public VirtualDesktop {
protected:
    void SetUp() override {
        if (const QString why = DesktopUnavailable(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(start()) << "no virtual display started";
    }

    // Starts the built program from a copy of its folder on the saved project `target`.
    void startProgram(const std::string& target) {
        // The test saved the project as a copy of the program would: it lets it go, as
        // that copy does when it ends, so the program can open it for writing.
        ws.ProjectFileLock.release();
        copyTree(builtProgramFolder(), home.path());
        launch(environment(home.path()), {QString::fromStdString(toNativePath(target).string())});
    }
    // Opens the menu bar's first menu with a click, so the keys that follow walk it; false
    // when no menu window showed.
    bool openFirstMenu(const QString& main) {
        xdotool({"windowfocus", "--sync", main});
        // The menu opens as a window of its own; a busy machine may take its time.
        const qsizetype before = windows().size();
        xdotool({"mousemove", "--window", main, "20", "12", "click", "1"});
        return WaitUntil([&] { return windows().size() > before; }, kWindowShowsWithin);
    }
};

} // namespace stelvane::testing
