#include "app/programbody.h"

#include "app/lastresort.h"
#include "app/outsideend.h"
#include "app/programlaunchers.h"

#include "platform/codepage.h"
#include "platform/fileassociation.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "rendering/tiledtexture.h"
#include "ui/mainwindow.h"
#include "ui/qtprompts.h"
#include "workspace/services/errormessages.h"
#include "workspace/services/languagefile.h"
#include "workspace/services/notices.h"
#include "workspace/storage/programsettings.h"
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

bool TakeProgramLock(SingleInstance& instance, bool canAsk, Prompts* scripted) {
    SingleInstance::Result taken = instance.tryAcquire();
    if (taken == SingleInstance::Result::Taken) return true;
    // The question and the notice in the interface language the settings name, in the
    // program's box.
    QtPrompts shown;
    Prompts& prompts = scripted ? *scripted : shown;
    Workspace ws(programFolder(), prompts);
    shown.setWorkspace(ws);
    try {
        LoadProgramSettings(ws);
        ws.language.Name = SettingsLanguageName(ws.settings);
        LoadLanguageTexts(ws);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stelvane: %s\n", e.what());
    }
    const std::string lock = instance.lockPath();
    if (taken == SingleInstance::Result::Unverifiable) {
        const std::string question = ProgramLockQuestion(ws.language, utf8ToCp1252(lock), instance.found());
        std::fprintf(stderr, "%s\n", cp1252ToUtf8(question).c_str());
        // Without a display nobody could answer: the lock is left as it is.
        if (canAsk && prompts.AskYesNoCancel(question) == mrYes) taken = instance.tryAcquire(true);
        if (taken == SingleInstance::Result::Taken) return true;
    }
    std::string notice;
    if (taken == SingleInstance::Result::Running) {
        const std::string running = ws.language.text(Text::AlreadyRunning);
        notice = (running.empty() ? std::string("Stelvane is already running") : running) + " " +
                 LockDescription(ws.language, utf8ToCp1252(lock), instance.found());
    } else if (taken == SingleInstance::Result::CannotLock) {
        notice = ErrorMessage(ws.language, FileError(Fault::CannotCreateFile, toWindowsPath(lock)));
    }
    if (!notice.empty()) {
        std::fprintf(stderr, "%s\n", cp1252ToUtf8(notice).c_str());
        if (canAsk) prompts.ShowMessageOk(notice);
    }
    return false;
}

int runProgram(int argc, char** argv) {
    // No Qt::AA_ShareOpenGLContexts here: the long text preview makes the shared GL context
    // its browser wants when it first loads it (dialogs/longtext/pagepreviewstack.cpp).
    StelvaneApplication app(argc, argv);
    // The name is the class of the windows (WM_CLASS) and the desktop file name their
    // application id: both name the menu entry, so docks show its icon for them.
    QApplication::setApplicationName(kApplicationClass);
    QApplication::setApplicationVersion("3.06");
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    // The chooser, colour and font dialogs and the menus take the forms' palette too.
    QApplication::setPalette(FormPalette());

    // The lock goes with the program folder's work folder, not with the session: two copies
    // on one program folder would empty and refill each other's open project.
    SingleInstance instance(toNativePath(programFolder()).string());
    if (!TakeProgramLock(instance, hasDisplay())) return 1;

    QtPrompts prompts;
    app.prompts = &prompts;
    ProgramLaunchers launchers; // outlives the window that calls it
    MainWindow window(programFolder(), prompts, QApplication::arguments());
    prompts.setWorkspace(window.ws());
    prompts.setParentWindow(&window);
    window.setLaunchers(launchers);
    app.ws = &window.ws();
    // SIGTERM, SIGHUP and the session's end close the window without questions; an event
    // loop that ends all the same (the session manager's own quit) does the same first.
    OutsideEnd outsideEnd([&window] { window.endFromOutside(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.endBeforeQuit(); });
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
