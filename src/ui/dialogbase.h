// The base of every dialog of the program: it paints the shared background texture tiled
// over the dialog, F1 anywhere in the dialog runs the dialog's help, as its Help button
// does, and once the dialog is shown its labels with fields and its buttons have distinct
// mnemonics, given again whenever one of its controls is shown or hidden.
#pragma once

#include <functional>
#include <QDialog>

class QHBoxLayout;
class QImage;
class QPainter;
class QPushButton;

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

    // Showing runs the dialog's own show steps (which may set texts), then makes the
    // mnemonics distinct.
    void setVisible(bool visible) override;

protected:
    // What F1 does; a dialog with a Help button makes both run the same code.
    virtual void helpRequested() {}

    // A button of the dialog given its name; Enter presses it only when it is the default.
    QPushButton* namedButton(const char* name, const QString& caption);

    // The OK, Cancel and Help buttons (okButton, cancelButton and helpButton) of a dialog whose
    // controls are on `panel`: the panel on top, the buttons on the right of the row
    // returned under it. OK is the default and runs `ok` showing its errors, Cancel
    // closes the dialog, Help runs helpRequested().
    QHBoxLayout* addOkCancelHelp(QWidget& panel, QPushButton*& okButton, QPushButton*& cancelButton,
                                 QPushButton*& helpButton, std::function<void()> ok);

    // Makes the mnemonics distinct again after a label or button of the shown dialog took
    // a new text (a dialog not shown yet gets them when it shows).
    void refreshMnemonics();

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
