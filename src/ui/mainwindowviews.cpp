// The main window's views: the grid's clicks and keys, the storyboard and its items, the
// switch between them and the page choice box.
#include "platform/codepage.h"
#include "platform/files.h"
#include "ui/gridview.h"
#include "ui/mainwindow.h"
#include "ui/storyboardview.h"
#include "workspace/busycursor.h"
#include "workspace/interfacetext.h"
#include "workspace/pagefiles.h"
#include "workspace/prompts.h"
#include "workspace/errormessages.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QStackedLayout>
#include <QToolButton>

namespace stelvane {

void MainWindow::ShowStoryboard(int page) {
    Workspace& ws = *ws_;
    auto editCommands = [&](bool enabled) {
        for (const char* name : {"BCopier", "BCouper", "BSuppr"}) button(name)->setEnabled(enabled);
        Edition1->menuAction()->setEnabled(enabled);
    };
    if (!fileExists(ws.playFilePath(page))) {
        ws.prompts.ShowMessageOk(ws.GetLangText(19));
        // No other page's thumbnails stay behind the grid.
        ListView1->clear();
        ListBoxView.clear();
        ws.GridMode = 1;
        action("Grille1")->setChecked(true);
        action("Storyboard1")->setChecked(false);
        views_->setCurrentWidget(StringGrid1);
        editCommands(true);
        return;
    }
    BusyCursor busy;
    ws.GridMode = 0;
    views_->setCurrentWidget(ListView1);
    ListView1->setEnabled(true);
    QFont listFont(fromCp1252(ws.GetLangText(142)));
    listFont.setPointSize(7);
    ListView1->setFont(listFont);
    ListView1->clear();
    ListBoxView.clear();
    QApplication::processEvents();
    BuildStoryboardThumbnails(ws, *ListView1, ListBoxView);
    editCommands(false);
    ListView1->setFocus();
    if (ListView1->count() > 0) ListView1->setCurrentRow(0);
}

void MainWindow::refreshStoryboard() {
    if (ws_->GridMode != 0) return;
    if (ws_->CurrentPage == 0) PageClick("BGrille");
    else ShowStoryboard(ws_->CurrentPage);
}

void MainWindow::StringGrid1Click() {
    ws_->CurrentRow = StringGrid1->selectedRow();
    ws_->CurrentColumn = StringGrid1->selectedColumn();
}

void MainWindow::StringGrid1MouseDown(QPoint position) {
    StringGrid1Click();
    // 90 is the row-name column's designed width, not its width at run time.
    if (position.x() < 90) ws_->CurrentColumn = 0;
    if (position.y() < GridView::kRowHeight) ws_->CurrentRow = 0;
    StringGrid1->setFocus();
}

void MainWindow::Grille1DblClick() {
    Workspace& ws = *ws_;
    if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(59));
        PageClick("BNewPage");
    } else if (ws.CurrentColumn != 0 && ws.CurrentRow != 0) {
        ws.EditExisting = !ws.Grid.isEmpty(ws.CurrentColumn, ws.CurrentRow);
        PageClick("BVisuel");
    }
}

void MainWindow::StringGrid1KeyDown(int key) {
    if (key == 13) Grille1DblClick();
}

void MainWindow::PopupMenu1Popup() {
    const int row = StringGrid1->selectedRow();
    const bool holdsFile = !ws_->Grid.isEmpty(StringGrid1->selectedColumn(), row) && (row < 30 || row == 61);
    action("OuvrirMedia1")->setEnabled(holdsFile);
    action("OuvrirFiche1")->setEnabled(true);
}

void MainWindow::Grille1Click() {
    action("Grille1")->setChecked(true);
    PageClick("BGrille");
}

void MainWindow::Storyboard1Click() {
    action("Storyboard1")->setChecked(true);
    PageClick("BListe");
}

void MainWindow::ComboPageChange(int index) {
    try {
        ChoosePageFromCombo(*ws_, index);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    RefreshViews();
    // A storyboard on screen follows the chosen page.
    if (ws_->GridMode == 0 && ws_->CurrentPage != 0) {
        StringGrid1->setFocus();
        ShowStoryboard(ws_->CurrentPage);
    }
    focusView();
}

void MainWindow::followCurrentPage(int before) {
    // A command that made another page current (a new page, a slideshow) takes the road
    // of a page chosen in the box, so that the storyboard shows that page's elements.
    if (ws_->CurrentPage != before) ComboPageChange(ws_->ComboPage.selected);
    else RefreshViews();
}

void MainWindow::selectGridCell(int column, int row) {
    if (ElementGrid::isElementCell(column, row)) StringGrid1->selectCell(column, row);
}

bool MainWindow::storyboardItem(int& tag, bool& placeholder) const {
    const int item = ListView1->currentRow();
    if (item < 0 || item >= int(ListBoxView.size())) return false;
    tag = ListBoxView[std::size_t(item)];
    placeholder = ListView1->item(item)->text() == InterfaceText(*ws_, 160);
    return true;
}

bool MainWindow::makeStoryboardElementCurrent(int record) {
    Workspace& ws = *ws_;
    if (!OpenPageJou(ws)) return false;
    const bool found = record >= 1 && record < ws.PagePlay.count();
    if (found) {
        const ElementRecord& element = ws.PagePlay.readAt(record);
        ws.CurrentRow = element.Row;
        ws.CurrentColumn = element.Column;
    }
    ws.PagePlay.file.close();
    return found;
}

void MainWindow::ListView1Click() {
    Workspace& ws = *ws_;
    int tag = 0;
    bool placeholder = false;
    if (!storyboardItem(tag, placeholder)) return;
    try {
        if (placeholder) {
            selectGridCell(ws.CurrentColumn, ws.CurrentRow);
            ws.CurrentRow = 1;
            ws.CurrentColumn = tag;
        } else if (makeStoryboardElementCurrent(tag)) {
            selectGridCell(ws.CurrentColumn, ws.CurrentRow);
        }
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws, e));
    }
}

void MainWindow::ListView1DblClick() {
    Workspace& ws = *ws_;
    int tag = 0;
    bool placeholder = false;
    if (!storyboardItem(tag, placeholder)) return;
    if (placeholder) {
        ws.CurrentRow = 1;
        ws.CurrentColumn = tag;
        selectGridCell(tag, 1);
        return;
    }
    try {
        if (!makeStoryboardElementCurrent(tag)) return;
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws, e));
        return;
    }
    ws.EditExisting = true;
    PageClick("BVisuel");
}

} // namespace stelvane
