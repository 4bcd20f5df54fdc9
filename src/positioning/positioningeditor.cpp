/*
 * Runs the window in which one page element is moved or resized by mouse, arrow keys or typed
 * values. Opening the window and choosing another element both go through loadAndCompose, which
 * resets state_, shows the composed page and ends in placeGrips. A new box goes to apply, which
 * writes it with ApplyElementRect and then updates the view. The window has the size of the page,
 * so its widget coordinates serve as page coordinates. From the press of a drag or resize until
 * apply ends on release, busy_ keeps other operations out. On closing, done settles once whether
 * the written changes stay.
 */
#include "positioning/positioningeditor.h"

#include "platform/errors.h"
#include "rendering/tiledtexture.h"
#include "workspace/editing/celllookup.h"
#include "workspace/services/errormessages.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace stelvane {
namespace {

// The element's image, stretched over the widget as the box changes.
class ElementView : public QWidget {
public:
    explicit ElementView(QWidget* parent) : QWidget(parent) {
        setObjectName("elementView");
        setAttribute(Qt::WA_TranslucentBackground);
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The target rectangle makes drawImage scale the picture, so a new size shows without
        // composing the page again.
        painter.drawImage(rect(), picture);
    }
};

// The whole of one operation is busy, and the busy state ends on every way out of it.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    // The flag is cleared, not put back to its earlier value. A nested scope therefore ends the
    // busy state for the outer one too, and the scope in apply ends the state that a mouse press
    // began.
    ~BusyScope() { busy_ = false; }

private:
    bool& busy_;
};

// Indexed by size_t(Grip), so the order must follow the enum.
constexpr const char* kGripNames[] = {"topLeftGrip",     "bottomLeftGrip", "topRightGrip",
                                      "bottomRightGrip", "leftGrip",       "rightGrip",
                                      "topGrip",         "bottomGrip"};

} // namespace

PositioningEditor::PositioningEditor(Workspace& ws, long recordNo, QWidget* parent)
    : QDialog(parent), ws_(ws), recordNo_(recordNo) {
    setObjectName("PositioningEditor");
    setWindowTitle(QString::fromStdString(ws.language.text(Text::PositionEditorCaption)));
    setWindowFlag(Qt::FramelessWindowHint);
    // White where the page leaves the window bare; by its palette, not a style sheet, which
    // would hand the Positions box and every control inside the desktop's palette.
    QPalette white = FormPalette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    pageImage = Named(new QLabel(this), "pageImage");
    elementView = new ElementView(this);
    elementView->setCursor(Qt::OpenHandCursor);
    elementView->hide();
    for (Grip g : kGrips) {
        // The grips are siblings of elementView, not its children: a child is clipped to its
        // parent, and a grip reaches past the element's edge.
        auto* panel = new QFrame(this);
        panel->setObjectName(kGripNames[size_t(g)]);
        panel->setStyleSheet("background: black;");
        panel->setCursor(Qt::SizeAllCursor);
        panel->hide();
        panel->installEventFilter(this);
        grips[size_t(g)] = panel;
    }
    // Mouse input on the element, the page and the grips arrives in eventFilter.
    elementView->installEventFilter(this);
    pageImage->installEventFilter(this);
}

QRect PositioningEditor::elementBox() const {
    // The widget's geometry is the current box. page_->box keeps the box as it was composed while
    // drags and keys move the widget.
    return elementView->geometry();
}

void PositioningEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After RunPositioningEditor the flag is already false and nothing is composed here. The
    // reject is queued so that the dialog does not close in the middle of its own show event.
    if (firstActivation_ && !activate())
        QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
}

