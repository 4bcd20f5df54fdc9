/*
 * Gives bounds-checked access to the labels and column marks, so a caller may pass coordinates
 * outside the grid: reads then give an empty or false value and writes are dropped.
 */
#include "workspace/editing/elementgrid.h"

namespace stelvane {

namespace {
bool inGrid(int column, int row) {
    return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}
} // namespace

const std::string& ElementGrid::cell(int column, int row) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return inGrid(column, row) ? cells_[column][row] : none;
}

void ElementGrid::setCell(int column, int row, std::string label) {
    if (inGrid(column, row)) cells_[column][row] = std::move(label);
}

bool ElementGrid::isColumnUsed(int column) const {
    return column >= 1 && column <= kLastColumn && used_[column];
}

void ElementGrid::markColumnUsed(int column) {
    if (column >= 1 && column <= kLastColumn) used_[column] = true;
}

void ElementGrid::clearElements() {
    for (int c = 1; c <= kLastColumn; ++c)
        for (int r = 1; r <= kLastRow; ++r) cells_[c][r].clear();
    clearColumnMarks();
}

} // namespace stelvane
