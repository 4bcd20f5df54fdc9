// The shared background texture painted behind the forms.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

namespace stelvane {

// Tiles `texture` at its natural size from the top left corner so that the whole of
// `area` is covered; the last column and row are clipped at the edges. A null texture
// draws nothing.
void PaintTiled(QPainter& painter, const QImage& texture, QSize area);

} // namespace stelvane
