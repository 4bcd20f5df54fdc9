#include "workspace/editing/clipboard.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "workspace/editing/pageedit.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/pagetransaction.h"
#include "workspace/services/prompts.h"
#include "workspace/editing/rowpositions.h"
#include "workspace/editing/undo.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace stelvane {
namespace {

constexpr CellRange columnsOf(int left, int right) { return CellRange{left, 1, right, kLastRow}; }

void showText(Workspace& ws, Text text) {
    ws.prompts.ShowMessageOk(ws.language.text(text));
}

// A clipboard line as a record number; "-1" and anything that is not a number name no
// element.
long recordNumberOf(const std::string& line) {
    long n = -1;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), n);
    if (error != std::errc() || end != line.data() + line.size() || n < 1) return -1;
    return n;
}

std::vector<long> clipboardNumbers(const ElementClipboard& clipboard) {
    std::vector<long> numbers;
    numbers.reserve(clipboard.Lines.size());
    for (const std::string& line : clipboard.Lines) numbers.push_back(recordNumberOf(line));
    return numbers;
}

// Keeps the elements the clipboard's lines (their record numbers) name with the cut file's
// present state; `recordAt(n)` is record n of the cut file, `count` its number of whole
// records after record 0.
template <typename RecordAt>
void keepClipboard(Workspace& ws, std::vector<long> numbers, std::optional<FileVersion> version, long count,
                   RecordAt&& recordAt) {
    auto& kept = ws.clipboard.Source;
    kept.cutFile = CutFilePath(ws.folders);
    kept.version = version;
    kept.numbers = std::move(numbers);
    // Assigned over the elements kept before, so that their texts' room serves again.
    kept.elements.resize(kept.numbers.size());
    for (std::size_t j = 0; j < kept.numbers.size(); ++j) {
        const long n = kept.numbers[j];
        if (n >= 1 && n <= count) {
            kept.elements[j] = recordAt(n);
        } else {
            kept.elements[j].reset();
        }
    }
}

// Every element the clipboard names, as the cut file holds them, taken before the paste
// writes anything, so that an overlapping paste copies what was copied and not what it
// has just overwritten: one per clipboard line, none where the line names no element or a
// record past the end of the cut file. Nothing when the cut file is missing. While the
// file is as the copy left it, the elements the copy kept are those.
const ElementClipboard::KeptElements* readClipboard(Workspace& ws, const std::vector<long>& numbers) {
    const std::string path = CutFilePath(ws.folders);
    const std::optional<FileVersion> version = fileVersion(path);
    if (!version) return nullptr;
    const auto& kept = ws.clipboard.Source;
    if (kept.cutFile == path && kept.version == version && kept.numbers == numbers) return &kept;

    RecordStore<ElementRecord> cut;
    cut.file.open(path);
    const RecordBytes held = cut.readBytes();
    const long count = long(held.size / ElementRecord::Size);
    keepClipboard(ws, numbers, version, count, [&](long n) { return RecordStore<ElementRecord>::decodeAt(held, std::size_t(n - 1)); });
    return &kept;
}

void copyGroup1(ElementRecord& to, const ElementRecord& from) {
    to.Content = from.Content;
    to.Left = from.Left;
    to.Top = from.Top;
    to.Width = from.Width;
    to.Height = from.Height;
    to.Colour1 = from.Colour1;
    to.Colour2 = from.Colour2;
    to.FontName = from.FontName;
    to.FontStyle = from.FontStyle;
    to.FontSize = from.FontSize;
}

void copyGroup2(ElementRecord& to, const ElementRecord& from) {
    to.Effect = from.Effect;
    to.AppearMode = from.AppearMode;
    to.Duration = from.Duration;
    to.Wait = from.Wait;
    to.AutoHide = from.AutoHide;
    to.InBackground = from.InBackground;
    to.Extra1 = from.Extra1;
    to.Extra2 = from.Extra2;
    to.Extra3 = from.Extra3;
}

