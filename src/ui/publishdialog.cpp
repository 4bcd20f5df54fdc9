#include "ui/publishdialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "ui/productlook.h"
#include "ui/publishprogress.h"
#include "workspace/browser.h"
#include "workspace/interfacetext.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"
#include "workspace/errormessages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

PublishDialog::PublishDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("PublishDialog");
    setWindowTitle(InterfaceText(ws, 525));

    CheckBoxFTP = new QCheckBox(InterfaceText(ws, 524), this);
    Label1 = new QLabel(InterfaceText(ws, 788), this);
    Label2 = new QLabel(InterfaceText(ws, 789), this);
    Label3 = new QLabel(InterfaceText(ws, 790), this);
    Label5 = new QLabel(InterfaceText(ws, 783), this);
    Label4 = new QLabel(InterfaceText(ws, 791), this);
    Label6 = new QLabel(InterfaceText(ws, 782), this);
    // The style's disabled grey is lost on the tiled background: a dark grey keeps the
    // labels of the switched-off upload readable.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(80, 80, 80));
        label->setPalette(palette);
    }
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setEchoMode(QLineEdit::Password);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit6 = new QLineEdit(this);
    CheckPassive = new QCheckBox(InterfaceText(ws, 785), this);
    CheckHomePage = new QCheckBox(InterfaceText(ws, 784), this);
    CheckOptimWeb = new QCheckBox(InterfaceText(ws, 890), this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBoxFTP, Label1, Label2, Label3, Label4, Label5,
                                         Label6, CheckPassive, CheckHomePage, CheckOptimWeb})
        UseProductColour(*w);
    BitBtn1 = new QPushButton(InterfaceText(ws, 489), this);
    BitBtn2 = new QPushButton(InterfaceText(ws, 491), this);
    BitBtn4 = new QPushButton(InterfaceText(ws, 492), this);
    BitBtn1->setDefault(true);
    BitBtn2->setAutoDefault(false);
    BitBtn4->setAutoDefault(false);
    // Controls keep their form names, which the help and the tests find them by.
    const std::pair<QObject*, const char*> controls[] = {
        {CheckBoxFTP, "CheckBoxFTP"},
        {Label1, "Label1"},
        {Label2, "Label2"},
        {Label3, "Label3"},
        {Label4, "Label4"},
        {Label5, "Label5"},
        {Label6, "Label6"},
        {Edit1, "Edit1"},
        {Edit2, "Edit2"},
        {MaskEdit1, "MaskEdit1"},
        {Edit3, "Edit3"},
        {Edit4, "Edit4"},
        {Edit6, "Edit6"},
        {CheckPassive, "CheckPassive"},
        {CheckHomePage, "CheckHomePage"},
        {CheckOptimWeb, "CheckOptimWeb"},
        {BitBtn1, "BitBtn1"},
        {BitBtn2, "BitBtn2"},
        {BitBtn4, "BitBtn4"},
    };
    for (auto [control, name] : controls)
        control->setObjectName(name);

    auto* form = new QFormLayout;
    form->addRow(CheckBoxFTP);
    const std::pair<QLabel*, QLineEdit*> rows[] = {{Label1, Edit1}, {Label2, Edit2}, {Label3, MaskEdit1},
                                                   {Label5, Edit3}, {Label4, Edit4}, {Label6, Edit6}};
    for (auto [label, edit] : rows) {
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    form->addRow(CheckPassive);
    form->addRow(CheckHomePage);
    form->addRow(CheckOptimWeb);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn4);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(CheckBoxFTP, &QCheckBox::clicked, this, &PublishDialog::CheckBoxFTPClick);
    connect(CheckHomePage, &QCheckBox::clicked, this, &PublishDialog::CheckBoxFTPClick);
    connect(BitBtn1, &QPushButton::clicked, this, &PublishDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &PublishDialog::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &PublishDialog::BitBtn4Click);

    // The proposal and the kept settings, once: a message box shown over the dialog
    // must not put back what the user typed.
    const PublishDialogInput start = PublishDialogStart(ws);
    Edit1->setText(fromCp1252(start.host));
    Edit2->setText(fromCp1252(start.user));
    MaskEdit1->setText(fromCp1252(start.password));
    Edit3->setText(fromCp1252(start.htmlFolder));
    Edit4->setText(fromCp1252(start.destinationFolder));
    Edit6->setText(fromCp1252(start.homePageUrl));
    CheckPassive->setChecked(start.passive);
    CheckHomePage->setChecked(start.firstPageIsHome);
    CheckOptimWeb->setChecked(start.optimise);
    CheckBoxFTP->setChecked(false);
    CheckBoxFTPClick();
}

void PublishDialog::CheckBoxFTPClick() {
    const bool on = CheckBoxFTP->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label6, Edit1,
                                         Edit2, MaskEdit1, Edit3, Edit4, Edit6, CheckPassive})
        w->setEnabled(on);
}

void PublishDialog::BitBtn1Click() {
    PublishDialogInput input;
    input.upload = CheckBoxFTP->isChecked();
    input.host = toCp1252(Edit1->text().trimmed());
    input.user = toCp1252(Edit2->text());
    input.password = toCp1252(MaskEdit1->text());
    input.htmlFolder = toCp1252(Edit3->text());
    input.destinationFolder = toCp1252(Edit4->text());
    input.homePageUrl = toCp1252(Edit6->text());
    input.passive = CheckPassive->isChecked();
    input.firstPageIsHome = CheckHomePage->isChecked();
    input.optimise = CheckOptimWeb->isChecked();
    try {
        publication_ = MakePublication(ws_, input);
    } catch (const std::exception& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
        return;
    }
    done(mrYes);
}

void PublishDialog::BitBtn2Click() {
    done(mrCancel);
}

void PublishDialog::BitBtn4Click() {
    OpenPublishingHelp(ws_);
}

void OpenPublishingHelp(Workspace& ws) {
    OpenInBrowser(ws, ws.ProgramFolder + "\\aide\\korrindale\\application.html");
}

void RunPublishDialogs(Workspace& ws, QWidget* parent) {
    std::optional<Publication> publication;
    {
        PublishDialog dialog(ws, parent);
        if (ws.prompts.runModal(dialog) != mrYes || !dialog.publication()) return;
        publication = dialog.publication();
    }
    PublishProgress progress(ws, *publication, parent);
    ws.prompts.runModal(progress);
}

} // namespace stelvane
