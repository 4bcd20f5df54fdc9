#include "workspace/editing/undo.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/services/prompts.h"

namespace stelvane {

std::string UndoCopyPath(const ProgramFolders& folders) { return folders.workFile("def.cop"); }

bool CopyActionFile(Workspace& ws, const std::string& target) {
    const std::string actionPath = ws.folders.actionFilePath(ws.editor.CurrentPage);
    if (!fileExists(actionPath)) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::FileWord) + " " + std::to_string(ws.editor.CurrentPage) +
                                 " " + ws.language.text(Text::NotFoundEnd));
        return false;
    }
    // The cut and undo copies are taken at every command: written over the last ones.
    // Every write of the action file went straight to it, so the copy is whole.
    const bool copied = copyFileOver(actionPath, target);
    if (!copied) throw FileError(Fault::CannotCopyPageFile, target);
    return true;
}

void UndoEdit(Workspace& ws) {
    const int page = ws.editor.CurrentPage;
    if (!ws.editor.UndoEnabled || page == 0) return;
    const std::string undo = UndoCopyPath(ws.folders);
    if (!fileExists(undo)) {
        ws.editor.UndoEnabled = false;
        return;
    }
    ws.files.store.actions().close();
    const bool restored = copyFile(undo, ws.folders.actionFilePath(page), false);
    ClearPageGrid(ws.editor);
    ws.editor.UndoEnabled = false;
    OpenPageForEditing(ws, page);
    WritePlayFile(ws, page);
    if (!restored) throw FileError(Fault::CannotRestorePageFile, ws.folders.actionFilePath(page));
}

} // namespace stelvane
