// What an element dialog is given and what it gives back, and the steps its caller takes
// around it: the cell's element looked up before the dialog opens, the confirmed element
// stored after it closed, and the element not yet confirmed shown in the positioning
// editor while the dialog is open. The dialog itself reads and writes no page file.
#pragma once

#include "workspace/document/element.h"
#include "workspace/editing/elementstore.h"

#include <functional>
#include <optional>
#include <string>

#include <QRect>

namespace stelvane {

class Workspace;

// A dialog proposes a new element for its cell or edits the one the grid shows there.
enum class ElementDialogMode { New, Edit };

// What an element dialog edits: its cell, its mode and, when editing, the cell's element.
struct ElementDialogSubject {
    int column = 1;
    int row = 1;
    ElementDialogMode mode = ElementDialogMode::New;
    // The cell's element; none for a new one, and none when the grid shows an element the
    // page file lacks (the dialog then starts blank and its store appends).
    std::optional<Element> element;

    bool editing() const { return mode == ElementDialogMode::Edit; }
};

// What a confirmed dialog gives: the element to store at its cell, how it is stored, and
// the label the cell shows for it.
struct ElementDialogResult {
    Element element;
    StoreOptions options;
    std::string cellLabel;
};

// The subject of a dialog on the current cell in `mode`: when editing, the cell's element
// found in the page action file (interface text 10 is shown when the file has none).
ElementDialogSubject CurrentCellSubject(Workspace& ws, ElementDialogMode mode);

// Stores a confirmed dialog's element at the current cell (in place of the cell's element
// when editing and the page holds one, else appended) under the undo copy, then shows its
// label in the cell and rebuilds the play file (StoreElement, PlaceStoredElement). False
// after a write error.
bool StoreDialogResult(Workspace& ws, const ElementDialogResult& result);

// The positioning editor run on a play-file record: the box kept, or nothing.
using PositioningEditorRun = std::function<std::optional<QRect>(Workspace&, long recordNo)>;

// How a look at the element not yet confirmed ended.
struct PositioningExcursion {
    enum Outcome {
        NotShown,    // the element could not be written for the editor (after its message)
        KeptNothing, // the editor closed without keeping a change
        Kept,        // the positions kept went into the action file, a new element with them
    } outcome = NotShown;
    // When kept: the cell's element as the page now holds it.
    std::optional<Element> element;
};

// Writes `unconfirmed` into the page play file (WriteUnconfirmedElement), runs `opening`
// and the editor on it; when the editor kept its change, a new element is now on the page
// (the grid and play file follow it) and the cell's element is looked up again.
PositioningExcursion PositionUnconfirmedElement(Workspace& ws, const ElementDialogResult& unconfirmed,
                                                const std::function<void()>& opening,
                                                const PositioningEditorRun& editor);

} // namespace stelvane
