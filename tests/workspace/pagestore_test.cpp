#include "workspace/storage/pagestore.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "support/editcommands_fixture.h"
#include "workspace/editing/clipboard.h"
#include "workspace/editing/pagetransaction.h"
#include "workspace/editing/undo.h"

#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

// The page files, the grid that shows the page and the undo copy, to compare before and
// after an edit.
struct PageState {
    std::string action, play, undo;
    std::vector<std::string> cells;
    std::vector<bool> usedColumns;
    std::vector<std::string> workFiles;
    bool operator==(const PageState&) const = default;
};

PageState stateOf(Workspace& ws) {
    PageState s{readWholeFile(ws.folders.actionFilePath(1)), readWholeFile(ws.folders.playFilePath(1)),
                readWholeFile(UndoCopyPath(ws.folders)), {}, {}, listFiles(ws.folders.workFolder())};
    for (int c = 1; c <= kLastColumn; ++c) {
        s.usedColumns.push_back(ws.editor.Grid.isColumnUsed(c));
        for (int r = 1; r <= kLastRow; ++r) s.cells.push_back(ws.editor.Grid.cell(c, r));
    }
    return s;
}

// An edit whose commit fails while it writes the second of the page's two files (a full
// disk) changes neither file, nor the page the grid shows, nor the undo copy the edit
// took; the same edit then goes through whole. Each step of the commit is failed in turn:
// the writes of the new action file, of the new play file, and the moves into place.
TEST_F(EditCommands, AFailedCommitLeavesBothPageFilesThePageAndTheUndoCopy) {
    const std::vector<ElementRecord> elements = sampleElements();
    const long kept = long(elements.size()) - 1; // the records the delete leaves
    struct Case {
        FileStep step;
        int nth;
    } cases[] = {
        {FileStep::Write, int(kept) + 1}, // the second file's first record
        {FileStep::Write, int(kept) + 2}, // its second one
        {FileStep::Write, 1},             // the first file's first record
        {FileStep::Rename, 1},            // the old play file set aside
        {FileStep::Rename, 2},            // the new play file moved in
        {FileStep::Rename, 3},            // the new action file moved in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.step) << "/" << c.nth);
        makePage(elements);
        { PageTransaction edit(ws); } // an undo copy of the page as it is, before the edit
        const PageState before = stateOf(ws);
        ws.editor.CurrentColumn = 2;
        ws.editor.CurrentRow = 5;

        failFileStepAt(c.step, c.nth);
        EXPECT_THROW(DeleteCells(ws, {2, 5, 2, 5}, EditSender::Delete, nullptr), FileError);
        clearFileFaults();
        EXPECT_TRUE(stateOf(ws) == before);
        EXPECT_TRUE(ws.files.store.actions().isOpen());

        DeleteCells(ws, {2, 5, 2, 5}, EditSender::Delete, nullptr);
        EXPECT_EQ(page().count({2, 5}), 0u);
        EXPECT_EQ(page().size(), std::size_t(kept));
        EXPECT_EQ(readWholeFile(UndoCopyPath(ws.folders)), before.action);
    }
}

} // namespace
} // namespace stelvane::testing
