#include "rendering/colourswatch.h"

#include "rendering/elementpictures.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace stelvane {

ColourSwatch::ColourSwatch(QWidget* parent, const char* name) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFixedSize(40, 22);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab or by its label's mnemonic, Space or Enter asks for another colour.
    setFocusPolicy(Qt::StrongFocus);
}

void ColourSwatch::showColour(std::int32_t colour) {
    PaintSwatch(*this, colour);
}

void ColourSwatch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit clicked();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

// The focus shows as a thicker frame.
void ColourSwatch::focusInEvent(QFocusEvent* event) {
    setLineWidth(2);
    QFrame::focusInEvent(event);
}

void ColourSwatch::focusOutEvent(QFocusEvent* event) {
    setLineWidth(1);
    QFrame::focusOutEvent(event);
}

// On the release, so that the colour dialog's modal loop does not run inside a press.
void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QFrame::mouseReleaseEvent(event);
}

} // namespace stelvane
