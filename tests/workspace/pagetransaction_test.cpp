#include "workspace/editing/pagetransaction.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "support/editcommands_fixture.h"
#include "workspace/editing/elementstore.h"
#include "workspace/editing/undo.h"

#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

// A store whose record write fails abandons its transaction: the undo copy it took is the
// page as it was, and the page keeps it too.
TEST_F(EditCommands, AnAbandonedStoreLeavesThePageAndTheUndoCopyOfIt) {
    makePage(sampleElements());
    const std::string before = readWholeFile(ws.folders.actionFilePath(1));
    writeWholeFile(UndoCopyPath(ws.folders), "the last undo level");
    f.setLangText(14, "text 14");
    ws.editor.CurrentColumn = 7;
    ws.editor.CurrentRow = 5;
    int closed = 0;
    ws.closeMainWindow = [&] { ++closed; };
    expectText(Text::PageFileWriteFailed);
    failFileStepAt(FileStep::Write, 1);
    EXPECT_FALSE(StoreElement(ws, element(5, 7, "\\img\\new.jpg"), {}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), before);
    EXPECT_EQ(readWholeFile(UndoCopyPath(ws.folders)), before);
}

// The Undo is offered by the transaction that took its copy, and by no other.
TEST_F(EditCommands, ATransactionOffersTheUndoOnlyWhenItTookTheCopy) {
    makePage(sampleElements());
    ws.editor.UndoEnabled = false;
    { PageTransaction edit(ws); }
    EXPECT_TRUE(ws.editor.UndoEnabled);
    EXPECT_EQ(readWholeFile(UndoCopyPath(ws.folders)), readWholeFile(ws.folders.actionFilePath(1)));

    ws.files.store.actions().close();
    deleteFile(ws.folders.actionFilePath(1));
    f.prompts.expect(PromptKind::MessageOk,
                     ws.language.text(Text::FileWord) + " 1 " + ws.language.text(Text::NotFoundEnd), mrOk);
    { PageTransaction edit(ws); }
    EXPECT_FALSE(ws.editor.UndoEnabled);
    EXPECT_FALSE(fileExists(UndoCopyPath(ws.folders)));
    EXPECT_TRUE(f.prompts.allAnswered());
}

} // namespace
} // namespace stelvane::testing
