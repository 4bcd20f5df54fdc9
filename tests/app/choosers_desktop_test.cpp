// The project choosers as a user meets them on a desktop: the built program under a window
// manager on a virtual X display, driven with xdotool. A chooser that starts in the last
// project's folder takes a bare file name typed there: the welcome dialog's "open a
// project" opens the last project's neighbour by its name alone, and Save As after New
// saves a bare name beside the last project.
#include "desktopsession.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "workspace/programsettings.h"

#include <algorithm>

namespace stelvane::testing {
namespace {

class DesktopChoosers : public DesktopSession {
protected:
    void SetUp() override {
        DesktopSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(startWindowManager())
            << "the window manager (openbox, scripts/install-deps.sh --tests) did not start";
    }
    // Takes every window the program shows now as seen, so that nextWindow() gives the one
    // that follows.
    void markShown() {
        for (const QString& w : windows())
            seen.insert(w);
    }
    // Types a bare file name into the chooser that shows next and confirms it.
    void chooseByName(const QString& name) {
        const QString chooser = nextWindow();
        ASSERT_FALSE(chooser.isEmpty()) << "no chooser; " << describeWindows().toStdString();
        keys(chooser, {"ctrl+a"});
        type(name);
        keys({"Return"});
    }
};

TEST_F(DesktopChoosers, TheWelcomeDialogsOpenStartsInTheLastProjectsFolder) {
    const std::string last = saveOnePageProject("dernier.KTV", {element(30, 1, "Bonjour")});
    ASSERT_FALSE(last.empty());
    startProgram({}, [&](TextList& lines) {
        lines.resize(std::max<size_t>(lines.size(), kLastProjectLine + 1), kNotSet);
        lines[kLastProjectLine] = last;
    });
    ASSERT_TRUE(program.waitForStarted(10000)) << "the program did not start";
    // The welcome dialog offers to open a project, its default button taking it.
    const QString welcome =
        waitForWindow("^" + QRegularExpression::escape(fromCp1252(ws.GetLangText(493))) + "$");
    ASSERT_FALSE(welcome.isEmpty()) << "no welcome dialog; " << describeWindows().toStdString();
    markShown();
    keys(welcome, {"Return"});
    chooseByName("dernier.KTV");
    EXPECT_FALSE(waitForWindow(mainWindowOn("dernier.KTV")).isEmpty())
        << "the project was not opened by its name; " << describeWindows().toStdString();
}

TEST_F(DesktopChoosers, SaveAsAfterNewStartsInTheLastProjectsFolder) {
    const QString main = startOnOnePageProject("ancien.KTV", {element(30, 1, "Bonjour")});
    ASSERT_FALSE(main.isEmpty());
    markShown();
    keys(main, {"ctrl+n"});
    // A new project shows its settings, taken as offered, then its first page's dialog,
    // which takes a name.
    for (const QString& name : {QString(), QString("une")}) {
        const QString form = nextWindow();
        ASSERT_FALSE(form.isEmpty()) << describeWindows().toStdString();
        if (!name.isEmpty()) type(name);
        keys(form, {"Return"});
        ASSERT_TRUE(WaitUntil([&] { return !windows().contains(form); }))
            << describeWindows().toStdString();
    }
    markShown();
    // Save As is the File menu's fourth item.
    ASSERT_TRUE(openFirstMenu(main)) << "the menu did not open";
    xdotool({"key", "--delay", "200", "Down", "Down", "Down", "Down", "Return"});
    chooseByName("neuf");
    EXPECT_TRUE(WaitUntil([&] { return fileExists(projectFolder() + "\\neuf.KTV"); }))
        << "the new project was not saved beside the last one; " << describeWindows().toStdString();
}

} // namespace
} // namespace stelvane::testing
