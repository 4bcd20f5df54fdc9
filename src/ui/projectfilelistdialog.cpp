/*
 * Lists the files of the open project, prints that list and opens the copy tool.
 * ShowProjectFileList answers with a message when there is no current page or the project is
 * untitled; otherwise it fills the dialog through listFiles and runs it modally. The list widget
 * holds the state the methods share: listKindChanged rebuilds it from ListProjectFiles, and
 * printList prints the lines it finds there. Once the copy tool closes, the list is rebuilt for
 * the kind selected in the combo.
 */
#include "ui/projectfilelistdialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/mediacopydialog.h"
#include "ui/printsheets.h"
#include "workspace/services/browser.h"
#include "workspace/services/busycursor.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/projectfilelist.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "workspace/storage/projectfiles.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

ProjectFileListDialog::ProjectFileListDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("ProjectFileListDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::ProjectFilesTitle)));
    fileList = Named(new QListWidget(this), "fileList");
    fileList->setMinimumSize(560, 320);
    listKindCombo = Named(new QComboBox(this), "listKindCombo");
    listKindCombo->addItems(
        {fromCp1252(ws.language.text(Text::AllFiles)), fromCp1252(ws.language.text(Text::FilesUsedOnce))});
    printButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::PrintButton)), this), "printButton");
    copyMediaButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::CopyFilesButton)), this), "copyMediaButton");
    helpButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Help)), this), "helpButton");
    cancelButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this), "cancelButton");
    // The font first proposed for printing; printList replaces it with the user's choice, so the
    // next print from this dialog proposes that one.
    listFont_ = ListingFont(ws.language, 8);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(copyMediaButton);
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(listKindCombo);
    column->addWidget(fileList, 1);
    column->addLayout(buttons);

    // The activated signal comes from the user's choices and not from setCurrentIndex, so code
    // that sets the index must call listKindChanged itself. Choosing the entry already shown also
    // lists the files afresh.
    connect(listKindCombo, &QComboBox::activated, this,
            [this](int index) { runShowingErrors([this, index] { listKindChanged(index); }); });
    connect(printButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { printList(); }); });
    connect(copyMediaButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { openMediaCopy(); }); });
    connect(helpButton, &QPushButton::clicked, this, &ProjectFileListDialog::openHelp);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ProjectFileListDialog::listFiles() {
    fileList->clear();
    // The page test comes first here and in the message below: with no page open, the user is told
    // about the page, whether or not the project is untitled.
    if (ws_.editor.CurrentPage == 0 || IsUntitled(ws_)) {
        copyMediaButton->setEnabled(false);
        ws_.prompts.ShowMessageOk(
            ws_.language.text(ws_.editor.CurrentPage == 0 ? Text::NoPageOpenCreateOne : Text::SaveProjectFirst));
        return;
    }
    copyMediaButton->setEnabled(true);
    // Index 1 is the second entry added in the constructor, the distinct list.
    listKindCombo->setCurrentIndex(1);
    listKindChanged(1);
}

void ProjectFileListDialog::listKindChanged(int index) {
    // The old lines go before the new ones are asked for, so a listing that fails with an
    // exception leaves an empty list, not the lines of the other kind. An index other than 1 gives
    // the full list.
    fileList->clear();
    BusyCursor busy;
    for (const std::string& line :
         ListProjectFiles(ws_, index == 1 ? FileListKind::Distinct : FileListKind::All))
        fileList->addItem(fromCp1252(shownPath(line)));
}

void ProjectFileListDialog::printList() {
    QPrinter printer;
    // Printer and font are both settled before anything is written. Giving up at the font dialog
    // also leaves listFont_ unchanged.
    if (!ChooseListingPrinter(ws_, printer)) return;
    const std::optional<QFont> font = ws_.prompts.chooseFont(listFont_);
    if (!font) return;
    listFont_ = *font;
    BusyCursor busy;
    // The loop below makes the copies itself, one document for each, so the printer's own count
    // goes back to 1. With 3 copies asked for, the loop runs three times; a count left at 3 could
    // multiply them again.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    TextList lines;
    // The lines come from the widget, so the paths are printed in the form shown on screen.
    for (int k = 0; k < fileList->count(); ++k)
        lines.push_back(toCp1252(fileList->item(k)->text()));
    try {
        writeTextLines(ws_.folders.ProgramFolder + "\\$impr.txt", lines);
    } catch (const FileError&) {
        QApplication::beep(); // the print text is a by-product: the sheets are made all the same
    }
    const std::string title =
        toCp1252(windowTitle()) + " :     " + toCp1252(listKindCombo->currentText());
    SheetWriter out(ws_, printer);
    for (int copy = 0; copy < copies; ++copy) {
        // A document that cannot be started gives up the remaining copies as well.
        if (!out.startDocument(title, listFont_)) return;
        for (const std::string& line : lines) {
            out.makeRoom(1);
            out.write(20, line);
            out.advance();
        }
        out.endDocument();
    }
    out.finish();
}

void ProjectFileListDialog::openMediaCopy() {
    MediaCopyDialog tool(ws_, this);
    tool.proposeTargetFolder();
    ws_.prompts.runModal(tool);
    // The paths the tool rewrote are the list's now.
    listKindChanged(listKindCombo->currentIndex());
}

void ProjectFileListDialog::openHelp() {
    OpenHelpPage(ws_, "projet.html#copier", "project.html#copier");
}

// The conditions are tested before a dialog exists, so a refused command shows its message without
// an empty window behind it. listFiles tests them again for callers that use the dialog directly.
void ShowProjectFileList(Workspace& ws, QWidget* parent) {
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
    } else if (IsUntitled(ws)) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::SaveProjectFirst));
    } else {
        ProjectFileListDialog dialog(ws, parent);
        dialog.listFiles();
        ws.prompts.runModal(dialog);
    }
}

} // namespace stelvane
