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

    // The upload's fields are enabled only while the upload is chosen.
    void uploadChanged();
    void acceptSettings(); // OK
    void cancel();
    void openHelp();

    // The run's settings once OK made the site folder.
    const std::optional<Publication>& publication() const { return publication_; }

    QCheckBox *uploadCheck, *firstPageIsHomeCheck, *optimiseCheck, *passiveCheck;
    QLabel *hostLabel, *userLabel, *passwordLabel, *destinationFolderLabel, *htmlFolderLabel,
        *homePageUrlLabel;
    QLineEdit *hostEdit, *userEdit, *passwordEdit, *htmlFolderEdit, *destinationFolderEdit,
        *homePageUrlEdit;
    QPushButton *okButton, *cancelButton, *helpButton;

protected:
    void helpRequested() override { openHelp(); }

private:
    Workspace& ws_;
    std::optional<Publication> publication_;
};

// The publish command: the publish dialog, then on its OK the progress dialog.
void RunPublishDialogs(Workspace& ws, QWidget* parent);

// The help page of both publishing dialogs, whatever the language.
void OpenPublishingHelp(Workspace& ws);

} // namespace stelvane
