// What a previewed page may load: the rule the browser module's request filter and frame
// navigation apply, written once here because the module links no library of ours.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace stelvane {

// The canonical folder of a local file, with its closing separator; empty when the file
// is not there.
inline QString CanonicalFolderOf(const QString& file) {
    const QString folder = QFileInfo(file).canonicalPath();
    return folder.isEmpty() ? folder : (folder.endsWith('/') ? folder : folder + '/');
}

// Whether a previewed page at `page` may load `request`: what the page makes itself (data,
// blob, about), a file of the local page's own folder or below (links followed), an address
// of the web page's own scheme, host and port. Nothing else: other files, hosts, schemes,
// sockets.
inline bool PreviewMayLoad(const QUrl& request, const QUrl& page) {
    const QString scheme = request.scheme().toLower();
    // Made by the page itself, fetched from nowhere.
    if (scheme == "data" || scheme == "blob" || scheme == "about") return true;
    if (!page.isValid() || page.isRelative()) return false;
    if (request.isLocalFile()) {
        if (!page.isLocalFile()) return false;
        // Followed through links and "..": the file itself must lie in the page's folder.
        const QString folder = CanonicalFolderOf(page.toLocalFile());
        const QString file = QFileInfo(request.toLocalFile()).canonicalFilePath();
        return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder);
    }
    // A page from a server: its own site alone, over the page's own scheme (no socket).
    if (scheme != "http" && scheme != "https") return false;
    return scheme == page.scheme().toLower() && request.host().compare(page.host(), Qt::CaseInsensitive) == 0 &&
           request.port(scheme == "https" ? 443 : 80) == page.port(scheme == "https" ? 443 : 80);
}

} // namespace stelvane
