// The publish command driven as a user drives it: the built program on a virtual X
// display (Xvfb), a saved project opened from the command line, the toolbar's publish
// button clicked, the publish dialog filled in and the questions answered with xdotool,
// and the site arriving on a real FTP server on loopback.
#include "programrun.h"
#include "support/ftpserver.h"
#include "support/projectfiles_fixture.h"

#include <filesystem>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <set>
#include <unistd.h>

namespace stelvane::testing {
namespace {

namespace fs = std::filesystem;

class PublishEndToEnd : public ProjectFixture {
protected:
    void SetUp() override {
        if (builtProgramFolder().isEmpty() || !QFile::exists(builtProgramFolder() + "/stelvane"))
            GTEST_SKIP() << "the built program is not there";
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        if (const std::string why = FtpTestServer::unavailableReason(); !why.empty())
            GTEST_SKIP() << why;

        copyTree(builtProgramFolder(), QString::fromStdString(f.program.nativePath()));
        // One page with a text: its generation asks nothing.
        StartProjectSettingsFromTemplate(ws);
        SaveProjectSettings(ws);
        f.makePageTable({{1, "Accueil"}});
        addElements(1, {element(30, 1, "Bonjour")});
        createFolders(f.program.path("Projets"));
        project = f.program.path("Projets\\demo.KTV");
        ASSERT_TRUE(SaveProjectAs(ws, project, false));
        restart();
        startDisplay();
    }

    void TearDown() override {
        for (QProcess* p : {&program, &display}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(10000);
        }
    }

    void startDisplay() {
        for (int n = 100 + int(getpid() % 400); n < 1000; ++n) {
            if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            displayName = QString(":%1").arg(n);
            display.start("Xvfb",
                          {displayName, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!display.waitForStarted(10000)) break;
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
            if (waitFor([&] { return QFile::exists(socket) || display.waitForFinished(0); },
                        20000) &&
                display.state() == QProcess::Running)
                return;
            display.waitForFinished(1000); // that display was taken after all
        }
        FAIL() << "no virtual display started";
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", displayName);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("STELVANE_HOME", QString::fromStdString(f.program.nativePath()));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_DATA_HOME", data.path());
        return env;
    }

    // Runs xdotool; its output, or nothing when it failed.
    QString xdotool(const QStringList& arguments) const {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start("xdotool", arguments);
        if (!tool.waitForFinished(20000)) {
            tool.kill();
            tool.waitForFinished();
            return {};
        }
        return tool.exitCode() == 0 ? QString::fromUtf8(tool.readAllStandardOutput()).trimmed()
                                    : QString();
    }

    // The next window of the program to show, focused for the keyboard.
    QString nextWindow() {
        QString found;
        waitFor(
            [&] {
                for (const QString& id : xdotool({"search", "--onlyvisible", "--pid",
                                                  QString::number(program.processId())})
                                             .split('\n', Qt::SkipEmptyParts))
                    if (!seen.count(id)) found = id;
                return !found.isEmpty() || program.state() == QProcess::NotRunning;
            },
            30000);
        if (found.isEmpty()) return {};
        seen.insert(found);
        QThread::msleep(400); // let the window take its first paint and its focus
        xdotool({"windowfocus", "--sync", found});
        return found;
    }

    QString title(const QString& window) const { return xdotool({"getwindowname", window}); }
    void keys(const QStringList& names) const {
        for (const QString& key : names)
            xdotool({"key", "--clearmodifiers", key});
    }
    void type(const QString& text) const { xdotool({"type", "--delay", "20", text}); }

    std::string project;
    QTemporaryDir runtime, config, data;
    QProcess display, program;
    QString displayName;
    std::set<QString> seen;
};

TEST_F(PublishEndToEnd, TheToolbarButtonPublishesAndUploadsTheSite) {
    QTemporaryDir serverRoot;
    QDir(serverRoot.path()).mkpath("www");
    FtpTestServer server(serverRoot.path().toStdString());

    program.setProcessEnvironment(environment());
    program.start(builtProgramFolder() + "/stelvane",
                  {QString::fromStdString(toNativePath(project).string())});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main = nextWindow();
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
    // The publish button of the toolbar, below the menu bar.
    xdotool({"mousemove", "--window", main, "685", "72", "click", "1"});

    const QString publish = nextWindow();
    ASSERT_FALSE(publish.isEmpty()) << "the publish dialog did not show";
    EXPECT_TRUE(title(publish).contains("Diffuser")) << title(publish).toStdString();
    keys({"space", "Tab", "ctrl+a"}); // upload box, then the FTP address
    type(QString::fromStdString(server.address()));
    keys({"Tab", "ctrl+a"});
    type(FtpTestServer::kUser);
    keys({"Tab", "ctrl+a"});
    type(FtpTestServer::kPassword);
    keys({"Tab", "ctrl+a"});
    type("www");
    keys({"Tab", "ctrl+a"});
    type("my site");
    keys({"Return"});

    const QString progress = nextWindow();
    ASSERT_FALSE(progress.isEmpty()) << "the progress dialog did not show";
    keys({"Return"}); // start
    for (const char* answer :
         {"Return", "Return", "Return", "Escape"}) { // notice, upload: Yes, done, result: no
        const QString box = nextWindow();
        ASSERT_FALSE(box.isEmpty()) << "a question did not show before " << answer;
        keys({answer});
    }

    const fs::path site = toNativePath(f.program.path("Projets\\site1"));
    const fs::path remote = fs::path(serverRoot.path().toStdString()) / "www" / "my_site";
    ASSERT_TRUE(waitFor([&] { return fs::exists(remote / "zato.js"); }, 30000))
        << "nothing arrived on the server";
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(site)) {
        if (!e.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(readWholeFile(toWindowsPath(remote / fs::relative(e.path(), site))),
                  readWholeFile(toWindowsPath(e.path())))
            << e.path();
    }
    EXPECT_GT(files, 3);
    // The password typed in the dialog is kept sealed, never in clear.
    EXPECT_EQ(readWholeFile(ws.workFile("$inip.ini")).find(FtpTestServer::kPassword),
              std::string::npos);
}

} // namespace
} // namespace stelvane::testing
