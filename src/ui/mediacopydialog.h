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

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QPushButton *Button1, *BitBtn2, *BitBtn1;

    // The proposed target folder.
    void FormActivate();
    void Button1Click();
    void BitBtn2Click();

protected:
    void helpRequested() override { BitBtn2Click(); }

private:
    Workspace& ws_;
};

} // namespace stelvane
