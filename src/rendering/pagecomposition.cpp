/*
 * Walks the play file's records and paints each element onto one page image, keeping a second
 * image, the background, from which an element's box is copied back when that element has to
 * vanish. For each record enter runs first and erases what must go, then put records the element's
 * box, draws it and paints it. That order matters, because enter erases by the boxes of earlier
 * elements, which put overwrites in the workspace's row tables. ComposePositioningPage drives this
 * walk up to the positioned element and hands the images over.
 */
#include "rendering/pagecomposition.h"

#include "rendering/picturebox.h"
#include "rendering/textrendering.h"
#include "workspace/services/missingfiles.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/rowpositions.h"
#include "workspace/workspace.h"
#include "workspace/document/kindfields.h"

#include <cmath>
#include <cstdlib>
#include <QPainter>

namespace stelvane {
namespace {

QRect boxOf(const ElementRecord& r) {
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

QRect rowBox(const RowPositions& rows, int row) {
    return QRect(rows.RowLeft[row], rows.RowTop[row], rows.RowWidth[row], rows.RowHeight[row]);
}

// Both images use the same coordinates, so the area is read from and written to the same place; an
// empty area changes nothing.
void copyArea(QImage& to, const QImage& from, const QRect& area) {
    if (area.isEmpty()) return;
    QPainter painter(&to);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), from, area);
}

} // namespace

PageComposer::PageComposer(Workspace& ws, Purpose purpose, QSize canvas)
    : ws_(ws), purpose_(purpose) {
    // A page dimension of zero or less becomes 1, so the image is never empty and the scale
    // factors never divide by zero. A canvas equal to the page size counts as unscaled.
    const QSize pageSize(std::max(1, ws.project.PageWidth), std::max(1, ws.project.PageHeight));
    if (canvas.isValid() && !canvas.isEmpty() && canvas != pageSize) {
        scaled_ = true;
        scaleX_ = double(canvas.width()) / pageSize.width();
        scaleY_ = double(canvas.height()) / pageSize.height();
    }
    page = QImage(scaled_ ? canvas : pageSize, QImage::Format_RGB32);
    page.fill(purpose == Purpose::Storyboard ? Qt::black : Qt::white);
    background = page;
    // The row tables belong to the workspace and outlive this object, so they are cleared for
    // boxes of an earlier walk not to be erased in this one.
    ws.editor.Rows = RowPositions{};
}

