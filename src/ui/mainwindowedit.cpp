// The Edit menu and its toolbar buttons: the commands on the grid's selection, with the
// bottom progress bar, and the one-level undo.
#include "ui/mainwindow.h"

#include "ui/gridview.h"
#include "ui/pastefieldsdialog.h"
#include "ui/progresspainter.h"
#include "workspace/services/busycursor.h"
#include "workspace/editing/clipboard.h"
#include "workspace/services/prompts.h"
#include "workspace/editing/undo.h"
#include "workspace/services/errormessages.h"

#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace stelvane {

namespace {

// The main window's bottom progress bar as the Edit commands step it.
class BottomProgress : public CellProgress {
public:
    BottomProgress(QProgressBar& bar, QWidget& window, int statusHeight)
        : bar_(bar), painter_(bar), window_(window), statusHeight_(statusHeight) {}
    // Also covers a command that throws or returns before end(): the bar is hidden while the stack
    // unwinds, so it is gone before shownOnError puts up the message box.
    ~BottomProgress() override { bar_.hide(); }
    void begin(int cells) override {
        // The place is worked out afresh at each begin, so a resized window is followed. In a
        // window 600 high with a status bar of 20, the bar's top is 600 - 20 - 16 = 564, directly
        // above the status bar.
        bar_.setGeometry(0, window_.height() - statusHeight_ - 16, window_.width(), 16);
        bar_.show();
        bar_.raise();
        painter_.start(cells);
    }
    void step() override { painter_.step(); }
    void end() override { bar_.hide(); }

private:
    QProgressBar& bar_;
    ProgressPainter painter_;
    QWidget& window_;
    int statusHeight_;
};

} // namespace

// The anchor may lie on any side of the selected cell, so the corners are sorted before a command
// sees them. Anchor column 5, row 2 with selected column 3, row 4 gives columns 3 to 5 and rows 2
// to 4. When both are the same cell, the range is that one cell.
CellRange MainWindow::gridSelection() const {
    const GridView& g = *gridView;
    return CellRange{std::min(g.anchorColumn(), g.selectedColumn()), std::min(g.anchorRow(), g.selectedRow()),
                     std::max(g.anchorColumn(), g.selectedColumn()), std::max(g.anchorRow(), g.selectedRow())};
}

// The reference captures are sound because runCommand runs the body before it returns. The
// selection is read inside the body, when the command starts. Afterwards runCommand refreshes the
// edit commands and not the views, so a command has to bring the grid up to date itself.
void MainWindow::runEditCommand(const std::function<void(const CellRange&, CellProgress&)>& command) {
    runCommand(AfterCommand::EditCommands, [&] {
        BusyCursor busy;
        BottomProgress progress(*editProgressBar, *this, bottomStatusBar->height());
        command(gridSelection(), progress);
    });
}

void MainWindow::copy() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::CopyCells(*ws_, s, EditSender::Copy, &p); });
}

// Copying, cutting, inserting and removing a column share CopyCells and hand it the same
// selection. The EditSender is all that tells them apart, so it must match the menu command.
void MainWindow::cut() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::CopyCells(*ws_, s, EditSender::Cut, &p); });
}

void MainWindow::insertColumn() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::CopyCells(*ws_, s, EditSender::InsertColumn, &p); });
}

void MainWindow::removeColumn() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::CopyCells(*ws_, s, EditSender::RemoveColumn, &p); });
}

void MainWindow::paste() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { stelvane::PasteCells(*ws_, s, EditSender::Paste, &p); });
}

void MainWindow::pasteFields() {
    runEditCommand([this](const CellRange& s, CellProgress& p) { ShowPasteFieldsDialog(*ws_, s, &p); });
}

void MainWindow::deleteSelection() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::DeleteCells(*ws_, s, EditSender::Delete, &p); });
}

void MainWindow::clearRow() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::DeleteCells(*ws_, s, EditSender::DeleteRow, &p); });
}

void MainWindow::clearColumn() {
    runEditCommand(
        [this](const CellRange& s, CellProgress& p) { stelvane::DeleteCells(*ws_, s, EditSender::DeleteColumn, &p); });
}

// Undo needs neither the selection nor the progress. Since begin() is not called here, the bar
// stays hidden.
void MainWindow::undo() {
    runEditCommand([this](const CellRange&, CellProgress&) { stelvane::UndoEdit(*ws_); });
    // Comes after runCommand's own focusView, so the grid has the last word on the focus.
    gridView->setFocus();
}

void MainWindow::selectEditRange(EditSender sender) {
    const CellRange range = stelvane::SelectionMadeBy(ws_->editor, sender);
    // A selection made by a command is not the user's click: the current cell stays.
    const QSignalBlocker block(gridView);
    // The blocker lives until the function returns, so signals the grid would send during
    // focusView are held back as well.
    gridView->selectRange(range.Left, range.Top, range.Right, range.Bottom);
    focusView();
}

void MainWindow::selectAll() { selectEditRange(EditSender::SelectAll); }

void MainWindow::selectColumn() { selectEditRange(EditSender::SelectColumn); }

void MainWindow::selectRow() { selectEditRange(EditSender::SelectRow); }

} // namespace stelvane
