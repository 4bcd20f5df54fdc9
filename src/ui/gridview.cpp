/*
 * Draws the element grid and turns mouse and keys into a selection. Column 0 and row 0 stay in
 * place while the scroll bars count whole columns and rows, not pixels; firstColumn and firstRow
 * turn their values into the first cell shown. Painting, hit testing and resizing work from these
 * and widths_, so a changed width needs updateScrollBars and a repaint. Selection changes pass
 * through selectRange, which clamps them inside the headings, scrolls to the current cell and
 * emits cellSelected when that cell changes.
 */
#include "ui/gridview.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/document/storedchoice.h"
#include "workspace/workspace.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>

#include <algorithm>

namespace stelvane {

namespace {
// Pixels on either side of a column's edge that still catch it: an edge at 100 is caught from 97
// to 103.
constexpr int kResizeGrip = 3;
// More than twice the grip, so the zones of two neighbouring edges do not overlap and a narrowed
// column can still be widened.
constexpr int kMinColumnWidth = 8;
} // namespace

// Colours a cell by the special choice its text stands for in the interface language; empty text
// and ordinary content get blue.
QColor CellTextColour(const InterfaceLanguage& language, const std::string& text) {
    if (!text.empty()) {
        switch (ContentChoiceOf(language, text)) {
        case ContentChoice::PlainColour: return QColor(255, 0, 0);
        case ContentChoice::Gradient: return QColor(128, 0, 0);
        case ContentChoice::SoundStop: return QColor(0, 128, 0);
        case ContentChoice::Disappear:
        case ContentChoice::BackgroundDisappear: return QColor(255, 0, 255);
        case ContentChoice::KeywordIndexName:
        case ContentChoice::None: break;
        }
    }
    return QColor(0, 0, 255);
}

std::string RowNamePicture(int row) {
    // Tested before the row's kind is asked for. The empty name leads rowPicture to a null image,
    // which drawCell paints as the plain fixed colour.
    if (!isElementRow(row)) return {};
    switch (kindOfRow(row)) {
    case ElementKind::Sound: return "ligne_son.jpg";
    case ElementKind::Video: return "ligne_video.jpg";
    case ElementKind::Background: return "ligne_fond.jpg";
    case ElementKind::Picture: return "ligne_image.jpg";
    case ElementKind::Character: return "ligne_personnage.jpg";
    case ElementKind::Panorama: return "ligne_panorama.jpg";
    case ElementKind::Animation: return "ligne_animation.jpg";
    case ElementKind::Text: return "ligne_texte.jpg";
    case ElementKind::ClickZone: return "ligne_zoneclic.jpg";
    case ElementKind::KeywordIndex:
    case ElementKind::Variables: return "ligne_motcle.jpg";
    case ElementKind::LongText: return "ligne_longtext.jpg";
    }
    return {};
}

GridView::GridView(Workspace& ws, QWidget* parent) : QAbstractScrollArea(parent), ws_(ws) {
    setObjectName("gridView");
    widths_.fill(64);
    widths_[0] = kNameColumnWidth;
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame); // the flat look
    // Without tracking, moves would arrive only with a button down, and the cursor could not
    // change over a column edge.
    viewport()->setMouseTracking(true);
    setGridColour(gridColour_);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    updateScrollBars();
}

void GridView::setGridColour(QColor colour) {
    gridColour_ = colour;
    QPalette p = viewport()->palette();
    // This colour is the grid lines: drawCell leaves the last pixel column and row of each cell
    // unpainted, and the viewport's background shows there.
    p.setColor(QPalette::Window, colour);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    viewport()->update();
}

void GridView::setColumnWidthsForWindow(int windowWidth) {
    widths_[0] = kNameColumnWidth;
    // Each column gets a 21st of what the name column leaves: 1050 pixels give 50 each, while 100
    // would give 4 and are raised to the minimum of 8. Widths dragged by hand are replaced.
    const int step = std::max(kMinColumnWidth, (windowWidth - kNameColumnWidth) / 21);
    for (int c = 1; c < kGridColumns; ++c) widths_[c] = step;
    updateScrollBars();
    viewport()->update();
}

void GridView::setColumnWidth(int column, int width) {
    if (column < 0 || column >= kGridColumns) return;
    widths_[column] = std::max(kMinColumnWidth, width);
    updateScrollBars();
    viewport()->update();
}

// The bar at 0 shows column 1 next to the row names, so the value is the number of columns
// scrolled out.
int GridView::firstColumn() const { return 1 + horizontalScrollBar()->value(); }
int GridView::firstRow() const { return 1 + verticalScrollBar()->value(); }

