/*
 * Checks how a page's records travel between its action file, its play file and the grid that
 * labels the cells. Many cases write page 1's action file, open the page so that the grid is
 * filled, run one operation and read the files back. The action file keeps the order in which
 * records were written, while the play file is rebuilt from the grid, column by column. Later
 * cases make one chosen file step fail and check the action file's bytes, whether it is still open
 * and how the error is reported. The page and keyword choice lists are covered at the end of the
 * normal cases.
 */
#include "workspace/storage/pagefiles.h"
#include "workspace/workspace.h"
#include "workspace/storage/keywordlist.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// Each test gets a fresh workspace on page 1. The order of the two members matters: ws is a
// reference into f, so f has to be constructed first.
struct PageFiles : ::testing::Test {
    WorkspaceFixture f;
    Workspace& ws = f.ws;

    // Text 122 is the same string that the marker elements below carry as their Content, so
    // changing one means changing the other. The texts hold single-byte characters such as \xEA,
    // not UTF-8. CurrentPage is 1 because makePage writes and opens page 1.
    PageFiles() {
        f.setLangText(122, "Disparition");
        f.setLangText(123, "Disparition du fond");
        f.setLangText(124, "Arr\xEAt du son");
        ws.editor.CurrentPage = 1;
    }

    // Writes the records from record 1 into 1.ACT, then opens the page.
    void makePage(const std::vector<ElementRecord>& records) {
        // The file is written before the page is opened because opening is what fills the grid
        // from it. A test that calls makePage again closes the action file first.
        writeElements(ws.folders.actionFilePath(1), records);
        OpenPageForEditing(ws, 1);
    }

    // Record 0 is left out, so index 0 of the result is record 1 and index 1 is record 2.
    static std::vector<ElementRecord> readAll(const std::string& path) { return readElements(path); }

    // Gives column first, then row, the same order as Grid.cell, whereas element() takes the row
    // first: element(30, 3, ...) comes out here as {3, 30}.
    static std::vector<std::pair<int, int>> cellsOf(const std::vector<ElementRecord>& records) {
        std::vector<std::pair<int, int>> cells;
        for (const auto& r : records) cells.emplace_back(r.Column, r.Row);
        return cells;
    }
};

} // namespace

TEST_F(PageFiles, DeletedRecordIsDroppedAndPlayFileFollowsGridOrder) {
    // Row 0 and an empty content make this record a deleted one. It sits between two live records,
    // so dropping it has to move the last one up.
    ElementRecord deleted = element(5, 2, "");
    deleted.Row = 0;
    makePage({element(30, 3, "Bonjour"), deleted, element(4, 3, "\\img\\a.jpg")});
    EXPECT_EQ(ws.editor.Grid.cell(3, 30), "Bonjour");
    // The label of a picture is its file name alone, while a text element shows its content
    // unchanged.
    EXPECT_EQ(ws.editor.Grid.cell(3, 4), "a.jpg");
    EXPECT_FALSE(ws.editor.Grid.isColumnUsed(2));

    WritePlayFile(ws, 1);

    // Record 0 takes up space too: one reserved record and two live ones of 1352 bytes each. With
    // the deleted record still present the size would be 4 * 1352.
    EXPECT_EQ(fileSize(ws.folders.actionFilePath(1)), 3 * 1352);
    // The action file keeps its written order, row 30 before row 4, and the play file puts row 4
    // first because it follows the grid down column 3.
    EXPECT_EQ(cellsOf(readAll(ws.folders.actionFilePath(1))), (std::vector<std::pair<int, int>>{{3, 30}, {3, 4}}));
    EXPECT_EQ(cellsOf(readAll(ws.folders.playFilePath(1))), (std::vector<std::pair<int, int>>{{3, 4}, {3, 30}}));
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{1}));
    EXPECT_TRUE(ws.files.store.actions().isOpen());
    EXPECT_FALSE(ws.files.store.play().isOpen());
}

// The column decides before the row: {1, 62} comes ahead of {3, 4} although its row is far larger
// and its record was written last.
TEST_F(PageFiles, PlayFileIsColumnByColumnThenRowByRow) {
    makePage({element(30, 3, "t"), element(4, 3, "\\p.jpg"), element(62, 1, "vars")});
    WritePlayFile(ws, 1);
    EXPECT_EQ(cellsOf(readAll(ws.folders.playFilePath(1))), (std::vector<std::pair<int, int>>{{1, 62}, {3, 4}, {3, 30}}));
}

