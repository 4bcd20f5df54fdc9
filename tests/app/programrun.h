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

// Starts a virtual X display and gives its name (":n"), or empty when none started. The
// server chooses the number itself (-displayfd: the first free one, taken under its own
// lock, written out once it listens), so that tests starting at the same moment never
// share a display.
inline QString StartVirtualDisplay(QProcess& xvfb) {
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!xvfb.waitForStarted(10000)) return {};
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains('\n') && xvfb.state() == QProcess::Running && timer.elapsed() < 30000) {
        xvfb.waitForReadyRead(200);
        out += xvfb.readAllStandardOutput();
    }
    const QString number = QString::fromLatin1(out).trimmed();
    if (number.isEmpty() || xvfb.state() != QProcess::Running) return {};
    return ":" + number;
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

    // Starts the display; false when none started.
    bool start() {
        displayName = StartVirtualDisplay(display);
        return !displayName.isEmpty();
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
