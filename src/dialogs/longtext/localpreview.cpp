#include "dialogs/longtext/localpreview.h"

#include <QFileInfo>
#include <QUrl>

namespace stelvane {

LocalOnlyBrowser::LocalOnlyBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void LocalOnlyBrowser::showLocalFile(const QString& nativePath) {
    setSource(QUrl::fromLocalFile(nativePath), QTextDocument::HtmlResource);
}

void LocalOnlyBrowser::showAddress(const QString& address) {
    // The document's own base stays empty, so nothing in it resolves to the address.
    setSource(QUrl());
    setPlainText(address);
}

QVariant LocalOnlyBrowser::loadResource(int type, const QUrl& name) {
    // A relative name resolves against the shown file, which is local.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) return {};
    return QTextBrowser::loadResource(type, url);
}

} // namespace stelvane