// A cell needs both a label in the grid and a record in the action file to be played. Column 2,
// row 5 has only the label, and column 1, row 4 loses its label while its record stays, so the
// play file ends up with no elements.
TEST_F(PageFiles, OnlyCellsWithTheirRecordsReachThePlayFile) {
    makePage({element(4, 1, "\\a.jpg"), element(70, 60, "out of grid")});
    ws.editor.Grid.setCell(2, 5, "label without record");
    ws.editor.Grid.setCell(1, 4, "");
    WritePlayFile(ws, 1);
    EXPECT_TRUE(readAll(ws.folders.playFilePath(1)).empty());
    // The record outside the grid stays in the action file and indexed nothing.
    EXPECT_EQ(readAll(ws.folders.actionFilePath(1)).size(), 2u);
}

// The rebuild list works as a set that keeps the order of arrival: page 1 marked twice gives one
// entry, and page 12 is added after it.
TEST_F(PageFiles, MarkingDirtyAddsEachPageOnce) {
    MarkCurrentPageDirty(ws);
    MarkCurrentPageDirty(ws);
    ws.editor.CurrentPage = 12;
    MarkCurrentPageDirty(ws);
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{1, 12}));
}

// The marker is in the same row as the picture at column 5, four columns further on. A picture at
// column 7 stands between them and stops the update. That picture is record 3, after the marker in
// the file, so what counts as next depends on the column and not on the record order.
TEST_F(PageFiles, NextDisappearMarkerTakesTheNewBoxOnlyWhenItIsTheNextElement) {
    ElementRecord marker = element(10, 9, "Disparition");
    for (bool pictureBetween : {true, false}) {
        std::vector<ElementRecord> records{element(10, 5, "\\a.jpg"), marker};
        if (pictureBetween) records.push_back(element(10, 7, "\\b.jpg"));
        makePage(records);
        // The cell is given as row 10, column 5, the reverse of FindCellRecord's column and row.
        // The last four values are left, top, width and height.
        UpdateNextDisappearRectInActionFile(ws, 10, 5, 1, 2, 3, 4);
        const ElementRecord after = readAll(ws.folders.actionFilePath(1))[1];
        if (pictureBetween) {
            EXPECT_EQ(after, marker);
        } else {
            EXPECT_EQ(std::vector<int>({after.Left, after.Top, after.Width, after.Height}), std::vector<int>({1, 2, 3, 4}));
            EXPECT_EQ(after.Content, marker.Content);
        }
        // The next round writes 1.ACT again, so the file must not still be open from this one.
        ws.files.store.actions().close();
    }
}

TEST_F(PageFiles, PlayFileMarkerMoveKeepsAnOpenPlayFileOpen) {
    makePage({element(10, 5, "\\a.jpg"), element(10, 9, "Disparition")});
    WritePlayFile(ws, 1);
    ASSERT_TRUE(OpenPlayFile(ws));
    UpdateNextDisappearRectInPlayFile(ws, 10, 5, 9, 9, 9, 9);
    EXPECT_TRUE(ws.files.store.play().isOpen());
    // In column order the picture at column 5 is record 1 and the marker at column 9 is record 2.
    // The new position is read through the store that was already open.
    EXPECT_EQ(ws.files.store.play().at(2).Left, 9);
}

// No page was made, so page 1 has no play file. The failure reaches the caller as a false return
// after the message, not as an exception.
TEST_F(PageFiles, MissingPageFileIsReportedToTheCallingDialog) {
    f.setLangText(19, "Fichier de page introuvable");
    f.prompts.expect(PromptKind::MessageOk, "Fichier de page introuvable", mrOk);
    EXPECT_FALSE(OpenPlayFile(ws));
}

TEST_F(PageFiles, RefreshTakesTheUnconfirmedElementIntoThePlayFileOnly) {
    makePage({element(4, 2, "\\a.jpg")});
    WritePlayFile(ws, 1);
    const std::string actionBefore = readWholeFile(ws.folders.actionFilePath(1));

    // A dialog writes its element into the play file alone, and labels its cell.
    RecordStore<ElementRecord> play;
    play.file.open(ws.folders.playFilePath(1));
    // The play file holds a single element at record 1, so position 2 appends.
    play.writeAt(2, element(5, 1, "\\new.jpg"));
    play.file.close();
    // Without this label the refresh would leave the new element out, since the play file is
    // rebuilt from the cells that the grid shows as filled.
    ws.editor.Grid.setCell(1, 5, "new.jpg");

    RefreshPlayFile(ws);

    // The new element comes first because its column is 1, even though it was appended after the
    // one in column 2.
    EXPECT_EQ(cellsOf(readAll(ws.folders.playFilePath(1))), (std::vector<std::pair<int, int>>{{1, 5}, {2, 4}}));
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), actionBefore);
    EXPECT_TRUE(ws.files.store.actions().isOpen());
}

