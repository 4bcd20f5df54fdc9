// The positioning editor PositioningEditor: the page composed up to the positioned element, the
// element as a movable image with eight resize grips, a click on another element to
// select it, the arrow keys, and at closing the question whether to keep the new box.
// The window only turns mouse and key events into the geometry functions and the
// write-back; every change goes into the page play file at once.
#pragma once

#include "positioning/positioninggeometry.h"
#include "positioning/positioningwriteback.h"
#include "positioning/positionsbox.h"
#include "rendering/pagecomposition.h"
#include "workspace/services/texts.h"

#include <array>
#include <optional>
#include <QDialog>
#include <QMargins>
#include <QPointer>

class QLabel;
class QFrame;

namespace stelvane {

class Prompts;
class Workspace;

class PositioningEditor : public QDialog, public PositionsBoxHost {
    Q_OBJECT
public:
    // The editor on the element of play-file record `recordNo`, whose box it starts from.
    PositioningEditor(Workspace& ws, long recordNo, QWidget* parent = nullptr);

    // The first activation: sized to the page, the page composed for the positioned record.
    // False (and the editor closes) when the play file is missing.
    bool activate();

    // The element positioned now (a click or the Positions box may choose another): its
    // play-file record and its cell.
    long positionedRecordNo() const { return recordNo_; }
    int positionedRow() const { return state_.Row; }
    int positionedColumn() const { return state_.Column; }
    // A box was written into the play file since the editor opened.
    bool changed() const { return changed_; }
    // After the close: the box of the element last positioned when the user kept the
    // changes; nothing when there were none or they were discarded.
    const std::optional<QRect>& keptBox() const { return keptBox_; }

    QLabel* pageImage;    // the composed page
    QWidget* elementView; // the positioned element
    std::array<QFrame*, 8> grips{};
    QFrame* grip(Grip g) const { return grips[size_t(g)]; }

    // The box of the positioned element as shown.
    QRect elementBox() const;
    bool busy() const { return busy_; }

    // Every way out (Esc, the close box, a test) comes here once: keep or discard.
    void done(int result) override;

    // The Positions box beside the editor while it is open; released when a drag, a
    // resize or a click selection starts.
    PositionsBox* positionsBox() const { return positionsBox_; }
    // The Positions box's requests; the arrow keys apply their box as a typed one.
    bool arrivalMode() const override { return state_.ArrivalMode; }
    void applyTypedBox(const QRect& box, std::optional<QPoint> otherPoint) override;
    void toggleArrival(const QPoint& otherPoint) override;
    void goToCell(int column, int row) override;
    void closeFromPositionsBox() override;
    void escapeFromPositionsBox() override;
    void keepPositionsBox() override { positionsBoxKept_ = true; }
    void cellChosen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Composes the page for the positioned record and shows it; false when it cannot.
    bool loadAndCompose();
    // Places the grips around the box and ends the operation.
    void placeGrips(const QRect& box);
    // Writes the box back and shows the result.
    void apply(const QRect& box);
    void showGrips(bool shown);
    void refuse(Text text);
    // The Positions box at the side of the editor, made anew unless it is kept; then filled.
    void showPositionsBox(const QRect& box);
    // Puts the Positions box beside the element, where it was before when that still fits.
    void placePositionsBox(const QRect& box);
    // Notes the frame the window manager gave the Positions box and where that frame is
    // (the user may have moved it), once the box has one.
    void notePositionsBoxFrame();
    // The box just made got its frame: placed again with it.
    void positionsBoxMoved();
    void releasePositionsBox();

    bool elementPress(QMouseEvent* event);
    bool elementMove(QMouseEvent* event);
    bool elementRelease(QMouseEvent* event);
    bool gripPress(Grip g, QMouseEvent* event);
    bool gripMove(Grip g, QMouseEvent* event);
    bool gripRelease(Grip g, QMouseEvent* event);
    bool pagePress(QMouseEvent* event);

    Workspace& ws_;
    long recordNo_;
    std::optional<ComposedPage> page_;
    PositioningState state_;
    bool changed_ = false;
    std::optional<QRect> keptBox_;
    bool firstActivation_ = true;
    bool busy_ = false;
    bool dragging_ = false;
    bool closed_ = false;
    std::optional<Grip> resizing_;
    QPoint gripPressOffset_;
    QPointer<PositionsBox> positionsBox_;
    // Where the Positions box's frame was last: a box made again goes back there.
    std::optional<QPoint> positionsBoxPlace_;
    // The frame a box made again will get: what the window manager gave the last one, or
    // before any had a frame, room for a title bar and borders.
    QMargins positionsBoxFrame_{8, 24, 8, 8};
    // A box just made is placed again once its real frame is known, should that frame
    // reach over the element.
    bool positionsBoxFramePending_ = false;
    bool positionsBoxKept_ = false;
    bool arrivalToggleRequested_ = false;
};

// Runs the editor's first activation, then the editor modally; gives its keptBox().
std::optional<QRect> RunPositioningEditor(Prompts& prompts, PositioningEditor& editor);

} // namespace stelvane
