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
        if (CopyActionFile(ws, UndoCopyPath(ws.folders), ws.files.ActionFile.index)) {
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

void PageTransaction::commit(long k, const ElementRecord& record) { ws_.files.ActionFile.writeAt(k, record); }

void PageTransaction::commitPlayFile() {
    auto& actionFile = ws_.files.ActionFile;
    const std::string actionPath = ws_.folders.actionFilePath(ws_.editor.CurrentPage);
    actionFile.file.close();
    const bool copied = copyFile(ws_.folders.playFilePath(ws_.editor.CurrentPage), actionPath, false);
    actionFile.file.open(actionPath);
    actionFile.index = 0;
    actionFile.file.seek(0);
    if (!copied) throw FileError(Fault::CannotKeepPositions, actionPath);
}

} // namespace stelvane