// A directory that already has the name 1.bis makes creating the temporary file fail. The refresh
// has to put the action file back and reopen it before the exception leaves, or the unconfirmed
// element would stay in the saved page.
TEST_F(PageFiles, RefreshThatFailsLeavesTheActionFileWithoutTheUnconfirmedElement) {
    makePage({element(4, 2, "\\a.jpg")});
    WritePlayFile(ws, 1);
    const std::string actionBefore = readWholeFile(ws.folders.actionFilePath(1));
    RecordStore<ElementRecord> play;
    play.file.open(ws.folders.playFilePath(1));
    play.writeAt(2, element(5, 1, "\\new.jpg"));
    play.file.close();
    // The compaction's temporary file cannot be created.
    std::filesystem::create_directory(toNativePath(ws.folders.workFile("1.bis")));

    EXPECT_THROW(RefreshPlayFile(ws), FileError);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), actionBefore);
    EXPECT_TRUE(ws.files.store.actions().isOpen());
}

TEST_F(PageFiles, PageChoicesSelectAPageOrNone) {
    f.makePageTable({{3, "Accueil"}, {5, " "}, {7, "Suite"}});
    // No page has the number -100, yet the first entry is selected and page 3 becomes current.
    // Page 5, which is in the table with a blank title and so is not listed, clears the selection
    // instead and sets the current page to 0.
    FillPageCombo(ws, -100);
    EXPECT_EQ(ws.editor.PageChoiceList.items, (std::vector<std::string>{"3  Accueil", "7  Suite"}));
    EXPECT_EQ(ws.editor.PageChoiceList.selected, 0);
    EXPECT_EQ(ws.editor.CurrentPage, 3);
    FillPageCombo(ws, 7);
    EXPECT_EQ(ws.editor.PageChoiceList.selected, 1);
    FillPageCombo(ws, 5);
    EXPECT_EQ(ws.editor.PageChoiceList.selected, -1);
    EXPECT_EQ(ws.editor.CurrentPage, 0);
    // The number ends at the first blank, so blanks inside the title do no harm.
    EXPECT_EQ(PageNumberOfComboItem("12  Titre avec blancs"), 12);
    ListAllPagesForBuild(ws.files);
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{3, 7}));
}

TEST_F(PageFiles, ChoosingAPageLoadsItsGrid) {
    f.makePageTable({{1, "Un"}, {2, "Deux"}});
    makePage({element(4, 1, "\\one.jpg")});
    writeElements(ws.folders.actionFilePath(2), {element(30, 2, "deux")});
    FillPageCombo(ws, 1);
    // The argument is the position in the list, not the page number: entry 1 is page 2.
    ChoosePageFromCombo(ws, 1);
    EXPECT_EQ(ws.editor.CurrentPage, 2);
    EXPECT_TRUE(ws.editor.Grid.isEmpty(1, 4));
    EXPECT_EQ(ws.editor.Grid.cell(2, 30), "deux");
    EXPECT_EQ(ws.editor.Grid.cell(0, 0), "");
}

// The first call finds no list and creates an empty one, and the second reads that empty list;
// both give the single fallback text. Once the list has entries the fallback goes away, and a
// record with an empty keyword is skipped, so three records give two choices.
TEST_F(PageFiles, KeywordChoicesFallBackToTheNoKeywordText) {
    f.setLangText(460, "(aucun mot-cl\xE9)");
    EXPECT_EQ(LoadKeywordCombo(ws), (std::vector<std::string>{"(aucun mot-cl\xE9)"}));
    EXPECT_TRUE(fileExists(ws.folders.keywordListPath()));
    EXPECT_EQ(LoadKeywordCombo(ws), (std::vector<std::string>{"(aucun mot-cl\xE9)"}));
    EXPECT_FALSE(ws.files.Keywords.isOpen());

    RecordStore<KeywordRecord> list;
    list.file.create(ws.folders.keywordListPath());
    list.writeAt(1, {"soleil", "2", "1"});
    list.writeAt(2, {"", "3", "1"});
    list.writeAt(3, {"lune", "4", "1"});
    list.file.close();
    EXPECT_EQ(LoadKeywordCombo(ws), (std::vector<std::string>{"soleil", "lune"}));
}

TEST_F(PageFiles, NewPageStartsEmptyWithUndoDisabled) {
    ws.editor.UndoEnabled = true;
    OpenPageForEditing(ws, 1);
    EXPECT_TRUE(fileExists(ws.folders.actionFilePath(1)));
    EXPECT_TRUE(ws.files.store.actions().isOpen());
    EXPECT_EQ(ws.files.store.actions().count(), 0);
    EXPECT_FALSE(ws.editor.UndoEnabled);
}

