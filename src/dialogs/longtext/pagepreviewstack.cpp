// The preview's two browsers in one stack: WebEngine's view from the browser module, and
// the text browser standing in where that cannot run.
#include "dialogs/longtext/pagepreview.h"

#include "dialogs/longtext/browsermodule.h"
#include "dialogs/longtext/localpreview.h"
#include "platform/modules.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QUrl>

#include <cstdio>

// Qt's setter of the context every shared one shares with, exported by QtGui (its header
// is private).
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace stelvane {
namespace {

std::optional<bool> assumedRuns;
bool toldThisRun = false;

// WebEngine draws through GL contexts shared with Qt's own. Qt makes the context they all
// share at the start when asked (Qt::AA_ShareOpenGLContexts before the application), which
// puts the GL driver's load (Mesa with LLVM: most of a start) into every start; it is made
// here instead, as Qt would, before the browser module is loaded, and nothing made earlier
// needs to share with it.
void shareGlContexts() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

BrowserModule* browserModule(std::string& reason) {
    static const bool shared = (shareGlContexts(), true);
    (void)shared;
    return ModuleInterface<BrowserModule>(kBrowserModuleName, kBrowserModuleEntry, reason);
}

} // namespace

std::optional<std::string> WebEngineObstacle() {
    std::string reason;
    BrowserModule* module = browserModule(reason);
    if (!module) return reason;
    return module->obstacle();
}

void AssumeWebEngineRuns(std::optional<bool> runs) {
    assumedRuns = runs;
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
    bool runs = true;
    if (assumedRuns)
        runs = *assumedRuns;
    else {
        if (const auto obstacle = WebEngineObstacle()) {
            std::fprintf(stderr, "stelvane: the page preview shows text only: %s\n", obstacle->c_str());
            runs = false;
        }
    }
    std::string reason;
    BrowserModule* module = runs ? browserModule(reason) : nullptr;
    if (!module) {
        fallBack(Text::PreviewWithoutBrowser);
        return false;
    }
    // The page's process was killed (out of memory, most often) or crashed: this page is
    // shown as text, said each time; the next page gets a new browser.
    web_ = module->makeView(this, [this] { fallBack(Text::PreviewPageEnded); });
    addWidget(web_);
    setCurrentWidget(web_);
    return true;
}

void PagePreview::fallBack(Text notice) {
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
    // That the browser cannot run here is said once a run; a page that ended its browser,
    // each time.
    if (notice == Text::PreviewWithoutBrowser) {
        if (toldThisRun) return;
        toldThisRun = true;
    }
    ws_.prompts.ShowMessageOk(ws_.language.text(notice));
}

void PagePreview::showLocalFile(const QString& nativePath) {
    localFile_ = nativePath;
    address_.clear();
    const QUrl url = QUrl::fromLocalFile(nativePath);
    url_ = url;
    if (!webEngineUsable()) return;
    std::string reason;
    browserModule(reason)->show(web_, url);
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
    std::string reason;
    browserModule(reason)->show(web_, url);
}

} // namespace stelvane
