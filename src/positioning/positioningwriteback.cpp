/*
 * Writes the positioned element's box into the row table and the play file, and settles at closing
 * whether those writes last. ApplyElementRect rewrites the matching records one by one through
 * writeRecordBox and passes on the box that the next disappear marker needs. CloseEditorChanges
 * then either commits the play file or drops it; both ways end in rebuildFromActionFile.
 */
#include "positioning/positioningwriteback.h"
#include "workspace/document/storedchoice.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/editing/elementstore.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/pagetransaction.h"
#include "workspace/services/prompts.h"
#include "workspace/editing/rowpositions.h"
#include "workspace/workspace.h"
#include "workspace/document/kindfields.h"

#include <string>

namespace stelvane {
namespace {

// Rewrites one play-file record of the positioned cell; gives the box its next disappear
// marker takes, when the kind moves it.
std::optional<QRect> writeRecordBox(Workspace& ws, const PositioningState& state, ElementRecord& r,
                                    const QRect& box) {
    const ElementKind kind = r.kind();
    const bool marker = IsDisappearMarker(ws.language, r.Content);
    r.Width = box.width();
    r.Height = box.height();
    if (hasArrivalPoint(kind)) {
        // The record stores start and arrival in fixed fields, whichever is being edited. In
        // arrival mode, a box at (200, 50) with OtherPoint (10, 20) gives Left 10, Top 20 and
        // arrival (200, 50). The box returned lies at the arrival point in both modes.
        const QPoint start = state.ArrivalMode ? state.OtherPoint : box.topLeft();
        const QPoint arrival = state.ArrivalMode ? box.topLeft() : state.OtherPoint;
        r.Left = start.x();
        r.Top = start.y();
        ArrivalFields{r}.setArrivalPoint({arrival.x(), arrival.y()});
        if (!marker) return QRect(arrival, box.size());
        return std::nullopt;
    }
    r.Left = box.left();
    r.Top = box.top();
    const bool moves = kind == ElementKind::Panorama || kind == ElementKind::Text || kind == ElementKind::Video;
    // A record that is itself a disappear marker gives no box for the next one.
    if (moves && ContentChoiceOf(ws.language, r.Content) != ContentChoice::Disappear) return box;
    return std::nullopt;
}

// The row tables and the play file made again from the action file.
void rebuildFromActionFile(Workspace& ws, bool keepModifiedMark) {
    CollectRowPositions(ws);
    if (keepModifiedMark) {
        EnsurePlayFileCurrent(ws);
        return;
    }
    WritePlayFile(ws, ws.editor.CurrentPage);
}

} // namespace

bool ApplyElementRect(Workspace& ws, const PositioningState& state, const QRect& box) {
    const int row = state.Row;
    // The row table holds the start, so in arrival mode it takes OtherPoint instead of the corner
    // of the edited box.
    const QPoint rowPoint =
        hasArrivalPoint(kindOfRow(row)) && state.ArrivalMode ? state.OtherPoint : box.topLeft();
    ws.editor.Rows.setBox(row, rowPoint.x(), rowPoint.y(), box.width(), box.height());

    if (!OpenPlayFile(ws)) return false;
    auto& play = ws.files.store.play();
    std::optional<QRect> markerBox;
    try {
        for (long k = 1; k < play.count(); ++k) {
            // This is a copy; the changes reach the play file only through put.
            ElementRecord r = play.at(k);
            if (r.Row != row || r.Column != state.Column) continue;
            // If several records of the cell give a box, the last one counts.
            if (auto moved = writeRecordBox(ws, state, r, box)) markerBox = moved;
            play.put(k, r);
        }
    } catch (const FileError&) {
        // The play file is closed before the message, so it is not held open while the user reads.
        play.close();
        ws.prompts.ShowMessageOk(ws.language.text(Text::PlayFileWriteFailed));
        if (ws.closeMainWindow) ws.closeMainWindow();
        return false;
    }
    if (markerBox)
        UpdateNextDisappearRectInPlayFile(ws, row, state.Column, markerBox->left(),
                                   markerBox->top(), markerBox->width(), markerBox->height());
    play.close();
    return true;
}

void KeepEditorChanges(Workspace& ws) {
    PageTransaction edit(ws);
    // Must come before the rebuild, which reads the action file and would otherwise bring back the
    // old boxes.
    edit.commitPlayFile();
    rebuildFromActionFile(ws, false);
}

void DiscardEditorChanges(Workspace& ws) {
    // Only the play file took the drags: the action file and the project stay untouched.
    rebuildFromActionFile(ws, true);
}

bool CloseEditorChanges(Workspace& ws, bool changed) {
    // Without a change no question is asked, and an answer other than OK discards. The rebuild
    // runs even when nothing was written.
    if (changed && ws.prompts.AskOkCancel(ws.language.text(Text::KeepNewPositionsQuestion), false) == mrOk) {
        KeepEditorChanges(ws);
        return true;
    }
    DiscardEditorChanges(ws);
    return false;
}

} // namespace stelvane
