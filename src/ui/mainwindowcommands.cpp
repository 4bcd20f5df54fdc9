// The main window's commands: the shared toolbar handler PageClick, the preview and
// positioning commands, and the File, Page, Project, Tools and Help menus.
#include "ui/mainwindow.h"

#include "platform/files.h"
#include "ui/aboutbox.h"
#include "ui/externaltools.h"
#include "ui/gridview.h"
#include "ui/keywordlistdialog.h"
#include "ui/pagedialog.h"
#include "ui/printlisting.h"
#include "ui/programsettingsdialog.h"
#include "ui/projectfilelistdialog.h"
#include "ui/projectsettingsdialog.h"
#include "ui/publishdialog.h"
#include "workspace/archive.h"
#include "workspace/browser.h"
#include "workspace/busycursor.h"
#include "workspace/celllookup.h"
#include "workspace/elementstore.h"
#include "workspace/launchers.h"
#include "workspace/pagefiles.h"
#include "workspace/pagetable.h"
#include "workspace/projectfiles.h"
#include "workspace/prompts.h"
#include "workspace/errormessages.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QStackedLayout>
#include <QToolButton>

namespace stelvane {

namespace {

// The preview opens what it generated in the work folder and nothing else: a page's file
// name must be a bare name there.
bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

} // namespace

void MainWindow::BSortirClick() { close(); }

void MainWindow::PageClick(const std::string& sender) {
    Workspace& ws = *ws_;
    try {
        if (sender == "BAjout") {
            ws.CurrentRow = StringGrid1->selectedRow();
            ws.CurrentColumn = StringGrid1->selectedColumn();
            if (ws.GridMode == 0) ListView1DblClick();
            else Grille1DblClick();
        } else if (sender == "BVisuel") {
            if (launchers_->OpenElementDialog(ws, ws.CurrentRow) == mrYes) {
                {
                    BusyCursor busy;
                    PlaceStoredElement(ws);
                    RefreshViews();
                }
                if (ws.GridMode == 0) {
                    StringGrid1->setFocus();
                    ShowStoryboard(ws.CurrentPage);
                    ListView1->setFocus();
                }
            }
        } else if (sender == "BCopier") {
            Copier1Click();
        } else if (sender == "BJouer2") {
            previewCommand();
        } else if (sender == "BPosition") {
            positionCommand();
        } else if (sender == "BSuppr") {
            Supprimer1Click();
            StringGrid1->refresh();
        } else if (sender == "BNewPage") {
            const int before = ws.CurrentPage;
            NewPageCommand(ws, [this] { return launchers_->RunSlideshowWizard(*ws_); });
            followCurrentPage(before);
        } else if (sender == "BOpen") {
            openProjectCommand();
        } else if (sender == "BNew") {
            Nouveau1Click();
        } else if (sender == "BListe") {
            if (ws.CurrentPage == 0) {
                ws.prompts.ShowMessageOk(ws.GetLangText(60));
            } else {
                ws.GridMode = 0;
                action("Storyboard1")->setChecked(true);
                action("Grille1")->setChecked(false);
                StringGrid1->setFocus();
                ShowStoryboard(ws.CurrentPage);
            }
        } else if (sender == "BGrille") {
            ws.GridMode = 1;
            action("Grille1")->setChecked(true);
            action("Storyboard1")->setChecked(false);
            ListBoxView.clear();
            ListView1->clear();
            views_->setCurrentWidget(StringGrid1);
            for (const char* name : {"BCopier", "BCouper", "BColler", "BSuppr"}) button(name)->setEnabled(true);
            Edition1->menuAction()->setEnabled(true);
            StringGrid1->refresh();
        }
    } catch (const std::exception& e) {
        ws.prompts.ShowMessageOk(ErrorMessage(ws, e));
    }
    focusView();
}

void MainWindow::previewCommand() {
    Workspace& ws = *ws_;
    if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(60));
        return;
    }
    BusyCursor busy;
    struct HideWhenDone {
        QProgressBar* bar;
        ~HideWhenDone() { bar->hide(); }
    } hide{ProgressBarPages};
    if (ws.LastRunMode != 1) ListAllPagesForBuild(ws);
    if (!ws.MemoPages.empty()) {
        ProgressBarPages->move((width() - ProgressBarPages->width()) / 2, (height() - ProgressBarPages->height()) / 2);
        ProgressBarPages->setRange(0, int(ws.MemoPages.size()));
        ProgressBarPages->setValue(0);
        ProgressBarPages->show();
        ProgressBarPages->raise();
        launchers_->GenerateProjectPages(ws, ws.workFolder(), *ProgressBarPages, 2);
        ws.LastRunMode = 1;
    }
    // The page opens from the work folder under the name it was generated with. A page
    // that was never made (no element stored yet) is reported instead of handing the
    // browser a file that is not there.
    const std::string name = GetPageFileName(ws, std::to_string(ws.CurrentPage), 2);
    if (IsBareFileName(name) && fileExists(ws.workFile(name))) OpenPageInBrowser(ws, ws.workFile(name));
    else ws.prompts.ShowMessageOk(ws.GetLangText(19));
}

