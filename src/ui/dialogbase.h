// The base of every dialog of the program: it paints the shared background texture tiled
// over the dialog, and F1 anywhere in the dialog runs the dialog's help, as its Help
// button does.
#pragma once

#include <functional>
#include <QDialog>

class QImage;
class QPainter;

namespace stelvane {

class Workspace;

class DialogBase : public QDialog {
    Q_OBJECT
public:
    explicit DialogBase(const Workspace& ws, QWidget* parent = nullptr);

    // Tiles `texture` at its natural size from the top left corner so that the whole of
    // `area` is covered; the last column and row are clipped at the edges. A null texture
    // draws nothing.
    static void paintTiled(QPainter& painter, const QImage& texture, QSize area);

protected:
    // A control given its name, as the forms' controls are made.
    template <typename T> static T* named(T* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    }

    // What F1 does; a dialog with a Help button makes both run the same code.
    virtual void helpRequested() {}

    // Puts the dialog in the middle of the screen it is on.
    void centreOnScreen();

    // Runs a button's step; an error it raises is shown in the OK box and the dialog stays
    // open, so that no exception crosses the event loop.
    void runShowingErrors(const std::function<void()>& step);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    const Workspace& workspace_;
};

} // namespace stelvane
