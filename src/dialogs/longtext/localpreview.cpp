#include "dialogs/longtext/localpreview.h"

#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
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
    if (type == QTextDocument::HtmlResource) {
        // A page that names no character set is read as UTF-8 when it is valid UTF-8,
        // else as the Windows-1252 text the authors' other files are.
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        if (bytes.contains("charset")) return bytes;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        if (!utf8.hasError()) return text;
        return fromCp1252(bytes.toStdString());
    }
    return QTextBrowser::loadResource(type, url);
}

} // namespace stelvane
