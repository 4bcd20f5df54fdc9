/*
 * Tests how a new element box reaches the files of a page. ApplyElementRect writes the box into
 * the play file and, for some rows, moves the marker that follows; CloseEditorChanges then asks
 * whether to keep the result. Keeping it puts the boxes into the action file and leaves the former
 * bytes in def.cop for undo, and discarding it brings the play file back to the stored boxes. The
 * play file has to exist before a box is applied, which is why openPage() writes it.
 */
#include "platform/files.h"
#include "positioning/positioningwriteback.h"
#include "support/pagetable_fixture.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

struct WriteBack : PageTableFixture {
    WriteBack() { makePageTable({{1, "Un"}}); }
    void openPage(const std::vector<ElementRecord>& elements) {
        openPageWith(1, elements);
        WritePlayFile(ws, 1);
        // Cleared after the setup, so that a later true can only come from the step under test.
        ws.project.Modified = false;
    }
    // The state of an editor on cell (column, row).
    static PositioningState position(int column, int row, PositioningState state = {}) {
        // Column and row are laid over the given state, so a case can supply the arrival mode and
        // point and leave the cell to this helper.
        state.Column = column;
        state.Row = row;
        return state;
    }
    ElementRecord at(const std::vector<ElementRecord>& records, int column, int row) {
        for (const ElementRecord& r : records)
            if (r.Column == column && r.Row == row) return r;
        // The failure does not stop the test: the caller goes on with a default record, and its
        // own checks may fail as well.
        ADD_FAILURE() << "no record at " << column << "," << row;
        return {};
    }
    static std::vector<int> box(const ElementRecord& r) {
        return {r.Left, r.Top, r.Width, r.Height};
    }
    std::vector<ElementRecord> plays() { return readElements(ws.folders.playFilePath(1)); }
    std::string actionBytes() {
        // The action store is closed around the read, so the bytes come from the file on disk, and
        // opened again because the calls that follow work on the open store.
        ws.files.store.actions().close();
        std::string bytes = program.readFile("base\\1.ACT");
        ws.files.store.actions().open(ws.folders.actionFilePath(1));
        return bytes;
    }
};

TEST_F(WriteBack, EachKindWritesItsBoxAndMovesTheNextMarkerOrNot) {
    ElementRecord character = element(24, 1, "\\walker.gif");
    character.FontName = "300", character.FontStyle = "200";
    openPage({element(5, 2, "T120"), element(5, 4, "T122"), element(30, 2, "words"),
              element(30, 3, "T122"), character, element(24, 2, "T122"),
              element(2, 1, "\\film.avi"), element(2, 2, "T122"), element(52, 1, "zone"),
              element(52, 2, "T122")});
    struct Case {
        int column, row;
        PositioningState state;
        QRect box;
        std::vector<int> written;
        std::vector<int> markerBox; // of the row's next marker, empty: left as it was
        std::string arrivalLeft, arrivalTop;
    };
    // The point in the state is the one that is not being moved. In the first character case it is
    // the arrival (300, 200), in arrival mode the start (10, 20), which is written back with the
    // size of the applied box.
    const Case cases[] = {
        {2, 5, {}, {1, 2, 3, 4}, {1, 2, 3, 4}, {}, {}, {}},
        {2, 30, {}, {5, 6, 7, 8}, {5, 6, 7, 8}, {5, 6, 7, 8}, {}, {}},
        {1, 2, {}, {9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, {}, {}},
        {1, 52, {}, {7, 7, 7, 7}, {7, 7, 7, 7}, {}, {}, {}},
        // A character keeps its arrival point and the marker goes to it.
        {1,
         24,
         {false, {300, 200}},
         {10, 20, 30, 40},
         {10, 20, 30, 40},
         {300, 200, 30, 40},
         "300",
         "200"},
        // In arrival mode the start stays and the arrival point takes the box.
        {1, 24, {true, {10, 20}}, {50, 60, 30, 40}, {10, 20, 30, 40}, {50, 60, 30, 40}, "50", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.state.ArrivalMode ? " arrival" : ""));
        // The cases run on one page and build on each other, so the reference for an unmoved
        // marker is read anew for each case.
        const auto before = plays();
        ASSERT_TRUE(ApplyElementRect(ws, position(c.column, c.row, c.state), c.box));
        const auto after = plays();
        EXPECT_EQ(box(at(after, c.column, c.row)), c.written);
        // Row 5 has its next marker two columns on, in column 4; the other rows have theirs in the
        // column right after the element.
        const int markerColumn = c.row == 5 ? 4 : c.column + 1;
        const auto expectedMarker =
            c.markerBox.empty() ? box(at(before, markerColumn, c.row)) : c.markerBox;
        EXPECT_EQ(box(at(after, markerColumn, c.row)), expectedMarker);
        if (!c.arrivalLeft.empty()) {
            EXPECT_EQ(at(after, c.column, c.row).FontName, c.arrivalLeft);
            EXPECT_EQ(at(after, c.column, c.row).FontStyle, c.arrivalTop);
        }
    }
    EXPECT_EQ(ws.editor.Rows.RowLeft[24], 10) << "the row tables hold the start in arrival mode";
}

TEST_F(WriteBack, KeepReplacesThePageElementsUnderTheUndoCopy) {
    openPage({element(5, 2, "T120"), element(8, 1, "T121")});
    const std::string before = actionBytes();
    ASSERT_TRUE(ApplyElementRect(ws, position(2, 5), QRect(11, 12, 13, 14)));
    prompts.expect(PromptKind::OkCancel, "T113", mrOk);
    EXPECT_TRUE(CloseEditorChanges(ws, true));
    const auto stored = readElements(ws.folders.actionFilePath(1));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(box(at(stored, 2, 5)), (std::vector<int>{11, 12, 13, 14}));
    // The undo copy holds the action file byte for byte as it was before the change, not the play
    // file.
    EXPECT_EQ(program.readFile("base\\def.cop"), before);
    EXPECT_TRUE(ws.editor.UndoEnabled);
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(ws.editor.Rows.RowLeft[5], 11);
}

TEST_F(WriteBack, DiscardLeavesTheActionFileAsItWas) {
    openPage({element(5, 2, "T120"), element(8, 1, "T121")});
    const std::string before = actionBytes();
    ASSERT_TRUE(ApplyElementRect(ws, position(2, 5), QRect(11, 12, 13, 14)));
    prompts.expect(PromptKind::OkCancel, "T113", mrCancel);
    EXPECT_FALSE(CloseEditorChanges(ws, true));
    EXPECT_EQ(actionBytes(), before);
    EXPECT_FALSE(ws.project.Modified);
    // Only the four numbers are compared, so the empty text of the reference element does not
    // matter.
    EXPECT_EQ(box(at(plays(), 2, 5)), box(element(5, 2, "")));
    EXPECT_FALSE(fileExists(ws.folders.workFile("def.cop")));
}

TEST_F(WriteBack, AMissingPlayFileIsReported) {
    openPage({element(5, 2, "T120")});
    // Removed after openPage() has written it, so the page is open and only the write-back finds
    // the file gone.
    deleteFile(ws.folders.playFilePath(1));
    prompts.expect(PromptKind::MessageOk, "T19", mrOk);
    EXPECT_FALSE(ApplyElementRect(ws, position(2, 5), QRect(1, 1, 1, 1)));
}

} // namespace
} // namespace stelvane::testing
