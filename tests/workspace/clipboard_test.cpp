// The Edit commands on a real page of a temporary work folder: what lands in the action
// file, the grid and the play file, and the messages shown.
#include "workspace/editing/clipboard.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "support/editcommands_fixture.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/pagetransaction.h"
#include "workspace/editing/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

using namespace stelvane;
using namespace stelvane::testing;

namespace {


// Runs the copy, cut, paste, delete, column and undo commands on a page of known elements and
// compares the outcome with maps from cell to content. A test fills the page with makePage,
// registers expected messages before the command that shows them, runs the command, then reads
// back the files or the grid. The commands share state through ws: the clipboard and the cut file
// link a copy to later pastes, and the editor holds a single undo step. Ranges are written left
// column, top row, right column, bottom row, while element takes the row before the column.
struct TilingCase {
    const char* name;
    CellRange copied;
    CellRange pasted;
    std::map<Cell, std::string> landed; // new or replaced contents
    bool refused;
};

// GoogleTest finds this overload through the namespace of TilingCase and prints a parameter with
// it; without it a failing case would be shown as raw bytes.
void PrintTo(const TilingCase& c, std::ostream* os) { *os << c.name; }

class Tiling : public EditCommands, public ::testing::WithParamInterface<TilingCase> {};

TEST_P(Tiling, PastesEachCellOfItsOwnCategory) {
    const TilingCase& t = GetParam();
    makePage(sampleElements());
    // The expected page is taken before the copy, so the final comparison also catches a copy that
    // alters the page. Cells outside the landed map have to keep what they held.
    std::map<Cell, std::string> expected = contents();
    for (const auto& [cell, content] : t.landed) expected[cell] = content;

    CopyCells(ws, t.copied, EditSender::Copy);
    // One message covers the whole paste however many cells are refused: OneCellIntoABlock has
    // three refused cells in row 24 and still expects a single text.
    if (t.refused) expectText(Text::PasteKindMismatch);
    PasteCells(ws, t.pasted, EditSender::Paste);

    EXPECT_EQ(contents(), expected);
    // Undo is offered even when the paste changed nothing, as in EmptyCellsPasteNothing and the
    // two fully refused cases.
    EXPECT_TRUE(ws.editor.UndoEnabled);
}

// The copied block repeats from the top left of the selection: rows 5 and 6 pasted over rows 7 to
// 10 give sun, moon, sun, moon, because row 9 is offset 2 and 2 modulo 2 is 0. A single target
// cell takes just the block's top left cell. Click zones are named after their new row, row minus
// 49, so row 52 gives Zone 3 and row 59 Zone 10. Case names become test name suffixes, so they
// must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    EditCommands, Tiling,
    ::testing::Values(
        TilingCase{"OneCellIntoABlock", {2, 5, 2, 5}, {10, 22, 12, 24},
                   {{{10, 22}, "\\img\\sun.jpg"}, {{11, 22}, "\\img\\sun.jpg"}, {{12, 22}, "\\img\\sun.jpg"},
                    {{10, 23}, "\\img\\sun.jpg"}, {{11, 23}, "\\img\\sun.jpg"}, {{12, 23}, "\\img\\sun.jpg"}},
                   true},
        TilingCase{"BlockIntoOneCell", {2, 5, 3, 6}, {10, 7, 10, 7}, {{{10, 7}, "\\img\\sun.jpg"}}, false},
        TilingCase{"BlockRepeatsOverALargerSelection", {2, 5, 2, 6}, {10, 7, 11, 10},
                   {{{10, 7}, "\\img\\sun.jpg"}, {{10, 8}, "\\img\\moon.jpg"}, {{10, 9}, "\\img\\sun.jpg"},
                    {{10, 10}, "\\img\\moon.jpg"}, {{11, 7}, "\\img\\sun.jpg"}, {{11, 8}, "\\img\\moon.jpg"},
                    {{11, 9}, "\\img\\sun.jpg"}, {{11, 10}, "\\img\\moon.jpg"}},
                   false},
        TilingCase{"PictureIntoTheBackgroundRow", {2, 5, 2, 5}, {4, 3, 4, 3}, {{{4, 3}, "\\img\\sun.jpg"}}, false},
        TilingCase{"PictureRefusedByTheCharacterRow", {2, 5, 2, 5}, {4, 24, 4, 24}, {}, true},
        TilingCase{"CharacterRefusedByAPictureRow", {2, 24, 2, 24}, {4, 5, 4, 5}, {}, true},
        TilingCase{"ClickZoneRenumbered", {2, 50, 2, 50}, {4, 52, 4, 52}, {{{4, 52}, "Zone 3"}}, false},
        TilingCase{"ClickZoneIntoTheLastZoneRow", {2, 50, 2, 50}, {4, 59, 4, 59}, {{{4, 59}, "Zone 10"}}, false},
        TilingCase{"EmptyCellsPasteNothing", {7, 5, 7, 6}, {2, 5, 2, 6}, {}, false},
        TilingCase{"OverAnExistingElement", {2, 6, 2, 6}, {2, 5, 2, 5}, {{{2, 5}, "\\img\\moon.jpg"}}, false},
        TilingCase{"SelectionOutsideTheElementCells", {2, 5, 2, 5}, {0, 5, 1, 5}, {{{1, 5}, "\\img\\sun.jpg"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditCommands, PasteReplacesInPlaceOrAppends) {
    makePage(sampleElements());
    CopyCells(ws, {2, 6, 2, 6}, EditSender::Copy);
    PasteCells(ws, {2, 5, 2, 5}, EditSender::Paste);
    std::vector<ElementRecord> records = readAll(ws.folders.actionFilePath(1));
    // The target cell was occupied, so its record is overwritten at index 0 and the count stays at
    // five; an append here would leave two records for cell (2, 5).
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].Content, "\\img\\moon.jpg");
    EXPECT_EQ(std::tie(records[0].Column, records[0].Row), std::make_tuple(2, 5));

    // The same clipboard serves a second paste. Its target is empty, so this time a sixth record
    // is added at the end.
    PasteCells(ws, {9, 6, 9, 6}, EditSender::Paste);
    records = readAll(ws.folders.actionFilePath(1));
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(std::tie(records[5].Column, records[5].Row), std::make_tuple(9, 6));
    // The pasted box becomes the row's latest box for the next picture of that row.
    EXPECT_EQ(ws.editor.Rows.RowLeft[6], element(6, 2, "").Left);
}

// A paste over cells it has itself copied takes what was copied, not what it has
// already written there.
TEST_F(EditCommands, OverlappingPasteCopiesTheSelection) {
    makePage({element(5, 1, "\\a.jpg"), element(5, 2, "\\b.jpg"), element(8, 1, "\\c.jpg"), element(9, 1, "\\d.jpg")});
    // Columns 1 and 2 hold a and b, and the paste covers columns 2 and 3. Reading the page while
    // writing it would put a into column 2 and then copy that a into column 3 instead of b.
    CopyCells(ws, {1, 5, 2, 5}, EditSender::Copy);
    PasteCells(ws, {2, 5, 3, 5}, EditSender::Paste);
    // The same overlap downwards: rows 8 and 9 go to rows 9 and 10, so row 9 is both a source and
    // a target.
    CopyCells(ws, {1, 8, 1, 9}, EditSender::Copy);
    PasteCells(ws, {1, 9, 1, 10}, EditSender::Paste);

    const auto cells = contents();
    EXPECT_EQ(cells.at({1, 5}), "\\a.jpg");
    EXPECT_EQ(cells.at({2, 5}), "\\a.jpg");
    EXPECT_EQ(cells.at({3, 5}), "\\b.jpg");
    EXPECT_EQ(cells.at({1, 8}), "\\c.jpg");
    EXPECT_EQ(cells.at({1, 9}), "\\c.jpg");
    EXPECT_EQ(cells.at({1, 10}), "\\d.jpg");
}

// A delete between copy and paste compacts the page and renumbers its records; the
// paste still takes the element that was copied.
TEST_F(EditCommands, CompactionBetweenCopyAndPasteKeepsTheCopiedElements) {
    makePage({element(4, 1, "\\a.jpg"), element(5, 1, "\\b.jpg"), element(6, 1, "\\c.jpg"), element(7, 1, "\\d.jpg")});
    CopyCells(ws, {1, 6, 1, 6}, EditSender::Copy);
    // The clipboard keeps record numbers counted from 1, and c.jpg is the third record. Once the
    // delete has removed b.jpg, number 3 on the page is d.jpg, so a paste that looked the number
    // up there would take the wrong element.
    ASSERT_EQ(ws.clipboard.Lines, TextList{"3"});
    DeleteCells(ws, {1, 5, 1, 5}, EditSender::Delete);
    ASSERT_EQ(readAll(ws.folders.actionFilePath(1)).size(), 3u);
    PasteCells(ws, {4, 6, 4, 6}, EditSender::Paste);
    EXPECT_EQ(contents().at({4, 6}), "\\c.jpg");
}

// The cut file is the clipboard's source: once something else has been written there, a
// paste takes what the file holds now, not the elements the copy found.
TEST_F(EditCommands, PasteTakesTheCutFileAsItIsNow) {
    makePage({element(5, 1, "\\a.jpg"), element(5, 2, "\\b.jpg")});
    CopyCells(ws, {1, 5, 1, 5}, EditSender::Copy);
    ASSERT_EQ(ws.clipboard.Lines, TextList{"1"});
    // The replacement record stands at number 1, the number the clipboard holds. Its own position,
    // column 9, has no effect on where the paste puts it.
    writeElements(CutFilePath(ws.folders), {element(5, 9, "\\other.jpg")});
    PasteCells(ws, {4, 5, 4, 5}, EditSender::Paste);
    EXPECT_EQ(contents().at({4, 5}), "\\other.jpg");
    EXPECT_EQ(contents().at({1, 5}), "\\a.jpg");
}

TEST_F(EditCommands, CopyFromAnotherPagePastesIntoTheCurrentOne) {
    makePage({element(5, 2, "\\sun.jpg")});
    CopyCells(ws, {2, 5, 2, 5}, EditSender::Copy);
    // The page is changed by hand: page 1's action file is closed and its grid cleared before page
    // 2 becomes current and is opened. The clipboard is left alone throughout.
    ws.files.store.actions().close();
    ClearPageGrid(ws.editor);
    ws.editor.CurrentPage = 2;
    OpenPageForEditing(ws, 2);
    PasteCells(ws, {3, 5, 3, 5}, EditSender::Paste);
    EXPECT_EQ(readAll(ws.folders.actionFilePath(2)).at(0).Content, "\\sun.jpg");
    // The grid shows the file name without its leading path, while the action file keeps the
    // content in full.
    EXPECT_EQ(ws.editor.Grid.cell(3, 5), "sun.jpg");
}

// After a new project the work folder was emptied: every cell that needs the clipboard's
// source names the missing file, then the paste reports the refused cells.
TEST_F(EditCommands, MissingSourceIsNamedForEachCell) {
    for (EditSender sender : {EditSender::Copy, EditSender::Cut}) {
        makePage(sampleElements());
        CopyCells(ws, {2, 5, 2, 6}, sender);
        ASSERT_TRUE(deleteFile(CutFilePath(ws.folders)));
        // The text depends on the command that filled the clipboard, not on the paste: 55 after a
        // cut, 54 after a copy. It is queued twice because two cells are pasted.
        const int missing = sender == EditSender::Cut ? 55 : 54;
        expectText(Text(missing));
        expectText(Text(missing));
        expectText(Text::PasteKindMismatch);
        // Taken after the copy or cut, so the elements a cut has already removed do not count as a
        // change made by the paste.
        const auto before = contents();
        PasteCells(ws, {8, 5, 8, 6}, EditSender::Paste);
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(EditCommands, CutThenPasteMovesTheElementsAndUndoBringsThemBack) {
    makePage(sampleElements());
    const std::string actBefore = readWholeFile(ws.folders.actionFilePath(1));
    const std::string playBefore = readWholeFile(ws.folders.playFilePath(1));

    CopyCells(ws, {2, 5, 3, 6}, EditSender::Cut);
    auto cells = contents();
    EXPECT_FALSE(cells.count({2, 5}) || cells.count({2, 6}) || cells.count({3, 5}));
    EXPECT_TRUE(ws.editor.UndoEnabled);
    UndoEdit(ws);
    // Undo has to restore both files byte for byte, not just the same elements.
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), actBefore);
    EXPECT_EQ(readWholeFile(ws.folders.playFilePath(1)), playBefore);
    EXPECT_EQ(ws.editor.Grid.cell(2, 5), "sun.jpg");
    EXPECT_FALSE(ws.editor.UndoEnabled);

    CopyCells(ws, {2, 5, 3, 6}, EditSender::Cut);
    PasteCells(ws, {20, 5, 21, 6}, EditSender::Paste);
    cells = contents();
    EXPECT_EQ(cells.at({20, 5}), "\\img\\sun.jpg");
    EXPECT_EQ(cells.at({20, 6}), "\\img\\moon.jpg");
    EXPECT_EQ(cells.at({21, 5}), "\\img\\star.jpg");
    // Cell (3, 6) was empty when the block was cut, so its counterpart (21, 6) stays empty.
    EXPECT_FALSE(cells.count({21, 6}));

    // One level only: the paste's undo copy replaced the cut's.
    UndoEdit(ws);
    cells = contents();
    EXPECT_FALSE(cells.count({20, 5}) || cells.count({2, 5}));
    // With the single step used up, a further undo must leave the page alone; the cut elements do
    // not return.
    UndoEdit(ws);
    EXPECT_EQ(contents(), cells);
}

// Elements in columns 48 to 50: insert shifts 48 and 49 right, column 50 keeps its
// element where column 49 was empty; remove shifts 49 and 50 left and empties 50.
TEST_F(EditCommands, InsertAndRemoveColumnNearTheLastColumns) {
    const std::vector<ElementRecord> last = {element(4, 10, "\\p10.jpg"), element(4, 48, "\\p48.jpg"),
                                             element(4, 49, "\\p49.jpg"), element(4, 50, "\\p50.jpg"),
                                             element(5, 50, "\\q50.jpg"), element(30, 49, "T49")};
    makePage(last);
    const std::string actBefore = readWholeFile(ws.folders.actionFilePath(1));
    // The range supplies the column; row 7 holds nothing and does not limit the shift, which
    // reaches row 30 as well. Six elements become five because p49 overwrites p50 in row 4.
    CopyCells(ws, {48, 7, 48, 7}, EditSender::InsertColumn);
    EXPECT_EQ(contents(), (std::map<Cell, std::string>{{{10, 4}, "\\p10.jpg"},
                                                      {{49, 4}, "\\p48.jpg"},
                                                      {{50, 4}, "\\p49.jpg"},
                                                      {{50, 5}, "\\q50.jpg"},
                                                      {{50, 30}, "T49"}}));
    // p50 is gone from the page by now, so it can come back only from the undo copy. The removal
    // below then starts from the same six elements.
    UndoEdit(ws);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), actBefore);

