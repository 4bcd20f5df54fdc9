/*
 * Fills the editor's per-row boxes from a page's action records in one of two ways. Collecting
 * visits the records in file order, so the last one of a row decides its box; the
 * previous-position search looks at one row and keeps the nearest earlier column. Both reset the
 * same tables first, so each call replaces what the one before it left.
 */
#include "workspace/editing/rowpositions.h"
#include "workspace/document/storedchoice.h"

#include "workspace/workspace.h"
#include "workspace/document/kindfields.h"

#include <cstdlib>

namespace stelvane {

void RowPositions::setBox(int row, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    if (!valid(row)) return;
    RowLeft[row] = left;
    RowTop[row] = top;
    RowWidth[row] = width;
    RowHeight[row] = height;
}

void RowPositions::reset(int pageWidth, int pageHeight) {
    RowLeft.fill(0);
    RowTop.fill(0);
    RowWidth.fill(0);
    RowHeight.fill(0);
    RowRecordNo.fill(0);
    setBox(kBackgroundRow, 0, 0, pageWidth, pageHeight);
}

void AllocRowPositions(Workspace& ws) { ws.editor.Rows.reset(ws.project.PageWidth, ws.project.PageHeight); }

void FreeRowPositions(EditorState& editor) { editor.Rows = RowPositions{}; }

namespace {

// Walks the action file from record 1, read in one go.
template <typename F>
void walkActionFile(OpenPageFiles& files, F&& visit) {
    auto& actionFile = files.store.actions();
    if (!actionFile.isOpen()) return;
    const std::vector<ElementRecord> records = actionFile.all();
    for (const ElementRecord& r : records) visit(r);
}

void collectRowPosition(Workspace& ws, const ElementRecord& r) {
    // Row 0 marks a freed record, which belongs to no cell.
    if (r.Row == 0) return;
    ws.editor.Grid.markColumnUsed(r.Column);
    // A sound marks its column as used but leaves its row's box alone.
    if (r.kind() == ElementKind::Sound) return;
    if (r.kind() == ElementKind::Background)
        ws.editor.Rows.setBox(kBackgroundRow, 0, 0, ws.project.PageWidth, ws.project.PageHeight);
    else
        ws.editor.Rows.setBox(r.Row, r.Left, r.Top, r.Width, r.Height);
}

void previousPosition(Workspace& ws, int column, int row, bool arrivalPoint) {
    ws.editor.Rows.reset(ws.project.PageWidth, ws.project.PageHeight);
    int best = -1;
    walkActionFile(ws.files, [&](const ElementRecord& r) {
        // Records can come in any column order, so one counts only between the best so far and the
        // wanted column: for column 7, records in columns 2, 5 and 3 leave 5. Of two in the same
        // column the first stays.
        if (r.Row != row || r.Column >= column || r.Column <= best) return;
        // Tested before `best` moves, so that a disappearance does not hide the arrival point of
        // an earlier column.
        if (arrivalPoint && ContentChoiceOf(ws.language, r.Content) == ContentChoice::Disappear) return;
        best = r.Column;
        if (arrivalPoint) {
            const ArrivalPoint arrival = ArrivalFields{r}.arrivalPoint();
            ws.editor.Rows.setBox(row, arrival.x, arrival.y, r.Width, r.Height);
        } else {
            ws.editor.Rows.setBox(row, r.Left, r.Top, r.Width, r.Height);
        }
    });
}

} // namespace

void CollectRowPositions(Workspace& ws) {
    ws.editor.Grid.clearColumnMarks();
    ws.editor.Rows.reset(ws.project.PageWidth, ws.project.PageHeight);
    walkActionFile(ws.files, [&](const ElementRecord& r) { collectRowPosition(ws, r); });
}

void CollectRowPositions(Workspace& ws, const std::vector<ElementRecord>& actions) {
    ws.editor.Grid.clearColumnMarks();
    ws.editor.Rows.reset(ws.project.PageWidth, ws.project.PageHeight);
    for (const ElementRecord& r : actions) collectRowPosition(ws, r);
}

void GetPreviousRowPosition(Workspace& ws, int column, int row) { previousPosition(ws, column, row, false); }

void GetPreviousAnimPosition(Workspace& ws, int column, int row) { previousPosition(ws, column, row, true); }

} // namespace stelvane
