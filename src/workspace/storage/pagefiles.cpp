/*
 * Moves a page's elements between its two record files and the editor's grid. The action file is
 * what editing works on; the play file holds one record for each filled cell, in grid order.
 * Opening a page loads the grid from the action file, and WritePageFiles sends the live records
 * back to both files in one commit, then marks the project modified and the page due for a
 * rebuild. Much of the code relies on ws.editor.CurrentPage and the shared stores of
 * ws.files.store, so the current page must be set before its files are opened or written.
 */
#include "workspace/storage/pagefiles.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/services/prompts.h"
#include "workspace/storage/pagestore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

namespace stelvane {
namespace {

// Reopens the current page's action file at record 0.
void reopenActionFile(Workspace& ws) {
    const std::string path = ws.folders.actionFilePath(ws.editor.CurrentPage);
    if (!fileExists(path)) {
        // A missing file is reported by a message and not thrown, so RefreshPlayFile can still
        // raise its own error afterwards.
        ws.prompts.ShowMessageOk(ws.language.text(Text::FileWord) + " " + std::to_string(ws.editor.CurrentPage) +
                                 " " + ws.language.text(Text::NotFoundEnd));
        return;
    }
    ws.files.store.actions().open(path);
}

bool openAtStart(Workspace& ws, PageStoreFile<ElementRecord>& store, const std::string& path) {
    if (!fileExists(path)) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::PageFileMissingOrEmpty));
        return false;
    }
    store.open(path);
    return true;
}

// Gives the rectangle to the disappear marker that follows `column` in the same row, provided the
// marker is the next filled cell there. A failed write shows `errorText` and closes the main
// window instead of throwing.
void updateNextDisappearRect(Workspace& ws, PageStoreFile<ElementRecord>& store, int errorText, int row,
                             int column, int left, int top, int width, int height) {
    // The bound starts above the last column, 50, so the first filled cell to the right always
    // qualifies.
    int bound = 53;
    long candidate = -1;
    const long end = store.count();
    for (long k = 1; k < end; ++k) {
        const ElementRecord r = store.at(k);
        if (r.Content.empty() || r.Row != row || r.Column <= column || r.Column >= bound) continue;
        bound = r.Column;
        // A nearer cell that is no marker cancels a farther one that is. From column 3, with a
        // marker in 7 and a picture in 5, the search ends on 5 and nothing is changed.
        candidate = IsDisappearMarker(ws.language, r.Content) ? k : -1;
    }
    if (candidate < 0) return;
    ElementRecord marker = store.at(candidate);
    marker.Left = left;
    marker.Top = top;
    marker.Width = width;
    marker.Height = height;
    try {
        store.put(candidate, marker);
    } catch (const FileError&) {
        ws.prompts.ShowMessageOk(ws.language.text(Text(errorText)));
        if (ws.closeMainWindow) ws.closeMainWindow();
    }
}

} // namespace

std::string CellLabelOf(const ElementRecord& record) {
    // Texts, zones and keyword indexes show their words; the others the name of their file.
    switch (record.kind()) {
    case ElementKind::Text:
    case ElementKind::ClickZone:
    case ElementKind::KeywordIndex: return record.Content;
    default: break;
    }
    // Cutting after the last backslash or colon turns "\media\a.jpg" into "a.jpg", and "C:a.jpg"
    // as well.
    const auto pos = record.Content.find_last_of("\\:");
    return pos == std::string::npos ? record.Content : record.Content.substr(pos + 1);
}

// Gives the number of the first live record of the cell, or -1. Record 0 is passed over. The
// number holds only until the file is compacted or rewritten, as dropping dead records moves the
// later ones up.
long FindCellRecord(PageStoreFile<ElementRecord>& file, int column, int row) {
    const long end = file.count();
    for (long k = 1; k < end; ++k) {
        const ElementRecord r = file.at(k);
        if (r.isLive() && r.Row == row && r.Column == column) return k;
    }
    return -1;
}

// Neither CurrentPage nor the old page's cells are reset here: the caller does both first, as
// ChoosePageFromCombo shows.
void OpenPageForEditing(Workspace& ws, int page) {
    const std::string path = ws.folders.actionFilePath(page);
    auto& actionFile = ws.files.store.actions();
    // An opened project holds its pages' play files only: a page's action file is made
    // from its play file when the page is first edited.
    if (const std::string play = ws.folders.playFilePath(page); !fileExists(path) && fileExists(play))
        if (!copyFile(play, path, true)) throw FileError(Fault::CannotCopyFile, play);
    if (fileExists(path)) {
        actionFile.open(path);
        if (actionFile.count() > 0) LoadGridFromActionFile(ws);
    } else {
        actionFile.create(path);
        ws.editor.Grid.clearColumnMarks();
    }
    ws.editor.UndoEnabled = false;
}