// Gives the left edge in the viewport, or -1 for a column scrolled out on the left. With a name
// column of 100, others of 64 and column 3 first, column 5 starts at 100 + 64 + 64 = 228. A column
// beyond the right edge still gets its position.
int GridView::columnLeft(int column) const {
    if (column == 0) return 0;
    if (column < firstColumn()) return -1;
    int x = widths_[0];
    for (int c = firstColumn(); c < column; ++c) x += widths_[c];
    return x;
}

QRect GridView::cellRect(int column, int row) const {
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return {};
    const int x = columnLeft(column);
    if (x < 0) return {};
    int y = 0;
    if (row > 0) {
        if (row < firstRow()) return {};
        // The heading takes the first strip: with row 5 first, row 7 starts three row heights
        // down. Rows below the viewport get a rectangle too; just those scrolled out above get an
        // empty one.
        y = (1 + row - firstRow()) * kRowHeight;
    }
    return QRect(x, y, widths_[column], kRowHeight);
}

// The inverse of cellRect: gives column and row, 0 for the names and the heading, or (-1, -1)
// outside the grid.
QPoint GridView::cellAt(QPoint point) const {
    if (point.x() < 0 || point.y() < 0) return {-1, -1};
    int column = -1;
    if (point.x() < widths_[0]) {
        column = 0;
    } else {
        int x = widths_[0];
        for (int c = firstColumn(); c < kGridColumns; ++c) {
            if (point.x() < x + widths_[c]) {
                column = c;
                break;
            }
            x += widths_[c];
        }
    }
    int row = point.y() / kRowHeight;
    // Strip 0 is the heading; below it the strip counts from the first row shown, so with row 5
    // first, strip 1 is row 5.
    if (row > 0) row = row - 1 + firstRow();
    if (column < 0 || row >= kGridRows) return {-1, -1};
    return {column, row};
}

bool GridView::isSelected(int column, int row) const {
    // The anchor and the current cell are opposite corners in either order: anchor (5, 2) with
    // current cell (3, 4) selects columns 3 to 5 and rows 2 to 4.
    return column >= std::min(column_, anchorColumn_) && column <= std::max(column_, anchorColumn_) &&
           row >= std::min(row_, anchorRow_) && row <= std::max(row_, anchorRow_);
}

// The one place that changes the selection. Clamping lets callers pass positions beyond the edge,
// as the arrow and page keys do.
void GridView::selectRange(int anchorColumn, int anchorRow, int column, int row) {
    auto clampColumn = [](int c) { return std::clamp(c, 1, kLastColumn); };
    auto clampRow = [](int r) { return std::clamp(r, 1, kLastRow); };
    const int newColumn = clampColumn(column), newRow = clampRow(row);
    const bool moved = newColumn != column_ || newRow != row_;
    anchorColumn_ = clampColumn(anchorColumn);
    anchorRow_ = clampRow(anchorRow);
    column_ = newColumn;
    row_ = newRow;
    ensureVisible(column_, row_);
    viewport()->update();
    // Sent last, so a listener finds the new cell already set and in view. A change of the anchor
    // alone sends nothing.
    if (moved) emit cellSelected();
}

void GridView::selectCell(int column, int row) { selectRange(column, row, column, row); }

void GridView::ensureVisible(int column, int row) {
    auto* h = horizontalScrollBar();
    if (column < firstColumn()) h->setValue(column - 1);
    // Widths differ, so the bar moves one column at a time until the right edge fits. A column
    // wider than the viewport stops the loop by becoming the first one.
    while (column > firstColumn() && columnLeft(column) + widths_[column] > viewport()->width() &&
           h->value() < h->maximum())
        h->setValue(h->value() + 1);
    auto* v = verticalScrollBar();
    const int visibleRows = std::max(1, viewport()->height() / kRowHeight - 1);
    // Scrolls just far enough to make the row the last whole one: with 10 rows visible, row 15
    // sets the bar to 5, which shows rows 6 to 15.
    if (row < firstRow()) v->setValue(row - 1);
    else if (row >= firstRow() + visibleRows) v->setValue(std::min(v->maximum(), row - visibleRows));
}

void GridView::updateScrollBars() {
    // Scrolling goes cell by cell: the last column and row can always be brought in.
    int width = viewport()->width() - widths_[0];
    int fit = 0;
    // Counts how many columns fit from the last one backwards, as those must fill the view at the
    // end of the bar. With 300 pixels and widths of 64, four fit, so the range ends at kLastColumn
    // - 4.
    for (int c = kLastColumn; c >= 1 && width >= widths_[c]; --c) {
        width -= widths_[c];
        ++fit;
    }
    horizontalScrollBar()->setRange(0, std::max(0, kLastColumn - std::max(1, fit)));
    horizontalScrollBar()->setPageStep(std::max(1, fit));
    // One strip is taken off for the heading: a viewport of 11 row heights holds 10 rows. At least
    // one row counts even in a tiny window.
    const int rowsFit = std::max(1, viewport()->height() / kRowHeight - 1);
    verticalScrollBar()->setRange(0, std::max(0, kLastRow - rowsFit));
    verticalScrollBar()->setPageStep(rowsFit);
}

