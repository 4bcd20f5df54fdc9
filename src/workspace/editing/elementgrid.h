// The element grid as data: the labels of the 63 x 51 cells (row 0 the step numbers,
// column 0 the row names) and the used-column marks. The grid view draws it; every
// operation on a page reads and writes it here, without widgets. Coordinates outside the
// grid read as empty and are never written.
#pragma once

#include <array>
#include <string>

#include "workspace/document/records.h"

namespace stelvane {

class ElementGrid {
public:
    const std::string& cell(int column, int row) const;
    void setCell(int column, int row, std::string label);
    bool isEmpty(int column, int row) const { return cell(column, row).empty(); }

    static bool isElementCell(int column, int row) { return isGridCell(column, row); }

    // Column marks 1..50: the column holds a live element.
    bool isColumnUsed(int column) const;
    void markColumnUsed(int column);
    void clearColumnMarks() { used_.fill(false); }

    // Empties every element cell and the marks; the row names and step numbers stay.
    void clearElements();

private:
    std::array<std::array<std::string, kGridRows>, kGridColumns> cells_{};
    std::array<bool, kGridColumns> used_{};
};

} // namespace stelvane