void LoadGridFromActionFile(Workspace& ws) {
    ws.editor.Grid.clearColumnMarks();
    for (const ElementRecord& r : ws.files.store.actions().all()) {
        // Records of row 0 belong to no row of the grid and leave no trace in it.
        if (r.Row == 0) continue;
        ws.editor.Grid.markColumnUsed(r.Column);
        if (ElementGrid::isElementCell(r.Column, r.Row)) ws.editor.Grid.setCell(r.Column, r.Row, CellLabelOf(r));
        // A row has one box, so the last record of the row that is not a sound decides it; a sound
        // leaves the box alone.
        if (r.kind() != ElementKind::Sound) ws.editor.Rows.setBox(r.Row, r.Left, r.Top, r.Width, r.Height);
    }
}

std::vector<ElementRecord> CompactedRecords(const std::vector<ElementRecord>& actions) {
    std::vector<ElementRecord> live;
    live.reserve(actions.size());
    for (const ElementRecord& r : actions)
        if (r.isLive()) live.push_back(r);
    return live;
}

namespace {
// Puts record order[i] of the `count` records of `size` bytes at `records` in place i, for
// each i in turn (the indices are distinct); the records not named follow in no order.
void gatherRecords(std::uint8_t* records, std::size_t size, std::size_t count, const std::vector<std::size_t>& order) {
    // placeOf tells where each original record now lies, heldAt which original lies in each place;
    // both must follow every swap. For records A B C and order 2, 0, the first swap gives C B A,
    // and placeOf then finds A in place 2 for the second, which gives C A B.
    std::vector<std::size_t> placeOf(count), heldAt(count);
    std::iota(placeOf.begin(), placeOf.end(), std::size_t(0));
    std::iota(heldAt.begin(), heldAt.end(), std::size_t(0));
    std::vector<std::uint8_t> spare(size);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t from = placeOf[order[i]];
        if (from == i) continue;
        std::uint8_t* const to = records + i * size;
        std::uint8_t* const at = records + from * size;
        std::memcpy(spare.data(), to, size);
        std::memcpy(to, at, size);
        std::memcpy(at, spare.data(), size);
        const std::size_t displaced = heldAt[i];
        heldAt[from] = displaced;
        placeOf[displaced] = from;
        heldAt[i] = order[i];
        placeOf[order[i]] = i;
    }
}

void rewriteActionFile(Workspace& ws, const std::vector<ElementRecord>& live) {
    ws.editor.Grid.clearColumnMarks();
    ws.files.store.actions().replace(ws.folders.workFile(std::to_string(ws.editor.CurrentPage) + ".bis"), live);
}
} // namespace

// Drops the dead records from the current page's action file, keeping the order of the others.
// Record numbers taken before this call may no longer fit.
void CompactActionFile(Workspace& ws) { rewriteActionFile(ws, CompactedRecords(ws.files.store.actions().all())); }

void WritePlayFile(Workspace& ws, int page) { WritePageFiles(ws, page, ws.files.store.actions().all()); }

// Writes `actions` out as the page's two files. The action file must be open, since its path is
// the one replaced, and the grid must already show the page as it is to be played. If the commit
// throws, the column marks, the modified flag and the rebuild list stay as they were.
void WritePageFiles(Workspace& ws, int page, const std::vector<ElementRecord>& actions) {
    // Each live record is encoded once: the action file takes them all in their order, the
    // play file the same bytes of the first of each cell, in grid order.
    constexpr std::size_t size = ElementRecord::Size;
    std::vector<const ElementRecord*> live;
    live.reserve(actions.size());
    for (const ElementRecord& r : actions)
        if (r.isLive()) live.push_back(&r);
    const auto encoded = std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(live.size(), 1) * size);
    for (std::size_t k = 0; k < live.size(); ++k) {
        const auto bytes = live[k]->encode();
        std::memcpy(encoded.get() + k * size, bytes.data(), size);
    }

    // The play file takes the first live record of each non-empty cell, in grid order.
    std::vector<long> first(std::size_t(kGridColumns) * kGridRows, -1);
    // Going from the last record to the first lets the earliest one overwrite the others: with
    // records 2 and 6 in the same cell, 6 is noted first and 2 stays.
    for (std::size_t k = live.size(); k-- > 0;)
        if (isGridCell(live[k]->Column, live[k]->Row))
            first[std::size_t(live[k]->Column) * kGridRows + std::size_t(live[k]->Row)] = long(k);
    std::vector<std::size_t> order;
    order.reserve(live.size());
    for (int c = 1; c <= kLastColumn; ++c)
        for (int r = 1; r <= kLastRow; ++r) {
            const long k = first[std::size_t(c) * kGridRows + std::size_t(r)];
            // A record whose cell the grid shows empty stays in the action file but is left out of
            // the play file.
            if (k >= 0 && !ws.editor.Grid.isEmpty(c, r)) order.push_back(std::size_t(k));
        }

    // The action file's records are written to their new file first, so the play file's
    // are gathered in place to the front of the same buffer after it, and no second buffer
    // is filled.
    const std::string work = ws.folders.workFile(std::to_string(ws.editor.CurrentPage));
    const PageCommitPaths paths{ws.files.store.actions().path(), ws.folders.playFilePath(page),
                                work + ".bis", work + ".jbis", work + ".jold"};
    ws.files.store.commitPage(paths, std::span<const std::uint8_t>(encoded.get(), live.size() * size),
                    [&] {
                        gatherRecords(encoded.get(), size, live.size(), order);
                        return std::span<const std::uint8_t>(encoded.get(), order.size() * size);
                    });

    // The page in memory follows the files only once both are written.
    ws.editor.Grid.clearColumnMarks();
    // Only columns with a record in the play file are marked as used.
    for (const std::size_t k : order) ws.editor.Grid.markColumnUsed(live[k]->Column);
    ws.project.Modified = true;
    MarkCurrentPageDirty(ws);
}