const QImage& GridView::rowPicture(int row) {
    const QString name = QString::fromStdString(RowNamePicture(row));
    auto it = rowPictures_.find(name);
    if (it == rowPictures_.end()) {
        QImage picture;
        if (!name.isEmpty())
            picture.load(QString::fromStdString(
                toNativePath(ws_.folders.ProgramFolder + "\\boutons\\" + name.toStdString()).string()));
        // A picture that fails to load is stored as a null image, so the disk is not tried again
        // at every repaint.
        it = rowPictures_.insert(name, picture);
    }
    return *it;
}

QPixmap GridView::stretchedPicture(const QImage& picture, QSize size, qreal pixelRatio) {
    // The toolkit's pixmap cache bounds what column widths dragged one pixel at a time leave.
    const QString key = QStringLiteral("stelvane-grid-%1-%2x%3@%4")
                            .arg(picture.cacheKey()).arg(size.width()).arg(size.height()).arg(pixelRatio);
    QPixmap stretched;
    if (QPixmapCache::find(key, &stretched)) return stretched;
    // Held in device pixels so it stays sharp: 64 by 20 at ratio 2 makes 128 by 40. The ratio is
    // set before painting, so the drawing below uses the cell's own size.
    stretched = QPixmap(size * pixelRatio);
    stretched.setDevicePixelRatio(pixelRatio);
    QPainter painter(&stretched);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    painter.end();
    QPixmapCache::insert(key, stretched);
    return stretched;
}

void GridView::drawCell(QPainter& painter, int column, int row, const QRect& rect, bool selected) {
    const QString text = fromCp1252(ws_.editor.Grid.cell(column, row));
    const QFontMetrics metrics(font());
    const int y = rect.top() + 1 + (rect.height() - metrics.height()) / 2;
    auto stretch = [&](const QImage& picture) {
        // A missing skin picture leaves the cell in the fixed colour.
        if (picture.isNull()) painter.fillRect(rect, fixedColour_);
        else if (!rect.isEmpty())
            painter.drawPixmap(rect.topLeft(),
                               stretchedPicture(picture, rect.size(), painter.device()->devicePixelRatio()));
    };
    // Writes the text on a patch of plain colour just its size, clipped to the cell, so it stays
    // readable over the picture.
    auto write = [&](int x, const QColor& colour, const QColor& background) {
        const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
        if (!text.isEmpty()) painter.fillRect(box.intersected(rect), background);
        painter.setPen(colour);
        painter.drawText(QRect(x, y, rect.right() - x + 1, metrics.height()).intersected(rect),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };

    if (column >= 1 && row >= 1) {
        const bool used = ws_.editor.Grid.isColumnUsed(column);
        if (selected) painter.fillRect(rect, Qt::white);
        else stretch(used ? ws_.skin.CellUsed : ws_.skin.CellEmpty);
        const QColor background = selected ? QColor(Qt::white) : used ? QColor(240, 240, 240) : QColor(243, 226, 195);
        write(rect.left() + 2, CellTextColour(ws_.language, ws_.editor.Grid.cell(column, row)), background);
    } else if (row == 0) {
        stretch(column == 0 ? ws_.skin.CellCorner : ws_.skin.CellColumn);
        write(rect.left() + 1 + (rect.width() - metrics.horizontalAdvance(text)) / 2, Qt::black, fixedColour_);
    } else {
        stretch(rowPicture(row));
        write(rect.left() + 15, Qt::black, fixedColour_);
    }
}

// Only the cells that meet the area asked for are drawn: a progress bar over the grid, a
// tooltip or a dialog moved over it asks for a small part, and drawing every visible
// cell's text for it would cost more than the work the bar follows.
void GridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect exposed = event->rect();
    const int bottom = std::min(viewport()->height(), exposed.bottom() + 1);
    auto paintRow = [&](int row, int top) {
        if (top + kRowHeight <= exposed.top()) return;
        const bool fixedRow = row == 0;
        for (int c = 0, x = 0; c < kGridColumns; ++c) {
            // Columns scrolled out are skipped without adding to x, which places the first one
            // shown right after the names.
            if (c != 0 && c < firstColumn()) continue;
            const int width = columnWidth(c);
            if (width <= 0) {
                if (c != 0) break;
                continue;
            }
            const int left = x;
            x += width;
            if (left > exposed.right()) break;
            if (x <= exposed.left()) continue;
            // One pixel short each way, which leaves the grid line free.
            const QRect inner(left, top, width - 1, kRowHeight - 1);
            drawCell(painter, c, row, inner, !fixedRow && c != 0 && isSelected(c, row));
        }
    };
    paintRow(0, 0);
    for (int r = firstRow(), top = kRowHeight; r < kGridRows && top < bottom; ++r, top += kRowHeight)
        paintRow(r, top);
}

