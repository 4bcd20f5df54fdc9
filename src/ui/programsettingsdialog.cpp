#include "ui/programsettingsdialog.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "ui/productlook.h"
#include "workspace/browser.h"
#include "workspace/interfacetext.h"
#include "workspace/programsettings.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

ProgramSettingsDialog::ProgramSettingsDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("ProgramSettingsDialog");
    setWindowTitle(fromCp1252(ws.GetLangText(589)));

    GroupBox1 = Named(new QGroupBox(fromCp1252(ws.GetLangText(590)), this), "GroupBox1");
    UseProductColour(*GroupBox1);

    auto edit = [this](const char* name) {
        auto* e = Named(new QLineEdit(GroupBox1), name);
        e->setReadOnly(true);
        e->setMinimumWidth(320);
        return e;
    };
    auto picker = [this](const char* name) {
        auto* b = Named(new QPushButton("...", GroupBox1), name);
        connect(b, &QPushButton::clicked, this, [this, b] { BtChoixExtClick(b); });
        return b;
    };
    EditRet = edit("EditRet");
    EditScan = edit("EditScan");
    EditSons = edit("EditSons");
    EditVideo = edit("EditVideo");
    EditMont = edit("EditMont");
    EditText = edit("EditText");
    BtChoixRet = picker("BtChoixRet");
    BtChoixSca = picker("BtChoixSca");
    BtChoixSon = picker("BtChoixSon");
    BtChoixVid = picker("BtChoixVid");
    BtChoixMon = picker("BtChoixMon");
    BtEditeur = picker("BtEditeur");

    rows_[0] = {EditRet, BtChoixRet, kImageEditorLine};
    rows_[1] = {EditScan, BtChoixSca, kScannerLine};
    rows_[2] = {EditSons, BtChoixSon, kSoundRecorderLine};
    rows_[3] = {EditVideo, BtChoixVid, kVideoViewerLine};
    rows_[4] = {EditMont, BtChoixMon, kVideoEditorLine};
    rows_[5] = {EditText, BtEditeur, kTextEditorLine};
    const int labels[6] = {592, 593, 594, 595, 596, 591};

    auto* grid = new QGridLayout(GroupBox1);
    for (int k = 0; k < 6; ++k) {
        auto* label = new QLabel(fromCp1252(ws.GetLangText(labels[k])), GroupBox1);
        label->setBuddy(rows_[k].edit);
        grid->addWidget(label, k, 0);
        grid->addWidget(rows_[k].edit, k, 1);
        grid->addWidget(rows_[k].button, k, 2);
    }

    // OK writes the picks into their lines; Cancel, like closing the window, keeps them.
    addOkCancelHelp(*GroupBox1, BitBtn1, BitBtn2, BitBtn5, [this] { BitBtn1Click(); });

    FormActivate();
}

void ProgramSettingsDialog::FormActivate() {
    for (Row& row : rows_) {
        const std::string value = ProgramSetting(ws_, row.line);
        row.picked = value;
        row.edit->setText(value == kNotSet ? QString() : fromCp1252(shownPath(value)));
    }
}

ProgramSettingsDialog::Row* ProgramSettingsDialog::rowOf(const QPushButton* button) {
    if (!button) return nullptr;
    for (Row& row : rows_)
        if (row.button->objectName() == button->objectName()) return &row;
    return nullptr;
}

QPushButton* ProgramSettingsDialog::chooserOf(int line) const {
    for (const Row& row : rows_)
        if (row.line == line) return row.button;
    return nullptr;
}

void ProgramSettingsDialog::BtChoixExtClick(QPushButton* sender) {
    Row* row = rowOf(sender);
    if (!row) return;
    // Programs here carry no extension, so the picker offers every file.
    FileDialogRequest request;
    request.filter = "*|*";
    const auto chosen = ws_.prompts.openFile(request);
    if (!chosen) return;
    row->edit->setText(fromCp1252(shownPath(*chosen)));
    row->picked = *chosen;
}

void ProgramSettingsDialog::BitBtn1Click() {
    for (const Row& row : rows_)
        if (row.picked != ProgramSetting(ws_, row.line)) SetProgramSetting(ws_, row.line, row.picked);
    done(mrOk);
}

void ProgramSettingsDialog::BitBtn5Click() {
    OpenHelpPage(ws_, "projet.html#externe", "project.html#externe");
}

void ShowProgramSettingsDialog(Workspace& ws, std::optional<int> chooserLine) {
    auto form = std::make_unique<ProgramSettingsDialog>(ws);
    if (chooserLine) form->BtChoixExtClick(form->chooserOf(*chooserLine));
    ws.prompts.runModal(*form);
}

} // namespace stelvane
