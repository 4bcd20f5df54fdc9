#include "dialogs/longtext/pagepreview.h"

#include "dialogs/longtext/localpreview.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace stelvane {
namespace {

std::optional<bool> assumedRuns;
bool failedThisRun = false; // the page process ended abnormally once: not again
bool toldThisRun = false;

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

} // namespace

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

void AssumeWebEngineRuns(std::optional<bool> runs) {
    assumedRuns = runs;
    failedThisRun = false;
    toldThisRun = false;
}

PagePreview::PagePreview(Workspace& ws, QWidget* parent) : QStackedWidget(parent), ws_(ws) {
    text_ = new LocalOnlyBrowser(this);
    text_->setObjectName("previewTextBrowser");
    addWidget(text_);
}

bool PagePreview::showsPlainPreview() const {
    return currentWidget() == text_;
}

bool PagePreview::webEngineUsable() {
    if (web_) {
        setCurrentWidget(web_);
        return true;
    }
    bool runs = !failedThisRun;
    if (runs && assumedRuns)
        runs = *assumedRuns;
    else if (runs) {
        if (const auto obstacle = WebEngineObstacle()) {
            std::fprintf(stderr, "stelvane: the page preview shows text only: %s\n", obstacle->c_str());
            runs = false;
        }
    }
    if (!runs) {
        fallBack();
        return false;
    }
    web_ = new QWebEngineView(this);
    web_->setObjectName("previewWebView");
    auto* page = new PreviewPage(previewProfile(), web_);
    web_->setPage(page);
    web_->setContextMenuPolicy(Qt::NoContextMenu);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus) return;
                failedThisRun = true;
                fallBack();
            });
    addWidget(web_);
    setCurrentWidget(web_);
    return true;
}

void PagePreview::fallBack() {
    if (web_) {
        web_->hide();
        web_->deleteLater();
        web_ = nullptr;
    }
    setCurrentWidget(text_);
    if (!localFile_.isEmpty())
        text_->showLocalFile(localFile_);
    else
        text_->showAddress(address_);
    if (!toldThisRun) {
        toldThisRun = true;
        ws_.prompts.ShowMessageOk(ws_.language.text(Text::PreviewWithoutBrowser));
    }
}

void PagePreview::showLocalFile(const QString& nativePath) {
    localFile_ = nativePath;
    address_.clear();
    const QUrl url = QUrl::fromLocalFile(nativePath);
    url_ = url;
    if (!webEngineUsable()) return;
    static_cast<PreviewPage*>(web_->page())->show(url);
}

void PagePreview::showAddress(const QString& address) {
    localFile_.clear();
    address_ = address;
    const QUrl url(address.trimmed());
    // Only a web address is fetched; anything else (an empty edit, a document found under
    // no media root) shows as the text it is, without starting a browser for it.
    if (url.scheme() != "http" && url.scheme() != "https") {
        url_ = QUrl();
        text_->showAddress(address);
        setCurrentWidget(text_);
        return;
    }
    url_ = url;
    if (!webEngineUsable()) return;
    static_cast<PreviewPage*>(web_->page())->show(url);
}

} // namespace stelvane
