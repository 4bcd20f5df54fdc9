/*
 * Turns a control held as data into the pixels it shows, and converts colours to and from
 * red-first integers. ShownPicture works on a copy, so the box's own picture keeps its pixels.
 * PictureView calls it afresh at each paint, so a change to the view's box shows after the next
 * repaint, which refresh() asks for.
 */
#include "rendering/picturebox.h"

#include <QPainter>

namespace stelvane {

QImage BlankPicture(const PictureBox& box) {
    QImage picture(std::max(box.width(), 0), std::max(box.height(), 0), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

QImage ShownPicture(const PictureBox& box, bool reduced) {
    QImage shown(std::max(box.width(), 0), std::max(box.height(), 0), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    // A zero width or height makes a null image, so this test also keeps the painter off one.
    if (box.picture.isNull() || shown.isNull()) return shown;
    QImage picture = box.picture.convertToFormat(QImage::Format_ARGB32);
    if (box.transparent && picture.height() > 0) {
        // Alpha is masked off both sides of the comparison, and the corner pixel is read before
        // the loop can clear it.
        const QRgb key = (box.transparentColour ? *box.transparentColour
                                                : picture.pixel(0, picture.height() - 1)) &
                         0xFFFFFF;
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
        }
    }
    if (box.stretch && reduced && picture.size() != shown.size())
        return picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&shown);
    if (box.stretch)
        painter.drawImage(shown.rect(), picture);
    else
        painter.drawImage(0, 0, picture);
    return shown;
}

QColor ToQColor(std::int32_t colourRef) {
    return QColor(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

// qRgb(1, 2, 3) gives 1 + 512 + 196608 = 197121.
std::int32_t ToColourRef(QRgb colour) {
    return qRed(colour) | (qGreen(colour) << 8) | (qBlue(colour) << 16);
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::refresh() {
    setGeometry(box.geometry);
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, ShownPicture(box));
}

} // namespace stelvane
