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
    void FormActivate();
    // One line per live entry holding its record number; the count in Label1.
    void FillKeywordList();

    void BitBtn1Click(); // New
    void BitBtn2Click(); // Modify
    void BitBtn3Click(); // Delete, without a question
    void BitBtn4Click(); // Close
    void BitBtn5Click(); // Help

    // The record number of the selected line; 0 when there is none.
    long currentEntry() const { return current_; }

    QHeaderView* Header1;
    QListWidget* ListBox1;
    QLabel* Label1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;

protected:
    void showEvent(QShowEvent* event) override;
    void helpRequested() override { BitBtn5Click(); }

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
