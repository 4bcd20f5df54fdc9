// The long text dialog's page preview: a rich text browser that shows an HTML file of
// this computer and nothing from anywhere else. A resource that is not a local file (a
// web address, a picture on a server) is refused, links open nothing and scripts are never
// run, so previewing a document neither fetches nor executes anything.
#pragma once

#include <QTextBrowser>

namespace stelvane {

class LocalOnlyBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit LocalOnlyBrowser(QWidget* parent = nullptr);

    // Shows a local file; an address is not loaded: the box shows the address alone.
    void showLocalFile(const QString& nativePath);
    void showAddress(const QString& address);

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace stelvane
