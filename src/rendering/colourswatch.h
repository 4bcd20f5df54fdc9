// The colour swatch of the dialogs: one working colour shown, and a click (or Space or
// Enter once it has the focus) asking for another.
#pragma once

#include <cstdint>
#include <QFrame>

namespace stelvane {

// A colour swatch: shows one working colour, and a click (or Space or Enter when it has the
// focus) asks for another.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent, const char* name);
    void showColour(std::int32_t colour);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace stelvane
