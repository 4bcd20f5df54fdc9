/*
 * Edits a page's records in memory and writes its files in one go. Record numbers start at 1, and
 * live_ keeps the numbers of each cell's live records in ascending order, so find can take the
 * front one. Any change to a record has to go through put, which keeps that table in step.
 */
#include "workspace/pageedit.h"

#include "workspace/pagefiles.h"

#include <algorithm>

namespace stelvane {

PageEdit::PageEdit(Workspace& ws) : ws_(ws), live_(kCells) {
    auto& act = ws.PageAction;
    if (!act.isOpen()) return;
    records_ = act.readAll();
    for (long k = 1; k < end(); ++k)
        list(k);
}

std::size_t PageEdit::cellOf(const ElementRecord& r) {
    return std::size_t(r.Column) * kGridRows + std::size_t(r.Row);
}

void PageEdit::list(long k) {
    const ElementRecord& r = at(k);
    if (!r.isLive() || !isGridCell(r.Column, r.Row)) return;
    auto& cell = live_[cellOf(r)];
    cell.insert(std::lower_bound(cell.begin(), cell.end(), k), k);
}

void PageEdit::unlist(long k) {
    const ElementRecord& r = at(k);
    if (!r.isLive() || !isGridCell(r.Column, r.Row)) return;
    auto& cell = live_[cellOf(r)];
    cell.erase(std::find(cell.begin(), cell.end(), k));
}

long PageEdit::find(int column, int row) const {
    if (!isGridCell(column, row)) return -1;
    const auto& cell = live_[std::size_t(column) * kGridRows + std::size_t(row)];
    return cell.empty() ? -1 : cell.front();
}

void PageEdit::put(long k, const ElementRecord& record) {
    if (k == end()) {
        records_.push_back(record);
    } else {
        // Must come before the overwrite: unlist finds the cell through the old record, which may
        // lie elsewhere than the new one.
        unlist(k);
        records_[std::size_t(k - 1)] = record;
    }
    list(k);
    changed_ = true;
}

std::vector<ElementRecord> PageEdit::fileRecords() const {
    return changed_ ? CompactedRecords(records_) : records_;
}

void PageEdit::commit() {
    if (!changed_) return;
    WritePageFiles(ws_, ws_.CurrentPage, records_);
    changed_ = false;
    // Compacting can renumber records, so the cell table is rebuilt below, and numbers obtained
    // before a commit should not be used after it.
    records_ = CompactedRecords(records_);
    for (auto& cell : live_)
        cell.clear();
    for (long k = 1; k < end(); ++k)
        list(k);
}

} // namespace stelvane
