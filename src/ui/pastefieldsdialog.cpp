/*
 * Turns three tick boxes into the clipboard's paste-special options and runs the cell paste over a
 * range fixed when the dialog was built. The dialog keeps its own copy of that range but only a
 * pointer to the progress object, which therefore has to outlive it and may be null. OK stores the
 * options and then pastes; Cancel closes without changing the clipboard or the cells. The paste
 * happens while the dialog is still open, so its caller has nothing left to do afterwards.
 */
#include "ui/pastefieldsdialog.h"

#include "platform/codepage.h"
#include "ui/productlook.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"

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
    setWindowTitle(fromCp1252(ws.language.text(Text::PasteSpecialTitle)));

    fieldsGroup = Named(new QGroupBox(fromCp1252(ws.language.text(Text::WhatToPaste)), this), "fieldsGroup");
    UseProductColour(*fieldsGroup);
    pasteOnlyLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::PasteOnly)), fieldsGroup), "pasteOnlyLabel");
    fileCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::PasteFileAndDetails)), fieldsGroup),
                      "fileCheck");
    effectCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::PasteEffectAndMode)), fieldsGroup),
                        "effectCheck");
    actionCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::PasteAction)), fieldsGroup), "actionCheck");
    // All groups start ticked, so OK pressed straight away passes {true, true, true}.
    for (QCheckBox* box : {fileCheck, effectCheck, actionCheck})
        box->setChecked(true);

    auto* groupLayout = new QVBoxLayout(fieldsGroup);
    groupLayout->addWidget(pasteOnlyLabel);
    groupLayout->addWidget(fileCheck);
    groupLayout->addWidget(effectCheck);
    groupLayout->addWidget(actionCheck);

    okButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Ok)), this), "okButton");
    cancelButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this), "cancelButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &PasteFieldsDialog::acceptChosenFields);
    connect(cancelButton, &QPushButton::clicked, this, &PasteFieldsDialog::cancelPaste);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldsGroup);
    layout->addLayout(buttons);
}

void PasteFieldsDialog::acceptChosenFields() {
    // PasteCells gets no options among its arguments, so they are put in the workspace's clipboard
    // first. Their order is file, effect, action: with only the effect ticked they are {false,
    // true, false}.
    ws_.clipboard.PasteSpecial = true;
    ws_.clipboard.PasteSpecialOptions = {fileCheck->isChecked(), effectCheck->isChecked(),
                               actionCheck->isChecked()};
    PasteCells(ws_, selection_, EditSender::PasteSpecial, progress_);
    // Reached once PasteCells has returned, so mrOk means that the paste has run.
    done(mrOk);
}

void PasteFieldsDialog::cancelPaste() {
    done(mrCancel);
}

void ShowPasteFieldsDialog(Workspace& ws, const CellRange& selection, CellProgress* progress) {
    // A local without a parent: it is destroyed when this function returns, together with the
    // child controls it owns.
    PasteFieldsDialog form(ws, selection, progress);
    ws.prompts.runModal(form);
}

} // namespace stelvane
