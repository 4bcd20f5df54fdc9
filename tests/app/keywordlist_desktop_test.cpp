// The built program on a virtual X display, driven as a user drives it (xdotool): a saved
// project opened from the command line, the keyword list opened from the menu bar with
// the keyboard, a keyword typed into the entry editor and confirmed with Enter. The
// keyword file of the work folder then holds it behind the project's own keywords.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "programrun.h"
#include "support/projectfiles_fixture.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace stelvane::testing {
namespace {

QString findProgram(const QString& name) {
    for (const QString& dir : {"/usr/bin", "/usr/local/bin"})
        if (QFile::exists(dir + "/" + name)) return dir + "/" + name;
    return {};
}

class DesktopSession : public ProjectFixture {
protected:
    void SetUp() override {
        if (builtProgramFolder().isEmpty() || !QFile::exists(builtProgramFolder() + "/stelvane"))
            GTEST_SKIP() << "the built program is not there";
        if (findProgram("Xvfb").isEmpty() || findProgram("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is missing (scripts/install-deps.sh --tests)";
        startDisplay();
        if (display.isEmpty()) GTEST_SKIP() << "no virtual display could be started";
    }
    void TearDown() override {
        for (QProcess* p : {&program, &xvfb}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // The first free display from :91 on.
    void startDisplay() {
        for (int n = 91; n < 140 && display.isEmpty(); ++n) {
            if (QFile::exists(QString("/tmp/.X%1-lock").arg(n))) continue;
            const QString name = QString(":%1").arg(n);
            xvfb.start(findProgram("Xvfb"),
                       {name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!xvfb.waitForStarted(5000)) continue;
            if (waitFor(
                    [&] {
                        return QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) ||
                               xvfb.state() != QProcess::Running;
                    },
                    10000) &&
                xvfb.state() == QProcess::Running)
                display = name;
        }
    }

    QString xdotool(const QStringList& arguments) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        run.setProcessEnvironment(env);
        run.start(findProgram("xdotool"), arguments);
        run.waitForFinished(15000);
        return QString::fromLocal8Bit(run.readAllStandardOutput()).trimmed();
    }
    // The visible window whose name starts with `title`, or empty.
    QString window(const QString& title) {
        const QString found =
            xdotool({"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title)});
        return found.section('\n', 0, 0);
    }
    QString waitForWindow(const QString& title) {
        QString id;
        waitFor([&] { return !(id = window(title)).isEmpty(); });
        return id;
    }
    void keys(const QString& id, const QStringList& names) {
        xdotool(QStringList{"windowfocus", "--sync", id});
        xdotool(QStringList{"key", "--delay", "150"} + names);
    }

    QString display;
    QProcess xvfb, program;
    QTemporaryDir home, runtime, config, data;
};

TEST_F(DesktopSession, AKeywordAddedFromTheMenuReachesTheKeywordFile) {
    buildProject(); // pages 4 and 2, keywords alpha, beta and gamma
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));

    copyTree(builtProgramFolder(), home.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("STELVANE_HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("XDG_DATA_HOME", data.path());
    program.setProcessEnvironment(env);
    program.start(builtProgramFolder() + "/stelvane",
                  {QString::fromStdString(toNativePath(target).string())});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main = waitForWindow(QString::fromStdString(ws.GetLangText(150)));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
    const std::string keywordFile = home.path().toStdString() + "/base/MOTS.KTG";
    ASSERT_TRUE(waitFor([&] { return QFile::exists(QString::fromStdString(keywordFile)); }))
        << "the project did not open";

    // The first menu title is at the window's top left; the keyword list is the last item
    // of the page menu, two titles to the right.
    xdotool({"windowfocus", "--sync", main});
    // The menu opens as a window of its own; a busy machine may take its time.
    const auto visibleWindows = [&] {
        return xdotool({"search", "--onlyvisible", "--class", "stelvane"}).count('\n');
    };
    const auto before = visibleWindows();
    xdotool({"mousemove", "--window", main, "20", "12", "click", "1"});
    ASSERT_TRUE(waitFor([&] { return visibleWindows() > before; }, 20000))
        << "the menu did not open";
    xdotool({"key", "--delay", "200", "Right", "Right", "Up", "Return"});
    const QString list = waitForWindow("Liste des mots");
    ASSERT_FALSE(list.isEmpty()) << "the keyword list did not open";

    keys(list, {"alt+n"});
    const QString entry = waitForWindow("Nouveau mot");
    ASSERT_FALSE(entry.isEmpty()) << "the entry editor did not open";
    xdotool({"windowfocus", "--sync", entry});
    xdotool({"type", "--delay", "60", "delta"});
    xdotool({"key", "Tab"});
    xdotool({"type", "--delay", "60", "4"});
    xdotool({"key", "Tab"});
    xdotool({"type", "--delay", "60", "2"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(waitFor([&] { return window("Nouveau mot").isEmpty(); }))
        << "the entry editor stayed open";
    keys(list, {"Escape"});
    ASSERT_TRUE(waitFor([&] { return window("Liste des mots").isEmpty(); }))
        << "the keyword list stayed open";

    RecordFile file(KeywordRecord::Size);
    file.open(toWindowsPath(keywordFile));
    ASSERT_EQ(file.count(), 5);
    KeywordRecord::Bytes bytes{};
    file.seek(4);
    file.read(bytes);
    EXPECT_EQ(KeywordRecord::decode(bytes), (KeywordRecord{"delta", "4", "2"}));
}

} // namespace
} // namespace stelvane::testing
