// The main window's commands: the wrapper every command runs its body in, the element
// dialog, the preview and positioning commands, and the File, Page, Project, Tools and
// Help menus.
#include "ui/mainwindow.h"
#include "workspace/workspace.h"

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
#include "workspace/storage/archive.h"
#include "workspace/services/browser.h"
#include "workspace/services/busycursor.h"
#include "workspace/editing/celledit.h"
#include "workspace/editing/celllookup.h"
#include "workspace/editing/elementstore.h"
#include "workspace/services/launchers.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/services/prompts.h"
#include "workspace/services/errormessages.h"

#include <QAction>
#include <QTimer>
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

void MainWindow::quit() { close(); }

void MainWindow::shownOnError(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ws_->prompts.ShowMessageOk(ErrorMessage(ws_->language, e));
    }
}

void MainWindow::runCommand(AfterCommand after, const std::function<void()>& body) {
    const int pageBefore = ws_->editor.CurrentPage;
    {
        struct Running {
            int& count;
            explicit Running(int& c) : count(c) { ++count; }
            ~Running() { --count; }
        } running(commandsRunning_);
        shownOnError(body);
    }
    refreshAfterCommand(after, pageBefore);
    focusView();
    // An end asked from outside while the command ran waited for it.
    if (commandsRunning_ == 0 && endAfterCommand_) {
        endAfterCommand_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void MainWindow::refreshAfterCommand(AfterCommand after, int pageBefore) {
    switch (after) {
    case AfterCommand::Nothing:
        break;
    case AfterCommand::EditCommands:
        refreshEditCommands();
        break;
    case AfterCommand::Views:
        RefreshViews();
        break;
    case AfterCommand::ViewsAndStoryboard:
        RefreshViews();
        refreshStoryboard();
        break;
    case AfterCommand::FollowCurrentPage:
        followCurrentPage(pageBefore);
        break;
    case AfterCommand::ChosenPage:
        RefreshViews();
        // A storyboard on screen follows the chosen page.
        if (ws_->editor.GridMode == 0 && ws_->editor.CurrentPage != 0) {
            gridView->setFocus();
            buildStoryboard(ws_->editor.CurrentPage);
        }
        break;
    }
    // Whatever the command changed, the title tells whether work is unsaved.
    setWindowModified(ws_->project.Modified);
}

void MainWindow::openElementDialog(ElementDialogMode mode) {
    runCommand(AfterCommand::Nothing, [this, mode] {
        Workspace& ws = *ws_;
        const std::optional<ElementDialogResult> confirmed =
            launchers_->OpenElementDialog(ws, CurrentCellSubject(ws, mode));
        if (!confirmed) return;
        {
            BusyCursor busy;
            if (!StoreDialogResult(ws, *confirmed)) return;
            RefreshViews();
        }
        if (ws.editor.GridMode == 0) {
            gridView->setFocus();
            buildStoryboard(ws.editor.CurrentPage);
            storyboardView->setFocus();
        }
    });
}

void MainWindow::previewCurrentPage() {
    Workspace& ws = *ws_;
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
        return;
    }
    BusyCursor busy;
    struct HideWhenDone {
        QProgressBar* bar;
        ~HideWhenDone() { bar->hide(); }
    } hide{pagesProgressBar};
    if (ws.editor.LastRunMode != 1) ListAllPagesForBuild(ws.files);
    if (!ws.files.RebuildList.empty()) {
        pagesProgressBar->move((width() - pagesProgressBar->width()) / 2, (height() - pagesProgressBar->height()) / 2);
        pagesProgressBar->setRange(0, int(ws.files.RebuildList.size()));
        pagesProgressBar->setValue(0);
        pagesProgressBar->show();
        pagesProgressBar->raise();
        launchers_->GenerateProjectPages(ws, ws.folders.workFolder(), *pagesProgressBar, GenerationMode::Preview);
        ws.editor.LastRunMode = 1;
    }
    // The page opens from the work folder under the name it was generated with. A page
    // that was never made (no element stored yet) is reported instead of handing the
    // browser a file that is not there.
    const std::string name = GetPageFileName(ws, std::to_string(ws.editor.CurrentPage), GenerationMode::Preview);
    if (IsBareFileName(name) && fileExists(ws.folders.workFile(name))) OpenPageInBrowser(ws, ws.folders.workFile(name));
    else
        ws.prompts.ShowMessageOk(ws.language.text(Text::PageFileMissingOrEmpty));
}

void MainWindow::positionSelectedCell() {
    Workspace& ws = *ws_;
    const int column = ws.editor.CurrentColumn, row = ws.editor.CurrentRow;
    if (!ElementGrid::isElementCell(column, row) || ws.editor.Grid.isEmpty(column, row)) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::CellEmpty));
    } else if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
    } else if (IsGridEmpty(ws.editor)) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::PageFileMissingOrEmpty));
    } else {
        positionCurrentElement();
    }
}

void MainWindow::positionCurrentElement() {
    Workspace& ws = *ws_;
    // The editor keeps its page by copying the play file over the action file: a missing
    // or stale play file would take the page's other elements with it.
    EnsurePlayFileCurrent(ws);
    const int column = ws.editor.CurrentColumn, row = ws.editor.CurrentRow;
    const std::string& shown = ws.editor.Grid.cell(column, row);
    if (IsDisappearMarker(ws.language, shown)) {
        ws.prompts.ShowMessageOk(shown + ws.language.text(Text::MarkerNotPositioned));
    } else if (kindOfRow(row) == ElementKind::Sound) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::SoundHasNoPosition));
    } else if (kindOfRow(row) == ElementKind::Background) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::BackgroundNotMovable));
    } else if (const long record = FindPlayRecordAtCell(ws, column, row); record < 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::CellShowsNoElement));
    } else {
        launchers_->OpenPositioningEditor(ws, record);
        // The editor rewrote the page files itself; the grid follows them.
        RefreshViews();
        refreshStoryboard();
    }
}

