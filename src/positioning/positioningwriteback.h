// What the positioning editor writes: every change of the positioned element's box goes
// into the page play file at once, by the writer of the element's kind; when the editor
// closes, the user keeps the changes (the play file replaces the action file under the
// undo copy) or discards them (the play file is made again from the action file). These
// steps need no window, so the dialogs' tests run them as a scripted editor would.
#pragma once

#include <QPoint>
#include <QRect>

namespace stelvane {

class Workspace;

// The editor's state that the write-back reads, for one run of the editor.
struct PositioningState {
    // The box edited is the arrival point of a character or animation.
    bool ArrivalMode = false;
    // The point not being edited: the arrival point in normal mode, the start in arrival
    // mode.
    QPoint OtherPoint;
    // The positioned element's cell.
    int Row = 0;
    int Column = 0;
};

// Writes the box (left, top, width, height) of the positioned element (the state's Row,
// Column) into the row tables and the page play file, moving the row's next disappear
// marker where the kind asks for it. False when nothing was written: the play file is missing (interface text 19) or cannot be written (interface text 12, and the main
// window is asked to close).
bool ApplyElementRect(Workspace& ws, const PositioningState& state, const QRect& box);

// The keep answer: the undo copy of the action file, then the play file copied over it;
// the row tables and the play file are made again from it and Undo is enabled.
void KeepEditorChanges(Workspace& ws);
// The discard answer: the action file stays as it is; the row tables and the play file
// are made again from it.
void DiscardEditorChanges(Workspace& ws);
// The editor's close: when a change was written (`changed`), interface text 113 asks
// whether to keep it (OK) or not (Cancel). True when the changes were kept.
bool CloseEditorChanges(Workspace& ws, bool changed);

} // namespace stelvane
