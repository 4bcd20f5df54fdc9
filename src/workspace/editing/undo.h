// The one-level undo of the page edits: before each change the current page's action
// file is copied to def.cop in the work folder; Undo copies it back, reloads the grid
// and rewrites the play file. The copy is taken by the PageTransaction
// (workspace/editing/pagetransaction) each change of a page begins with.
#pragma once

#include <string>

#include "workspace/workspace.h"

namespace stelvane {

// Undo: puts the undo copy back as the current page's action file, reloads the grid,
// rewrites the play file and disables the command. Does nothing while it is disabled.
void UndoEdit(Workspace& ws);

std::string UndoCopyPath(const ProgramFolders& folders);

// A byte copy of the current page's action file to `target`. A missing action file shows interface text 2, the page number and text 3, and gives
// false; a failed copy raises FileError.
bool CopyActionFile(Workspace& ws, const std::string& target);

} // namespace stelvane
