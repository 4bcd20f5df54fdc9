#include "dialogs/longtext/pagepreview.h"

#include "dialogs/longtext/localpreview.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace stelvane {
namespace {

std::optional<bool> assumedRuns;
bool toldThisRun = false;

// The page as a window onto the document only.
class PreviewPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    // Shows the page asked for.
    void show(const QUrl& url) {
        shown_ = url;
        awaitingOwnLoad_ = true;
        load(url);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // Frames inside the page load what the published site would give them; the page
        // itself stays the one asked for (its own redirects and reloads included).
        if (!isMainFrame) return PreviewMayLoad(url, shown_);
        if (type == NavigationTypeRedirect || type == NavigationTypeReload) return true;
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
    QUrl shown_;
    bool awaitingOwnLoad_ = false;
};

// Every request of a previewed page (its frames, scripts, workers, sockets) is weighed
// against the page it serves: what the published site would not give it is refused.
class PreviewRequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!PreviewMayLoad(info.requestUrl(), info.firstPartyUrl())) info.block(true);
    }
};

// The browser's own settings for a page that may come from anyone: no window, no plug-in,
// no clipboard, nothing said to the network ahead of the page (DNS prefetch, hyperlink
// pings). Local files stay open to a local page (the browser would refuse even its own
// style sheet and pictures otherwise): the filter keeps it to its folder.
void lockDown(QWebEngineSettings& settings) {
    using S = QWebEngineSettings;
    for (const S::WebAttribute off :
         {S::LocalContentCanAccessRemoteUrls, S::JavascriptCanOpenWindows,
          S::JavascriptCanAccessClipboard, S::JavascriptCanPaste, S::AllowWindowActivationFromJavaScript,
          S::PluginsEnabled, S::PdfViewerEnabled, S::FullScreenSupportEnabled, S::ScreenCaptureEnabled,
          S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins, S::DnsPrefetchEnabled,
          S::HyperlinkAuditingEnabled, S::NavigateOnDropEnabled, S::SpatialNavigationEnabled})
        settings.setAttribute(off, false);
    settings.setAttribute(S::WebRTCPublicInterfacesOnly, true);
    settings.setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

// A page's peer connections (STUN, TURN) and web transports (QUIC) reach their servers by
// sockets of their own, which no request filter sees: the preview takes the means to open
// one from the page and from each frame it reaches, its empty frames included (no script
// is put into those), and the workers that would have them too.
QWebEngineScript withoutOwnSockets() {
    QWebEngineScript script;
    script.setName("stelvane-no-own-sockets");
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(R"js((() => {
  const strip = w => {
    for (const name of ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCIceTransport', 'WebTransport',
                        'Worker', 'SharedWorker'])
      try { Object.defineProperty(w, name, {value: undefined, writable: false, configurable: false}); } catch (e) {}
    return w;
  };
  // Every frame the page holds, however it reaches it (window[0] included), is stripped
  // as soon as a frame can exist: after each call that puts markup or nodes into a
  // document, and before the parser runs the page's next script.
  const stripFrames = w => {
    try { for (let i = 0; i < w.length; ++i) stripFrames(strip(w[i])); } catch (e) {}
  };
  strip(window);
  const after = (type, name) => {
    const d = Object.getOwnPropertyDescriptor(type.prototype, name);
    if (!d) return;
    if (typeof d.value === 'function') {
      const f = d.value;
      Object.defineProperty(type.prototype, name, {configurable: false, writable: false, value: function(...a) {
        try { return f.apply(this, a); } finally { stripFrames(window); } }});
    } else if (d.set) {
      Object.defineProperty(type.prototype, name, {configurable: false, get: d.get, set: function(v) {
        try { d.set.call(this, v); } finally { stripFrames(window); } }});
    }
  };
  for (const name of ['appendChild', 'insertBefore', 'replaceChild']) after(Node, name);
  for (const type of [Element, Document, DocumentFragment])
    for (const name of ['append', 'prepend', 'replaceChildren', 'before', 'after', 'replaceWith',
                        'insertAdjacentElement', 'insertAdjacentHTML', 'innerHTML', 'outerHTML', 'setHTMLUnsafe'])
      after(type, name);
  for (const name of ['write', 'writeln']) after(Document, name);
  after(ShadowRoot, 'innerHTML');
  after(Range, 'insertNode');
  after(Range, 'surroundContents');
  for (const type of [HTMLIFrameElement, HTMLFrameElement, HTMLObjectElement])
    for (const name of ['contentWindow', 'contentDocument']) {
      const d = Object.getOwnPropertyDescriptor(type.prototype, name);
      Object.defineProperty(type.prototype, name, {configurable: false, get() {
        const got = d.get.call(this);
        if (got) strip(name === 'contentWindow' ? got : got.defaultView || {});
        return got; }});
    }
  new MutationObserver(() => stripFrames(window)).observe(document, {childList: true, subtree: true});
})();)js");
    return script;
}

// The preview's own off-the-record profile, one for the run: no cookie, cache or storage
// of a previewed page reaches the disk, and its requests go through the filter.
QWebEngineProfile* previewProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setUrlRequestInterceptor(new PreviewRequestFilter(p));
        lockDown(*p->settings());
        p->scripts()->insert(withoutOwnSockets());
        return p;
    }();
    return profile;
}

// The canonical folder of a local file, with its closing separator; empty when the file
// is not there.
QString canonicalFolderOf(const QString& file) {
    const QString folder = QFileInfo(file).canonicalPath();
    return folder.isEmpty() ? folder : (folder.endsWith('/') ? folder : folder + '/');
}

bool fileHoldsZero(const char* path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "0";
}

} // namespace

bool PreviewMayLoad(const QUrl& request, const QUrl& page) {
    const QString scheme = request.scheme().toLower();
    // Made by the page itself, fetched from nowhere.
    if (scheme == "data" || scheme == "blob" || scheme == "about") return true;
    if (!page.isValid() || page.isRelative()) return false;
    if (request.isLocalFile()) {
        if (!page.isLocalFile()) return false;
        // Followed through links and "..": the file itself must lie in the page's folder.
        const QString folder = canonicalFolderOf(page.toLocalFile());
        const QString file = QFileInfo(request.toLocalFile()).canonicalFilePath();
        return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder);
    }
    // A page from a server: its own site alone, over the page's own scheme (no socket).
    if (scheme != "http" && scheme != "https") return false;
    return scheme == page.scheme().toLower() && request.host().compare(page.host(), Qt::CaseInsensitive) == 0 &&
           request.port(scheme == "https" ? 443 : 80) == page.port(scheme == "https" ? 443 : 80);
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
    if (!runs) {
        fallBack(Text::PreviewWithoutBrowser);
        return false;
    }
    web_ = new QWebEngineView(this);
    web_->setObjectName("previewWebView");
    auto* page = new PreviewPage(previewProfile(), web_);
    web_->setPage(page);
    web_->setContextMenuPolicy(Qt::NoContextMenu);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                // The page's process was killed (out of memory, most often) or crashed: this
                // page is shown as text, said each time; the next page gets a new browser.
                if (status == QWebEnginePage::NormalTerminationStatus) return;
                fallBack(Text::PreviewPageEnded);
            });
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
