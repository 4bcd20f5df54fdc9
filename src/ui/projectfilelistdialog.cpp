#include "ui/projectfilelistdialog.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "ui/mediacopydialog.h"
#include "ui/printsheets.h"
#include "workspace/browser.h"
#include "workspace/busycursor.h"
#include "workspace/interfacetext.h"
#include "workspace/projectfilelist.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {
namespace {

bool isUntitled(const Workspace& ws) {
    return ws.ProjectFileName == ws.GetLangText(91);
}

} // namespace

ProjectFileListDialog::ProjectFileListDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("Form28");
    setWindowTitle(InterfaceText(ws, 562));
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    ListBox1->setMinimumSize(560, 320);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->addItems({InterfaceText(ws, 560), InterfaceText(ws, 561)});
    BitBtn = Named(new QPushButton(InterfaceText(ws, 558), this), "BitBtn");
    BitBtn2 = Named(new QPushButton(InterfaceText(ws, 559), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(InterfaceText(ws, 492), this), "BitBtn3");
    BitBtn1 = Named(new QPushButton(InterfaceText(ws, 491), this), "BitBtn1");
    listFont_ = ListingFont(ws, 8);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(ComboBox1);
    column->addWidget(ListBox1, 1);
    column->addLayout(buttons);

    connect(ComboBox1, &QComboBox::activated, this,
            [this](int index) { runShowingErrors([this, index] { ComboBox1Change(index); }); });
    connect(BitBtn, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtnClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &ProjectFileListDialog::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void ProjectFileListDialog::FormActivate() {
    ListBox1->clear();
    if (ws_.CurrentPage == 0 || isUntitled(ws_)) {
        BitBtn2->setEnabled(false);
        ws_.prompts.ShowMessageOk(ws_.GetLangText(ws_.CurrentPage == 0 ? 60 : 61));
        return;
    }
    BitBtn2->setEnabled(true);
    ComboBox1->setCurrentIndex(1);
    ComboBox1Change(1);
}

void ProjectFileListDialog::ComboBox1Change(int index) {
    ListBox1->clear();
    BusyCursor busy;
    for (const std::string& line :
         ListProjectFiles(ws_, index == 1 ? FileListKind::Distinct : FileListKind::All))
        ListBox1->addItem(fromCp1252(shownPath(line)));
}

void ProjectFileListDialog::BitBtnClick() {
    QPrinter printer;
    if (!ChooseListingPrinter(ws_, printer)) return;
    const std::optional<QFont> font = ws_.prompts.chooseFont(listFont_);
    if (!font) return;
    listFont_ = *font;
    BusyCursor busy;
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    TextList lines;
    for (int k = 0; k < ListBox1->count(); ++k)
        lines.push_back(toCp1252(ListBox1->item(k)->text()));
    try {
        writeTextLines(ws_.ProgramFolder + "\\$impr.txt", lines);
    } catch (const FileError&) {
        QApplication::beep(); // the print text is a by-product: the sheets are made all the same
    }
    const std::string title =
        toCp1252(windowTitle()) + " :     " + toCp1252(ComboBox1->currentText());
    SheetWriter out(ws_, printer);
    for (int copy = 0; copy < copies; ++copy) {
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

void ProjectFileListDialog::BitBtn2Click() {
    MediaCopyDialog tool(ws_, this);
    tool.FormActivate();
    ws_.prompts.runModal(tool);
    // The paths the tool rewrote are the list's now.
    ComboBox1Change(ComboBox1->currentIndex());
}

void ProjectFileListDialog::BitBtn3Click() {
    OpenHelpPage(ws_, "projet.html#copier", "project.html#copier");
}

void ShowProjectFileList(Workspace& ws, QWidget* parent) {
    if (ws.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.GetLangText(60));
    } else if (isUntitled(ws)) {
        ws.prompts.ShowMessageOk(ws.GetLangText(61));
    } else {
        ProjectFileListDialog dialog(ws, parent);
        dialog.FormActivate();
        ws.prompts.runModal(dialog);
    }
}

} // namespace stelvane
