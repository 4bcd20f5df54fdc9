#include "rendering/pagecomposition.h"

#include "workspace/pagefiles.h"
#include "workspace/rowpositions.h"
#include "workspace/workspace.h"

#include <cstdlib>
#include <QPainter>

namespace stelvane {
namespace {

bool isCharacterOrAnimation(int row) {
    return row == 24 || (row >= 26 && row <= 29);
}

QRect boxOf(const ElementRecord& r) {
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

QRect rowBox(const RowPositions& rows, int row) {
    return QRect(rows.RowLeft[row], rows.RowTop[row], rows.RowWidth[row], rows.RowHeight[row]);
}

void copyArea(QImage& to, const QImage& from, const QRect& area) {
    if (area.isEmpty()) return;
    QPainter painter(&to);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), from, area);
}

} // namespace

std::optional<ComposedPage> ComposePositioningPage(Workspace& ws, long positionedRecordNo) {
    if (!OpenPageJou(ws)) return std::nullopt;
    auto& play = ws.PagePlay;
    // Closed on every way out: a record whose numbers do not convert raises its error
    // from the drawing.
    struct Closer {
        decltype(play)& file;
        ~Closer() { file.file.close(); }
    } closer{play};
    const QSize pageSize(ws.PageWidth, ws.PageHeight);
    ComposedPage result;
    result.page = QImage(pageSize, QImage::Format_RGB32);
    result.page.fill(Qt::white);
    result.background = result.page;
    result.positionedRecordNo = positionedRecordNo;

    RowPositions& rows = ws.Rows;
    rows = RowPositions{};
    bool keywordsOnPage = false, longTextOnPage = false;

    // The positioned element's cell decides what comes before it.
    int positionedRow = 0, positionedColumn = 0;
    if (positionedRecordNo >= 1 && positionedRecordNo < play.count()) {
        const ElementRecord& p = play.readAt(positionedRecordNo);
        positionedRow = p.Row;
        positionedColumn = p.Column;
    }
    ws.PositionedRow = positionedRow;
    ws.PositionedColumn = positionedColumn;

    int lastColumn = 1;
    for (long n = 1; n < play.count(); ++n) {
        const ElementRecord r = play.readAt(n);
        const bool isPositioned = n == positionedRecordNo;
        const bool drawn =
            !r.Content.empty() && ((r.Column == positionedColumn && r.Row <= positionedRow) ||
                                   r.Column < positionedColumn);
        if (drawn) {
            if (r.Column > lastColumn + 1) {
                // A whole empty column: the play stopped and resumed by a jump, which hides
                // the auto-hiding elements first.
                for (int row = 2; row < RowPositions::kRows; ++row)
                    if (result.RowHidesOnChange[row])
                        copyArea(result.page, result.background, rowBox(rows, row));
                result.RowHidesOnChange.fill(false);
            } else if ((r.Row == 60 && keywordsOnPage) || (r.Row == 61 && longTextOnPage)) {
                copyArea(result.page, result.background, rowBox(rows, r.Row));
                (r.Row == 60 ? keywordsOnPage : longTextOnPage) = false;
            }
            lastColumn = r.Column;
            const bool marker = IsDisappearMarker(ws, r.Content);
            if (r.Row != 1 && RowPositions::valid(r.Row)) {
                rows.setBox(r.Row, r.Left, r.Top, r.Width, r.Height);
                if (!marker) {
                    rows.RowRecordNo[r.Row] = int(n);
                    result.RowHidesOnChange[r.Row] = r.Row == 2 ? r.Wait == 1.0 : isYes(r.AutoHide);
                }
            }
            QRect at = boxOf(r);
            if (marker) {
                // The row's previous element disappears: what lay under it comes back.
                copyArea(result.page, result.background, at);
            } else if (r.Row != 1 && r.Row <= 62) {
                const QImage picture = DrawElementForEditor(ws, r, result.page);
                if (isCharacterOrAnimation(r.Row) && !isPositioned)
                    at.moveTo(std::atoi(r.FontName.c_str()), std::atoi(r.FontStyle.c_str()));
                if (isPositioned) result.element = picture;
                // The background is always painted on the page, also when positioned.
                if ((!isPositioned || r.Row == 3) && !picture.isNull() &&
                    !(r.Row == 2 && r.FontSize == 1)) {
                    QPainter painter(&result.page);
                    painter.drawImage(at, picture);
                    if (r.Row == 60) keywordsOnPage = true;
                    if (r.Row == 61) longTextOnPage = true;
                }
            }
            if (!isPositioned && r.Row != 1 && (isYes(r.InBackground) || r.Row == 3))
                copyArea(result.background, result.page, at);
            if (isPositioned) {
                result.positioned = r;
                result.box = boxOf(r);
            }
        }
        if (isPositioned) break;
    }
    return result;
}

} // namespace stelvane