bool PositioningEditor::activate() {
    // Cleared first, so that the show event that follows does not activate the editor a second
    // time.
    firstActivation_ = false;
    BusyScope busy(busy_);
    setFixedSize(ws_.project.PageWidth, ws_.project.PageHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    pageImage->setGeometry(0, 0, ws_.project.PageWidth, ws_.project.PageHeight);
    return loadAndCompose();
}

bool PositioningEditor::loadAndCompose() {
    BusyScope busy(busy_);
    // Choosing another element thus leaves arrival mode. Row and Column stay 0 when the page
    // cannot be composed.
    state_ = PositioningState{};
    showGrips(false);
    elementView->hide();
    page_ = ComposePositioningPage(ws_, recordNo_);
    if (!page_) return false;
    state_.Row = page_->positionedRow;
    state_.Column = page_->positionedColumn;
    pageImage->setPixmap(QPixmap::fromImage(page_->page));
    auto* view = static_cast<ElementView*>(elementView);
    view->picture = page_->element;
    const ElementRecord& r = page_->positioned;
    // ArrivalMode has just been reset, so the point not shown is the arrival point. Kinds without
    // one keep (0, 0).
    if (hasArrivalPoint(r.kind())) {
        const ArrivalPoint arrival = ArrivalFields{r}.arrivalPoint();
        state_.OtherPoint = QPoint(arrival.x, arrival.y);
    }
    elementView->setGeometry(page_->box);
    elementView->setVisible(!page_->element.isNull());
    // Raised before placeGrips, which raises the grips in turn; the other way round the element
    // would cover their inner parts.
    elementView->raise();
    placeGrips(page_->box);
    return true;
}

void PositioningEditor::showGrips(bool shown) {
    for (QFrame* g : grips)
        g->setVisible(shown);
}

void PositioningEditor::placeGrips(const QRect& placed) {
    QRect box = placed;
    // The toggle waits until apply has written the box, because the write still needs the old mode
    // to tell start from arrival.
    if (arrivalToggleRequested_) {
        // The element goes to the point it was not showing; the point it leaves is now
        // the other one.
        arrivalToggleRequested_ = false;
        // With the start shown at (10, 20) and the arrival at (200, 50), the view goes to (200,
        // 50), OtherPoint becomes (10, 20) and ArrivalMode turns true. The next toggle swaps them
        // back; the size does not change.
        state_.ArrivalMode = !state_.ArrivalMode;
        const QPoint left = elementView->pos();
        elementView->move(state_.OtherPoint);
        state_.OtherPoint = left;
        box.moveTopLeft(elementView->pos());
    }
    for (Grip g : kGrips) {
        grip(g)->setGeometry(GripRect(g, box));
        grip(g)->raise();
    }
    showGrips(true);
    showPositionsBox(box);
    busy_ = false;
    // With the focus on the window, the arrow keys reach keyPressEvent.
    setFocus();
}

void PositioningEditor::showPositionsBox(const QRect& box) {
    // The request to keep the box holds for one call only, so each operation that wants it must
    // set the flag again. A box that no longer exists is made anew even when it was to be kept.
    const bool made = !(positionsBoxKept_ && positionsBox_);
    positionsBoxKept_ = false;
    if (made) {
        releasePositionsBox();
        positionsBox_ = new PositionsBox(ws_, *this, this);
        positionsBox_->installEventFilter(this);
        positionsBoxFramePending_ = true;
    }
    // The Positions box is given start and arrival in fixed roles: in arrival mode the box shown
    // is the arrival and OtherPoint the start.
    const QPoint start = state_.ArrivalMode ? state_.OtherPoint : box.topLeft();
    const QPoint arrival = state_.ArrivalMode ? box.topLeft() : state_.OtherPoint;
    positionsBox_->fill(state_.Row, state_.Column, QRect(start, box.size()), arrival,
                        state_.ArrivalMode);
    // The size must be settled before the placing, which reckons with it; a new box is shown only
    // after that, already in its place.
    positionsBox_->adjustSize();
    placePositionsBox(box);
    if (made) positionsBox_->show();
}

void PositioningEditor::placePositionsBox(const QRect& box) {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The margin of 4 covers the outer part of the larger grips, which start 4 pixels outside the
    // box.
    if (!screen) return;
    // The element with its grips, on the screen.
    const QRect element(mapToGlobal(box.topLeft()), box.size());
    // Takes in a move made by the user, so that the place chosen by hand is the first one tried
    // below.
    notePositionsBoxFrame();
    // A box made again has no frame yet: it is placed with the frame it is going to get,
    // so that this frame does not reach over the element.
    const QSize frame = positionsBox_->size().grownBy(positionsBoxFrame_);
    positionsBoxPlace_ = PositionsBoxPlace(
        screen->availableGeometry(), element.adjusted(-4, -4, 4, 4), frame, positionsBoxPlace_);
    // A window's move places its frame, whether the frame is known yet or not.
    positionsBox_->move(*positionsBoxPlace_);
}

void PositioningEditor::notePositionsBoxFrame() {
    if (!positionsBox_ || !positionsBox_->isVisible()) return;
    const QRect frame = positionsBox_->frameGeometry(), client = positionsBox_->geometry();
    // Until the window manager has framed the window, the frame is the client area: its
    // place then is still the one it was given.
    if (frame == client) return;
    // Both rectangles have inclusive right and bottom edges, so the plain differences are the
    // border widths.
    positionsBoxFrame_ = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                  frame.right() - client.right(), frame.bottom() - client.bottom());
    positionsBoxPlace_ = frame.topLeft();
}

