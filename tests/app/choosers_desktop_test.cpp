// The project choosers as a user meets them on a desktop: the built program under a window
// manager on a virtual X display, driven with xdotool. A chooser that starts in the last
// project's folder takes a bare file name typed there: the welcome dialog's "open a
// project" opens the last project's neighbour by its name alone, and Save As after New
// saves a bare name beside the last project. The external program chooser starts among the
// system's programs when none is set, else on the program set: its name alone confirms it.
// The slideshow wizard's folder tree opens on the user's home, its current row, then on the
// folder of the last slideshow.
#include "desktopsession.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "support/slideshowmedia.h"
#include "workspace/storage/programsettings.h"

#include <algorithm>
#include <QFileDevice>

namespace stelvane::testing {
namespace {

class DesktopChoosers : public DesktopSession {
protected:
    void SetUp() override {
        DesktopSession::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(startWindowManager())
            << "the window manager (openbox, scripts/install-deps.sh --tests) did not start";
    }
    // Takes every window the program shows now as seen, so that nextWindow() gives the one
    // that follows.
    void markShown() {
        for (const QString& w : windows())
            seen.insert(w);
    }
    // Enters a bare file name into the chooser that shows next (kept in `chooser`) and
    // confirms it; `listed` when the chooser's folder holds a file of that name.
    void chooseNext(const QString& name, bool listed) {
        chooser = nextWindow();
        ASSERT_FALSE(chooser.isEmpty()) << "no chooser; " << describeWindows().toStdString();
        ASSERT_TRUE(chooseByName(chooser, name, listed));
    }
    // Waits until `window` is gone: a chooser that did not find the file it was given stays
    // (and says so in a box of its own).
    void waitGone(const QString& window) {
        ASSERT_TRUE(WaitUntil([&] { return !windows().contains(window); }))
            << "the window stayed; " << describeWindows().toStdString();
    }

    QString chooser;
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
    const QString welcome = waitForWindow(
        "^" + QRegularExpression::escape(fromCp1252(ws.language.text(Text::WelcomeTitle))) + "$");
    ASSERT_FALSE(welcome.isEmpty()) << "no welcome dialog; " << describeWindows().toStdString();
    markShown();
    keys(welcome, {"Return"});
    ASSERT_NO_FATAL_FAILURE(chooseNext("dernier.KTV", true));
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
        if (!name.isEmpty()) {
            ASSERT_TRUE(enterText(form, name));
        }
        keys(form, {"Return"});
        ASSERT_TRUE(WaitUntil([&] { return !windows().contains(form); }))
            << describeWindows().toStdString();
    }
    markShown();
    // Save As is the File menu's fourth item.
    ASSERT_TRUE(openFirstMenu(main)) << "the menu did not open";
    xdotool({"key", "--delay", "200", "Down", "Down", "Down", "Down", "Return"});
    ASSERT_NO_FATAL_FAILURE(chooseNext("neuf", false));
    EXPECT_TRUE(WaitUntil([&] { return fileExists(projectFolder() + "\\neuf.KTV"); }))
        << "the new project was not saved beside the last one; " << describeWindows().toStdString();
}

TEST_F(DesktopChoosers, TheProgramChooserStartsOnTheProgramSetElseAmongTheSystemsPrograms) {
    // The scanner is a program of the user's own, beside another one.
    const QString tools = userHome.path() + "/outils";
    ASSERT_TRUE(QDir().mkpath(tools));
    for (const QString& name : {QString("scanneur"), QString("autre")}) {
        QFile file(tools + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    const auto windowsForm = [](const QString& path) {
        return toWindowsPath(std::filesystem::path(path.toStdString()));
    };
    const std::string target = saveOnePageProject("outils.KTV", {element(30, 1, "Bonjour")});
    ASSERT_FALSE(target.empty());
    startProgram(target, [&](TextList& lines) {
        lines.resize(std::max<size_t>(lines.size(), kScannerLine + 1), kNotSet);
        lines[kImageEditorLine] = kNotSet;
        lines[kScannerLine] = windowsForm(tools + "/scanneur");
    });
    ASSERT_TRUE(program.waitForStarted(10000)) << "the program did not start";
    const QString main =
        waitForWindow(startingWith(QString::fromStdString(ws.language.text(Text::ProgramName))));
    ASSERT_FALSE(main.isEmpty()) << "no main window; " << describeWindows().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(playFilePath()); })) << "the project did not open";
    markShown();
    // The Tools menu (the fifth) opens on its first item, the image editor, which is not set:
    // the program settings come with its "..." button focused.
    ASSERT_TRUE(openFirstMenu(main)) << "the menu did not open";
    xdotool({"key", "--delay", "200", "Right", "Right", "Right", "Right", "Return"});
    const QString settings = nextWindow();
    ASSERT_FALSE(settings.isEmpty()) << "no program settings; " << describeWindows().toStdString();
    keys(settings, {"space"});
    ASSERT_NO_FATAL_FAILURE(chooseNext("xdotool", true));
    ASSERT_NO_FATAL_FAILURE(waitGone(chooser));
    // The scanner's button comes after its field, row by row as the form stands. Its chooser
    // has the scanner selected, which Enter takes as it is; opened again, a bare name picks
    // its neighbour.
    keys(settings, {"Tab", "Tab", "space"});
    const QString selected = nextWindow();
    ASSERT_FALSE(selected.isEmpty()) << "no chooser; " << describeWindows().toStdString();
    keys(selected, {"Return"});
    ASSERT_NO_FATAL_FAILURE(waitGone(selected));
    keys(settings, {"space"});
    ASSERT_NO_FATAL_FAILURE(chooseNext("autre", true));
    ASSERT_NO_FATAL_FAILURE(waitGone(chooser));
    // Enter in the last program's field, before its button, takes OK.
    keys(settings, {"shift+Tab", "Return"});
    ASSERT_NO_FATAL_FAILURE(waitGone(settings));