// Makes the selection WritePageFiles makes, but as a list and without touching a file: column by
// column, each from its top row down, so column 2 row 9 comes before column 3 row 1.
std::vector<ElementRecord> PlayFileRecordsInGridOrder(const EditorState& editor, const std::vector<ElementRecord>& actions) {
    // The first record of each cell, found in one pass over the records.
    std::vector<const ElementRecord*> first(std::size_t(kGridColumns) * kGridRows, nullptr);
    for (const ElementRecord& rec : actions) {
        if (rec.Content.empty() || !isGridCell(rec.Column, rec.Row)) continue;
        // The slot is a reference into `first`, so setting it records the cell's owner; later
        // records of the same cell find it taken.
        const ElementRecord*& slot = first[std::size_t(rec.Column) * kGridRows + std::size_t(rec.Row)];
        if (!slot) slot = &rec;
    }
    std::vector<ElementRecord> played;
    for (int c = 1; c <= kLastColumn; ++c)
        for (int r = 1; r <= kLastRow; ++r) {
            const ElementRecord* rec = first[std::size_t(c) * kGridRows + std::size_t(r)];
            if (rec && !editor.Grid.isEmpty(c, r)) played.push_back(*rec);
        }
    return played;
}

bool OpenActionFile(Workspace& ws) { return openAtStart(ws, ws.files.store.actions(), ws.folders.actionFilePath(ws.editor.CurrentPage)); }

bool OpenPlayFile(Workspace& ws) { return openAtStart(ws, ws.files.store.play(), ws.folders.playFilePath(ws.editor.CurrentPage)); }

std::optional<std::vector<ElementRecord>> ReadPlayFileRecords(Workspace& ws) {
    if (!OpenPlayFile(ws)) return std::nullopt;
    // The guard closes the play store after the records are read, and also when reading them
    // throws.
    struct CloseWhenDone {
        PageStoreFile<ElementRecord>& file;
        ~CloseWhenDone() { file.close(); }
    } closeWhenDone{ws.files.store.play()};
    return ws.files.store.play().all();
}

// Reads through a store of its own, so the shared play store and the page being edited are not
// disturbed. A page without a play file gives an empty list and no message.
std::vector<ElementRecord> ReadPagePlayFile(const ProgramFolders& folders, int page) {
    const std::string path = folders.playFilePath(page);
    if (!fileExists(path)) return {};
    PageStoreFile<ElementRecord> play;
    play.open(path);
    return play.all();
}

// Writes the play file anew from its own records, which stand in for the action file meanwhile:
// the action file is copied aside (page 3 to 3.anc), overwritten with the play file, written out
// by WritePlayFile and put back from the copy.
void RefreshPlayFile(Workspace& ws) {
    const int page = ws.editor.CurrentPage;
    const std::string actionPath = ws.folders.actionFilePath(page);
    const std::string anc = ws.folders.workFile(std::to_string(page) + ".anc");
    const std::string playPath = ws.folders.playFilePath(page);

    if (page != 0) ws.files.store.actions().close();
    if (!copyFile(actionPath, anc, false)) {
        // Nothing has been overwritten yet, so the action file is just opened again before the
        // error goes out.
        reopenActionFile(ws);
        throw FileError(Fault::CannotKeepPageCopy, actionPath);
    }

    // The unconfirmed element must never stay in the action file, whatever fails here. A
    // rename puts the copy back whole or not at all; a copy is the second try.
    auto restoreActionFile = [&] {
        ws.files.store.actions().close();
        const bool restored = renameFile(anc, actionPath) || copyFile(anc, actionPath, false);
        reopenActionFile(ws);
        if (!restored) throw FileError(Fault::CannotPutPageBack, anc);
    };
    try {
        if (!copyFile(playPath, actionPath, false)) throw FileError(Fault::CannotCopyPlayFile, playPath);
        reopenActionFile(ws);
        WritePlayFile(ws, page);
    } catch (...) {
        // Should putting the file back fail too, its error goes out in place of the first one,
        // naming the copy that still holds the page.
        restoreActionFile();
        throw;
    }
    restoreActionFile();
}