void PositioningEditor::positionsBoxMoved() {
    // Move events that come before the window has a frame leave the flag set, and the next one
    // tries again.
    if (!positionsBoxFramePending_ || positionsBox_->frameGeometry() == positionsBox_->geometry())
        return;
    // Cleared before the placing, because the move made there comes back through eventFilter and
    // would start another placing.
    positionsBoxFramePending_ = false;
    placePositionsBox(elementBox());
}

void PositioningEditor::releasePositionsBox() {
    if (!positionsBox_) return;
    // Has to come first: it needs the pointer and a box that is still visible. The next box then
    // opens where this one stood.
    notePositionsBoxFrame();
    PositionsBox* box = positionsBox_;
    // Once the pointer is null, events sent while the box hides no longer match it in eventFilter.
    positionsBox_ = nullptr;
    positionsBoxKept_ = false;
    box->hide();
    // The request to close can come from the box itself, so it is deleted only when control is
    // back in the event loop.
    box->deleteLater();
}

void PositioningEditor::applyTypedBox(const QRect& box, std::optional<QPoint> otherPoint) {
    if (busy_) return;
    positionsBoxKept_ = true;
    // Stored before apply, since the write takes the other point from state_. Without a value the
    // present point stays.
    if (otherPoint) state_.OtherPoint = *otherPoint;
    elementView->setGeometry(box);
    apply(box);
}

void PositioningEditor::toggleArrival(const QPoint& otherPoint) {
    if (busy_) return;
    positionsBoxKept_ = true;
    arrivalToggleRequested_ = true;
    state_.OtherPoint = otherPoint;
    // The box itself is unchanged; this writes the other point just given, and placeGrips then
    // makes the swap.
    apply(elementBox());
}

void PositioningEditor::goToCell(int column, int row) {
    if (busy_) return;
    BusyScope busy(busy_);
    positionsBoxKept_ = true;
    const long found = FindPlayRecordAtCell(ws_, column, row);
    if (found == -1) {
        // The element shown stays the positioned one.
        refuse(Text::CellShowsNoElement);
        // Fills the kept Positions box again from state_, so it shows the cell of the element
        // still positioned.
        placeGrips(elementBox());
        return;
    }
    recordNo_ = found;
    loadAndCompose();
}

void PositioningEditor::cellChosen() {
    positionsBoxKept_ = false;
    setFocus();
}

void PositioningEditor::closeFromPositionsBox() {
    releasePositionsBox();
    reject();
}

void PositioningEditor::escapeFromPositionsBox() {
    if (!busy_) reject();
}

void PositioningEditor::refuse(Text text) {
    ws_.prompts.ShowMessageOk(ws_.language.text(text));
}

void PositioningEditor::apply(const QRect& box) {
    BusyScope busy(busy_);
    try {
        // On false or a FileError changed_ keeps its value and the grips are not placed again.
        if (!ApplyElementRect(ws_, state_, box)) return;
        changed_ = true;
    } catch (const FileError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
        return;
    }
    if (kindOfRow(state_.Row) == ElementKind::Panorama) {
        // A panorama shows another part of its picture: the whole page is drawn again.
        loadAndCompose();
        return;
    }
    elementView->setGeometry(box);
    elementView->update();
    placeGrips(box);
}

bool PositioningEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only noted here: a move is not a mouse event, so it goes on to the base class below.
    if (watched == positionsBox_ && type == QEvent::Move) positionsBoxMoved();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    // The check of the type above is what makes this cast valid.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == elementView) {
        if (type == QEvent::MouseButtonPress) return elementPress(mouse);
        if (type == QEvent::MouseMove) return elementMove(mouse);
        return elementRelease(mouse);
    }
    if (watched == pageImage && type == QEvent::MouseButtonPress) return pagePress(mouse);
    for (Grip g : kGrips) {
        if (watched != grip(g)) continue;
        if (type == QEvent::MouseButtonPress) return gripPress(g, mouse);
        if (type == QEvent::MouseMove) return gripMove(g, mouse);
        return gripRelease(g, mouse);
    }
    return QDialog::eventFilter(watched, event);
}

