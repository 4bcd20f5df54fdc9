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
    if (ws.closeMainWindow) ws.closeMainWindow();
    return false;
}

ElementRecord atCurrentCell(const EditorState& editor, ElementRecord record) {
    record.Row = editor.CurrentRow;
    record.Column = editor.CurrentColumn;
    return record;
}

// The live records of an element file from record 1, leaving its cursor where it was.
std::vector<ElementRecord> liveRecords(RecordStore<ElementRecord>& store) {
    const long index = store.index;
    const long cursor = store.file.position();
    const ElementRecord buffer = store.buffer;
    std::vector<ElementRecord> records;
    for (long k = 1; k < store.count(); ++k)
        records.push_back(store.readAt(k));
    store.buffer = buffer;
    store.index = index;
    store.file.seek(cursor);
    return records;
}

} // namespace

bool FindCellInActionFile(Workspace& ws) {
    auto& actionFile = ws.files.ActionFile;
    const long found = FindCellRecord(actionFile, ws.editor.CurrentColumn, ws.editor.CurrentRow);
    if (found >= 0) return true;
    ws.prompts.ShowMessageOk(ws.language.text(Text::ElementNotInPageFile));
    return false;
}

bool StoreElement(Workspace& ws, ElementRecord record, StoreOptions options) {
    auto& actionFile = ws.files.ActionFile;
    record = atCurrentCell(ws.editor, record);
    try {
        if (options.editing) {
            // Record 0 never carries data: a search that ended on an empty file appends.
            actionFile.index = std::max(1L, actionFile.index);
            actionFile.file.seek(actionFile.index);
        }
        // The undo copy is taken with the cursor where the record goes when editing, and
        // before the end is looked up when appending.
        PageTransaction edit(ws);
        if (!options.editing) actionFile.index = std::max(1L, actionFile.count());
        edit.commit(actionFile.index, record);
    } catch (const FileError&) {
        return writeFailed(ws, Text::PageFileWriteFailed);
    }
    if (options.movesNextMarker) {
        const ElementBox box = options.nextMarkerBox.value_or(
            ElementBox{record.Left, record.Top, record.Width, record.Height});
        UpdateNextDisappearRectInActionFile(ws, record.Row, record.Column, box.left, box.top, box.width,
                                   box.height);
    }
    actionFile.file.seek(actionFile.index);
    return true;
}

void PlaceStoredElement(Workspace& ws, const std::string& cellLabel) {
    ws.project.Modified = true;
    ws.editor.Grid.setCell(ws.editor.CurrentColumn, ws.editor.CurrentRow, cellLabel);
    WritePlayFile(ws, ws.editor.CurrentPage);
    MarkCurrentPageDirty(ws);
}

std::optional<long> WriteUnconfirmedElement(Workspace& ws, ElementRecord record, StoreOptions options) {
    record = atCurrentCell(ws.editor, record);
    // A missing or stale play file would take the page's other elements with it when the
    // editor's copy replaces the action file.
    EnsurePlayFileCurrent(ws);
    auto& play = ws.files.PlayFile;
    auto& actionFile = ws.files.ActionFile;
    if (!OpenPlayFile(ws)) return std::nullopt;
    try {
        if (options.editing) {
            const long found = FindCellRecord(play, ws.editor.CurrentColumn, ws.editor.CurrentRow);
            if (found < 0) {
                play.file.close();
                ws.prompts.ShowMessageOk(ws.language.text(Text::ElementNotInPlayFile));
                return std::nullopt;
            }
        } else {
            play.index = std::max(1L, play.count());
        }
        play.writeAt(play.index, record);
    } catch (const FileError&) {
        play.file.close();
        writeFailed(ws, Text::PlayFileWriteFailed);
        return std::nullopt;
    }
    long shownAt = play.index;
    if (options.movesNextMarker)
        UpdateNextDisappearRectInPlayFile(ws, record.Row, record.Column, record.Left, record.Top,
                                   record.Width, record.Height);
    play.file.close();

    // The rebuild takes only the cells the grid shows.
    const std::string shown = ws.editor.Grid.cell(ws.editor.CurrentColumn, ws.editor.CurrentRow);
    ws.editor.Grid.setCell(ws.editor.CurrentColumn, ws.editor.CurrentRow, record.Content);
    const long savedIndex = actionFile.index;
    const bool wasModified = ws.project.Modified;
    RefreshPlayFile(ws);
    ws.project.Modified = wasModified;
    if (options.editing && savedIndex < actionFile.count())
        actionFile.readAt(savedIndex);
    else
        actionFile.index = savedIndex;

    if (OpenPlayFile(ws)) {
        const long found = FindCellRecord(play, ws.editor.CurrentColumn, ws.editor.CurrentRow);
        if (found >= 0)
            shownAt = found;
        else
            ws.prompts.ShowMessageOk(ws.language.text(Text::ElementLostAfterUpdate));
        play.file.close();
    }
    if (!options.editing) ws.editor.Grid.setCell(ws.editor.CurrentColumn, ws.editor.CurrentRow, shown);
    return shownAt;
}

bool EnsurePlayFileCurrent(Workspace& ws) {
    if (ws.editor.CurrentPage == 0 || !ws.files.ActionFile.isOpen()) return false;
    const std::vector<ElementRecord> expected =
        PlayFileRecordsInGridOrder(ws.editor, liveRecords(ws.files.ActionFile));
    const std::string path = ws.folders.playFilePath(ws.editor.CurrentPage);
    auto& play = ws.files.PlayFile;
    if (fileExists(path)) {
        play.file.open(path);
        std::vector<ElementRecord> present;
        for (long k = 1; k < play.count(); ++k)
            present.push_back(play.readAt(k));
        play.file.close();
        if (present == expected) return false;
    }
    play.file.create(path);
    play.index = 0;
    for (const ElementRecord& r : expected)
        play.writeAt(play.index + 1, r);
    play.file.close();
    return true;
}

} // namespace stelvane
