// The keyword list dialog KeywordListDialog: the project's keywords with their target pages and
// columns, and the buttons that add, modify and delete them. The list file stays open
// while the dialog is shown.
#pragma once

#include "ui/dialogbase.h"

#include <string>

class QHeaderView;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QRect;

namespace stelvane {

class Workspace;

// Draws `text` clipped to `rect`, at its top: alignment 1 from the left edge, 2 centred,
// 3 ending at the right edge; any other value starts at x = 0.
void DrawAlignedText(QPainter& painter, const QRect& rect, const QString& text, int alignment);

class KeywordListDialog : public DialogBase {
public:
    explicit KeywordListDialog(Workspace& ws, QWidget* parent = nullptr);
    ~KeywordListDialog() override;

    // Opens the keyword list (creating it empty when it is missing) and fills the list.
    // Runs once; showing the form runs it when the opener has not.
    void openList();
    // One line per live entry holding its record number; the count in countLabel.
    void FillKeywordList();

    void newEntry();
    void modifyEntry();
    void deleteEntry(); // without a question
    void closeList();
    void openHelp();

    // The record number of the selected line; 0 when there is none.
    long currentEntry() const { return current_; }

    QHeaderView* listHeader;
    QListWidget* entryList;
    QLabel* countLabel;
    QPushButton *newButton, *modifyButton, *deleteButton, *closeButton, *helpButton;

protected:
    void showEvent(QShowEvent* event) override;
    void helpRequested() override { openHelp(); }

private:
    void edit(long record);
    void selectFirst();

    Workspace& ws_;
    long current_ = 0;
    bool activated_ = false;
};

// Shows the keyword list dialog modally; the list file is closed when it returns.
void ShowKeywordListDialog(Workspace& ws);

} // namespace stelvane