bool PositioningEditor::elementPress(QMouseEvent* event) {
    // The mouse handlers return true on every path, which stops the event here even when nothing
    // is done.
    if (event->button() != Qt::LeftButton || busy_) return true;
    if (kindOfRow(state_.Row) == ElementKind::Background) {
        refuse(Text::BackgroundNotMovable);
        return true;
    }
    // No BusyScope here, because the operation outlives this function; apply clears the flag after
    // the release.
    busy_ = true;
    showGrips(false);
    releasePositionsBox();
    dragging_ = true;
    return true;
}

bool PositioningEditor::elementMove(QMouseEvent* event) {
    if (!dragging_) return true;
    static DragAnchor anchor; // kept from one drag, and one editor, to the next
    // For a 100 by 60 element at (200, 100), with the anchor at its centre (50, 30) and the
    // pointer at (30, 20) inside it, the new corner is (180, 90). The centre is then at (230,
    // 120), just under the pointer.
    elementView->move(
        anchor.move(elementView->pos(), event->position().toPoint(), elementView->size()));
    return true;
}

bool PositioningEditor::elementRelease(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return true;
    if (!dragging_) {
        if (!busy_ && kindOfRow(state_.Row) != ElementKind::Background) placeGrips(elementBox());
        return true;
    }
    dragging_ = false;
    apply(elementBox());
    return true;
}

bool PositioningEditor::gripPress(Grip g, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || busy_) return true;
    // Asked before any state changes, so a refused grip leaves the Positions box open and starts
    // no resize.
    if (const auto text = GripRefusal(state_.Row, g)) {
        refuse(Text(*text));
        return true;
    }
    busy_ = true;
    releasePositionsBox();
    resizing_ = g;
    gripPressOffset_ = event->position().toPoint();
    return true;
}

bool PositioningEditor::gripMove(Grip g, QMouseEvent* event) {
    if (resizing_ != g) return true;
    QFrame* panel = grip(g);
    // Keeps the grabbed pixel under the pointer: with a press at (3, 3) in the grip and the
    // pointer now at (120, 50) on the page, the grip goes to (117, 47). The element keeps its size
    // until the release.
    panel->move(panel->mapToParent(event->position().toPoint()) - gripPressOffset_);
    return true;
}

bool PositioningEditor::gripRelease(Grip g, QMouseEvent*) {
    if (resizing_ != g) return true;
    resizing_.reset();
    // The element has not changed since the press, so the result depends only on the old box and
    // where the grip ended.
    const QRect box = ResizedByGrip(elementBox(), g, grip(g)->pos());
    elementView->raise();
    apply(box);
    return true;
}

bool PositioningEditor::pagePress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || busy_) return true;
    BusyScope busy(busy_);
    releasePositionsBox();
    const int row = RowAtPoint(ws_.editor.Rows, event->position().toPoint());
    // Row 0 means no element was hit. The current one stays, and placeGrips makes a new Positions
    // box for the one released above.
    if (row == 0) {
        placeGrips(elementBox());
        return true;
    }
    recordNo_ = ws_.editor.Rows.RowRecordNo[row];
    loadAndCompose();
    return true;
}

void PositioningEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc does nothing while busy, so it cannot close the window in the middle of a drag.
        if (!busy_) reject();
        return;
    }
    if (busy_) return;
    QRect box = elementBox();
    switch (event->key()) {
    case Qt::Key_Down:
        box.translate(0, 1);
        break;
    case Qt::Key_Up:
        box.translate(0, -1);
        break;
    case Qt::Key_Left:
        box.translate(-1, 0);
        break;
    case Qt::Key_Right:
        box.translate(1, 0);
        break;
    default:
        return;
    }
    // A key moves the box as the Positions box's "Modifier" does, keeping that box open
    // rather than making a new window for every press.
    applyTypedBox(box, std::nullopt);
}

void PositioningEditor::done(int result) {
    releasePositionsBox();
    // A second call must neither ask again nor rebuild the files again.
    if (!closed_) {
        closed_ = true;
        try {
            // keptBox_ stays empty when the changes are discarded or a FileError is thrown; the
            // dialog closes in each case.
            if (CloseEditorChanges(ws_, changed_)) keptBox_ = elementBox();
        } catch (const FileError& e) {
            ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
        }
    }
    QDialog::done(result);
}

std::optional<QRect> RunPositioningEditor(Prompts& prompts, PositioningEditor& editor) {
    // Activated before it is shown, so a page that cannot be composed never opens a window.
    if (!editor.activate()) {
        editor.reject();
        return std::nullopt;
    }
    prompts.runModal(editor);
    return editor.keptBox();
}

} // namespace stelvane
