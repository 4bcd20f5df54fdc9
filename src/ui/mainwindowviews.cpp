// The main window's views: the grid's clicks and keys, the storyboard and its items, the
// switch between them and the page choice box.
#include "platform/codepage.h"
#include "platform/files.h"
#include "ui/gridview.h"
#include "ui/mainwindow.h"
#include "ui/storyboardview.h"
#include "workspace/editing/celledit.h"
#include "workspace/services/busycursor.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/services/prompts.h"
#include "workspace/services/errormessages.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QStackedLayout>
#include <QToolButton>

namespace stelvane {

// Records the mode and sets the two menu checks, 1 for the grid and 0 for the storyboard. It does
// not switch the widget in front; bringGridToFront and buildStoryboard do that.
void MainWindow::setViewMode(int gridMode) {
    ws_->editor.GridMode = gridMode;
    command(CommandId::ShowGrid).setChecked(gridMode == 1);
    command(CommandId::ShowStoryboard).setChecked(gridMode == 0);
}

void MainWindow::enableSelectionCommands(bool enabled) {
    enableWhere(EnabledRule::GridInFront, enabled);
    editMenu->menuAction()->setEnabled(enabled);
}

void MainWindow::bringGridToFront() {
    setViewMode(1);
    // No other page's thumbnails stay behind the grid.
    storyboardView->clear();
    // Tag i belongs to list item i, so the tags are emptied together with the list. Leftover tags
    // would let storyboardItem match an item with another page's element.
    storyboardTags.clear();
    views_->setCurrentWidget(gridView);
    enableSelectionCommands(true);
}

void MainWindow::showGrid() {
    runCommand(AfterCommand::Nothing, [this] {
        bringGridToFront();
        button(CommandId::Paste).setEnabled(true);
        gridView->refresh();
    });
}

void MainWindow::showStoryboard() {
    runCommand(AfterCommand::Nothing, [this] {
        Workspace& ws = *ws_;
        if (ws.editor.CurrentPage == 0) {
            ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
            // The menu item checked itself when it was chosen: the checks stay with the
            // view in front.
            setViewMode(ws.editor.GridMode);
            return;
        }
        setViewMode(0);
        gridView->setFocus();
        buildStoryboard(ws.editor.CurrentPage);
    });
}

// Brings the storyboard forward for a page that has a play file. Without that file it reports the
// fact and falls back to the grid, so a caller cannot count on the storyboard being in front
// afterwards. GridMode is set here directly, without the menu checks, so a caller coming from the
// grid uses setViewMode(0) first, as showStoryboard does.
void MainWindow::buildStoryboard(int page) {
    Workspace& ws = *ws_;
    if (!fileExists(ws.folders.playFilePath(page))) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::PageFileMissingOrEmpty));
        bringGridToFront();
        return;
    }
    BusyCursor busy;
    ws.editor.GridMode = 0;
    views_->setCurrentWidget(storyboardView);
    storyboardView->setEnabled(true);
    QFont listFont(fromCp1252(ws.language.text(Text::InterfaceFont)));
    listFont.setPointSize(7);
    storyboardView->setFont(listFont);
    storyboardView->clear();
    storyboardTags.clear();
    // Lets pending events through, among them the repaint of the emptied list, before the
    // thumbnails are made.
    QApplication::processEvents();
    BuildStoryboardThumbnails(ws, *storyboardView, storyboardTags);
    enableSelectionCommands(false);
    storyboardView->setFocus();
    // Makes an item current at once, because storyboardItem finds nothing to work on while the
    // list has no current row.
    if (storyboardView->count() > 0) storyboardView->setCurrentRow(0);
}

// Does nothing while the grid is in front. If the command left no page current, there is nothing
// to draw and the grid takes over.
void MainWindow::refreshStoryboard() {
    if (ws_->editor.GridMode != 0) return;
    if (ws_->editor.CurrentPage == 0) showGrid();
    else buildStoryboard(ws_->editor.CurrentPage);
}

void MainWindow::gridCellSelected() {
    ws_->editor.CurrentRow = gridView->selectedRow();
    ws_->editor.CurrentColumn = gridView->selectedColumn();
}

// The selected cell is taken first, then overridden for a press on the headings. A press at x = 40
// below the top row gives column 0 and keeps the selected row. openGridCell opens no element while
// either number is 0.
void MainWindow::gridPressed(QPoint position) {
    gridCellSelected();
    // 90 is the row-name column's designed width, not its width at run time.
    if (position.x() < 90) ws_->editor.CurrentColumn = 0;
    if (position.y() < GridView::kRowHeight) ws_->editor.CurrentRow = 0;
    gridView->setFocus();
}

