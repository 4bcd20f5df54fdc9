// Lookups from a grid cell into the current page's files: which element of the play file
// the positioning editor opens for a cell, and which media file of the action file the
// external tools get for it.
#pragma once

#include "workspace/document/element.h"

#include <optional>
#include <string>

namespace stelvane {

class Workspace;

// The live element of cell (column, row) in the page action file: its first live record;
// nothing when the file has none.
std::optional<Element> FindCellElement(Workspace& ws, int column, int row);

// The play-file record the positioning editor shows for cell (column, row): among the
// live, shown elements (not the sound row, not a disappear marker) at that column up to
// that row or at an earlier column, the one of the greatest column and, within it, of
// the greatest row; the first record met wins a tie. Its record number; -1 when none, or
// when the play file is missing (interface text 19 is then shown). The play file is closed.
long FindPlayRecordAtCell(Workspace& ws, int column, int row);

// The full path of the media file of the element in (CurrentColumn, CurrentRow), looked
// up through the media roots; empty when the cell holds no element, when its content is
// not a stored file path (a text, a marker, a web address) or when no root holds it.
std::string GetCellElementFile(Workspace& ws);

} // namespace stelvane
