// The positioning editor TForm200: the page composed up to the positioned element, the
// element as a movable image with eight resize grips, a click on another element to
// select it, the arrow keys, and at closing the question whether to keep the new box.
// The window only turns mouse and key events into the geometry functions and the
// write-back; every change goes into the page play file at once.
#pragma once

#include "rendering/pagecomposition.h"
#include "rendering/positioninggeometry.h"
#include "rendering/positioningwriteback.h"

#include <array>
#include <optional>
#include <QDialog>

class QLabel;
class QFrame;

namespace stelvane {

class Workspace;

class TForm200 : public QDialog {
    Q_OBJECT
public:
    explicit TForm200(Workspace& ws, QWidget* parent = nullptr);

    // The first activation: sized to the page, the page composed for PositionedRecordNo.
    // False (and the editor closes) when the play file is missing.
    bool FormActivate();

    QLabel* Image2;  // the composed page
    QWidget* Image1; // the positioned element
    std::array<QFrame*, 8> grips{};
    QFrame* grip(Grip g) const { return grips[size_t(g)]; }

    // The box of the positioned element as shown.
    QRect elementBox() const;
    bool busy() const { return EditorBusy; }

    // Every way out (Esc, the close box, a test) comes here once: keep or discard.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Composes the page for PositionedRecordNo and shows it; false when it cannot.
    bool LoadAndCompose();
    // Places the grips around the box and ends the operation.
    void BougePanelsPosi2(const QRect& box);
    // Writes the box back and shows the result.
    void apply(const QRect& box);
    void showGrips(bool shown);
    void refuse(int text);

    bool elementPress(QMouseEvent* event);
    bool elementMove(QMouseEvent* event);
    bool elementRelease(QMouseEvent* event);
    bool gripPress(Grip g, QMouseEvent* event);
    bool gripMove(Grip g, QMouseEvent* event);
    bool gripRelease(Grip g, QMouseEvent* event);
    bool pagePress(QMouseEvent* event);

    Workspace& ws_;
    std::optional<ComposedPage> page_;
    PositioningState state_;
    bool EditorFirstActivation = true;
    bool EditorBusy = false;
    bool Dragging = false;
    bool closed_ = false;
    std::optional<Grip> resizing_;
    QPoint gripPressOffset_;
};

// Runs the editor's first activation, then the editor modally on PositionedRecordNo.
void RunPositioningEditor(Workspace& ws, TForm200& editor);

} // namespace stelvane
