#include "app/programbody.h"

#include "app/lastresort.h"
#include "app/programlaunchers.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "ui/mainwindow.h"
#include "ui/qtprompts.h"
#include "workspace/errormessages.h"
#include "workspace/languagefile.h"
#include "workspace/programsettings.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace stelvane {

namespace {

// The last-resort handler: an error that escapes a handler is shown, and the program
// goes on running.
class StelvaneApplication : public QApplication {
public:
    using QApplication::QApplication;
    Prompts* prompts = nullptr;
    const Workspace* ws = nullptr;

    // Every event passes here: input, paint, timers, the media end notification and the
    // player's own signals, which reach our handlers through events of the main loop.
    bool notify(QObject* receiver, QEvent* event) override {
        return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, prompts, ws);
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
    // No Qt::AA_ShareOpenGLContexts here: the long text preview makes the shared GL context
    // its browser wants when it first loads it (dialogs/longtext/pagepreviewstack.cpp).
    StelvaneApplication app(argc, argv);
    QApplication::setApplicationName("Stelvane 3.06");

    // The lock goes with the program folder's work folder, not with the session: two copies
    // on one program folder would empty and refill each other's open project.
    SingleInstance instance(toNativePath(programFolder()).string());
    if (!instance.tryAcquire()) {
        // The notice in the interface language the settings name, in the program's box.
        QtPrompts prompts;
        Workspace ws(programFolder(), prompts);
        prompts.setWorkspace(ws);
        try {
            LoadProgramSettings(ws);
            ws.language.Name = SettingsLanguageName(ws.settings);
            LoadLanguageTexts(ws);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "stelvane: %s\n", e.what());
        }
        const std::string notice = ws.language.text(Text::AlreadyRunning);
        std::fprintf(stderr, "%s\n", notice.empty() ? "Stelvane is already running" : cp1252ToUtf8(notice).c_str());
        if (hasDisplay() && !notice.empty()) prompts.ShowMessageOk(notice);
        return 1;
    }

    QtPrompts prompts;
    app.prompts = &prompts;
    ProgramLaunchers launchers; // outlives the window that calls it
    MainWindow window(programFolder(), prompts, QApplication::arguments());
    prompts.setWorkspace(window.ws());
    prompts.setParentWindow(&window);
    window.setLaunchers(launchers);
    app.ws = &window.ws();
    // Outside the event loop, where the last-resort handler does not reach: an error while
    // the window is made is shown the same way, and the program goes on.
    try {
        window.startUp();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stelvane: %s\n", e.what());
        prompts.ShowMessageOk(ErrorMessage(window.ws().language, e));
    }
    window.show();
    // The first activation also runs when no window manager ever activates the window
    // (a bare X server); it runs once however often the window is activated.
    QTimer::singleShot(0, &window, [&window] { window.activate(); });
    const int result = app.exec();
    app.prompts = nullptr;
    app.ws = nullptr;
    return result;
}

} // namespace stelvane
