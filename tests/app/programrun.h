// Running the built program from a test: its folder copied to a temporary home, a wait
// on a condition the program's files or windows show, and a virtual X display on which
// xdotool drives the program as a user would.
#pragma once

#include "support/fixtures.h"
#include "support/waits.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <set>
#include <unistd.h>

namespace stelvane::testing {

inline QString builtProgramFolder() {
    const char* dir = std::getenv("STELVANE_PROGRAM_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

// How long a window of the program may take to show: its start, or a dialog of a busy
// program, under an ASan build beside a machine loaded at twice its cores. A wait that
// finds its window sooner goes on at once.
constexpr int kWindowShowsWithin = 180000;

// Starts a virtual X display and gives its name (":n"), or empty when none started. The
// server chooses the number itself (-displayfd: the first free one, taken under its own
// lock, written out once it listens), so that tests starting at the same moment never
// share a display. Its keys never repeat by themselves: on a loaded machine the test's
// key press can stay down past the repeat delay, and the program would take it twice. It
// never resets either: a server resets each time its last client leaves (here each xdotool
// run while the program is not yet connected) and drops a connection that came in the
// meantime, so a program starting slowly beside those runs could not open the display.
inline QString StartVirtualDisplay(QProcess& xvfb) {
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                        "-ardelay", "86400000", "-arinterval", "86400000", "-noreset"});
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

// Why the built program cannot be driven on a virtual display here (the program or one of
// the X tools, with `more` of the test's own, missing), or empty when it can.
inline QString DesktopUnavailable(const QStringList& more = {}) {
    if (builtProgramFolder().isEmpty() || !QFile::exists(builtProgramFolder() + "/stelvane"))
        return "the built program is not there";
    for (const QString& tool : QStringList{"Xvfb", "xdotool", "xclip"} + more)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool + " is not installed (scripts/install-deps.sh --tests)";
    return {};
}

// User folders of the program's own (runtime, configuration, data), so that a run reads
// and leaves nothing in the user's.
class ProgramUserFolders {
public:
    // The program's environment: `programFolder` (where the built program's files were
    // copied), these folders and the Qt platform `platform`.
    QProcessEnvironment environment(const QString& programFolder, const QString& platform) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", platform);
        // The tests drive the French interface, which a fresh program folder takes from the
        // locale of the desktop's messages.
        env.remove("LC_ALL");
        env.insert("LC_MESSAGES", "fr_FR.UTF-8");
        env.insert("STELVANE_HOME", programFolder);
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_DATA_HOME", data.path());
        return env;
    }

    QTemporaryDir runtime, config, data;
};

// A virtual X display (Xvfb) with the built program on it, driven through xdotool: the
// program's folder (`home`, or one the test gives), user folders of its own, and the
// program's windows found by their names or as they show.
class VirtualDesktop : public ProgramUserFolders {
public:
    ~VirtualDesktop() {
        for (QProcess* p : {&program, &windowManager, &display}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    // Starts the display; false when none started.
    bool start() {
        displayName = StartVirtualDisplay(display);
        return !displayName.isEmpty();
    }
    // Starts a window manager (openbox) on the display, for the tests of what a desktop
    // does (frames, Alt keys); false when it is not installed or did not take the display.
    bool startWindowManager() {
        if (QStandardPaths::findExecutable("openbox").isEmpty()) return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", displayName);
        windowManager.setProcessEnvironment(env);
        windowManager.start("openbox", {"--sm-disable"});
        if (!windowManager.waitForStarted(10000)) return false;
        // It has the display once it has put its check window on the root window.
        return WaitUntil(
                   [&] {
                       return windowManager.state() != QProcess::Running ||
                              xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
                   },
                   60000) &&
               windowManager.state() == QProcess::Running;
    }
    // Runs xprop on the display; its output.
    QString xprop(const QStringList& arguments) const {
        return runOnDisplay("xprop", arguments).output;
    }

    // The program's environment on this display.
    QProcessEnvironment environment(const QString& programFolder) const {
        QProcessEnvironment env = ProgramUserFolders::environment(programFolder, "xcb");
        env.insert("DISPLAY", displayName);
        return env;
    }
    // Starts the built program in `env` on `arguments`; the test waits for its start.
    void launch(const QProcessEnvironment& env, const QStringList& arguments) {
        program.setProcessEnvironment(env);
        program.start(builtProgramFolder() + "/stelvane", arguments);
    }

    // Runs xdotool; its output, or nothing when it failed.
    QString xdotool(const QStringList& arguments) const {
        const ToolRun run = runOnDisplay("xdotool", arguments);
        return run.succeeded ? run.output.trimmed() : QString();
    }

    // Runs an X tool on the display, given 30 s to finish.
    struct ToolRun {
        bool succeeded = false; // finished in time with exit code 0
        QString output;
    };
    ToolRun runOnDisplay(const QString& tool, const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", displayName);
        process.setProcessEnvironment(env);
        process.start(tool, arguments);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {false, QString::fromUtf8(process.readAllStandardOutput())};
        }
        return {process.exitCode() == 0, QString::fromUtf8(process.readAllStandardOutput())};
    }

    // The program's visible windows.
    QStringList windows() const {
        return xdotool({"search", "--onlyvisible", "--pid", QString::number(program.processId())})
            .split('\n', Qt::SkipEmptyParts);
    }
    // The program's visible windows with their names, and how many it has made in all
    // (shown or not), for a failure's message: a program that made none has not got as far
    // as showing its window.
    QString describeWindows() const {
        QStringList named;
        for (const QString& id : windows())
            named << id + " \"" + title(id).trimmed() + "\"";
        const qsizetype made =
            xdotool({"search", "--pid", QString::number(program.processId())})
                .split('\n', Qt::SkipEmptyParts)
                .size();
        return (named.isEmpty() ? QString("no window of the program is shown")
                                : "shown: " + named.join(", ")) +
               "; windows made: " + QString::number(made);
    }
    // The first visible window whose name matches `pattern`, or empty.
    QString window(const QString& pattern) const {
        return xdotool({"search", "--onlyvisible", "--name", pattern}).section('\n', 0, 0);
    }
    // The same, waited for; empty when none showed.
    QString waitForWindow(const QString& pattern, int milliseconds = kWindowShowsWithin) const {
        QString id;
        WaitUntil([&] { return !(id = window(pattern)).isEmpty(); }, milliseconds);
        return id;
    }
    // The pattern of the names that start with `title`.
    static QString startingWith(const QString& title) {
        return "^" + QRegularExpression::escape(title);
    }

    // The next window of the program to show, focused for the keyboard.
    QString nextWindow(int milliseconds = kWindowShowsWithin) {
        QString found;
        WaitUntil(
            [&] {
                for (const QString& id : windows())
                    if (!seen.count(id)) found = id;
                return !found.isEmpty() || program.state() == QProcess::NotRunning;
            },
            milliseconds);
        if (found.isEmpty()) return {};
        seen.insert(found);
        focus(found);
        return found;
    }
    // Clicks at (x, y) of `window` until the program shows a new window, which it returns
    // focused; empty when none showed. A busy program may show the window it was asked for
    // late, or drop a click that came before its toolbar was laid out; once the new window is
    // modal, a click repeated meanwhile reaches nothing.
    QString clickForNextWindow(const QString& window, int x, int y,
                               int milliseconds = kWindowShowsWithin) {
        QString next;
        WaitUntil(
            [&] {
                xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y),
                         "click", "1"});
                next = nextWindow(3000);
                return !next.isEmpty() || program.state() == QProcess::NotRunning;
            },
            milliseconds);
        return next;
    }
    // Gives `window` the keyboard and waits until the display says it has it; false when
    // it never did.
    bool focus(const QString& window, int milliseconds = 30000) const {
        return WaitUntil(
            [&] {
                xdotool({"windowfocus", "--sync", window});
                return xdotool({"getwindowfocus"}) == window;
            },
            milliseconds);
    }

    QString title(const QString& window) const { return xdotool({"getwindowname", window}); }
    // Each key on its own, whatever modifiers are down, to the window that has the focus.
    void keys(const QStringList& names) const {
        for (const QString& key : names)
            xdotool({"key", "--clearmodifiers", key});
    }
    // Gives `window` the keyboard and, once it has it, presses the keys one after the
    // other (they queue in the program, which takes them in order). Keys for a window that
    // never took the keyboard are not sent: the test fails there.
    void keys(const QString& window, const QStringList& names) const {
        if (!focus(window)) {
            ADD_FAILURE() << "the window " << window.toStdString() << " never took the keyboard";
            return;
        }
        xdotool(QStringList{"key", "--delay", "100"} + names);
    }
    void type(const QString& text) const { xdotool({"type", "--delay", "20", text}); }

    // The display's primary selection, which a text field takes its selected text into.
    QString primarySelection() const {
        return runOnDisplay("xclip", {"-o", "-selection", "primary"}).output;
    }
    // Types `text` into the text field of `window` that has the keyboard, over what it
    // held, and selects it all: once the display's primary selection holds `text`, the
    // program has taken every key (it answers the selection after the keys before it).
    // Typed again when keys were lost; false when the field never held it.
    bool enterText(const QString& window, const QString& text) const {
        const bool held = WaitUntil(
            [&] {
                if (!focus(window)) return false;
                xdotool({"key", "--clearmodifiers", "ctrl+a"});
                type(text);
                xdotool({"key", "--clearmodifiers", "ctrl+a"});
                return primarySelection() == text;
            },
            kWindowShowsWithin);
        if (!held)
            ADD_FAILURE() << "the field never held \"" << text.toStdString() << "\" (it holds \""
                          << primarySelection().toStdString() << "\")";
        return held;
    }
    // Enters `name` into the name field of the file chooser `chooser` and confirms it with
    // Return. A name of the folder's files (`listed`) is typed until the chooser's
    // completer offers it in its popup, which it does once the folder is read (a name
    // confirmed before would leave the chooser on what it read first); the popup is closed
    // before Return, which it would take for itself. False (after a failure) when the name
    // was never entered or offered.
    bool chooseByName(const QString& chooser, const QString& name, bool listed) {
        const QStringList before = windows();
        const auto popup = [&] {
            for (const QString& w : windows())
                if (!before.contains(w)) return w;
            return QString();
        };
        QString offer;
        const bool entered = WaitUntil(
            [&] {
                if (!enterText(chooser, name)) return true;
                offer = popup();
                return !listed || !offer.isEmpty();
            },
            kWindowShowsWithin);
        if (!entered || primarySelection() != name) {
            ADD_FAILURE() << "the chooser never offered " << name.toStdString() << "; "
                          << describeWindows().toStdString();
            return false;
        }
        if (!offer.isEmpty()) {
            // The popup has the keyboard: Escape closes it alone.
            xdotool({"key", "Escape"});
            if (!WaitUntil([&] { return popup().isEmpty(); }, kWindowShowsWithin)) {
                ADD_FAILURE() << "the completer's popup stayed; " << describeWindows().toStdString();
                return false;
            }
        }
        if (!focus(chooser)) {
            ADD_FAILURE() << "the chooser lost the keyboard; " << describeWindows().toStdString();
            return false;
        }
        xdotool({"key", "Return"});
        return true;
    }

    QTemporaryDir home;
    QProcess display, windowManager, program;
    QString displayName;
    std::set<QString> seen;
};

} // namespace stelvane::testing
