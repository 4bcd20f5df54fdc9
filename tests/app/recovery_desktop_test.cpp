// The work of a program that did not end normally, with the real program under a window
// manager on a virtual X display: an edit not saved (a cell copied into the next column),
// then a kill, and the next start (without arguments or on the project file) offers the
// work back. Yes takes it back as it was, modified, and Save writes it into the project;
// No empties the work folder. A project killed unmodified asks nothing, and SIGTERM with a
// modified project leaves the work for the next start and no lock behind.
#include "gridcellsession.h"
#include "platform/codepage.h"
#include "platform/projectlock.h"
#include "platform/singleinstance.h"
#include "workspace/services/languagefile.h"

#include <csignal>

namespace stelvane::testing {
namespace {

// The parameter: whether the next start is on the project file (else without arguments).
class WorkRecovery : public GridCellSession, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // A missing tool fails the test, saying what to install.
        if (const QString why = DesktopUnavailable({"openbox"}); !why.isEmpty()) FAIL() << why.toStdString();
        GridCellSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(startWindowManager())
            << "the window manager (openbox, scripts/install-deps.sh --tests) did not start";
        projectFile = toWindowsPath(projects.path().toStdString() + "/work.KTV");
    }

    QString recordPath() const { return home.path() + "/" + ".stelvane-base.work"; }
    // The work folder's record says the work is (or is not) modified.
    bool recordSays(bool modified) const {
        QFile record(recordPath());
        return record.open(QIODevice::ReadOnly) &&
               record.readAll().contains(modified ? "modified=1" : "modified=0");
    }
    // The work folder's page 1 holds the sound copied into column 2.
    bool holdsTheEdit() const {
        const std::string actionFile = toWindowsPath(home.path().toStdString() + "/base/1.ACT");
        if (!fileExists(actionFile)) return false;
        for (const ElementRecord& r : readElements(actionFile))
            if (r.Row == 1 && r.Column == 2 && r.Content == "\\son.wav") return true;
        return false;
    }
    QString mainWindowOnProject() const {
        return "^" + QRegularExpression::escape(fromCp1252(texts.ws.language.text(Text::ProgramName))) + " - .*work\\.KTV\\*?$";
    }
    // The program's message box: a window named as the boxes are, not the main window
    // (which bears the same name before a project opens, and spans the screen's width),
    // nor the frameless splash, which takes the program's name as its title too.
    QString messageBox() const {
        const QString caption = fromCp1252(texts.ws.language.text(Text::MessageBoxCaption));
        for (const QString& id : windows()) {
            if (title(id) != caption || frameless(id)) continue;
            for (const QString& line : xdotool({"getwindowgeometry", "--shell", id}).split('\n'))
                if (line.startsWith("WIDTH=") && line.section('=', 1).toInt() < 1000) return id;
        }
        return {};
    }
    QString waitForMessageBox() {
        QString found;
        WaitUntil([&] { return !(found = messageBox()).isEmpty() || program.state() == QProcess::NotRunning; },
                  kWindowShowsWithin);
        return found;
    }
    void startAgain(bool onProjectFile) {
        program.close();
        seen.clear();
        launch(environment(home.path()), onProjectFile ? QStringList{QString::fromStdString(toNativePath(projectFile).string())}
                                                       : QStringList());
        ASSERT_TRUE(program.waitForStarted(10000));
    }
    // Starts on the saved project, copies the sound of column 1 into column 2 and, once
    // the record says so, kills the program.
    void editThenKill() {
        const QString main = startOnOnePageProject("work.KTV", {element(1, 1, "\\son.wav")});
        ASSERT_FALSE(main.isEmpty());
        savedProject = projectFolderFiles();
        keys(main, {"ctrl+c", "Right", "ctrl+v"});
        ASSERT_TRUE(WaitUntil([&] { return holdsTheEdit() && recordSays(true); })) << "the edit was not made";
        program.kill();
        ASSERT_TRUE(program.waitForFinished(30000));
    }
    // The question on the work left behind, answered by `keys`.
    void answerTheQuestion(const QStringList& answer) {
        const QString question = waitForMessageBox();
        ASSERT_FALSE(question.isEmpty()) << "no question; " << describeWindows().toStdString();
        keys(question, answer);
        ASSERT_TRUE(WaitUntil([&] { return messageBox() != question || program.state() == QProcess::NotRunning; }))
            << "the question stayed";
    }
    // A window that asks the window manager for no decoration (its Motif hints name the
    // decorations, and none of them).
    bool frameless(const QString& id) const {
        const QStringList hints = xprop({"-id", id, "_MOTIF_WM_HINTS"}).section('=', 1).split(',');
        return hints.size() >= 3 && (hints[0].trimmed().toUInt(nullptr, 16) & 2) != 0 &&
               hints[2].trimmed().toUInt(nullptr, 16) == 0;
    }
    bool lockFilesGone() const {
        return !QFileInfo::exists(QString::fromStdString(toNativePath(ProjectLock::lockFileOf(projectFile)).string())) &&
               !QFileInfo::exists(home.path() + "/" + SingleInstance::kLockName);
    }
    // Ends the program as the system does (SIGTERM) and waits for its end.
    void terminate() {
        ::kill(pid_t(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(kWindowShowsWithin)) << "SIGTERM did not end the program";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    }

    WorkspaceFixture texts{"FRENCH"};
    std::string projectFile;
    QByteArray savedProject;
};

TEST_P(WorkRecovery, YesTakesTheWorkBackAndSaveWritesItIntoTheProject) {
    editThenKill();
    startAgain(GetParam());
    answerTheQuestion({"Return"});
    const QString main = waitForWindow(mainWindowOnProject());
    ASSERT_FALSE(main.isEmpty()) << describeWindows().toStdString();
    // The work as it was: the project file named on the command line was not opened over it.
    EXPECT_TRUE(holdsTheEdit());
    EXPECT_TRUE(recordSays(true)) << "taken back as modified";
    EXPECT_EQ(projectFolderFiles(), savedProject);

    keys(main, {"ctrl+s"});
    ASSERT_TRUE(WaitUntil([&] { return projectFolderFiles() != savedProject && recordSays(false); }))
        << "Ctrl+S saved nothing";
    // Unmodified now: SIGTERM ends as a close does, the work folder emptied.
    terminate();
    EXPECT_FALSE(QFileInfo::exists(recordPath()));
    EXPECT_FALSE(holdsTheEdit());
    EXPECT_TRUE(lockFilesGone());

    // The project holds the edit.
    WorkspaceFixture reader("FRENCH");
    reader.useShippedSettings();
    ASSERT_TRUE(OpenProject(reader.ws, projectFile));
    bool saved = false;
    for (const ElementRecord& r : readElements(reader.ws.folders.actionFilePath(1)))
        saved = saved || (r.Row == 1 && r.Column == 2 && r.Content == "\\son.wav");
    EXPECT_TRUE(saved) << "the taken-back edit is not in the saved project";
}

TEST_P(WorkRecovery, NoEmptiesTheWorkFolderAndTheStartGoesOnAsToday) {
    editThenKill();
    startAgain(GetParam());
    answerTheQuestion({"Tab", "Return"});
    if (GetParam()) {
        // The project opens as it was saved.
        ASSERT_FALSE(waitForWindow(mainWindowOnProject()).isEmpty()) << describeWindows().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return recordSays(false); }));
    } else {
        // The welcome dialog, on an empty work folder.
        const QString welcome =
            waitForWindow("^" + QRegularExpression::escape(fromCp1252(texts.ws.language.text(Text::WelcomeTitle))));
        ASSERT_FALSE(welcome.isEmpty()) << describeWindows().toStdString();
        EXPECT_FALSE(QFileInfo::exists(recordPath()));
    }
    EXPECT_FALSE(holdsTheEdit());
}

