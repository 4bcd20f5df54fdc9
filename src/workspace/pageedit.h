// The current page held in memory for one Edit command over a range of cells: the action
// file's records read once, a table from each grid cell to its live records, the changes
// made there, and the action and play files written once when the command ends, with the
// bytes that writing them after every cell would have left.
#pragma once

#include "workspace/workspace.h"

#include <vector>

namespace stelvane {

class PageEdit {
public:
    // Reads the open action file of the current page whole; none open, the page is empty.
    explicit PageEdit(Workspace& ws);

    // The record number of the cell's first live element in the action file as read
    // (records appended since follow its end), or -1.
    long find(int column, int row) const;
    const ElementRecord& at(long k) const { return records_[std::size_t(k - 1)]; }
    // The record number an appended record takes.
    long end() const { return long(records_.size()) + 1; }
    // Writes `record` at k, or appends it when k is end().
    void put(long k, const ElementRecord& record);
    // The page's files are to be written again, whether or not a record changed.
    void touch() { changed_ = true; }

    // The records the action file would hold now: compacted once anything was written.
    std::vector<ElementRecord> fileRecords() const;
    // Writes the action file compacted and the play file from the grid, when touched.
    void commit();

private:
    static constexpr std::size_t kCells = std::size_t(kGridColumns) * kGridRows;
    static std::size_t cellOf(const ElementRecord& r);
    void unlist(long k);
    void list(long k);

    Workspace& ws_;
    std::vector<ElementRecord> records_;  // record k at k - 1
    std::vector<std::vector<long>> live_; // per grid cell, its live records in order
    bool changed_ = false;
};

} // namespace stelvane