// Rounds the edges rather than the size, so boxes that touch on the page still touch on the
// canvas. At a scale of 0.25, a box at 10 of width 10 runs from 3 to 5, and its neighbour at 20 of
// the same width from 5 to 8: widths 2 and 3. A non-empty box keeps at least one pixel.
QRect PageComposer::onCanvas(const QRect& box) const {
    if (!scaled_ || box.isEmpty()) return box;
    const int left = int(std::lround(box.left() * scaleX_));
    const int top = int(std::lround(box.top() * scaleY_));
    const int right = int(std::lround((box.left() + box.width()) * scaleX_));
    const int bottom = int(std::lround((box.top() + box.height()) * scaleY_));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

// Draws an element's picture into its box; on a scaled canvas the picture is first
// reduced smoothly to the box's size there, as a reduction of the whole page would.
void PageComposer::paint(const QImage& picture, const QRect& box) {
    QPainter painter(&page);
    if (!scaled_) {
        painter.drawImage(box, picture);
        return;
    }
    const QRect target = onCanvas(box);
    // A picture already drawn at the canvas box's size is laid as it is.
    painter.drawImage(target.topLeft(), picture.size() == target.size()
                                            ? picture
                                            : picture.scaled(target.size(), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation));
}

int PageComposer::enter(const ElementRecord& r) {
    RowPositions& rows = ws_.editor.Rows;
    // With the last element in column 3, a record in column 6 gives gap 4, while one in column 4
    // gives 0. The walk starts as if column 1 had been played, so a first element in column 3
    // already counts as a jump.
    const int gap = r.Column > lastColumn_ + 1 ? lastColumn_ + 1 : 0;
    if (gap) {
        for (int row = 2; row < RowPositions::kRows; ++row)
            if (rowHidesOnChange[row]) copyArea(page, background, onCanvas(rowBox(rows, row)));
        // What was erased is not to be erased again at the next gap.
        rowHidesOnChange.fill(false);
    } else if ((r.kind() == ElementKind::KeywordIndex && keywordsOnPage_) ||
               (r.kind() == ElementKind::LongText && longTextOnPage_)) {
        // The row table still holds the box of the row's previous element here, since put has not
        // yet stored the new one.
        copyArea(page, background, onCanvas(rowBox(rows, r.Row)));
        (r.kind() == ElementKind::KeywordIndex ? keywordsOnPage_ : longTextOnPage_) = false;
    }
    lastColumn_ = r.Column;
    return gap;
}

QImage PageComposer::put(long n, const ElementRecord& r, bool apart) {
    const bool marker = IsDisappearMarker(ws_.language, r.Content);
    const ElementKind kind = r.kind();
    const bool sound = kind == ElementKind::Sound;
    // A sound leaves the row tables alone. A disappear marker sets the row's box but not its
    // record number or hiding flag, which stay those of the element before it. The row indexes
    // these tables directly, so callers pass only records that lie in a grid cell.
    if (!sound) {
        ws_.editor.Rows.setBox(r.Row, r.Left, r.Top, r.Width, r.Height);
        if (!marker) {
            ws_.editor.Rows.RowRecordNo[r.Row] = int(n);
            rowHidesOnChange[r.Row] = kind == ElementKind::Video ? MediaFields{r}.leavesOnChange() == 1.0 : isYes(r.AutoHide);
        }
    }
    QRect at = boxOf(r);
    QImage picture;
    if (marker) {
        // The row's previous element disappears: what lay under it comes back.
        copyArea(page, background, onCanvas(at));
    } else if (!sound) {
        // An element with an arrival point is shown where it ends up, but the positioned one stays
        // at its own left and top.
        if (hasArrivalPoint(kind) && !apart) {
            const ArrivalPoint arrival = ArrivalFields{r}.arrivalPoint();
            at.moveTo(arrival.x, arrival.y);
        }
        picture = draw(r, at);
        // The background is always painted on the page, also when positioned.
        const bool background = kind == ElementKind::Background;
        // A video that hides at its end is drawn and returned but not painted.
        if ((!apart || background) && !picture.isNull() && !(kind == ElementKind::Video && VideoFields{r}.hidesAtEnd() == 1)) {
            paint(picture, at);
            if (kind == ElementKind::KeywordIndex) keywordsOnPage_ = true;
            if (kind == ElementKind::LongText) longTextOnPage_ = true;
        }
    }
    // The area is taken from the finished page, so whatever already shows inside the box enters
    // the background along with the element. This has to follow the painting above.
    if (!apart && !sound && (isYes(r.InBackground) || kind == ElementKind::Background))
        copyArea(background, page, onCanvas(at));
    return picture;
}

QImage PageComposer::draw(const ElementRecord& r, const QRect& at) {
    if (purpose_ == Purpose::Storyboard) {
        if (r.kind() == ElementKind::ClickZone) return {};
        if (r.kind() == ElementKind::Variables) {
            // The variables field as its caption; a field shown for 1.0 is see-through.
            PictureBox box;
            box.geometry = QRect(0, 0, std::max(1, r.Width), std::max(1, r.Height));
            box.picture = QImage(box.geometry.size(), QImage::Format_ARGB32);
            box.picture.fill(r.Duration == 1.0 ? Qt::transparent : Qt::white);
            DrawFittedCaption(ws_, ws_.language.text(Text::VariableCaption), box, box.height(), box.width());
            return box.picture;
        }
    }
    if (r.kind() == ElementKind::Background && scaled_) return DrawBackgroundOnCanvas(ws_, r, onCanvas(boxOf(r)).size());
    // The canvas box's size depends on where the box lies (its edges are rounded there).
    const bool pictureBox = showsPictureFile(r.kind()) && r.kind() != ElementKind::Background &&
                            r.kind() != ElementKind::Panorama;
    // Drawn at exactly the size paint works out for the same box, so paint lays it down without
    // scaling it a second time.
    if (pictureBox && scaled_)
        return DrawPictureOnCanvas(ws_, r, onCanvas(at).size());
    if (purpose_ == Purpose::Storyboard && (r.kind() == ElementKind::KeywordIndex || r.kind() == ElementKind::LongText)) {
        // The long text's file is read once per build like the pictures; a drawing that
        // failed is not kept, so that each such element still reports its file.
        const ControlInputs inputs(r.Row, r.kind() == ElementKind::LongText ? r.Content : std::string(), r.FontName,
                                   r.FontSize, r.FontStyle, r.Colour1, r.Colour2, r.Width,
                                   r.Height);
        // Content is part of the key for long texts only, so two keyword indexes that agree in the
        // other fields share one drawing.
        if (const auto drawn = drawnControls_.find(inputs); drawn != drawnControls_.end()) return drawn->second;
        QImage picture = DrawElementForEditor(ws_, r, page);
        if (!picture.isNull()) drawnControls_.emplace(inputs, picture);
        return picture;
    }
    return DrawElementForEditor(ws_, r, page);
}

std::optional<ComposedPage> ComposePositioningPage(Workspace& ws, long positionedRecordNo) {
    const std::optional<std::vector<ElementRecord>> play = ReadPlayFileRecords(ws);
    if (!play) return std::nullopt;
    const MissingFilesReport missing(ws); // the files not found, told once for the page
    ComposedPage result;
    result.positionedRecordNo = positionedRecordNo;

    // The positioned element's cell decides what comes before it.
    const long count = long(play->size());
    // Record numbers count from 1. A number out of range leaves row and column 0, and then no
    // record in column 1 or later passes the test in the loop, so the page stays blank.
    if (positionedRecordNo >= 1 && positionedRecordNo <= count) {
        const ElementRecord& p = (*play)[std::size_t(positionedRecordNo - 1)];
        result.positionedRow = p.Row;
        result.positionedColumn = p.Column;
    }
    const int positionedRow = result.positionedRow, positionedColumn = result.positionedColumn;

    PageComposer composer(ws, PageComposer::Purpose::Positioning);
    for (long n = 1; n <= count; ++n) {
        const ElementRecord& r = (*play)[std::size_t(n - 1)];
        const bool isPositioned = n == positionedRecordNo;
        // Only the grid's cells hold elements: a damaged play file's other records are left out.
        const bool drawn =
            !r.Content.empty() && isGridCell(r.Column, r.Row) && ((r.Column == positionedColumn && r.Row <= positionedRow) ||
                                   r.Column < positionedColumn);
        // With the positioned element in column 3, row 5, a record in column 2, row 40 is drawn
        // and so is one in column 3, row 4, but one in column 3, row 6 is not.
        if (drawn) {
            composer.enter(r);
            QImage picture = composer.put(n, r, isPositioned);
            if (isPositioned) {
                result.element = picture;
                result.positioned = r;
                // This is the record's own box, matching the place put uses for an element held
                // apart.
                result.box = boxOf(r);
            }
        }
        // The walk ends here even when the positioned record was not drawn, for example because
        // its content is empty; element, positioned and box then keep their defaults.
        if (isPositioned) break;
    }
    result.page = composer.page;
    result.background = composer.background;
    result.rowHidesOnChange = composer.rowHidesOnChange;
    return result;
}

} // namespace stelvane
