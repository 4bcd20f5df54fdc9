// The built program on a virtual X display, driven as a user drives it (xdotool): a saved
// project opened from the command line, the project file list opened from the File menu
// with the keyboard, the copy tool opened from the list and run on a folder typed in. The
// picture is then copied there and the page's play file names the copy. And the quit
// question, asked by Esc or the window's close button, answered by Esc: the program stays
// with its project.
#include "desktopsession.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "support/picturefiles.h"

namespace stelvane::testing {
namespace {

TEST_F(DesktopSession, TheProjectFileListFromTheFileMenuCopiesTheMedia) {
    const std::string stored = WriteSolidPicture(f.program, "cat.bmp", Qt::green);
    const QString main = startOnOnePageProject("cats.KTV", {element(4, 1, stored)});
    ASSERT_FALSE(main.isEmpty());
    const QString playFile = playFilePath();

    // The project files are the seventh item of the File menu.
    ASSERT_TRUE(openFirstMenu(main)) << "the menu did not open";
    xdotool({"key", "--delay", "200", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
             "Return"});
    const QString list = waitForWindow(startingWith(fromCp1252(ws.language.text(Text::ProjectFilesTitle))));
    ASSERT_FALSE(list.isEmpty()) << "the project file list did not open";

    keys(list, {"alt+f"}); // the copy button
    const QString tool =
        waitForWindow(startingWith(fromCp1252(ws.language.text(Text::CopyProjectFilesTitle))));
    ASSERT_FALSE(tool.isEmpty()) << "the copy tool did not open";
    const std::string copies = f.program.path("copies");
    ASSERT_TRUE(enterText(tool, QString::fromStdString(copies)));
    xdotool({"key", "alt+c"});
    const std::string copied = copies + "\\" + ws.language.text(Text::PicturesWord) + "\\1\\cat.bmp";
    ASSERT_TRUE(WaitUntil([&] { return fileExists(copied); })) << "the picture was not copied";
    ASSERT_TRUE(WaitUntil([&] {
        const auto records = readElements(toWindowsPath(playFile.toStdString()));
        return records.size() == 1 && records[0].Content == copied.substr(2);
    })) << "the play file does not name the copy";
}

TEST_F(DesktopSession, EscOnTheQuitQuestionCancelsAndTheProgramKeepsItsProject) {
    ASSERT_TRUE(startWindowManager()) << "the window manager did not start";
    const QString main = startOnOnePageProject("kept.KTV", {element(30, 1, "Bonjour")});
    ASSERT_FALSE(main.isEmpty());
    const QString playFile = playFilePath();

    const QString question =
        "^" + QRegularExpression::escape(fromCp1252(ws.language.text(Text::MessageBoxCaption))) + "$";
    // Esc in the main window, then the window manager's close (Alt+F4): each asks text 148.
    for (const QString& quit : {QString("Escape"), QString("alt+F4")}) {
        SCOPED_TRACE(quit.toStdString());
        keys(main, {quit});
        const QString box = waitForWindow(question);
        ASSERT_FALSE(box.isEmpty()) << "the quit question did not show; " << describeWindows().toStdString();
        keys(box, {"Escape"});
        ASSERT_TRUE(WaitUntil([&] { return window(question).isEmpty() || program.state() == QProcess::NotRunning; }))
            << "the question stayed";
        EXPECT_EQ(program.state(), QProcess::Running) << "Esc answered No: the program ended";
        EXPECT_TRUE(QFile::exists(playFile)) << "the work folder was emptied";
        EXPECT_FALSE(
            window(startingWith(QString::fromStdString(ws.language.text(Text::ProgramName)))).isEmpty());
    }
}

} // namespace
} // namespace stelvane::testing