void MainWindow::positionCommand() {
    Workspace& ws = *ws_;
    const int column = ws.CurrentColumn, row = ws.CurrentRow;
    if (!ElementGrid::isElementCell(column, row) || ws.Grid.isEmpty(column, row)) {
        ws.prompts.ShowMessageOk(ws.GetLangText(456));
    } else if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(60));
    } else if (IsGridEmpty(ws)) {
        ws.prompts.ShowMessageOk(ws.GetLangText(19));
    } else {
        PositionFromMainWindow();
    }
}

void MainWindow::PositionFromMainWindow() {
    Workspace& ws = *ws_;
    // The editor keeps its page by copying the play file over the action file: a missing
    // or stale play file would take the page's other elements with it.
    EnsurePagePlayFileCurrent(ws);
    const int column = ws.CurrentColumn, row = ws.CurrentRow;
    const std::string& shown = ws.Grid.cell(column, row);
    if (IsDisappearMarker(ws, shown)) {
        ws.prompts.ShowMessageOk(shown + ws.GetLangText(82));
    } else if (row == 1) {
        ws.prompts.ShowMessageOk(ws.GetLangText(83));
    } else if (row == 3) {
        ws.prompts.ShowMessageOk(ws.GetLangText(66));
    } else if (FindPlayRecordAtCell(ws, column, row) < 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(68));
    } else {
        launchers_->OpenPositioningEditor(ws);
        ws.PositionsChanged = false;
        // The editor rewrote the page files itself; the grid follows them.
        RefreshViews();
        refreshStoryboard();
    }
}

void MainWindow::openProjectCommand() {
    Workspace& ws = *ws_;
    if (ws.ProjectModified) {
        const int answer = ws.prompts.AskYesNoCancel(ws.GetLangText(92));
        if (answer != mrYes && answer != mrNo) return;
        if (answer == mrYes) {
            if (!IsUntitled(ws)) {
                // A save that failed keeps the project open with its changes.
                if (!SaveProject()) return;
            } else {
                std::string target;
                // Cancelling the save dialog cancels the open too: the user asked for the
                // changes to be kept, so they are never discarded without a save.
                if (files_->ChooseSaveTarget(target) != ProjectFiles::SaveTarget::Chosen) return;
                if (!SaveProjectAs(target)) return;
            }
        }
    }
    files_->ChooseAndOpenProject();
    RefreshViews();
}

void MainWindow::Paramtreduprojet1Click() {
    ProjectSettingsDialog dialog(*ws_, this);
    ws_->prompts.runModal(dialog);
    RefreshViews();
    focusView();
}

void MainWindow::Param1Click() {
    ShowProgramSettingsDialog(*ws_);
    StringGrid1->setFocus();
}

void MainWindow::HelpCommandClick(const std::string& sender) {
    RunHelpCommand(*ws_, sender);
    focusView();
}

void MainWindow::ToolCommandClick(const std::string& sender) {
    ExternalTool tool;
    if (ExternalToolOfMenuItem(sender, tool))
        RunExternalTool(*ws_, tool, [this] { return GetCellElementFile(*ws_); });
    focusView();
}

