/*
 * Carries an element between the current grid cell, its dialog and the page's files. A subject is
 * taken before the dialog, and its result is stored afterwards. In between, the unconfirmed
 * element can be written out for the positioning editor, after which the cell is looked up afresh.
 */
#include "workspace/editing/celledit.h"
#include "workspace/workspace.h"

#include "workspace/editing/celllookup.h"
#include "workspace/services/prompts.h"
#include "workspace/storage/pagefiles.h"

namespace stelvane {

ElementDialogSubject CurrentCellSubject(Workspace& ws, ElementDialogMode mode) {
    ElementDialogSubject subject{ws.editor.CurrentColumn, ws.editor.CurrentRow, mode, std::nullopt};
    if (!subject.editing()) return subject;
    subject.element = FindCellElement(ws, subject.column, subject.row);
    // The message does not cancel the edit: the subject goes back in Edit mode without an element.
    if (!subject.element) ws.prompts.ShowMessageOk(ws.language.text(Text::ElementNotInPageFile));
    return subject;
}

bool StoreDialogResult(Workspace& ws, const ElementDialogResult& result) {
    // On failure the cell label stays untouched, so the grid does not show an element that was not
    // stored.
    if (!StoreElement(ws, result.element.record(), result.options)) return false;
    PlaceStoredElement(ws, result.cellLabel);
    return true;
}

PositioningExcursion PositionUnconfirmedElement(Workspace& ws, const ElementDialogResult& unconfirmed,
                                                const std::function<void()>& opening,
                                                const PositioningEditorRun& editor) {
    const std::optional<long> shownAt =
        WriteUnconfirmedElement(ws, unconfirmed.element.record(), unconfirmed.options);
    if (!shownAt) return {};
    if (opening) opening();
    // A missing editor counts as one that kept nothing.
    if (!editor || !editor(ws, *shownAt)) return {PositioningExcursion::KeptNothing, std::nullopt};
    if (!unconfirmed.options.editing) {
        // The element kept is on the page now: the grid shows it and the play file holds it.
        LoadGridFromActionFile(ws);
        WritePlayFile(ws, ws.editor.CurrentPage);
    }
    return {PositioningExcursion::Kept, CurrentCellSubject(ws, ElementDialogMode::Edit).element};
}

} // namespace stelvane
