// The browser module: the long text preview's Qt WebEngine, loaded at the preview's first
// page (dialogs/longtext/browsermodule.h). The preview is a window onto the page only.
#include "dialogs/longtext/browsermodule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

namespace stelvane {
namespace {

// The page as a window onto the document only.
class PreviewPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    // Shows the page asked for.
    void show(const QUrl& url) {
        awaitingOwnLoad_ = true;
        load(url);
    }

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType type, bool isMainFrame) override {
        // Frames inside the page load as they would in the site; the page itself stays
        // the one asked for (its own redirects and reloads included).
        if (!isMainFrame || type == NavigationTypeRedirect || type == NavigationTypeReload) return true;
        const bool own = awaitingOwnLoad_;
        awaitingOwnLoad_ = false;
        return own;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    bool awaitingOwnLoad_ = false;
};

// One off-the-record profile for every preview of the run: no cookie, cache or storage
// of a previewed page reaches the disk.
QWebEngineProfile* previewProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        return p;
    }();
    return profile;
}

bool fileHoldsZero(const char* path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "0";
}

std::optional<std::string> WebEngineObstacle() {
    const QByteArray helper = qgetenv("QTWEBENGINEPROCESS_PATH");
    const QString process = helper.isEmpty()
                                ? QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                      "/QtWebEngineProcess"
                                : QString::fromLocal8Bit(helper);
    if (!QFileInfo(process).isExecutable())
        return "the browser's helper program " + process.toStdString() + " is missing";
    const bool sandboxOff = !qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty() ||
                            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
    if (sandboxOff) return std::nullopt;
    // Chromium ends the whole process, not only the page, when its sandbox cannot start.
    if (::geteuid() == 0) return std::string("the browser's sandbox does not run as root");
    if (fileHoldsZero("/proc/sys/kernel/unprivileged_userns_clone") ||
        fileHoldsZero("/proc/sys/user/max_user_namespaces"))
        return std::string("the browser's sandbox needs user namespaces, which are off");
    return std::nullopt;
}

class WebEngineBrowser : public BrowserModule {
public:
    std::optional<std::string> obstacle() override { return WebEngineObstacle(); }

    QWidget* makeView(QWidget* parent, std::function<void()> pageProcessFailed) override {
        auto* web = new QWebEngineView(parent);
        web->setObjectName("previewWebView");
        auto* page = new PreviewPage(previewProfile(), web);
        web->setPage(page);
        web->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(page, &QWebEnginePage::renderProcessTerminated, web,
                         [failed = std::move(pageProcessFailed)](
                             QWebEnginePage::RenderProcessTerminationStatus status, int) {
                             if (status != QWebEnginePage::NormalTerminationStatus) failed();
                         });
        return web;
    }

    void show(QWidget* view, const QUrl& url) override {
        static_cast<PreviewPage*>(static_cast<QWebEngineView*>(view)->page())->show(url);
    }
};

} // namespace
} // namespace stelvane

extern "C" Q_DECL_EXPORT stelvane::BrowserModule* stelvane_browser_module() {
    static stelvane::WebEngineBrowser browser;
    return &browser;
}