void MainWindow::NouvellePage1Click() { PageClick("BNewPage"); }

void MainWindow::ModifierPage1Click() {
    try {
        ModifyPageCommand(*ws_, [this] { return launchers_->RunSlideshowWizard(*ws_); });
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    RefreshViews();
    refreshStoryboard();
    focusView();
}

void MainWindow::SupprimerPage1Click() {
    try {
        DeletePageCommand(*ws_);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    RefreshViews();
    refreshStoryboard();
    focusView();
}

void MainWindow::CopierPage1Click() {
    try {
        if (CopyPageCommand(*ws_)) action("CollerPage1")->setEnabled(true);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    focusView();
}

void MainWindow::CollerPage1Click() {
    try {
        PastePageCommand(*ws_, [this] { PageClick("BNewPage"); });
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    RefreshViews();
    refreshStoryboard();
    focusView();
}

void MainWindow::OuvrirFiche1Click() {
    StringGrid1->setFocus();
    PageClick("BAjout");
}

void MainWindow::Positionnement2Click() {
    StringGrid1->setFocus();
    PageClick("BPosition");
}

void MainWindow::Excuter2Click() {
    if (ws_->CurrentPage != 0) PageClick("BJouer2");
}

void MainWindow::Nouveau1Click() {
    files_->NewCommand();
    focusView();
}

void MainWindow::BOpenClick() { PageClick("BOpen"); }

void MainWindow::EnregClick() {
    files_->SaveCommand();
    focusView();
}

void MainWindow::Enregistrersous1Click() {
    files_->SaveAsCommand();
    focusView();
}

void MainWindow::RecentProjectClick(int number) {
    files_->RecentProjectCommand(number);
    focusView();
}

void MainWindow::Aproposde1Click() {
    ShowAboutBox(*ws_, this);
    focusView();
}

void MainWindow::OuvrirMedia1Click() {
    const int row = ws_->CurrentRow;
    const char* tool = row >= 3 && row <= 29 ? "Dessiner1"
                       : row == 1            ? "EnregistrerSon1"
                       : row == 2            ? "Vido1"
                                             : "Editeurdetexte1";
    ToolCommandClick(tool);
}

void MainWindow::BDiaporamaClick() {
    const int before = ws_->CurrentPage;
    try {
        launchers_->RunSlideshowWizard(*ws_);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    followCurrentPage(before);
    focusView();
}

void MainWindow::Crerexecutable1Click() {
    try {
        if (ws_->CurrentPage == 0) ws_->prompts.ShowMessageOk(ws_->GetLangText(60));
        else if (publishableWhereNamed()) RunPublishDialogs(*ws_, this);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    RefreshViews();
    focusView();
}

bool MainWindow::publishableWhereNamed() {
    // A site is made beside its project: an untitled one would make it in the program
    // folder, so it is named and saved first.
    Workspace& ws = *ws_;
    if (!IsUntitled(ws)) return true;
    if (ws.prompts.AskOkCancel(ws.GetLangText(995), false) != mrOk) return false;
    std::string target;
    if (files_->ChooseSaveTarget(target) != ProjectFiles::SaveTarget::Chosen) return false;
    return SaveProjectAs(target) && !IsUntitled(ws);
}

void MainWindow::ListedesMotsClefs2Click() {
    Workspace& ws = *ws_;
    if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(60));
    } else {
        try {
            ShowKeywordListDialog(ws);
        } catch (const std::exception& e) {
            ws.prompts.ShowMessageOk(ErrorMessage(ws, e));
        }
    }
    focusView();
}

void MainWindow::Imprimer1Click() {
    try {
        PrintRangeDialog form(*ws_, this);
        ws_->prompts.runModal(form);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    focusView();
}

void MainWindow::FichiersduProjet1Click() {
    try {
        ShowProjectFileList(*ws_, this);
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(*ws_, e));
    }
    // The copy tool may have rewritten the page's paths.
    RefreshViews();
    refreshStoryboard();
    focusView();
}

} // namespace stelvane
