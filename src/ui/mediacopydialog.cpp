#include "ui/mediacopydialog.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/browser.h"
#include "workspace/busycursor.h"
#include "workspace/interfacetext.h"
#include "workspace/mediacopy.h"
#include "workspace/workspace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

MediaCopyDialog::MediaCopyDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("Form1");
    setWindowTitle(InterfaceText(ws, 510));
    Label1 = Named(new QLabel(InterfaceText(ws, 511), this), "Label1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setMinimumWidth(320);
    Label3 = Named(new QLabel(InterfaceText(ws, 513), this), "Label3");
    Edit2 = Named(new QLineEdit(InterfaceText(ws, 507), this), "Edit2");
    Label2 = Named(new QLabel(InterfaceText(ws, 512), this), "Label2");
    Edit3 = Named(new QLineEdit(InterfaceText(ws, 508), this), "Edit3");
    Label4 = Named(new QLabel(InterfaceText(ws, 514), this), "Label4");
    Edit4 = Named(new QLineEdit(InterfaceText(ws, 509), this), "Edit4");
    Button1 = Named(new QPushButton(InterfaceText(ws, 506), this), "Button1");
    BitBtn2 = Named(new QPushButton(InterfaceText(ws, 492), this), "BitBtn2");
    BitBtn1 = Named(new QPushButton(InterfaceText(ws, 491), this), "BitBtn1");

    auto* fields = new QGridLayout;
    const std::pair<QLabel*, QLineEdit*> rows[] = {
        {Label1, Edit1}, {Label3, Edit2}, {Label2, Edit3}, {Label4, Edit4}};
    for (int k = 0; k < 4; ++k) {
        rows[k].first->setBuddy(rows[k].second);
        fields->addWidget(rows[k].first, k, 0);
        fields->addWidget(rows[k].second, k, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { Button1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &MediaCopyDialog::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void MediaCopyDialog::FormActivate() {
    Edit1->setText(fromCp1252(shownPath(DefaultCopyTarget(ws_))));
}

void MediaCopyDialog::Button1Click() {
    BusyCursor busy;
    const auto edit = [](QLineEdit* e) { return toCp1252(e->text()); };
    CopyProjectMedia(ws_, CopyFoldersOf(pathFromShown(edit(Edit1)), edit(Edit2), edit(Edit3), edit(Edit4)));
}

void MediaCopyDialog::BitBtn2Click() {
    OpenHelpPage(ws_, "projet.html#copier", "project.html#copier");
}

} // namespace stelvane
