// The main window as a Linux desktop's user expects it, with the built program on a virtual
// X display: its title marks unsaved work, Ctrl+Q quits through the window's own close (the
// quit question, then the save question), and a copy run from its build folder leaves no
// file association in the user's folders.
#include "desktopsession.h"
#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace stelvane::testing {
namespace {

TEST_F(DesktopSession, TheTitleMarksAnEditAndCtrlQAsksTheQuitThenTheSaveQuestion) {
    const QString main = startOnOnePageProject("titre.KTV", {element(30, 1, "Bonjour")});
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return title(main).endsWith("titre.KTV"); })) << title(main).toStdString();

    // An edit: the text copied into column 2.
    QStringList toText;
    for (int r = 1; r < 30; ++r) toText << "Down";
    keys(main, toText << "ctrl+c" << "Right" << "ctrl+v");
    ASSERT_TRUE(WaitUntil([&] {
        for (const ElementRecord& r : readElements(toWindowsPath(home.path().toStdString() + "/base/1.ACT")))
            if (r.Row == 30 && r.Column == 2) return true;
        return false;
    })) << "Ctrl+C then Ctrl+V copied no cell";
    EXPECT_TRUE(WaitUntil([&] { return title(main).endsWith("titre.KTV*"); }))
        << "the title does not mark the edit: " << title(main).toStdString();

    const QString box =
        "^" + QRegularExpression::escape(fromCp1252(ws.language.text(Text::MessageBoxCaption))) + "$";
    keys(main, {"ctrl+q"});
    const QString quitQuestion = waitForWindow(box);
    ASSERT_FALSE(quitQuestion.isEmpty()) << "Ctrl+Q asked nothing; " << describeWindows().toStdString();
    keys(quitQuestion, {"Return"}); // Yes
    // The unsaved edit is asked about next; Cancel keeps the program and its work.
    QString saveQuestion;
    ASSERT_TRUE(WaitUntil([&] {
        saveQuestion = window(box);
        return (!saveQuestion.isEmpty() && saveQuestion != quitQuestion) || program.state() == QProcess::NotRunning;
    })) << "no save question came";
    ASSERT_EQ(program.state(), QProcess::Running) << "Ctrl+Q ended the program without asking to save";
    keys(saveQuestion, {"Escape"});
    ASSERT_TRUE(WaitUntil([&] { return window(box).isEmpty() || program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(QFile::exists(playFilePath())) << "the work folder was emptied";

    // A copy run from its build folder registers no association of its own.
    for (const char* left : {"applications/ktv_auto_file.desktop", "mime/packages/ktv.xml", "applications/mimeapps.list"})
        EXPECT_FALSE(QFileInfo::exists(data.path() + "/" + left)) << left;
}

// A start on a project that is not there: the message names it, and the start goes on as
// one without a project, on a work folder emptied of what the last run left there.
TEST_F(DesktopSession, AMissingCommandLineProjectIsToldAndTheStartGoesOnOnAnEmptiedWorkFolder) {
    const QString base = home.path() + "/base";
    QDir().mkpath(base);
    for (const char* left : {"PAGES.TAE", "1.JOU", "1.ACT"}) {
        QFile file(base + "/" + left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left by the last run");
    }
    startProgram(projectFolder() + "\\absent.KTV");
    ASSERT_TRUE(program.waitForStarted(10000));
    // The main window and the message bear the same name: the message is the narrow one.
    const auto width = [&](const QString& window) {
        const QString shell = xdotool({"getwindowgeometry", "--shell", window});
        return shell.section("WIDTH=", 1).section('\n', 0, 0).toInt();
    };
    QString notice;
    ASSERT_TRUE(WaitUntil([&] {
        const QStringList shown = windows();
        if (shown.size() < 2) return program.state() == QProcess::NotRunning;
        notice = width(shown[0]) < width(shown[1]) ? shown[0] : shown[1];
        return true;
    })) << "no message named the missing project; " << describeWindows().toStdString();
    ASSERT_EQ(title(notice), fromCp1252(ws.language.text(Text::MessageBoxCaption)));
    keys(notice, {"Return"});
    const auto emptied = [&] {
        const QStringList files = QDir(base).entryList(QDir::Files);
        return files == QStringList{"PAGES.TAE"} && QFileInfo(base + "/PAGES.TAE").size() == 0;
    };
    EXPECT_TRUE(WaitUntil([&] { return emptied() || program.state() == QProcess::NotRunning; }))
        << QDir(base).entryList(QDir::Files).join(", ").toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
}

} // namespace
} // namespace stelvane::testing
