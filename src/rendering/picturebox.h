// The image control the element pictures draw into, as data: its place and size, the
// picture it holds, whether that picture is stretched over the control, and whether a
// colour of it is transparent. The positioning editor and the storyboard compose pages
// from these; PictureView shows one inside a dialog's panel.
#pragma once

#include <cstdint>
#include <optional>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace stelvane {

struct PictureBox {
    QRect geometry; // left, top, width and height of the control inside its parent
    QImage picture; // what it holds (may differ in size from the control)
    bool stretch = false;
    bool transparent = false;
    // The picture's transparent colour; none: the bottom-left pixel's, as a bitmap's is.
    std::optional<QRgb> transparentColour;

    int width() const { return geometry.width(); }
    int height() const { return geometry.height(); }
};

// A fresh opaque picture of the control's size, white, the way a control's canvas starts.
QImage BlankPicture(const PictureBox& box);

// What the control shows, at its own size: the picture stretched or drawn at (0, 0), and
// the transparent colour given alpha 0 when the control is transparent. `reduced` asks
// for a stretch that averages the picture's pixels (as a smooth reduction of the whole
// control would) rather than picking the nearest one, for a control drawn smaller than
// the box it stands for.
QImage ShownPicture(const PictureBox& box, bool reduced = false);

// Colours are kept as the window system's references (red + 256 green + 65536 blue).
QColor ToQColor(std::int32_t colourRef);
std::int32_t ToColourRef(QRgb colour);

// A control that shows a PictureBox; its geometry follows the box's.
class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent = nullptr);
    PictureBox box;
    // Moves and resizes the widget to the box's geometry and repaints it.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace stelvane
