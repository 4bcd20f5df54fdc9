#include "ui/keyworddialog.h"

#include "platform/codepage.h"
#include "ui/pagechooser.h"
#include "ui/productlook.h"
#include "workspace/browser.h"
#include "workspace/interfacetext.h"
#include "workspace/keywordlist.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stelvane {
namespace {

constexpr int kEditLength = 149;

} // namespace

KeywordDialog::KeywordDialog(Workspace& ws, long record, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), record_(record) {
    setObjectName("Form24");
    setWindowTitle(InterfaceText(ws, record > 0 ? 459 : 582));

    Panel1 = Named(new QFrame(this), "Panel1");
    UseProductColour(*Panel1);
    Label1 = Named(new QLabel(InterfaceText(ws, 583), Panel1), "Label1");
    Label2 = Named(new QLabel(InterfaceText(ws, 584), Panel1), "Label2");
    Label3 = Named(new QLabel(InterfaceText(ws, 585), Panel1), "Label3");
    auto edit = [this](const char* name) {
        auto* e = Named(new QLineEdit(Panel1), name);
        e->setMaxLength(kEditLength);
        return e;
    };
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    Edit1->setMinimumWidth(260);
    BtAct = Named(new QPushButton("...", Panel1), "BtAct");
    BtAct->setAutoDefault(false);

    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Edit3);
    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(BtAct, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);

    addOkCancelHelp(*Panel1, BitBtn1, BitBtn2, BitBtn5, [this] { BitBtn1Click(); });

    connect(BtAct, &QPushButton::clicked, this, [this] { BtActClick(); });
}

void KeywordDialog::FormActivate() {
    if (activated_) return;
    activated_ = true;
    Edit1->setFocus();
    if (record_ <= 0) return;
    const KeywordRecord& entry = ws_.Keywords.readAt(record_);
    Edit1->setText(fromCp1252(entry.Keyword));
    Edit2->setText(fromCp1252(entry.TargetPage));
    Edit3->setText(fromCp1252(entry.TargetColumn));
}

void KeywordDialog::showEvent(QShowEvent* event) {
    FormActivate();
    DialogBase::showEvent(event);
}

void KeywordDialog::BtActClick() {
    if (ShowDestinationPageDialog(ws_) == mrYes)
        Edit2->setText(QString::number(ws_.PickedPageNumber));
}

void KeywordDialog::BitBtn1Click() {
    KeywordRecord typed;
    typed.Keyword = toCp1252(Edit1->text());
    typed.TargetPage = toCp1252(Edit2->text());
    typed.TargetColumn = toCp1252(Edit3->text());
    if (const KeywordRefusal refusal = CheckKeywordEntry(ws_, typed)) {
        ws_.prompts.ShowMessageOk(ws_.GetLangText(refusal.text));
        QLineEdit* field = refusal.field == KeywordField::Keyword ? Edit1
                           : refusal.field == KeywordField::Page  ? Edit2
                                                                  : Edit3;
        field->setFocus();
        return;
    }
    StoreKeyword(ws_, record_, typed);
    done(mrYes);
}

void KeywordDialog::BitBtn5Click() {
    OpenKeywordHelp(ws_);
}

int EditKeyword(Workspace& ws, long record) {
    KeywordDialog form(ws, record);
    form.FormActivate();
    return ws.prompts.runModal(form);
}

void OpenKeywordHelp(Workspace& ws) {
    OpenHelpPage(ws, "motcle.html", "keyword.html");
}

} // namespace stelvane
