// The built program on a virtual X display, driven as a user drives it (xdotool): a saved
// project opened from the command line, the project file list opened from the File menu
// with the keyboard, the copy tool opened from the list and run on a folder typed in. The
// picture is then copied there and the page's play file names the copy. And the quit
// question, asked by Esc or the window's close button, answered by Esc: the program stays
// with its project; after an edit, Esc on the question whether to save first keeps the
// program with the project edited and unsaved.
#include "desktopsession.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "support/picturefiles.h"

#include <QDir>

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

TEST_F(DesktopSession, EscOnTheSaveQuestionAfterAnEditKeepsTheProjectOpenAndUnsaved) {
    ASSERT_TRUE(startWindowManager()) << "the window manager did not start";
    const QString main = startOnOnePageProject("edited.KTV", {element(1, 1, "\\son.wav")});
    ASSERT_FALSE(main.isEmpty());
    // The project as saved: its file and its archive.
    const auto savedFiles = [&] {
        QByteArray all;
        const QDir folder(QString::fromStdString(toNativePath(projectFolder()).string()));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) all += name.toUtf8() + file.readAll();
        }
        return all;
    };
    const QByteArray saved = savedFiles();
    ASSERT_FALSE(saved.isEmpty());

    // The edit: the sound of column 1, where the grid's cursor starts, copied into column 2.
    const std::string actionFile = toWindowsPath(home.path().toStdString() + "/base/1.ACT");
    const auto pasted = [&] {
        for (const ElementRecord& r : readElements(actionFile))
            if (r.Row == 1 && r.Column == 2) return true;
        return false;
    };
    keys(main, {"ctrl+c", "Right", "ctrl+v"});
    ASSERT_TRUE(WaitUntil(pasted)) << "Ctrl+C then Ctrl+V copied no cell";

    // Esc asks whether to quit; Yes (Enter) asks whether to save first, which Esc answers.
    const QString question =
        "^" + QRegularExpression::escape(fromCp1252(ws.language.text(Text::MessageBoxCaption))) + "$";
    keys(main, {"Escape"});
    const QString quit = waitForWindow(question);
    ASSERT_FALSE(quit.isEmpty()) << "the quit question did not show; " << describeWindows().toStdString();
    keys(quit, {"Return"});
    QString save;
    ASSERT_TRUE(WaitUntil([&] {
        save = window(question);
        return (!save.isEmpty() && save != quit) || program.state() == QProcess::NotRunning;
    }, kWindowShowsWithin)) << "the save question did not show; " << describeWindows().toStdString();
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended without asking to save";
    keys(save, {"Escape"});
    ASSERT_TRUE(WaitUntil([&] { return window(question).isEmpty() || program.state() == QProcess::NotRunning; }))
        << "the save question stayed";
    EXPECT_EQ(program.state(), QProcess::Running) << "Esc on the save question let the program end";
    EXPECT_FALSE(window(mainWindowOn("edited.KTV")).isEmpty()) << describeWindows().toStdString();
    EXPECT_TRUE(pasted()) << "the edit was lost";
    EXPECT_EQ(savedFiles(), saved) << "Esc on the save question saved the project";
}

} // namespace
} // namespace stelvane::testing
