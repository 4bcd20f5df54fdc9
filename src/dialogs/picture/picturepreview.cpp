/*
 * Loads a stored picture once per call and paints it, or a coloured box, into a label as a pixmap.
 * Both picture previews go through load and then showFitted, while the size query stops after
 * load. Nothing is cached between calls, and a picture that fails to load leaves the label as it
 * was.
 */
#include "dialogs/picture/picturepreview.h"

#include "platform/paths.h"
#include "workspace/mediaroots.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace stelvane {
namespace {

std::optional<QImage> load(Workspace& ws, const std::string& stored) {
    const std::string full = LocateMediaFile(ws, stored);
    if (full.empty()) return std::nullopt;
    QImage image(QString::fromStdString(toNativePath(full).string()));
    if (image.isNull()) return std::nullopt;
    return image;
}

void showFitted(const QImage& image, QLabel& target) {
    // Scaling goes both ways, so a small picture is enlarged too: 400 by 200 in a 100 by 100 label
    // becomes 100 by 50.
    target.setPixmap(QPixmap::fromImage(image.scaled(target.size(), Qt::KeepAspectRatio)));
}

} // namespace

std::optional<QImage> PreviewPicture(Workspace& ws, const std::string& stored, const std::string&,
                                     QLabel& target) {
    auto image = load(ws, stored);
    if (image) showFitted(*image, target);
    return image;
}

void PreviewHoverPicture(Workspace& ws, const std::string& stored, QLabel& target) {
    if (auto image = load(ws, stored)) showFitted(*image, target);
}

QSize PictureNaturalSize(Workspace& ws, const std::string& stored) {
    auto image = load(ws, stored);
    return image ? image->size() : QSize(0, 0);
}

void PreviewColours(Workspace&, const std::string&, const std::string&, std::int32_t first,
                    std::int32_t, QRect box, QLabel& target) {
    QImage canvas(target.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.fillRect(box, QColor(redOf(first), greenOf(first), blueOf(first)));
    // The painter must let go of the canvas before its pixels are copied into the pixmap.
    painter.end();
    target.setPixmap(QPixmap::fromImage(canvas));
}

} // namespace stelvane