void copyGroup3(ElementRecord& to, const ElementRecord& from) {
    to.ActionKind = from.ActionKind;
    to.ActionParam1 = from.ActionParam1;
    to.ActionParam2 = from.ActionParam2;
    to.AfterClick = from.AfterClick;
    to.ExtraFlag = from.ExtraFlag;
    to.HoverPicture = from.HoverPicture;
    to.HoverAction = from.HoverAction;
    to.HoverParam1 = from.HoverParam1;
    to.HoverParam2 = from.HoverParam2;
    to.RestoreOnExit = from.RestoreOnExit;
}

struct Walk {
    CellProgress* progress;
    explicit Walk(CellProgress* p, int cells) : progress(p) {
        if (progress) progress->begin(std::max(cells, 0));
    }
    ~Walk() {
        if (progress) progress->end();
    }
    void step() const {
        if (progress) progress->step();
    }
};

} // namespace

std::string CutFilePath(const ProgramFolders& folders) { return folders.workFile("Couper.cop"); }

int GetRowCategory(Workspace& ws, int row) {
    if (!isElementRow(row)) {
        showText(ws, Text::ElementOnUnknownRow);
        return 0;
    }
    // The background's cells take the pictures' records, and theirs it.
    switch (kindOfRow(row)) {
    case ElementKind::Sound: return 0;
    case ElementKind::Video: return 1;
    case ElementKind::Background:
    case ElementKind::Picture: return 2;
    case ElementKind::Character: return 3;
    case ElementKind::Panorama: return 4;
    case ElementKind::Animation: return 5;
    case ElementKind::Text: return 6;
    case ElementKind::ClickZone: return 7;
    case ElementKind::KeywordIndex: return 8;
    case ElementKind::LongText: return 9;
    case ElementKind::Variables: return 10;
    }
    return 0;
}

bool CanPasteCell(Workspace& ws, int column, int row, const ElementRecord& source) {
    if (!ElementGrid::isElementCell(column, row)) return false;
    return GetRowCategory(ws, row) == GetRowCategory(ws, source.Row);
}

