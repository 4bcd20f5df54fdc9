#include "app/programbody.h"

#include "app/lastresort.h"
#include "app/programlaunchers.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "ui/mainwindow.h"
#include "ui/qtprompts.h"

#include <QApplication>
#include <QTimer>
#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace stelvane {

namespace {

constexpr const char* kAlreadyRunning = "Stelvane is already running !";

// The last-resort handler: an error that escapes a handler is shown, and the program
// goes on running.
class StelvaneApplication : public QApplication {
public:
    using QApplication::QApplication;
    Prompts* prompts = nullptr;

    // Every event passes here: input, paint, timers, the media end notification and the
    // player's own signals, which reach our handlers through events of the main loop.
    bool notify(QObject* receiver, QEvent* event) override {
        return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, prompts);
    }
};

// Without a display (the offscreen platform) nobody could ever close a message box, so
// the notice goes to the error output alone.
bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

} // namespace

int runProgram(int argc, char** argv) {
    StelvaneApplication app(argc, argv);
    QApplication::setApplicationName("Stelvane 3.06");

    SingleInstance instance;
    if (!instance.tryAcquire()) {
        std::fprintf(stderr, "%s\n", kAlreadyRunning);
        if (hasDisplay()) QMessageBox::information(nullptr, QApplication::applicationName(), kAlreadyRunning);
        return 1;
    }

    QtPrompts prompts;
    app.prompts = &prompts;
    ProgramLaunchers launchers; // outlives the window that calls it
    TSommaire window(programFolder(), prompts, QApplication::arguments());
    prompts.setWorkspace(window.ws());
    prompts.setParentWindow(&window);
    window.setLaunchers(launchers);
    // Outside the event loop, where the last-resort handler does not reach: an error while
    // the window is made is shown the same way, and the program goes on.
    try {
        window.FormCreate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stelvane: %s\n", e.what());
        prompts.plainMessage(e.what());
    }
    window.show();
    // The first activation also runs when no window manager ever activates the window
    // (a bare X server); it runs once however often the window is activated.
    QTimer::singleShot(0, &window, [&window] { window.FormActivate(); });
    const int result = app.exec();
    app.prompts = nullptr;
    return result;
}

} // namespace stelvane