// Without a page, the user gets the message and then the new page command, and no element dialog
// follows in the same call. Otherwise a filled cell opens for editing and an empty one as a new
// element.
void MainWindow::openGridCell() {
    Workspace& ws = *ws_;
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::CreatePageFirst));
        newPage();
    } else if (ws.editor.CurrentColumn != 0 && ws.editor.CurrentRow != 0) {
        const bool shown = !ws.editor.Grid.isEmpty(ws.editor.CurrentColumn, ws.editor.CurrentRow);
        openElementDialog(shown ? ElementDialogMode::Edit : ElementDialogMode::New);
    }
}

void MainWindow::gridKeyPressed(int key) {
    if (key == 13) openGridCell();
}

void MainWindow::prepareGridMenu() {
    const int row = gridView->selectedRow();
    const bool holdsFile = !ws_->editor.Grid.isEmpty(gridView->selectedColumn(), row) && namesFile(kindOfRow(row));
    enableWhere(EnabledRule::CellNamesFile, holdsFile);
    // Stays available on an empty cell too, where openGridCell offers a new element.
    command(CommandId::OpenElement).setEnabled(true);
}

void MainWindow::pageComboChanged(int index) {
    runCommand(AfterCommand::ChosenPage, [this, index] { ChoosePageFromCombo(*ws_, index); });
}

void MainWindow::followCurrentPage(int before) {
    // A command that made another page current (a new page, a slideshow) takes the road
    // of a page chosen in the box, so that the storyboard shows that page's elements.
    if (ws_->editor.CurrentPage != before) pageComboChanged(ws_->editor.PageChoiceList.selected);
    else RefreshViews();
}

// Coordinates that are not an element cell are ignored, so callers can pass the current cell
// without checking it.
void MainWindow::selectGridCell(int column, int row) {
    if (ElementGrid::isElementCell(column, row)) gridView->selectCell(column, row);
}

// Gives the current item's tag, whose meaning depends on placeholder: a column number for an item
// standing for empty columns, otherwise a record number in the play file. The two are told apart
// by the item's text, so the thumbnails must use the very same EmptyColumns text. Both outputs are
// left untouched when false is returned.
bool MainWindow::storyboardItem(int& tag, bool& placeholder) const {
    const int item = storyboardView->currentRow();
    if (item < 0 || item >= int(storyboardTags.size())) return false;
    tag = storyboardTags[std::size_t(item)];
    placeholder = storyboardView->item(item)->text() == fromCp1252(ws_->language.text(Text::EmptyColumns));
    return true;
}

bool MainWindow::makeStoryboardElementCurrent(int record) {
    Workspace& ws = *ws_;
    if (!OpenPlayFile(ws)) return false;
    // Record 0 and anything from count() up are refused: with a count of 5, records 1 to 4 are
    // accepted.
    const bool found = record >= 1 && record < ws.files.store.play().count();
    if (found) {
        const ElementRecord& element = ws.files.store.play().at(record);
        ws.editor.CurrentRow = element.Row;
        ws.editor.CurrentColumn = element.Column;
    }
    // Row and column have been copied to the editor by now, so nothing read from the play file is
    // needed after it closes.
    ws.files.store.play().close();
    return found;
}

// Uses shownOnError and not runCommand: a click only moves the current cell, so errors are shown
// but no refresh or change of focus follows.
void MainWindow::storyboardItemClicked() {
    Workspace& ws = *ws_;
    int tag = 0;
    bool placeholder = false;
    if (!storyboardItem(tag, placeholder)) return;
    shownOnError([&] {
        if (placeholder) {
            selectGridCell(ws.editor.CurrentColumn, ws.editor.CurrentRow);
            ws.editor.CurrentRow = 1;
            ws.editor.CurrentColumn = tag;
        } else if (makeStoryboardElementCurrent(tag)) {
            selectGridCell(ws.editor.CurrentColumn, ws.editor.CurrentRow);
        }
    });
}

void MainWindow::openStoryboardItem() {
    Workspace& ws = *ws_;
    int tag = 0;
    bool placeholder = false;
    if (!storyboardItem(tag, placeholder)) return;
    // A placeholder has no element to edit. A tag of 7 makes column 7, row 1 the current cell and
    // selects it in the grid, without opening the dialog.
    if (placeholder) {
        ws.editor.CurrentRow = 1;
        ws.editor.CurrentColumn = tag;
        selectGridCell(tag, 1);
        return;
    }
    // Stays false if the lookup throws, so after the error message no dialog opens on the cell
    // that was current before.
    bool found = false;
    shownOnError([&] { found = makeStoryboardElementCurrent(tag); });
    if (!found) return;
    openElementDialog(ElementDialogMode::Edit);
}

} // namespace stelvane
