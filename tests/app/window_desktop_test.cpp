// The main window as a Linux desktop's user expects it, with the built program on a virtual
// X display: its title marks unsaved work, Ctrl+Q quits through the window's own close (the
// quit question, then the save question), and a copy run from its build folder leaves no
// file association in the user's folders.
#include "desktopsession.h"
#include "platform/codepage.h"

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

} // namespace
} // namespace stelvane::testing
