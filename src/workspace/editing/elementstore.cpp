/*
 * Carries an element from a dialog into the page's files by two routes. A confirmed element goes
 * through StoreElement into the action file, and PlaceStoredElement then labels its cell and
 * writes the play file. An unconfirmed one goes through WriteUnconfirmedElement into the play file
 * alone, after EnsurePlayFileCurrent has matched that file to the action file. Elements land in
 * the editor's current cell, whatever row and column the record brought.
 */
#include "workspace/editing/elementstore.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/pagetransaction.h"
#include "workspace/services/prompts.h"

namespace stelvane {
namespace {

// Shows the write error's text and asks the main window to close; the caller stops.
bool writeFailed(Workspace& ws, Text text) {
    ws.prompts.ShowMessageOk(ws.language.text(text));
    // The callback may be unset; then the message is all that happens.
    if (ws.closeMainWindow) ws.closeMainWindow();
    return false;
}

ElementRecord atCurrentCell(const EditorState& editor, ElementRecord record) {
    record.Row = editor.CurrentRow;
    record.Column = editor.CurrentColumn;
    return record;
}

} // namespace

bool StoreElement(Workspace& ws, ElementRecord record, StoreOptions options) {
    auto& actionFile = ws.files.store.actions();
    record = atCurrentCell(ws.editor, record);
    try {
        PageTransaction edit(ws);
        // Editing rewrites the cell's element; a cell the action file has none of (nor a
        // new element) appends, never on record 0, which carries no data.
        const long found = options.editing ? FindCellRecord(actionFile, record.Column, record.Row) : -1;
        edit.commit(found >= 0 ? found : std::max(1L, actionFile.count()), record);
    } catch (const FileError&) {
        return writeFailed(ws, Text::PageFileWriteFailed);
    }
    if (options.movesNextMarker) {
        const ElementBox box = options.nextMarkerBox.value_or(
            ElementBox{record.Left, record.Top, record.Width, record.Height});
        UpdateNextDisappearRectInActionFile(ws, record.Row, record.Column, box.left, box.top, box.width,
                                   box.height);
    }
    return true;
}

void PlaceStoredElement(Workspace& ws, const std::string& cellLabel) {
    ws.project.Modified = true;
    ws.editor.Grid.setCell(ws.editor.CurrentColumn, ws.editor.CurrentRow, cellLabel);
    WritePlayFile(ws, ws.editor.CurrentPage);
}

std::optional<long> WriteUnconfirmedElement(Workspace& ws, ElementRecord record, StoreOptions options) {
    record = atCurrentCell(ws.editor, record);
    // A missing or stale play file would take the page's other elements with it when the
    // editor's copy replaces the action file.
    EnsurePlayFileCurrent(ws);
    auto& play = ws.files.store.play();
    if (!OpenPlayFile(ws)) return std::nullopt;
    // A new element goes at the end, but not below record 1: a count of 0 gives 1, a count of 5
    // gives 5.
    long at = std::max(1L, play.count());
    try {
        if (options.editing) {
            at = FindCellRecord(play, ws.editor.CurrentColumn, ws.editor.CurrentRow);
            if (at < 0) {
                // The play file object is the store's shared one, so each return after a
                // successful open closes it first.
                play.close();
                ws.prompts.ShowMessageOk(ws.language.text(Text::ElementNotInPlayFile));
                return std::nullopt;
            }
        }
        play.put(at, record);
    } catch (const FileError&) {
        play.close();
        writeFailed(ws, Text::PlayFileWriteFailed);
        return std::nullopt;
    }
    // Only a fallback: the rebuild below puts the records in grid order, so an element appended as
    // record 5 may come out as record 2. The number is therefore looked up again by cell.
    long shownAt = at;
    if (options.movesNextMarker)
        UpdateNextDisappearRectInPlayFile(ws, record.Row, record.Column, record.Left, record.Top,
                                   record.Width, record.Height);
    play.close();

    // The rebuild takes only the cells the grid shows.
    const std::string shown = ws.editor.Grid.cell(ws.editor.CurrentColumn, ws.editor.CurrentRow);
    ws.editor.Grid.setCell(ws.editor.CurrentColumn, ws.editor.CurrentRow, record.Content);
    // The element is not confirmed yet, so whatever the rebuild does to the modified mark is
    // undone.
    const bool wasModified = ws.project.Modified;
    RefreshPlayFile(ws);
    ws.project.Modified = wasModified;

    if (OpenPlayFile(ws)) {
        const long found = FindCellRecord(play, ws.editor.CurrentColumn, ws.editor.CurrentRow);
        if (found >= 0)
            shownAt = found;
        else
            ws.prompts.ShowMessageOk(ws.language.text(Text::ElementLostAfterUpdate));
        play.close();
    }
    if (!options.editing) ws.editor.Grid.setCell(ws.editor.CurrentColumn, ws.editor.CurrentRow, shown);
    return shownAt;
}

// False also when no page is current or its action file is closed, so it does not prove that a
// play file exists.
bool EnsurePlayFileCurrent(Workspace& ws) {
    if (ws.editor.CurrentPage == 0 || !ws.files.store.actions().isOpen()) return false;
    const std::vector<ElementRecord> expected =
        PlayFileRecordsInGridOrder(ws.editor, ws.files.store.actions().all());
    const std::string path = ws.folders.playFilePath(ws.editor.CurrentPage);
    auto& play = ws.files.store.play();
    if (fileExists(path)) {
        play.open(path);
        const std::vector<ElementRecord> present = play.all();
        play.close();
        // The lists are compared in order, so a misplaced record leads to a rewrite just as a
        // missing one does.
        if (present == expected) return false;
    }
    play.create(path);
    long k = 1;
    for (const ElementRecord& r : expected) play.put(k++, r);
    play.close();
    return true;
}

} // namespace stelvane
