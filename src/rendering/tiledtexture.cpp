/*
 * Tiles a texture over an area and builds the fixed light palette that goes with it. PaintTiled
 * needs only a painter and leaves its state as it found it; UseFormPalette hands a window a
 * freshly built FormPalette on each call. The two parts share no data.
 */
#include "rendering/tiledtexture.h"

#include <QWidget>

namespace stelvane {

void PaintTiled(QPainter& painter, const QImage& texture, QSize area) {
    const int w = texture.width();
    const int h = texture.height();
    // A zero width or height would divide by zero in the loop bounds.
    if (texture.isNull() || w <= 0 || h <= 0) return;
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), area));
    // The bounds are inclusive so that a part tile is drawn: an area 250 wide and a texture 100
    // wide give columns 0, 1 and 2, the last cut by the clip at 250. At exactly 200 the third
    // column falls wholly outside the clip.
    for (int i = 0; i <= area.width() / w; ++i)
        for (int j = 0; j <= area.height() / h; ++j)
            painter.drawImage(QRect(i * w, j * h, w, h), texture);
    painter.restore();
}

QPalette FormPalette() {
    // The colour holds red in its lowest byte, then green, then blue.
    const QColor window(ProductColour & 0xff, (ProductColour >> 8) & 0xff, (ProductColour >> 16) & 0xff);
    const QColor button(236, 236, 236);
    const QColor text(0, 0, 0);
    const QColor disabledText(112, 112, 112);
    QPalette palette(button, window);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The disabled group differs only in its field background, its text roles and its
        // highlight.
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::Base, disabled ? QColor(240, 240, 240) : QColor(255, 255, 255));
        palette.setColor(group, QPalette::AlternateBase, QColor(233, 238, 242));
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                               QPalette::ToolTipText})
            palette.setColor(group, role, disabled ? disabledText : text);
        palette.setColor(group, QPalette::PlaceholderText, QColor(96, 96, 96));
        palette.setColor(group, QPalette::BrightText, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Highlight, disabled ? QColor(150, 150, 150) : QColor(0, 84, 166));
        palette.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Link, QColor(0, 0, 200));
        palette.setColor(group, QPalette::LinkVisited, QColor(110, 0, 140));
        palette.setColor(group, QPalette::Light, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Midlight, QColor(226, 232, 236));
        palette.setColor(group, QPalette::Mid, QColor(160, 168, 174));
        palette.setColor(group, QPalette::Dark, QColor(120, 126, 130));
        palette.setColor(group, QPalette::Shadow, QColor(60, 60, 60));
    }
    return palette;
}

void UseFormPalette(QWidget& window) {
    window.setPalette(FormPalette());
}

} // namespace stelvane
