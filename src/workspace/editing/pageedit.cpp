/*
 * Holds the page's records in memory, numbered from 1, and finds them by cell through chains.
 * first_ has the lowest record number of each cell, next_ the one that follows, and 0 ends a
 * chain. put and free change only memory and keep the chains in step; commit writes the files.
 */
#include "workspace/editing/pageedit.h"

#include "workspace/storage/pagefiles.h"

#include <algorithm>

namespace stelvane {

PageEdit::PageEdit(Workspace& ws) : ws_(ws), first_(kCells, 0) {
    auto& actionFile = ws.files.store.actions();
    if (!actionFile.isOpen()) return;
    records_ = actionFile.all();
    listAll();
}

std::size_t PageEdit::cellOf(const ElementRecord& r) {
    return std::size_t(r.Column) * kGridRows + std::size_t(r.Row);
}

void PageEdit::listAll() {
    std::fill(first_.begin(), first_.end(), 0);
    next_.assign(records_.size(), 0);
    for (long k = 1; k < end(); ++k)
        list(k);
}

// Keeps each chain ascending: listing 5 in a chain of 2 and 7 gives 2, 5, 7.
void PageEdit::list(long k) {
    const ElementRecord& r = at(k);
    if (!r.isLive() || !isGridCell(r.Column, r.Row)) return;
    // Grown before link is taken, since resizing can move the array link points into.
    if (next_.size() < records_.size()) next_.resize(records_.size(), 0);
    long* link = &first_[cellOf(r)];
    while (*link != 0 && *link < k)
        link = &next_[std::size_t(*link - 1)];
    next_[std::size_t(k - 1)] = *link;
    *link = k;
}

void PageEdit::unlist(long k) {
    const ElementRecord& r = at(k);
    if (!r.isLive() || !isGridCell(r.Column, r.Row)) return;
    long* link = &first_[cellOf(r)];
    while (*link != k)
        link = &next_[std::size_t(*link - 1)];
    *link = next_[std::size_t(k - 1)];
    next_[std::size_t(k - 1)] = 0;
}

long PageEdit::find(int column, int row) const {
    if (!isGridCell(column, row)) return -1;
    const long k = first_[std::size_t(column) * kGridRows + std::size_t(row)];
    return k == 0 ? -1 : k;
}

void PageEdit::put(long k, ElementRecord record) {
    if (k == end()) {
        records_.push_back(std::move(record));
    } else {
        // Must come before the overwrite, since the chain is found by the old record's row and
        // column.
        unlist(k);
        records_[std::size_t(k - 1)] = std::move(record);
    }
    list(k);
    changed_ = true;
}

void PageEdit::free(long k) {
    unlist(k);
    ElementRecord& freed = records_[std::size_t(k - 1)];
    freed.Row = 0;
    freed.Content.clear();
    changed_ = true;
}

const std::vector<ElementRecord>& PageEdit::fileRecords() {
    if (changed_) {
        // Erasing renumbers the records behind a freed one, so numbers taken earlier may no longer
        // hold.
        std::erase_if(records_, [](const ElementRecord& r) { return !r.isLive(); });
        listAll();
    }
    return records_;
}

void PageEdit::commit() {
    if (!changed_) return;
    WritePageFiles(ws_, ws_.editor.CurrentPage, records_);
    // Runs while changed_ is still set, as it would otherwise skip the compaction.
    fileRecords();
    changed_ = false;
}

} // namespace stelvane
