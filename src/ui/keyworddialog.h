// The keyword entry editor KeywordDialog of the keyword list: a keyword with the page it leads
// to (typed or picked with the page chooser) and the column of that page.
#pragma once

#include "ui/dialogbase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stelvane {

class Workspace;

class KeywordDialog : public DialogBase {
public:
    // `record` is the entry to edit, 0 for a new one. The keyword list must be open.
    KeywordDialog(Workspace& ws, long record, QWidget* parent = nullptr);

    // Fills the edits from the edited entry. Runs once; showing the form runs it when
    // the opener has not.
    void loadEntry();

    void pickPage();    // the page chooser
    void acceptEntry(); // OK: stores the entry, or refuses it and stays open
    void openHelp();

    QFrame* fieldsPanel;
    QLabel *keywordLabel, *pageLabel, *columnLabel;
    QLineEdit *keywordEdit, *pageEdit, *columnEdit;
    QPushButton *pickPageButton, *okButton, *cancelButton, *helpButton;

protected:
    void showEvent(QShowEvent* event) override;
    void helpRequested() override { openHelp(); }

private:
    Workspace& ws_;
    long record_;
    bool activated_ = false;
};

// Shows the editor modally on entry `record` (0: a new entry) and returns its modal
// result: mrYes when the entry was stored.
int EditKeyword(Workspace& ws, long record);

// The help page of both keyword list dialogs.
void OpenKeywordHelp(Workspace& ws);

} // namespace stelvane
