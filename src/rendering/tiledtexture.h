// The shared background texture painted behind the forms, and the palette the forms'
// texts take so that they stay readable on it whatever the desktop's theme.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSize>

#include "workspace/document/records.h"

#include <cstdint>

class QWidget;

namespace stelvane {

// The toolbar panel and the group boxes and panels of most dialogs.
inline constexpr std::int32_t ProductColour = rgb(197, 210, 218);

// Tiles `texture` at its natural size from the top left corner so that the whole of
// `area` is covered; the last column and row are clipped at the edges. A null texture
// draws nothing.
void PaintTiled(QPainter& painter, const QImage& texture, QSize area);

// The forms paint light backgrounds of their own (the texture, the product colour, the
// grid's cells): their texts, fields, buttons and selection take this one light palette
// rather than the desktop's, which may be dark. Every role of every group is set, so
// nothing of a dark desktop palette shows through.
QPalette FormPalette();
// Gives a window and its controls the forms' palette.
void UseFormPalette(QWidget& window);

} // namespace stelvane