// Does nothing while the action file is closed; it is not opened for this.
void UpdateNextDisappearRectInActionFile(Workspace& ws, int row, int column, int left, int top, int width, int height) {
    if (!ws.files.store.actions().isOpen()) return;
    updateNextDisappearRect(ws, ws.files.store.actions(), 14, row, column, left, top, width, height);
}

void UpdateNextDisappearRectInPlayFile(Workspace& ws, int row, int column, int left, int top, int width, int height) {
    auto& play = ws.files.store.play();
    // A play file that was closed is opened for the change and closed again, while one already
    // open is left open for its user.
    const bool wasOpen = play.isOpen();
    if (!wasOpen) {
        const std::string path = ws.folders.playFilePath(ws.editor.CurrentPage);
        if (!fileExists(path)) return;
        play.open(path);
    }
    updateNextDisappearRect(ws, play, 12, row, column, left, top, width, height);
    if (!wasOpen) play.close();
}

// A page already listed keeps its place, so repeated edits do not list it twice or change the
// order of the rebuild.
void MarkCurrentPageDirty(Workspace& ws) {
    std::vector<int>& list = ws.files.RebuildList;
    if (std::ranges::find(list, ws.editor.CurrentPage) == list.end()) list.push_back(ws.editor.CurrentPage);
}

namespace {
// Walks the live pages of the page table.
template <typename F>
void forEachLivePage(OpenPageFiles& files, F&& visit) {
    auto& table = files.store.table();
    if (!table.isOpen()) return;
    // The walk begins at record 1, and a table that is not open counts as one without pages.
    const long end = table.count();
    for (long k = 1; k < end; ++k) {
        const PageRecord page = table.at(k);
        if (page.isLive()) visit(page);
    }
}
} // namespace

// Replaces the list, so earlier entries lose their order and the pages follow the page table
// instead.
void ListAllPagesForBuild(OpenPageFiles& files) {
    files.RebuildList.clear();
    forEachLivePage(files, [&](const PageRecord& p) { files.RebuildList.push_back(p.PageNumber); });
}

// Refills the page list and selects `page` in it. With -100 the first live page is selected and
// also becomes the current one; with another number a match is only selected, and CurrentPage
// stays as the caller set it.
void FillPageCombo(Workspace& ws, int page) {
    ws.editor.PageChoiceList.items.clear();
    ws.editor.PageChoiceList.selected = -1;
    forEachLivePage(ws.files, [&](const PageRecord& p) {
        const int item = int(ws.editor.PageChoiceList.items.size());
        ws.editor.PageChoiceList.items.push_back(std::to_string(p.PageNumber) + "  " + p.Title);
        // This leaves only the visit: the remaining pages are still added, but the first match
        // keeps the selection.
        if (ws.editor.PageChoiceList.selected >= 0) return;
        if (page == -100) {
            ws.editor.PageChoiceList.selected = item;
            ws.editor.CurrentPage = p.PageNumber;
        } else if (p.PageNumber == page) {
            ws.editor.PageChoiceList.selected = item;
        }
    });
    // With no match, or no live page at all, the current page falls back to 0.
    if (ws.editor.PageChoiceList.selected < 0) ws.editor.CurrentPage = 0;
}

int PageNumberOfComboItem(const std::string& item) {
    // The number ends at the first blank, so "12  Garden" gives 12. The limit of 251 also serves
    // an item without a blank, where find returns npos.
    const std::string head = item.substr(0, std::min<size_t>(item.find(' '), 251));
    return std::atoi(head.c_str());
}

void ChoosePageFromCombo(Workspace& ws, int index) {
    if (index < 0 || index >= int(ws.editor.PageChoiceList.items.size()) || ws.editor.PageChoiceList.items[index].empty()) return;
    // The old page is closed and its cells cleared before the number changes: loading a page sets
    // only the cells it has records for, so cells of the old page would otherwise remain among
    // them.
    ws.files.store.actions().close();
    ClearPageGrid(ws.editor);
    ws.editor.PageChoiceList.selected = index;
    ws.editor.CurrentPage = PageNumberOfComboItem(ws.editor.PageChoiceList.items[index]);
    OpenPageForEditing(ws, ws.editor.CurrentPage);
}

void ClearPageGrid(EditorState& editor) { editor.Grid.clearElements(); }

} // namespace stelvane