    CopyCells(ws, {48, 7, 48, 7}, EditSender::RemoveColumn);
    // p48 stood in the removed column and is dropped, which leaves five elements.
    EXPECT_EQ(contents(), (std::map<Cell, std::string>{{{10, 4}, "\\p10.jpg"},
                                                      {{48, 4}, "\\p49.jpg"},
                                                      {{49, 4}, "\\p50.jpg"},
                                                      {{49, 5}, "\\q50.jpg"},
                                                      {{48, 30}, "T49"}}));
    EXPECT_FALSE(ws.editor.Grid.isColumnUsed(50));
}

TEST_F(EditCommands, ColumnFiftyCannotBeInsertedBeforeOrRemoved) {
    makePage({element(4, 50, "\\p50.jpg")});
    const std::string actBefore = readWholeFile(ws.folders.actionFilePath(1));
    expectText(Text::ColumnNotInsertedAtEnd);
    // The range starts at column 49 but reaches 50, and that is enough for the insert to be
    // refused.
    CopyCells(ws, {49, 4, 50, 4}, EditSender::InsertColumn);
    expectText(Text::LastColumnNotRemoved);
    CopyCells(ws, {50, 4, 50, 4}, EditSender::RemoveColumn);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), actBefore);
    // A refused column command leaves no undo step behind.
    EXPECT_FALSE(ws.editor.UndoEnabled);
}

