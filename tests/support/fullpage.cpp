/*
 * Walks the columns outermost and the rows inside, so each run of kLastRow records is one column;
 * the row picks the kind of content, while row and column together give the box.
 */
#include "support/fullpage.h"

#include "support/fixtures.h"
#include "workspace/editing/elementgrid.h"

#include <string>

namespace stelvane::testing {
namespace {

std::string contentOf(int row, int column) {
    const std::string cell = std::to_string(row) + "_" + std::to_string(column);
    if (row == 1) return "\\media\\sound" + cell + ".wav";
    if (row == 2) return "\\media\\video" + cell + ".avi";
    if (row <= 29) return "\\media\\picture" + cell + ".jpg";
    if (row <= 49) return "Texte " + cell;
    // The column is left out here: row 50 holds "Zone 1" and row 59 "Zone 10" in every column.
    if (row <= 59) return "Zone " + std::to_string(row - 49);
    if (row == 60) return "mot" + cell;
    if (row == 61) return "\\media\\long" + cell + ".txt";
    return "var" + cell;
}

} // namespace

std::vector<ElementRecord> FullPageElements(int columns) {
    std::vector<ElementRecord> records;
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= kLastRow; ++r) {
            ElementRecord e = element(r, c, contentOf(r, c));
            // Top minus Left is the row: row 3, column 4 gives 7 and 10.
            e.Left = r + c;
            e.Top = 2 * r + c;
            e.Width = 10 + c;
            e.Height = 10 + r;
            e.Effect = std::to_string((r * c) % 7);
            records.push_back(e);
        }
    return records;
}

} // namespace stelvane::testing
