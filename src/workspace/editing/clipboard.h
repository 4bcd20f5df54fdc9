// The Edit commands on rectangles of grid cells of the current page: copy, cut, paste
// (tiled over the selection, each cell taking only elements of its own row category),
// delete, insert and remove a column. A command changes the page in memory (pageedit.h)
// and ends in one rewrite of the page action and play files, under the one-level undo
// copy (undo.h).
//
// The clipboard holds no element: ClipboardLines lists, one line per copied cell in
// column-major order, the record number of the cell's element or "-1". The numbers point
// into the cut file Couper.cop, a byte copy of the source page's action file that copy
// and cut both take, so that neither a compaction of the source page nor the paste's own
// writes change which elements a paste takes. The copy also keeps the elements it named in
// the element clipboard (ElementClipboard::Source) with the state of the cut file it left, so that a paste
// on a page in memory does not read that file again while it is in that state.
//
// The selection is view state: the main window passes it in as a rectangle of cells, and
// repaints the grid and moves the focus after each command.
#pragma once

#include <optional>
#include <string>

#include "workspace/workspace.h"

namespace stelvane {

// A rectangle of grid cells, bounds included.
struct CellRange {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;
    int cellCount() const { return (Right - Left + 1) * (Bottom - Top + 1); }
    bool operator==(const CellRange&) const = default;
};

// The commands that share the Edit handlers below; the handlers branch on them. The two
// column commands run in two halves, a copy and a paste: InsertColumn inserts an empty
// column before the selection's left column, RemoveColumn removes that column. DeleteRow
// and DeleteColumn empty the selection's top row and left column.
enum class EditSender {
    Copy,
    Cut,
    InsertColumn,
    RemoveColumn,
    Paste,
    PasteSpecial,
    Delete,
    DeleteRow,
    DeleteColumn,
    SelectAll,
    SelectRow,
    SelectColumn
};

// The hourglass and the main window's bottom progress bar while a command walks cells:
// begin with the number of cells, one step per cell, end hides the bar.
class CellProgress {
public:
    virtual ~CellProgress() = default;
    virtual void begin(int cells) = 0;
    virtual void step() = 0;
    virtual void end() = 0;
};

// Copy copies the selection, Cut cuts it; the first halves of InsertColumn and
// RemoveColumn.
void CopyCells(Workspace& ws, const CellRange& selection, EditSender sender,
               CellProgress* progress = nullptr);
// Paste pastes the clipboard over the selection, PasteSpecial does the same with only the
// field groups chosen in the paste special dialog; the second halves of InsertColumn and
// RemoveColumn.
void PasteCells(Workspace& ws, const CellRange& selection, EditSender sender,
                CellProgress* progress = nullptr);
// Delete and Cut delete the selected cells, DeleteRow the selection's top row, DeleteColumn
// its left column; InsertColumn and RemoveColumn the columns that move.
void DeleteCells(Workspace& ws, const CellRange& selection, EditSender sender,
                 CellProgress* progress = nullptr);
// The selection that SelectAll (every element cell), SelectRow (the current row) and
// SelectColumn (the current column) make.
CellRange SelectionMadeBy(const EditorState& editor, EditSender sender);

// The row category: a cell takes a pasted element only from a row of its own category.
// A row outside 1 to 62 shows interface text 58 and counts as category 0.
int GetRowCategory(Workspace& ws, int row);
// Whether the cell (column, row) may take `source`: the same row category.
bool CanPasteCell(Workspace& ws, int column, int row, const ElementRecord& source);
// The cut file of the work folder.
std::string CutFilePath(const ProgramFolders& folders);

} // namespace stelvane
