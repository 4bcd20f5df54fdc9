// A change of the current page as one transaction: it takes the undo copy of the page's
// action file when it begins and writes the page's files when it commits, so that no edit
// path can change a page without leaving the undo copy of the page as it was before.
// Abandoned (an error or a refusal before the commit), it writes nothing more: the undo
// copy it took stays, and the page files are as they were.
//
// This folder, workspace/editing, holds the edit commands on the open project (page edits
// under the undo copy, the element dialogs' store, the clipboard, the slideshow builder,
// the media copy) and the editor's state they work on (grid, cell, row positions, element
// clipboard, what the dialogs remember). It may include the document model, the storage
// and the services; no other folder of src/workspace includes it, except the Workspace
// aggregate, which holds its parts.
#pragma once

#include "workspace/workspace.h"

namespace stelvane {

class PageEdit;

class PageTransaction {
public:
    // Takes the undo copy of the current page's action file (none on page 0) and offers
    // the Undo. A missing action file shows its message and withdraws the undo; a
    // failed copy withdraws it and raises FileError.
    explicit PageTransaction(Workspace& ws);
    PageTransaction(const PageTransaction&) = delete;
    PageTransaction& operator=(const PageTransaction&) = delete;

    // The page held in memory for an Edit command: both page files written once. When
    // they cannot be, both stay as they were, the grid shows the page as it was when the
    // transaction began, and FileError is raised.
    void commit(PageEdit& page);
    // One record written in place into the action file, at k (the file's end appends).
    void commit(long k, const ElementRecord& record);
    // The action file replaced by a byte copy of the page's play file, where the
    // positioning editor moved the boxes. A failed copy
    // raises FileError.
    void commitPlayFile();

private:
    Workspace& ws_;
    ElementGrid gridBefore_;
};

} // namespace stelvane