INSTANTIATE_TEST_SUITE_P(NextStart, WorkRecovery, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheProjectFile" : "WithoutArguments"; });

class WorkRecoveryOnce : public WorkRecovery {};

TEST_F(WorkRecoveryOnce, AnUnmodifiedProjectKilledAsksNothing) {
    const QString main = startOnOnePageProject("work.KTV", {element(1, 1, "\\son.wav")});
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return recordSays(false); }));
    program.kill();
    ASSERT_TRUE(program.waitForFinished(30000));
    startAgain(false);
    // The welcome dialog, which a question before it would hold back.
    const QString welcome =
        waitForWindow("^" + QRegularExpression::escape(fromCp1252(texts.ws.language.text(Text::WelcomeTitle))));
    ASSERT_FALSE(welcome.isEmpty()) << describeWindows().toStdString();
    EXPECT_TRUE(messageBox().isEmpty()) << "a question was asked";
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/base/1.ACT")) << "the work folder was not emptied";
}

TEST_F(WorkRecoveryOnce, SigtermWithAModifiedProjectLeavesTheWorkForTheNextStartAndNoLock) {
    const QString main = startOnOnePageProject("work.KTV", {element(1, 1, "\\son.wav")});
    ASSERT_FALSE(main.isEmpty());
    keys(main, {"ctrl+c", "Right", "ctrl+v"});
    ASSERT_TRUE(WaitUntil([&] { return holdsTheEdit() && recordSays(true); })) << "the edit was not made";
    terminate();
    EXPECT_TRUE(holdsTheEdit()) << "the work folder was emptied";
    EXPECT_TRUE(recordSays(true));
    EXPECT_TRUE(lockFilesGone());

    startAgain(true);
    answerTheQuestion({"Return"});
    ASSERT_FALSE(waitForWindow(mainWindowOnProject()).isEmpty()) << describeWindows().toStdString();
    EXPECT_TRUE(holdsTheEdit());
}

} // namespace
} // namespace stelvane::testing
