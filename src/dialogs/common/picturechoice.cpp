#include "dialogs/common/picturechoice.h"

#include "rendering/elementpictures.h"
#include "rendering/picturebox.h"
#include "workspace/workspace.h"

namespace stelvane {

ChooserEdit::ChooserEdit(QWidget* parent, std::function<void()> open)
    : QLineEdit(parent), open_(std::move(open)) {
    setReadOnly(true);
}

std::string WithoutDrive(const std::string& path) {
    return path.size() > 2 ? path.substr(2) : path;
}

void ClearPreview(PictureView& preview) {
    preview.box.picture = QImage();
    preview.refresh();
}

std::optional<QSize> PreviewChosenPicture(Workspace& ws, QWidget& panel, const QLineEdit& fileEdit,
                                          PictureView& preview, bool frames) {
    ClearPreview(preview);
    if (fileEdit.text().isEmpty()) return std::nullopt;
    PreviewPictureInPanel(ws, panel, fileEdit, preview, nullptr, frames);
    // The preview is left empty when the picture did not load.
    if (preview.box.picture.isNull()) return std::nullopt;
    return QSize(ws.PictureNaturalWidth, ws.PictureNaturalHeight);
}

QRect CentredOnPage(const Workspace& ws, QSize size) {
    return QRect((ws.PageWidth - size.width()) / 2, (ws.PageHeight - size.height()) / 2,
                 size.width(), size.height());
}

} // namespace stelvane
