// The browser module: the long text preview's Qt WebEngine, loaded at the preview's first
// page (dialogs/longtext/browsermodule.h). The preview is a window onto the page only.
#include "dialogs/longtext/browsermodule.h"
#include "dialogs/longtext/previewrequests.h"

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

#include <unistd.h>

namespace stelvane {
namespace {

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