namespace {

// The cell's element in the command's copy of the page, or -1; an empty cell has none.
long elementAt(const EditorState& editor, const PageEdit& page, int column, int row) {
    if (!ElementGrid::isElementCell(column, row) || editor.Grid.isEmpty(column, row)) return -1;
    return page.find(column, row);
}

// Frees the cell's record and empties the cell.
void deleteCell(EditorState& editor, PageEdit& page, int column, int row) {
    const long k = page.find(column, row);
    if (k >= 0) page.free(k);
    editor.Grid.setCell(column, row, {});
    page.touch();
}

// Writes `source` into the cell, over the cell's element or appended, with the field
// groups of a normal paste or of a paste special.
void pasteCell(Workspace& ws, PageEdit& page, int column, int row, const ElementRecord& source) {
    const long found = page.find(column, row);
    const bool special = ws.clipboard.PasteSpecial;
    const bool group1 = !special || ws.clipboard.PasteSpecialOptions[0];
    const bool group2 = !special || ws.clipboard.PasteSpecialOptions[1];
    const bool group3 = !special || ws.clipboard.PasteSpecialOptions[2];

    // Into an empty cell the fields a paste special leaves out come from the source too:
    // it is an element of the same row category, so the new element is whole and valid.
    ElementRecord pasted = found >= 0 ? page.at(found) : source;
    if (group1) copyGroup1(pasted, source);
    if (group2) copyGroup2(pasted, source);
    if (group3) copyGroup3(pasted, source);
    pasted.Row = row;
    pasted.Column = column;
    if (group1 && kindOfRow(row) == ElementKind::ClickZone)
        pasted.Content = ws.language.text(Text::ZoneElement) + " " + std::to_string(placeInKind(row));
    if (group1 && kindOfRow(row) == ElementKind::Picture) ws.editor.Rows.setBox(row, pasted.Left, pasted.Top, pasted.Width, pasted.Height);

    if (group1 || found < 0) ws.editor.Grid.setCell(column, row, CellLabelOf(pasted));
    page.put(found >= 0 ? found : page.end(), std::move(pasted));
}

// The cells the delete half of a command empties: nothing for a sender that deletes none.
std::optional<CellRange> deletedCells(const CellRange& selection, EditSender sender) {
    switch (sender) {
    case EditSender::Delete:
    case EditSender::Cut: return selection;
    case EditSender::DeleteRow: return CellRange{1, selection.Top, kLastColumn, selection.Top};
    case EditSender::DeleteColumn: return columnsOf(selection.Left, selection.Left);
    case EditSender::InsertColumn: return columnsOf(selection.Left, kLastColumn - 1);
    case EditSender::RemoveColumn: return columnsOf(selection.Left, kLastColumn);
    default: return std::nullopt;
    }
}

// The delete half of a command, in the command's copy of the page.
void deleteRange(EditorState& editor, PageEdit& page, const CellRange& range, CellProgress* progress) {
    Walk walk(progress, range.cellCount());
    for (int r = range.Top; r <= range.Bottom; ++r) {
        for (int c = range.Left; c <= range.Right; ++c) {
            walk.step();
            if (ElementGrid::isElementCell(c, r) && !editor.Grid.isEmpty(c, r)) deleteCell(editor, page, c, r);
        }
    }
}

// The cells the paste half of a command fills: nothing when the clipboard is empty or
// the paste is not offered, or for a sender that pastes none. A paste other than a paste
// special forgets the paste special's choices.
std::optional<CellRange> pastedCells(Workspace& ws, const CellRange& selection, EditSender sender) {
    if (ws.clipboard.Lines.empty()) return std::nullopt;
    if (sender != EditSender::PasteSpecial) {
        ws.clipboard.PasteSpecial = false;
        ws.clipboard.PasteSpecialOptions.fill(false);
    }
    switch (sender) {
    case EditSender::Paste:
    case EditSender::PasteSpecial:
        if (!ws.clipboard.PasteEnabled) return std::nullopt;
        return selection;
    case EditSender::InsertColumn:
        if (selection.Left + 1 > kLastColumn) {
            showText(ws, Text::ColumnNotInsertedAtEnd);
            return std::nullopt;
        }
        return columnsOf(selection.Left + 1, kLastColumn);
    case EditSender::RemoveColumn: return columnsOf(selection.Left, kLastColumn - 1);
    default: return std::nullopt;
    }
}

// The paste half of a command, in the command's copy of the page.
void pasteRange(Workspace& ws, PageEdit& page, const CellRange& range, CellProgress* progress) {
    const std::vector<long> numbers = clipboardNumbers(ws.clipboard);
    const ElementClipboard::KeptElements* clip = readClipboard(ws, numbers);
    bool refused = false;
    {
        Walk walk(progress, range.cellCount());
        std::size_t j = 0;
        for (int c = range.Left; c <= range.Right; ++c) {
            for (int r = range.Top; r <= range.Bottom; ++r) {
                walk.step();
                if (!ElementGrid::isElementCell(c, r)) {
                    refused = true;
                } else if (numbers[j] >= 0) {
                    if (!clip) {
                        showText(ws, ws.clipboard.Cut ? Text::CutFileMissing
                                                     : Text::CopiedPageFileMissing);
                        refused = true;
                    } else if (const auto& source = clip->elements[j]; !source || !CanPasteCell(ws, c, r, *source)) {
                        refused = true;
                    } else {
                        pasteCell(ws, page, c, r, *source);
                    }
                }
                j = (j + 1) % numbers.size();
            }
        }
    }
    if (refused) showText(ws, Text::PasteKindMismatch);
    ws.project.Modified = true;
    MarkCurrentPageDirty(ws);
}

} // namespace

