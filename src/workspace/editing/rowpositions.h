// Per-row position tables: for each element row the box of its latest element, so that a
// new element of a row is proposed where the row showed its previous one. The positioning
// editor and the storyboard reuse them while they compose a page.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "workspace/document/records.h"

namespace stelvane {

struct EditorState;

class Workspace;

struct RowPositions {
    // Indexed by element row; rows 2..64 are meaningful, the rest stay 0.
    static constexpr int kRows = 65;
    std::array<std::int32_t, kRows> RowLeft{}, RowTop{}, RowWidth{}, RowHeight{}, RowRecordNo{};

    static bool valid(int row) { return row >= 0 && row < kRows; }
    void setBox(int row, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // Every entry 0, but the background row 3, which is the whole page.
    void reset(int pageWidth, int pageHeight);
};

void AllocRowPositions(Workspace& ws);
void FreeRowPositions(EditorState& editor);
// Reset, then every row's box from the whole current page; marks the used columns.
void CollectRowPositions(Workspace& ws);
// The same from the page's action records held in memory; the action file is not read.
void CollectRowPositions(Workspace& ws, const std::vector<ElementRecord>& actions);
// Reset, then row r's box from its element in the nearest column before c.
void GetPreviousRowPosition(Workspace& ws, int column, int row);
// The same for an animation row: the previous element's arrival point, markers skipped.
void GetPreviousAnimPosition(Workspace& ws, int column, int row);

} // namespace stelvane
