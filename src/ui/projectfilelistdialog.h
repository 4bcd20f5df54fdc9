// The project file list `ProjectFileListDialog`: every file the open project consists of or refers to,
// as the full list (page by page) or the distinct list, its printing, and the copy tool
// `MediaCopyDialog` a button away.
#pragma once

#include "ui/dialogbase.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace stelvane {

class Workspace;

class ProjectFileListDialog : public DialogBase {
    Q_OBJECT
public:
    explicit ProjectFileListDialog(Workspace& ws, QWidget* parent = nullptr);

    QListWidget* fileList;
    QComboBox* listKindCombo;
    QPushButton *printButton, *copyMediaButton, *helpButton, *cancelButton;

    // Without a current page (text 60) or for an untitled project (text 61) nothing is
    // listed and the copy button is disabled; otherwise the distinct list is shown.
    void listFiles();
    void listKindChanged(int index);
    // Prints the list after the print and font dialogs, through $impr.txt.
    void printList();
    void openMediaCopy();
    void openHelp();

protected:
    void helpRequested() override { openHelp(); }

private:
    Workspace& ws_;
    QFont listFont_;
};

// The main window's project files command: text 60 without a current page, text 61 for
// an untitled project, otherwise the list.
void ShowProjectFileList(Workspace& ws, QWidget* parent);

} // namespace stelvane
