// The long text dialog's preview of an HTML file or a web address, as a visitor's browser
// shows it: Qt WebEngine with the page's styles, pictures and scripts, a local file by its
// own file address. The preview is a window onto the page only: it loads what the
// published site would give it (files of its own folder, or its own server) and nothing
// else, no other local file, host or socket; a link followed in it, a new window, a
// download or a script's alert box goes nowhere, and nothing the page stores outlives the
// run (an off-the-record profile of the preview's own).
// The browser is Qt WebEngine in the browser module (browsermodule.h), loaded at the first
// page shown. Where WebEngine cannot run (the module or its helper process missing, no
// sandbox it can use) the preview falls back to the text browser of `localpreview`, which
// fetches and runs nothing; the user is told once a run. A page whose process ends
// abnormally (out of memory) is shown there too, with a notice of its own; the next page
// tries the browser again.
#pragma once

#include "dialogs/longtext/previewrequests.h"
#include "workspace/services/texts.h"

#include <QStackedWidget>
#include <QUrl>

#include <optional>
#include <string>

namespace stelvane {

class LocalOnlyBrowser;
class Workspace;

class PagePreview : public QStackedWidget {
    Q_OBJECT
public:
    PagePreview(Workspace& ws, QWidget* parent = nullptr);

    void showLocalFile(const QString& nativePath);
    void showAddress(const QString& address);

    // The browser that shows the page (a QWebEngineView), made at the first page shown;
    // none while the text browser stands in for it.
    QWidget* webView() const { return web_; }
    LocalOnlyBrowser* textBrowser() const { return text_; }
    // The address of the page shown (a local file's file address), also while it loads.
    QUrl pageUrl() const { return url_; }
    // The text browser shows the page (the fallback).
    bool showsPlainPreview() const;

private:
    bool webEngineUsable();
    void fallBack(Text notice);

    Workspace& ws_;
    LocalOnlyBrowser* text_;
    QWidget* web_ = nullptr;
    QString localFile_, address_; // what is shown, for the text browser after a fall-back
    QUrl url_;
};

// Why WebEngine cannot run in this process, in English for the error output; nothing when
// it can: the browser module cannot be loaded, its helper process is missing, or
// Chromium's sandbox cannot start (as root, or without user namespaces) while nobody
// turned the sandbox off.
std::optional<std::string> WebEngineObstacle();

// Tests decide whether WebEngine runs (nothing: ask the machine), and the notice of the
// fall-back may be given again.
void AssumeWebEngineRuns(std::optional<bool> runs);

} // namespace stelvane
