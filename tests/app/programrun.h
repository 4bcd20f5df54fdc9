// Running the built program from a test: its folder copied to a temporary home, a wait
// on a condition the program's files or windows show, and a virtual X display on which
// xdotool drives the program as a user would.
#pragma once

#include <cstdlib>
#include <functional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <set>
#include <unistd.h>

#include "support/fixtures.h"

namespace stelvane::testing {

inline QString builtProgramFolder() {
    const char* dir = std::getenv("STELVANE_PROGRAM_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QThread::msleep(50);
    }
    return true;
}

// A virtual X display (Xvfb) with the built program on it, driven through xdotool.
class VirtualDesktop {
public:
    ~VirtualDesktop() {
        for (QProcess* p : {&program, &display}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(10000);
        }
    }

    // Starts a display on the first free number; false when none started.
    bool start() {
        for (int n = 100 + int(getpid() % 400); n < 1000; ++n) {
            if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            displayName = QString(":%1").arg(n);
            display.start("Xvfb",
                          {displayName, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!display.waitForStarted(10000)) return false;
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
            if (waitFor([&] { return QFile::exists(socket) || display.waitForFinished(0); },
                        20000) &&
                display.state() == QProcess::Running)
                return true;
            display.waitForFinished(1000); // that display was taken after all
        }
        return false;
    }

    // The program's environment: this display, `home` as its program folder, and user
    // folders of its own.
    QProcessEnvironment environment(const QString& home) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", displayName);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("STELVANE_HOME", home);
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_DATA_HOME", data.path());
        return env;
    }

    // Runs xdotool; its output, or nothing when it failed.
    QString xdotool(const QStringList& arguments) const {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", displayName);
        tool.setProcessEnvironment(env);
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
    QString nextWindow(int milliseconds = 30000) {
        QString found;
        waitFor(
            [&] {
                for (const QString& id : xdotool({"search", "--onlyvisible", "--pid",
                                                  QString::number(program.processId())})
                                             .split('\n', Qt::SkipEmptyParts))
                    if (!seen.count(id)) found = id;
                return !found.isEmpty() || program.state() == QProcess::NotRunning;
            },
            milliseconds);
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

    QTemporaryDir runtime, config, data;
    QProcess display, program;
    QString displayName;
    std::set<QString> seen;
};

} // namespace stelvane::testing
