// The file steps every element dialog's caller shares: storing a composed element under the undo copy,
// writing an element not yet confirmed into the page play file for the positioning
// editor, and making sure the play file matches the action file before the editor reads
// it.
#pragma once

#include "workspace/workspace.h"

#include <optional>

namespace stelvane {

// A box in page pixels.
struct ElementBox {
    int left = 0, top = 0, width = 0, height = 0;
};

struct StoreOptions {
    bool editing = false;         // the cell's element in the action file is rewritten; else appended
    bool movesNextMarker = false; // the row's next disappear marker takes the new box
    // The box the next marker takes when it is not the element's own (an animation's box
    // at its arrival point).
    std::optional<ElementBox> nextMarkerBox;
};

// Stores a composed element, already checked, into the page action file at the current
// cell: the undo copy first, then the record (row and column of the current cell). A write
// error shows interface text 14, asks the main window to close and gives false.
bool StoreElement(Workspace& ws, ElementRecord record, StoreOptions options);

// What follows a confirmed dialog: the current cell shows the stored element's label
// `cellLabel`, the undo level is offered, and the page play file is rebuilt in grid order
// with the page marked for the next preview.
void PlaceStoredElement(Workspace& ws, const std::string& cellLabel);

// Writes the element, not yet confirmed, into the page play file and rebuilds that file in
// grid order, so that the positioning editor shows it; gives its play-file record number.
// The action file is left as it was; the cell shows the element's content meanwhile. Gives
// nothing (after its message) when the element cannot be written or, when editing, is not
// found in the play file.
std::optional<long> WriteUnconfirmedElement(Workspace& ws, ElementRecord record, StoreOptions options);

// Rewrites the page play file from the action file when it is missing or no longer holds
// the action file's live elements in grid order; the action file, its cursor and the
// project's modified mark are left as they were. True when the play file had to be made.
bool EnsurePlayFileCurrent(Workspace& ws);

} // namespace stelvane