void CopyCells(Workspace& ws, const CellRange& selection, EditSender sender, CellProgress* progress) {
    if (ws.editor.CurrentPage == 0) return;
    CellRange range = selection;
    switch (sender) {
    case EditSender::Copy:
    case EditSender::Cut: break;
    case EditSender::InsertColumn:
        if (selection.Right >= kLastColumn) return showText(ws, Text::ColumnNotInsertedAtEnd);
        range = columnsOf(selection.Left, kLastColumn - 1);
        break;
    case EditSender::RemoveColumn:
        if (selection.Left >= kLastColumn) return showText(ws, Text::LastColumnNotRemoved);
        range = columnsOf(selection.Left + 1, kLastColumn);
        break;
    default: return;
    }
    ws.clipboard.Cut = sender != EditSender::Copy;
    ws.clipboard.Page = ws.editor.CurrentPage;

    // One copy of the page serves the whole command: the copy, and the delete and the paste
    // that cut, insert and remove column go on with.
    PageEdit page(ws);
    ws.clipboard.Lines.clear();
    for (int c = range.Left; c <= range.Right; ++c)
        for (int r = range.Top; r <= range.Bottom; ++r) ws.clipboard.Lines.push_back(std::to_string(elementAt(ws.editor, page, c, r)));

    // The copy keeps the page's records as they are now, like the cut does: a later
    // compaction of the page renumbers its records, and the clipboard must still name the
    // elements that were copied. Without that copy nothing may be deleted either.
    auto forgetClipboard = [&] {
        ws.clipboard.Lines.clear();
        ws.clipboard.Source = {};
        ws.clipboard.PasteEnabled = false;
    };
    try {
        if (!CopyActionFile(ws, CutFilePath(ws.folders))) return forgetClipboard();
    } catch (...) {
        forgetClipboard();
        throw;
    }
    ws.clipboard.PasteEnabled = true;
    // The cut file now holds the page's records as they were read: the paste takes them
    // from here without reading that file again.
    keepClipboard(ws, clipboardNumbers(ws.clipboard), fileVersion(CutFilePath(ws.folders)), page.end() - 1, [&](long n) -> const ElementRecord& { return page.at(n); });

    if (sender == EditSender::Copy) return;
    // The cut, and the delete and the paste of a column moved, are one change of the page.
    PageTransaction edit(ws);
    deleteRange(ws.editor, page, *deletedCells(selection, sender), progress);
    if (sender == EditSender::Cut) {
        edit.commit(page);
        CollectRowPositions(ws);
        return;
    }
    CollectRowPositions(ws, page.fileRecords());
    if (const std::optional<CellRange> range = pastedCells(ws, selection, sender))
        pasteRange(ws, page, *range, progress);
    edit.commit(page);
}

void DeleteCells(Workspace& ws, const CellRange& selection, EditSender sender, CellProgress* progress) {
    if (ws.editor.CurrentPage == 0) return;
    PageEdit page(ws);
    const std::optional<CellRange> range = deletedCells(selection, sender);
    if (!range) return;
    PageTransaction edit(ws);
    deleteRange(ws.editor, page, *range, progress);
    edit.commit(page);
    CollectRowPositions(ws);
}

void PasteCells(Workspace& ws, const CellRange& selection, EditSender sender, CellProgress* progress) {
    if (ws.editor.CurrentPage == 0 || ws.clipboard.Lines.empty()) return;
    PageEdit page(ws);
    const std::optional<CellRange> range = pastedCells(ws, selection, sender);
    if (!range) return;
    PageTransaction edit(ws);
    pasteRange(ws, page, *range, progress);
    edit.commit(page);
}

CellRange SelectionMadeBy(const EditorState& editor, EditSender sender) {
    switch (sender) {
    case EditSender::SelectRow: return CellRange{1, editor.CurrentRow, kLastColumn, editor.CurrentRow};
    case EditSender::SelectColumn: return columnsOf(editor.CurrentColumn, editor.CurrentColumn);
    default: return columnsOf(1, kLastColumn);
    }
}

} // namespace stelvane