void MainWindow::openProjectCommand() {
    Workspace& ws = *ws_;
    if (ws.project.Modified) {
        const int answer = ws.prompts.AskYesNoCancel(ws.language.text(Text::SaveChangesQuestion));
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

void MainWindow::openProjectSettings() {
    ProjectSettingsDialog dialog(*ws_, this);
    ws_->prompts.runModal(dialog);
    RefreshViews();
    focusView();
}

void MainWindow::openProgramSettings() {
    ShowProgramSettingsDialog(*ws_);
    gridView->setFocus();
}

void MainWindow::runHelp(HelpCommand command) {
    RunHelpCommand(*ws_, command);
    focusView();
}

void MainWindow::runTool(ExternalTool tool) {
    RunExternalTool(*ws_, tool, [this] { return GetCellElementFile(*ws_); });
    focusView();
}

void MainWindow::newPage() {
    runCommand(AfterCommand::Nothing, [this] {
        const int before = ws_->editor.CurrentPage;
        NewPageCommand(*ws_, [this] { return launchers_->RunSlideshowWizard(*ws_); });
        followCurrentPage(before);
    });
}

void MainWindow::editPage() {
    runCommand(AfterCommand::ViewsAndStoryboard,
               [this] { ModifyPageCommand(*ws_, [this] { return launchers_->RunSlideshowWizard(*ws_); }); });
}

void MainWindow::deletePage() {
    runCommand(AfterCommand::ViewsAndStoryboard, [this] { DeletePageCommand(*ws_); });
}

void MainWindow::copyPage() {
    runCommand(AfterCommand::Nothing, [this] {
        if (CopyPageCommand(*ws_)) command(CommandId::PastePage).setEnabled(true);
    });
}

void MainWindow::pastePage() {
    runCommand(AfterCommand::ViewsAndStoryboard,
               [this] { PastePageCommand(*ws_, [this] { newPage(); }); });
}

void MainWindow::openElement() {
    gridView->setFocus();
    runCommand(AfterCommand::Nothing, [this] {
        ws_->editor.CurrentRow = gridView->selectedRow();
        ws_->editor.CurrentColumn = gridView->selectedColumn();
        if (ws_->editor.GridMode == 0) openStoryboardItem();
        else openGridCell();
    });
}

void MainWindow::openPositioningEditor() {
    gridView->setFocus();
    runCommand(AfterCommand::Nothing, [this] { positionSelectedCell(); });
}

void MainWindow::preview() {
    runCommand(AfterCommand::Nothing, [this] { previewCurrentPage(); });
}

void MainWindow::newProject() {
    runCommand(AfterCommand::Nothing, [this] { files_->NewCommand(); });
}

void MainWindow::openProject() {
    runCommand(AfterCommand::Nothing, [this] { openProjectCommand(); });
}

void MainWindow::save() {
    files_->SaveCommand();
    focusView();
}

void MainWindow::saveAs() {
    files_->SaveAsCommand();
    focusView();
}

void MainWindow::openRecentProject(int number) {
    files_->RecentProjectCommand(number);
    focusView();
}

void MainWindow::showAboutBox() {
    ShowAboutBox(*ws_, this);
    focusView();
}

void MainWindow::openMedia() {
    const ElementKind kind = kindOfRow(ws_->editor.CurrentRow);
    runTool(showsPictureFile(kind)         ? ExternalTool::ImageEditor
            : kind == ElementKind::Sound ? ExternalTool::SoundRecorder
            : kind == ElementKind::Video ? ExternalTool::VideoViewer
                                         : ExternalTool::TextEditor);
}

void MainWindow::runSlideshowWizard() {
    runCommand(AfterCommand::FollowCurrentPage, [this] { launchers_->RunSlideshowWizard(*ws_); });
}

void MainWindow::publish() {
    runCommand(AfterCommand::Views, [this] {
        if (ws_->editor.CurrentPage == 0)
            ws_->prompts.ShowMessageOk(ws_->language.text(Text::NoPageOpenCreateOne));
        else if (publishableWhereNamed()) RunPublishDialogs(*ws_, this);
    });
}

bool MainWindow::publishableWhereNamed() {
    // A site is made beside its project: an untitled one would make it in the program
    // folder, so it is named and saved first.
    Workspace& ws = *ws_;
    if (!IsUntitled(ws)) return true;
    if (ws.prompts.AskOkCancel(ws.language.text(Text::SaveBeforePublishQuestion), false) != mrOk)
        return false;
    std::string target;
    if (files_->ChooseSaveTarget(target) != ProjectFiles::SaveTarget::Chosen) return false;
    return SaveProjectAs(target) && !IsUntitled(ws);
}

void MainWindow::showKeywordList() {
    Workspace& ws = *ws_;
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
        focusView();
        return;
    }
    runCommand(AfterCommand::Nothing, [&ws] { ShowKeywordListDialog(ws); });
}

void MainWindow::printListing() {
    runCommand(AfterCommand::Nothing, [this] {
        PrintRangeDialog form(*ws_, this);
        ws_->prompts.runModal(form);
    });
}

void MainWindow::showProjectFiles() {
    // The copy tool may have rewritten the page's paths.
    runCommand(AfterCommand::ViewsAndStoryboard, [this] { ShowProjectFileList(*ws_, this); });
}

} // namespace stelvane
