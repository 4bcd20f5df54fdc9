/*
 * Lets the user type or edit one keyword entry in a modal form and stores it. EditKeyword creates
 * the form, fills it through loadEntry and runs it. OK leads to acceptEntry, which gathers the
 * three edits into a record, has it checked, and either stores it and closes with mrYes or keeps
 * the form open. The record number given at construction decides throughout between editing (above
 * 0) and adding (0).
 */
#include "ui/keyworddialog.h"

#include "platform/codepage.h"
#include "ui/pagechooser.h"
#include "ui/productlook.h"
#include "workspace/services/browser.h"
#include "workspace/storage/keywordlist.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stelvane {
namespace {

// Longest text, in characters, that each of the three edits accepts.
constexpr int kEditLength = 149;

} // namespace

KeywordDialog::KeywordDialog(Workspace& ws, long record, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), record_(record) {
    setObjectName("KeywordDialog");
    setWindowTitle(
        fromCp1252(ws.language.text(record > 0 ? Text::EditKeywordTitle : Text::NewKeywordTitle)));

    fieldsPanel = Named(new QFrame(this), "fieldsPanel");
    UseProductColour(*fieldsPanel);
    keywordLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::KeywordLabel)), fieldsPanel), "keywordLabel");
    pageLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::TargetPageLabel)), fieldsPanel), "pageLabel");
    columnLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::ColumnLabel)), fieldsPanel), "columnLabel");
    auto edit = [this](const char* name) {
        auto* e = Named(new QLineEdit(fieldsPanel), name);
        e->setMaxLength(kEditLength);
        return e;
    };
    keywordEdit = edit("keywordEdit");
    pageEdit = edit("pageEdit");
    columnEdit = edit("columnEdit");
    keywordEdit->setMinimumWidth(260);
    pickPageButton = Named(new QPushButton("...", fieldsPanel), "pickPageButton");
    // Push buttons in a QDialog are auto-default, so Enter typed in an edit could open the page
    // chooser; this one opts out.
    pickPageButton->setAutoDefault(false);

    keywordLabel->setBuddy(keywordEdit);
    pageLabel->setBuddy(pageEdit);
    columnLabel->setBuddy(columnEdit);
    auto* grid = new QGridLayout(fieldsPanel);
    grid->addWidget(keywordLabel, 0, 0);
    grid->addWidget(keywordEdit, 0, 1, 1, 2);
    grid->addWidget(pageLabel, 1, 0);
    grid->addWidget(pageEdit, 1, 1);
    grid->addWidget(pickPageButton, 1, 2);
    grid->addWidget(columnLabel, 2, 0);
    grid->addWidget(columnEdit, 2, 1);

    addOkCancelHelp(*fieldsPanel, okButton, cancelButton, helpButton, [this] { acceptEntry(); });

    connect(pickPageButton, &QPushButton::clicked, this, [this] { pickPage(); });
}

// EditKeyword calls this before the form is shown and showEvent calls it again; the flag makes the
// second call do nothing. It is set before the record is read, so a read that throws is not tried
// again.
void KeywordDialog::loadEntry() {
    if (activated_) return;
    activated_ = true;
    keywordEdit->setFocus();
    // A new entry has no record to read, so the edits stay empty.
    if (record_ <= 0) return;
    const KeywordRecord entry = ws_.files.Keywords.at(record_);
    keywordEdit->setText(fromCp1252(entry.Keyword));
    pageEdit->setText(fromCp1252(entry.TargetPage));
    columnEdit->setText(fromCp1252(entry.TargetColumn));
}

void KeywordDialog::showEvent(QShowEvent* event) {
    loadEntry();
    DialogBase::showEvent(event);
}

void KeywordDialog::pickPage() {
    // When the chooser returns no page, the text already in the edit is kept.
    if (const auto page = ChooseDestinationPage(ws_)) pageEdit->setText(QString::number(*page));
}

void KeywordDialog::acceptEntry() {
    KeywordRecord typed;
    typed.Keyword = toCp1252(keywordEdit->text());
    typed.TargetPage = toCp1252(pageEdit->text());
    typed.TargetColumn = toCp1252(columnEdit->text());
    // A refusal converts to true and carries both the message number and the field at fault. The
    // focus goes to that field after the message, and what was typed stays in place for
    // correction.
    if (const KeywordRefusal refusal = CheckKeywordEntry(ws_, typed)) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text(refusal.text)));
        QLineEdit* field = refusal.field == KeywordField::Keyword ? keywordEdit
                           : refusal.field == KeywordField::Page  ? pageEdit
                                                                  : columnEdit;
        field->setFocus();
        return;
    }
    // Storing comes before closing, so mrYes reaches the caller only once StoreKeyword has
    // returned.
    StoreKeyword(ws_, record_, typed);
    done(mrYes);
}

void KeywordDialog::openHelp() {
    OpenKeywordHelp(ws_);
}

int EditKeyword(Workspace& ws, long record) {
    KeywordDialog form(ws, record);
    form.loadEntry();
    return ws.prompts.runModal(form);
}

void OpenKeywordHelp(Workspace& ws) {
    OpenHelpPage(ws, "motcle.html", "keyword.html");
}

} // namespace stelvane
