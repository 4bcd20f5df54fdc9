/*
 * Finds the record behind a grid cell by walking a page file from record 1. The action file is
 * used as it stands, while the play file is opened and closed within its lookup.
 */
#include "workspace/editing/celllookup.h"

#include "workspace/storage/mediaroots.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/workspace.h"

namespace stelvane {

std::optional<Element> FindCellElement(Workspace& ws, int column, int row) {
    auto& actionFile = ws.files.store.actions();
    const long found = FindCellRecord(actionFile, column, row);
    if (found < 0) return std::nullopt;
    return Element::made(ws.language, actionFile.at(found));
}

long FindPlayRecordAtCell(Workspace& ws, int column, int row) {
    if (!OpenPlayFile(ws)) return -1;
    auto& play = ws.files.store.play();
    long best = -1;
    int bestColumn = 0, bestRow = 0;
    for (long k = 1; k < play.count(); ++k) {
        const ElementRecord& r = play.at(k);
        // Records with empty content are skipped as not live.
        if (r.Content.empty() || r.kind() == ElementKind::Sound || IsDisappearMarker(ws.language, r.Content)) continue;
        if (!((r.Column == column && r.Row <= row) || r.Column < column)) continue;
        // Strict comparisons keep the first record on a tie. For column 4, row 3, among records at
        // (2,9), (4,1) and (4,5), the last is out of range and (4,1) wins by its greater column.
        if (best < 0 || r.Column > bestColumn || (r.Column == bestColumn && r.Row > bestRow)) {
            best = k;
            bestColumn = r.Column;
            bestRow = r.Row;
        }
    }
    play.close();
    return best;
}

std::string GetCellElementFile(Workspace& ws) {
    auto& actionFile = ws.files.store.actions();
    if (ws.editor.CurrentPage == 0 || !actionFile.isOpen()) return {};
    for (long k = 1; k < actionFile.count(); ++k) {
        const ElementRecord& r = actionFile.at(k);
        if (r.Content.empty() || r.Row != ws.editor.CurrentRow || r.Column != ws.editor.CurrentColumn) continue;
        // Only a stored media path starts with the separator: texts, markers and web
        // addresses name no file a tool could open.
        if (r.Content.front() != '\\') return {};
        return LocateMediaFile(ws.folders, r.Content);
    }
    return {};
}

} // namespace stelvane
