#include "ui/pastefieldsdialog.h"

#include "platform/codepage.h"
#include "ui/productlook.h"
#include "workspace/interfacetext.h"
#include "workspace/prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

PasteFieldsDialog::PasteFieldsDialog(Workspace& ws, const CellRange& selection, CellProgress* progress, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), selection_(selection), progress_(progress) {
    setObjectName("PasteFieldsDialog");
    setWindowTitle(fromCp1252(ws.GetLangText(503)));

    GroupBox1 = Named(new QGroupBox(InterfaceText(ws, 504), this), "GroupBox1");
    UseProductColour(*GroupBox1);
    Label1 = Named(new QLabel(InterfaceText(ws, 505), GroupBox1), "Label1");
    CheckBox1 = Named(new QCheckBox(InterfaceText(ws, 500), GroupBox1), "CheckBox1");
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 501), GroupBox1), "CheckBox2");
    CheckBox3 = Named(new QCheckBox(InterfaceText(ws, 502), GroupBox1), "CheckBox3");
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) box->setChecked(true);

    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(Label1);
    groupLayout->addWidget(CheckBox1);
    groupLayout->addWidget(CheckBox2);
    groupLayout->addWidget(CheckBox3);

    OKBtn = Named(new QPushButton(InterfaceText(ws, 489), this), "OKBtn");
    CancelBtn = Named(new QPushButton(InterfaceText(ws, 491), this), "CancelBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &PasteFieldsDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &PasteFieldsDialog::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
}

void PasteFieldsDialog::OKBtnClick() {
    ws_.PasteSpecial = true;
    ws_.PasteSpecialOptions = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()};
    PasteCells(ws_, selection_, EditSender::PasteSpecial, progress_);
    done(mrOk);
}

void PasteFieldsDialog::CancelBtnClick() { done(mrCancel); }

void Collspec1Click(Workspace& ws, const CellRange& selection, CellProgress* progress) {
    PasteFieldsDialog form(ws, selection, progress);
    ws.prompts.runModal(form);
}

} // namespace stelvane
