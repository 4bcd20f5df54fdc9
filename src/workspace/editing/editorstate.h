// What the editor shows and where its cursor is: the current page and cell, the grid's
// labels and boxes, the page choice box, the view in front, and the flags the main
// window's commands read.
#pragma once

#include <string>
#include <vector>

#include "workspace/editing/elementgrid.h"
#include "workspace/services/missingfiles.h"
#include "workspace/editing/rowpositions.h"

namespace stelvane {

// The page choice box of the main window, as data: a live page's number, two blanks and
// its title per item, and the selected item (-1 for none).
struct PageChoices {
    std::vector<std::string> items;
    int selected = -1;
};

struct EditorState {
    int CurrentPage = 0;
    int CurrentRow = 1;
    int CurrentColumn = 1;
    int GridMode = 1; // 1 grid shown, 0 storyboard shown
    int LastRunMode = -1;
    bool ShowToAllButtons = false;
    bool IntroShown = false;
    bool UndoEnabled = false;             // the Edit menu's Undo command
    bool PendingBackgroundResize = false; // a page size change still to reach the backgrounds

    ElementGrid Grid;           // the current page's cell labels, drawn by the grid view
    PageChoices PageChoiceList; // the pages the main window's page box offers
    RowPositions Rows;          // the current page's element boxes by row

    // The files not found while a MissingFilesReport lives (missingfiles), with the
    // elements that name them; the reports running.
    struct MissingFilesState {
        int depth = 0;
        std::vector<MissingFile> files;
    } MissingFiles;
};

} // namespace stelvane
