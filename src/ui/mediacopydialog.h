// The copy tool `MediaCopyDialog`: the target folder and the names of its three subfolders, and
// the copy run that gathers the project's media there and rewrites the stored paths.
#pragma once

#include "ui/dialogbase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace stelvane {

class Workspace;

class MediaCopyDialog : public DialogBase {
    Q_OBJECT
public:
    explicit MediaCopyDialog(Workspace& ws, QWidget* parent = nullptr);

    QLabel *targetFolderLabel, *soundsFolderLabel, *picturesFolderLabel, *videosFolderLabel;
    QLineEdit *targetFolderEdit, *picturesFolderEdit, *soundsFolderEdit, *videosFolderEdit;
    QPushButton *copyButton, *helpButton, *cancelButton;

    // The proposed target folder.
    void proposeTargetFolder();
    void copyMedia();
    void openHelp();

protected:
    void helpRequested() override { openHelp(); }

private:
    Workspace& ws_;
};

} // namespace stelvane
