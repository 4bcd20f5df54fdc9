// The publish dialog PublishDialog: whether to upload the site by FTP and with which
// settings, whether the first page is the site's home page, whether the pages are made
// for search engines. Its OK makes the numbered site folder and the run's settings
// (MakePublication); RunPublishDialogs then runs the progress dialog on them.
#pragma once

#include "generator/publication.h"
#include "ui/dialogbase.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stelvane {

class PublishDialog : public DialogBase {
    Q_OBJECT
public:
    explicit PublishDialog(Workspace& ws, QWidget* parent = nullptr);

    void CheckBoxFTPClick();
    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel
    void BitBtn4Click(); // Help

    // The run's settings once OK made the site folder.
    const std::optional<Publication>& publication() const { return publication_; }

    QCheckBox *CheckBoxFTP, *CheckHomePage, *CheckOptimWeb, *CheckPassive;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *Edit1, *Edit2, *MaskEdit1, *Edit3, *Edit4, *Edit6;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4;

protected:
    void helpRequested() override { BitBtn4Click(); }

private:
    Workspace& ws_;
    std::optional<Publication> publication_;
};

// The publish command: the publish dialog, then on its OK the progress dialog.
void RunPublishDialogs(Workspace& ws, QWidget* parent);

// The help page of both publishing dialogs, whatever the language.
void OpenPublishingHelp(Workspace& ws);

} // namespace stelvane
