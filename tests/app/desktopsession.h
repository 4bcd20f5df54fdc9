// The built program on a virtual X display, for the tests that drive it as a user does
// (xdotool): the display started on the first free number, the program started on a
// project with its own home, runtime, configuration and data folders, and the windows
// found by their titles.
#pragma once

#include "platform/paths.h"
#include "programrun.h"
#include "support/projectfiles_fixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace stelvane::testing {

inline QString findProgram(const QString& name) {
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

    void startDisplay() { display = StartVirtualDisplay(xvfb); }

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

    // Starts the built program from a copy of its folder on the saved project `target`.
    void startProgram(const std::string& target) {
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
    }
    // Opens the menu bar's first menu with a click, so the keys that follow walk it; false
    // when no menu window showed.
    bool openFirstMenu(const QString& main) {
        xdotool({"windowfocus", "--sync", main});
        // The menu opens as a window of its own; a busy machine may take its time.
        const auto visibleWindows = [&] {
            return xdotool({"search", "--onlyvisible", "--class", "stelvane"}).count('\n');
        };
        const auto before = visibleWindows();
        xdotool({"mousemove", "--window", main, "20", "12", "click", "1"});
        return waitFor([&] { return visibleWindows() > before; }, 20000);
    }

    QString display;
    QProcess xvfb, program;
    QTemporaryDir home, runtime, config, data;
};

} // namespace stelvane::testing