TEST_F(EditCommands, DeleteRangesBySender) {
    struct Case {
        EditSender sender;
        std::vector<Cell> gone;
    };
    // Each sender gets the same one-cell range and widens it itself: to that cell, to row 5, or to
    // column 2 with its elements in rows 24 and 50 too. The page is rebuilt for each case, so
    // earlier deletions do not carry over.
    for (const Case& c : {Case{EditSender::Delete, {{2, 5}}}, Case{EditSender::DeleteRow, {{2, 5}, {3, 5}}},
                          Case{EditSender::DeleteColumn, {{2, 5}, {2, 6}, {2, 24}, {2, 50}}}}) {
        makePage(sampleElements());
        auto expected = contents();
        for (const Cell& cell : c.gone) expected.erase(cell);
        DeleteCells(ws, {2, 5, 2, 5}, c.sender);
        EXPECT_EQ(contents(), expected);
    }
}

TEST_F(EditCommands, UndoSnapshotIsTheActionFileAsItIs) {
    makePage(sampleElements());
    const std::string before = readWholeFile(ws.folders.actionFilePath(1));
    // Constructing the transaction is enough to write the undo copy and open the action file for
    // reading by number, counted from 1. No edit follows, so both files must equal the bytes read
    // before.
    PageTransaction edit(ws);
    EXPECT_EQ(ws.files.store.actions().at(2).Content, "\\img\\moon.jpg");
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), before);
    EXPECT_EQ(readWholeFile(UndoCopyPath(ws.folders)), before);
}


