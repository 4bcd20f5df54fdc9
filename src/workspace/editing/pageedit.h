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
    void put(long k, ElementRecord record);
    // Frees record k: it leaves its cell, its row and content emptied.
    void free(long k);
    // The page's files are to be written again, whether or not a record changed.
    void touch() { changed_ = true; }

    // The records the action file would hold now: compacted (and so renumbered) once
    // anything was written.
    const std::vector<ElementRecord>& fileRecords();
    // Writes the action file compacted and the play file from the grid, when touched.
    void commit();

private:
    static constexpr std::size_t kCells = std::size_t(kGridColumns) * kGridRows;
    static std::size_t cellOf(const ElementRecord& r);
    void unlist(long k);
    void list(long k);
    void listAll();

    Workspace& ws_;
    std::vector<ElementRecord> records_; // record k at k - 1
    // The live records of each grid cell as a chain in rising order: the first of the
    // cell's (0 for none), and after each record the next of its cell (0 for none), at
    // k - 1. Two flat tables, so that reading a page allocates nothing per cell.
    std::vector<long> first_;
    std::vector<long> next_;
    bool changed_ = false;
};

} // namespace stelvane