int GridView::resizeEdgeAt(QPoint point) const {
    if (point.y() >= kRowHeight) return -1;
    for (int c = 0; c < kGridColumns; ++c) {
        const QRect rect = cellRect(c, 0);
        if (rect.isEmpty()) continue;
        // QRect::right is the last pixel inside, so the edge is one further. Scrolled-out columns
        // were skipped above as empty rectangles.
        if (std::abs(point.x() - (rect.right() + 1)) <= kResizeGrip) return c;
    }
    return -1;
}

void GridView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // An edge takes precedence over selecting, and resizeEdgeAt finds one just in the heading
        // strip.
        resizing_ = resizeEdgeAt(pos);
        if (resizing_ >= 0) {
            resizeStartX_ = pos.x();
            resizeStartWidth_ = widths_[resizing_];
        } else {
            const QPoint cell = cellAt(pos);
            if (ElementGrid::isElementCell(cell.x(), cell.y())) {
                // With Shift the anchor stays and the range stretches to the clicked cell; a plain
                // click moves both.
                if (event->modifiers() & Qt::ShiftModifier) selectRange(anchorColumn_, anchorRow_, cell.x(), cell.y());
                else selectCell(cell.x(), cell.y());
                dragSelecting_ = true;
            }
        }
    } else if (event->button() == Qt::RightButton) {
        // The context menu acts on the cell under the pointer; a range it lies in stays
        // selected, so a copy from the menu takes the whole range.
        const QPoint cell = cellAt(pos);
        if (ElementGrid::isElementCell(cell.x(), cell.y()) && !isSelected(cell.x(), cell.y()))
            selectCell(cell.x(), cell.y());
    }
    // Sent for every button once the selection is up to date, so a listener sees the cell just
    // chosen.
    emit pressed(pos);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (resizing_ >= 0) {
        // Measured from the press, not from the last move: a 64 pixel column grabbed at x 200 and
        // dragged to 215 becomes 79. Dragging below the minimum and back therefore leaves no
        // offset.
        setColumnWidth(resizing_, resizeStartWidth_ + pos.x() - resizeStartX_);
        return;
    }
    viewport()->setCursor(resizeEdgeAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (dragSelecting_ && (event->buttons() & Qt::LeftButton)) {
        const QPoint cell = cellAt(pos);
        if (ElementGrid::isElementCell(cell.x(), cell.y())) selectRange(anchorColumn_, anchorRow_, cell.x(), cell.y());
    }
}

// Ends a resize or a selection drag; otherwise later moves would go on changing the width.
void GridView::mouseReleaseEvent(QMouseEvent*) {
    resizing_ = -1;
    dragSelecting_ = false;
}

// The second press does not go through mousePressEvent, so it starts no resize or drag; the first
// press has already selected the cell.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void GridView::keyPressEvent(QKeyEvent* event) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    auto move = [&](int dc, int dr) {
        if (extend) selectRange(anchorColumn_, anchorRow_, column_ + dc, row_ + dr);
        else selectCell(column_ + dc, row_ + dr);
    };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: emit enterPressed(); return;
    case Qt::Key_Left: move(-1, 0); return;
    case Qt::Key_Right: move(1, 0); return;
    case Qt::Key_Up: move(0, -1); return;
    case Qt::Key_Down: move(0, 1); return;
    // Moves are relative, so Home from column 5 goes by -4 to column 1. With Shift the same step
    // extends the range from the anchor.
    case Qt::Key_Home: move(1 - column_, 0); return;
    case Qt::Key_End: move(kLastColumn - column_, 0); return;
    case Qt::Key_PageUp: move(0, -verticalScrollBar()->pageStep()); return;
    case Qt::Key_PageDown: move(0, verticalScrollBar()->pageStep()); return;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void GridView::contextMenuEvent(QContextMenuEvent* event) { emit contextMenuAsked(event->globalPos()); }

// How many columns and rows fit depends on the viewport's size, so the ranges are worked out
// again.
void GridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Repaints all instead of shifting pixels, since the heading and the row names must stay in place.
void GridView::scrollContentsBy(int, int) { viewport()->update(); }

} // namespace stelvane
