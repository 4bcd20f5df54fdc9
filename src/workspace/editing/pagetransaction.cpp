/*
 * Brackets a page change between an undo copy, taken by the constructor, and one of three commits:
 * a whole page held in memory, one record in place, or the play file copied over the action file.
 * The grid saved at the start is put back only when the whole-page commit fails.
 */
#include "workspace/editing/pagetransaction.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/editing/pageedit.h"
#include "workspace/editing/undo.h"

namespace stelvane {

PageTransaction::PageTransaction(Workspace& ws) : ws_(ws), gridBefore_(ws.editor.Grid) {
    if (ws.editor.CurrentPage == 0) return;
    // A stale copy must never be put back over the change that follows.
    auto forget = [&] {
        ws.editor.UndoEnabled = false;
        deleteFile(UndoCopyPath(ws.folders));
    };
    try {
        if (CopyActionFile(ws, UndoCopyPath(ws.folders))) {
            ws.editor.UndoEnabled = true;
            return;
        }
    } catch (const FileError&) {
        forget();
        throw;
    }
    forget();
}

void PageTransaction::commit(PageEdit& page) {
    try {
        page.commit();
    } catch (...) {
        ws_.editor.Grid = gridBefore_;
        throw;
    }
}

void PageTransaction::commit(long k, const ElementRecord& record) { ws_.files.store.actions().put(k, record); }

void PageTransaction::commitPlayFile() {
    auto& actionFile = ws_.files.store.actions();
    const std::string actionPath = ws_.folders.actionFilePath(ws_.editor.CurrentPage);
    // The action file is closed for the copy and reopened before the result is looked at, so a
    // reported failure still leaves it open.
    actionFile.close();
    const bool copied = copyFile(ws_.folders.playFilePath(ws_.editor.CurrentPage), actionPath, false);
    actionFile.open(actionPath);
    if (!copied) throw FileError(Fault::CannotKeepPositions, actionPath);
}

} // namespace stelvane
