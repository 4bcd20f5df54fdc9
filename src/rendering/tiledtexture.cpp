#include "rendering/tiledtexture.h"

namespace stelvane {

void PaintTiled(QPainter& painter, const QImage& texture, QSize area) {
    const int w = texture.width();
    const int h = texture.height();
    if (texture.isNull() || w <= 0 || h <= 0) return;
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), area));
    for (int i = 0; i <= area.width() / w; ++i)
        for (int j = 0; j <= area.height() / h; ++j)
            painter.drawImage(QRect(i * w, j * h, w, h), texture);
    painter.restore();
}

} // namespace stelvane