    // The settings are written as the program ends.
    keys(main, {"alt+F4"});
    const QString question = waitForWindow(
        "^" + QRegularExpression::escape(fromCp1252(ws.language.text(Text::MessageBoxCaption))) + "$");
    ASSERT_FALSE(question.isEmpty()) << "the quit question did not show; " << describeWindows().toStdString();
    keys(question, {"Return"});
    ASSERT_TRUE(program.waitForFinished(kWindowShowsWithin)) << "the program did not end";
    const TextList lines =
        readTextLines(toWindowsPath(home.path().toStdString() + "/korrindale.ini"));
    ASSERT_GT(lines.size(), size_t(kScannerLine));
    EXPECT_EQ(lines[kImageEditorLine], windowsForm("/usr/bin/xdotool"));
    EXPECT_EQ(lines[kScannerLine], windowsForm(tools + "/autre"));
}

TEST_F(DesktopChoosers, TheSlideshowWizardOpensOnTheHomeFolderThenOnTheFolderLastUsed) {
    // The home holds no folder and no picture; the folder it is in holds a picture. Up from
    // the home's row is that folder's row, whether or not the tree has read its other rows.
    homeFolder = userHome.path() + "/maison";
    ASSERT_TRUE(QDir().mkpath(homeFolder));
    ASSERT_TRUE(WriteSlideshowPicture((userHome.path() + "/photo.jpg").toStdString(), 320, 240,
                                      Qt::darkGreen));
    const QString main = startOnOnePageProject("diaporama.KTV", {element(30, 1, "Bonjour")});
    ASSERT_FALSE(main.isEmpty());
    // Each slideshow adds a page: the first from the folder above the home, chosen with Up,
    // the second from the folder the wizard opens on, with no move.
    const std::vector<std::tuple<QString, QStringList, int>> runs = {
        {"Un", {"Tab", "Up", "Return"}, 2}, {"Deux", {"Return"}, 3}};
    for (const auto& [title, keysThen, page] : runs) {
        SCOPED_TRACE(title.toStdString());
        markShown();
        // The slideshow button of the toolbar, below the menu bar.
        const QString wizard = clickForNextWindow(main, 513, 72);
        ASSERT_FALSE(wizard.isEmpty()) << "the wizard did not show; " << describeWindows().toStdString();
        ASSERT_TRUE(enterText(wizard, title)); // the title has the focus
        keys(wizard, keysThen);
        const QString builder = nextWindow();
        ASSERT_FALSE(builder.isEmpty()) << "the building form did not show";
        const QString pageFile = home.path() + "/base/" + QString::number(page) + ".ACT";
        ASSERT_TRUE(WaitUntil([&] {
            return QFile::exists(pageFile) &&
                   !readElements(toWindowsPath(pageFile.toStdString())).empty();
        })) << "no page was built from the picture; " << describeWindows().toStdString();
        // The key waits in the queue of the building form until the build ends on its close
        // button.
        ASSERT_TRUE(focus(builder));
        keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return windows().size() == 1; }))
            << "the building form did not close; " << describeWindows().toStdString();
    }
}

} // namespace
} // namespace stelvane::testing
