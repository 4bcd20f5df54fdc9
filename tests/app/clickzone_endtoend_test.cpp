// The built program on a virtual X display, driven as a user would with xdotool: a
// project with one page opened from the command line, the grid's cursor taken down to
// the first click zone row, Enter opens the click zone dialog, and Enter stores the zone
// as proposed; the page's action file then holds it.
#include "platform/files.h"
#include "platform/paths.h"
#include "programrun.h"
#include "support/fixtures.h"
#include "workspace/pagefiles.h"
#include "workspace/programsettings.h"
#include "workspace/projectfiles.h"
#include "workspace/projectsettings.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

namespace stelvane::testing {
namespace {

// A saved project of one empty page.
bool saveOnePageProject(const std::string& projectFile) {
    WorkspaceFixture f("FRENCH");
    Workspace& ws = f.ws;
    writeWholeFile(f.program.path("$ini.ini"),
                   readWholeFile(toWindowsPath(resourcesFolder() + "/$ini.ini")));
    ws.Memo1.assign(kProgramSettingsLineCount, kNotSet);
    ws.ProjectFileName = "Untitled";
    ws.ProjectStem = ws.workFolder();
    ws.ProjectFolder = ws.ProgramFolder;
    StartProjectSettingsFromTemplate(ws);
    SaveProjectSettings(ws);
    f.makePageTable({{1, "Un"}});
    OpenPageForEditing(ws, 1);
    WritePagePlayFile(ws, 1);
    return SaveProjectAs(ws, projectFile, false);
}

class ClickZoneEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (builtProgramFolder().isEmpty() || !QFile::exists(builtProgramFolder() + "/stelvane"))
            GTEST_SKIP() << "the built program is not there";
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps.sh --tests)";
        display = ":" + QString::number(100 + getpid() % 800);
        xvfb.start("Xvfb", {display, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        ASSERT_TRUE(xvfb.waitForStarted(10000));
        ASSERT_TRUE(
            waitFor([&] { return QFile::exists("/tmp/.X11-unix/X" + display.mid(1)); }, 10000));
        copyTree(builtProgramFolder(), home.path());
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("STELVANE_HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_DATA_HOME", data.path());
    }
    void TearDown() override {
        for (QProcess* p : {&program, &xvfb})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
    }

    // xdotool's output lines; empty when it failed.
    QStringList xdotool(const QStringList& arguments) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.start("xdotool", arguments);
        if (!run.waitForFinished(30000) || run.exitCode() != 0) return {};
        return QString::fromLocal8Bit(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    QStringList windows() {
        return xdotool({"search", "--onlyvisible", "--classname", "stelvane"});
    }
    // Gives the window the keyboard and types the keys.
    void keys(const QString& window, const QStringList& names) {
        xdotool({"windowfocus", "--sync", window});
        xdotool(QStringList{"key", "--delay", "30"} + names);
    }

    QTemporaryDir home, runtime, config, data, projects;
    QString display;
    QProcessEnvironment env;
    QProcess xvfb, program;
};

TEST_F(ClickZoneEndToEnd, EnterOnAClickZoneCellOpensTheDialogAndEnterStoresTheZone) {
    const std::string projectFile = toWindowsPath(projects.path().toStdString() + "/zones.KTV");
    ASSERT_TRUE(saveOnePageProject(projectFile));

    program.setProcessEnvironment(env);
    program.start(builtProgramFolder() + "/stelvane",
                  {QString::fromStdString(toNativePath(projectFile).string())});
    ASSERT_TRUE(program.waitForStarted(10000));
    QString mainWindow;
    ASSERT_TRUE(waitFor([&] {
        const QStringList shown = windows();
        if (shown.size() == 1) mainWindow = shown.front();
        return !mainWindow.isEmpty() || program.state() == QProcess::NotRunning;
    })) << program.readAllStandardError().toStdString();
    ASSERT_EQ(program.state(), QProcess::Running);

    // From row 1 down to row 50, the first click zone row of column 1.
    QStringList down;
    for (int k = 0; k < 49; ++k)
        down << "Down";
    keys(mainWindow, down << "Return");
    QString dialog;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const QString& w : windows())
                if (w != mainWindow) dialog = w;
            return !dialog.isEmpty();
        },
        20000));
    // OK is the dialog's default button.
    keys(dialog, {"Return"});

    const std::string action = toWindowsPath(home.path().toStdString() + "/base/1.ACT");
    std::vector<ElementRecord> stored;
    ASSERT_TRUE(waitFor(
        [&] {
            if (fileExists(action)) stored = readElements(action);
            return !stored.empty();
        },
        20000));
    const ElementRecord& zone = stored.front();
    EXPECT_EQ(zone.Row, 50);
    EXPECT_EQ(zone.Column, 1);
    EXPECT_EQ((std::vector<int>{zone.Left, zone.Top, zone.Width, zone.Height}),
              (std::vector<int>{2, 2, 100, 30}));
    EXPECT_TRUE(zone.Content.ends_with(" 1")) << zone.Content;
    EXPECT_EQ(zone.AfterClick, "oui");
    EXPECT_TRUE(waitFor([&] { return windows() == QStringList{mainWindow}; }, 10000))
        << "the dialog closed";
}

} // namespace
} // namespace stelvane::testing