TEST_F(EditCommands, ProgressStepsOncePerCellOfTheRange) {
    struct Counter : CellProgress {
        std::vector<int> begun;
        int steps = 0, ended = 0;
        void begin(int cells) override { begun.push_back(cells); }
        void step() override { ++steps; }
        void end() override { ++ended; }
    } progress;
    makePage(sampleElements());
    CopyCells(ws, {2, 5, 2, 5}, EditSender::Copy, &progress);
    PasteCells(ws, {10, 4, 12, 6}, EditSender::Paste, &progress);
    // The copy reported nothing; the 9 comes from the paste over 3 columns by 3 rows.
    EXPECT_EQ(progress.begun, std::vector<int>{9});
    CopyCells(ws, {45, 1, 45, 1}, EditSender::InsertColumn, &progress);
    // Inserting before column 45 shifts columns 45 to 49, so 5 columns of 62 rows make 310 cells,
    // reported in two passes. Empty cells count too, since the page has just a handful of
    // elements. Total steps are 9 + 620 = 629.
    EXPECT_EQ(progress.begun, (std::vector<int>{9, 5 * 62, 5 * 62}));
    EXPECT_EQ(progress.steps, 9 + 2 * 5 * 62);
    EXPECT_EQ(progress.ended, 3);
}

} // namespace