// Record 1 names the same cell but has an empty content, so the search passes over it and returns
// 2, the first of two live records there. A cell without a record gives -1.
TEST_F(PageFiles, CellSearchFindsTheFirstLiveRecordOfTheCell) {
    ElementRecord deleted = element(4, 2, "");
    makePage({deleted, element(4, 2, "\\first.jpg"), element(4, 2, "\\second.jpg")});
    EXPECT_EQ(FindCellRecord(ws.files.store.actions(), 2, 4), 2);
    EXPECT_EQ(ws.files.store.actions().at(2).Content, "\\first.jpg");
    EXPECT_EQ(FindCellRecord(ws.files.store.actions(), 3, 4), -1);
}

// Walks through the refresh step by step. The action file is copied aside, the play file takes its
// place, both page files are committed, and the copy goes back. Whichever step fails, the action
// file must end with its earlier bytes and be open.
TEST_F(PageFiles, RefreshWhoseCopyOrRenameFailsPutsTheActionFileBackAndReports) {
    struct Case {
        FileStep step;
        int nth;
        bool reported; // false: a second way put the file back, and the refresh went on
    } cases[] = {
        {FileStep::Copy, 1, true},   // the action file's copy
        {FileStep::Copy, 2, true},   // the play file over the action file
        {FileStep::Rename, 1, true}, // the old play file set aside by the page files' commit
        {FileStep::Rename, 3, true}, // the commit's new action file over the action file
        {FileStep::Rename, 4, false}, // the copy back over the action file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.step) << "/" << c.nth);
        // The previous round leaves the action file open and new.jpg in the grid. Both are reset
        // so that each case starts from the same page with one element.
        ws.files.store.actions().close();
        ws.editor.Grid.clearElements();
        makePage({element(4, 2, "\\a.jpg")});
        WritePlayFile(ws, 1);
        const std::string actionBefore = readWholeFile(ws.folders.actionFilePath(1));
        RecordStore<ElementRecord> play;
        play.file.open(ws.folders.playFilePath(1));
        play.writeAt(2, element(5, 1, "\\new.jpg"));
        play.file.close();
        ws.editor.Grid.setCell(1, 5, "new.jpg");

        // Set only after the setup, so that the count of copies and renames starts with those of
        // the refresh itself.
        failFileStepAt(c.step, c.nth);
        if (c.reported)
            EXPECT_THROW(RefreshPlayFile(ws), FileError);
        else
            EXPECT_NO_THROW(RefreshPlayFile(ws));
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
        EXPECT_TRUE(readWholeFile(ws.folders.actionFilePath(1)) == actionBefore);
        EXPECT_TRUE(ws.files.store.actions().isOpen());
        clearFileFaults();
    }
}

TEST_F(PageFiles, CompactionThatCannotReplaceTheActionFileKeepsItAndReports) {
    // The middle record is the one to drop, so the compaction has real work to do and reaches the
    // rename that fails.
    makePage({element(4, 2, "\\a.jpg"), element(5, 0, ""), element(5, 3, "\\b.jpg")});
    const std::string before = readWholeFile(ws.folders.actionFilePath(1));
    failFileStepAt(FileStep::Rename, 1);
    EXPECT_THROW(CompactActionFile(ws), FileError);
    EXPECT_TRUE(readWholeFile(ws.folders.actionFilePath(1)) == before);
    EXPECT_TRUE(ws.files.store.actions().isOpen());
    // 1.ACT alone in the folder also shows that the temporary file was removed after the failure.
    EXPECT_EQ(listFiles(ws.folders.workFolder()), (std::vector<std::string>{"1.ACT"}));
}

// A failed marker write is not thrown to the caller: it shows the message for the file concerned,
// text 14 for the action file and 12 for the play file, and asks once for the main window to
// close.
TEST_F(PageFiles, MarkerMoveThatCannotBeWrittenKeepsTheFileAndClosesTheWindow) {
    f.setLangText(12, "play file error");
    f.setLangText(14, "action file error");
    for (bool actionFile : {true, false}) {
        ws.files.store.actions().close();
        makePage({element(10, 5, "\\a.jpg"), element(10, 9, "Disparition")});
        WritePlayFile(ws, 1);
        const std::string path = actionFile ? ws.folders.actionFilePath(1) : ws.folders.playFilePath(1);
        const std::string before = readWholeFile(path);
        int closed = 0;
        ws.closeMainWindow = [&] { ++closed; };
        f.prompts.expect(PromptKind::MessageOk, actionFile ? "action file error" : "play file error", mrOk);
        failFileStepAt(FileStep::Write, 1);
        if (actionFile)
            UpdateNextDisappearRectInActionFile(ws, 10, 5, 1, 2, 3, 4);
        else
            UpdateNextDisappearRectInPlayFile(ws, 10, 5, 1, 2, 3, 4);
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(readWholeFile(path) == before);
    }
}
