/*
 * Collects the choices for building the site and, if wanted, uploading it, then starts the
 * publication. The constructor fills the controls once from PublishDialogStart and leaves the
 * upload switched off; uploadChanged enables or disables the server fields to match the check box.
 * OK turns the controls into a PublishDialogInput, from which MakePublication makes the
 * publication_ that the dialog keeps. RunPublishDialogs runs this dialog first, takes the
 * publication out of it and passes it to the modal progress dialog.
 */
#include "ui/publishdialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "ui/productlook.h"
#include "ui/publishprogress.h"
#include "workspace/services/browser.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "workspace/services/errormessages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

PublishDialog::PublishDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("PublishDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::PublishTitle)));

    uploadCheck = new QCheckBox(fromCp1252(ws.language.text(Text::UploadAfterBuild)), this);
    hostLabel = new QLabel(fromCp1252(ws.language.text(Text::FtpAddress)), this);
    userLabel = new QLabel(fromCp1252(ws.language.text(Text::UserName)), this);
    passwordLabel = new QLabel(fromCp1252(ws.language.text(Text::Password)), this);
    htmlFolderLabel = new QLabel(fromCp1252(ws.language.text(Text::ServerHtmlFolder)), this);
    destinationFolderLabel = new QLabel(fromCp1252(ws.language.text(Text::DestinationFolder)), this);
    homePageUrlLabel = new QLabel(fromCp1252(ws.language.text(Text::SiteAddressLabel)), this);
    // The style's disabled grey is lost on the tiled background: a dark grey keeps the
    // labels of the switched-off upload readable.
    for (QLabel* label : {hostLabel, userLabel, passwordLabel, destinationFolderLabel,
                          htmlFolderLabel, homePageUrlLabel}) {
        // The changed palette is a copy, so it has to be set back on the label. Only the Disabled
        // group is altered; an enabled label keeps its usual text colour.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(80, 80, 80));
        label->setPalette(palette);
    }
    hostEdit = new QLineEdit(this);
    userEdit = new QLineEdit(this);
    passwordEdit = new QLineEdit(this);
    // This masks the characters on screen only: text() still returns what was typed, which
    // acceptSettings relies on.
    passwordEdit->setEchoMode(QLineEdit::Password);
    htmlFolderEdit = new QLineEdit(this);
    destinationFolderEdit = new QLineEdit(this);
    homePageUrlEdit = new QLineEdit(this);
    passiveCheck = new QCheckBox(fromCp1252(ws.language.text(Text::PassiveTransfers)), this);
    firstPageIsHomeCheck = new QCheckBox(fromCp1252(ws.language.text(Text::FirstPageIsHome)), this);
    optimiseCheck = new QCheckBox(fromCp1252(ws.language.text(Text::OptimiseForSearchEngines)), this);
    for (QWidget* w : std::initializer_list<QWidget*>{
             uploadCheck, hostLabel, userLabel, passwordLabel, destinationFolderLabel,
             htmlFolderLabel, homePageUrlLabel, passiveCheck, firstPageIsHomeCheck, optimiseCheck})
        UseProductColour(*w);
    okButton = new QPushButton(fromCp1252(ws.language.text(Text::Ok)), this);
    cancelButton = new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this);
    helpButton = new QPushButton(fromCp1252(ws.language.text(Text::Help)), this);
    // Enter presses OK. In a dialog, Qt makes push buttons auto-default, so without the two lines
    // below Cancel or Help would take Enter over when focused.
    okButton->setDefault(true);
    cancelButton->setAutoDefault(false);
    helpButton->setAutoDefault(false);
    // Each control is named as its member, which the tests find it by.
    const std::pair<QObject*, const char*> controls[] = {
        {uploadCheck, "uploadCheck"},
        {hostLabel, "hostLabel"},
        {userLabel, "userLabel"},
        {passwordLabel, "passwordLabel"},
        {destinationFolderLabel, "destinationFolderLabel"},
        {htmlFolderLabel, "htmlFolderLabel"},
        {homePageUrlLabel, "homePageUrlLabel"},
        {hostEdit, "hostEdit"},
        {userEdit, "userEdit"},
        {passwordEdit, "passwordEdit"},
        {htmlFolderEdit, "htmlFolderEdit"},
        {destinationFolderEdit, "destinationFolderEdit"},
        {homePageUrlEdit, "homePageUrlEdit"},
        {passiveCheck, "passiveCheck"},
        {firstPageIsHomeCheck, "firstPageIsHomeCheck"},
        {optimiseCheck, "optimiseCheck"},
        {okButton, "okButton"},
        {cancelButton, "cancelButton"},
        {helpButton, "helpButton"},
    };
    for (auto [control, name] : controls)
        control->setObjectName(name);

    auto* form = new QFormLayout;
    form->addRow(uploadCheck);
    // The order here is the order on screen. A new server field needs its pair here and also its
    // label and edit in the list in uploadChanged, or it would stay enabled while the upload is
    // off.
    const std::pair<QLabel*, QLineEdit*> rows[] = {{hostLabel, hostEdit},
                                                   {userLabel, userEdit},
                                                   {passwordLabel, passwordEdit},
                                                   {htmlFolderLabel, htmlFolderEdit},
                                                   {destinationFolderLabel, destinationFolderEdit},
                                                   {homePageUrlLabel, homePageUrlEdit}};
    for (auto [label, edit] : rows) {
        // With the edit as buddy, a shortcut letter in the label's text moves the focus to that
        // edit.
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    form->addRow(passiveCheck);
    form->addRow(firstPageIsHomeCheck);
    form->addRow(optimiseCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);

    // The clicked signal follows the user's clicks and not setChecked, so code that changes the
    // box must call uploadChanged itself, as the end of this constructor does.
    connect(uploadCheck, &QCheckBox::clicked, this, &PublishDialog::uploadChanged);
    connect(firstPageIsHomeCheck, &QCheckBox::clicked, this, &PublishDialog::uploadChanged);
    connect(okButton, &QPushButton::clicked, this, &PublishDialog::acceptSettings);
    connect(cancelButton, &QPushButton::clicked, this, &PublishDialog::cancel);
    connect(helpButton, &QPushButton::clicked, this, &PublishDialog::openHelp);

    // The proposal and the kept settings, once: a message box shown over the dialog
    // must not put back what the user typed.
    const PublishDialogInput start = PublishDialogStart(ws);
    hostEdit->setText(fromCp1252(start.host));
    userEdit->setText(fromCp1252(start.user));
    passwordEdit->setText(fromCp1252(start.password));
    htmlFolderEdit->setText(fromCp1252(start.htmlFolder));
    destinationFolderEdit->setText(fromCp1252(start.destinationFolder));
    homePageUrlEdit->setText(fromCp1252(start.homePageUrl));
    passiveCheck->setChecked(start.passive);
    firstPageIsHomeCheck->setChecked(start.firstPageIsHome);
    optimiseCheck->setChecked(start.optimise);
    // Each opening starts with the upload off, even when the server settings were kept from
    // before. The fields are already filled at this point, so ticking the box reveals the kept
    // values ready for use. The call after it brings the enabled state into line.
    uploadCheck->setChecked(false);
    uploadChanged();
}

void PublishDialog::uploadChanged() {
    // Disabling a field leaves its text in place, so switching the upload off and on again loses
    // nothing. The first page and search engine boxes are left out of the list because they stay
    // available for a build without upload.
    const bool on = uploadCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             hostLabel, userLabel, passwordLabel, destinationFolderLabel, htmlFolderLabel,
             homePageUrlLabel, hostEdit, userEdit, passwordEdit, htmlFolderEdit,
             destinationFolderEdit, homePageUrlEdit, passiveCheck})
        w->setEnabled(on);
}

void PublishDialog::acceptSettings() {
    PublishDialogInput input;
    input.upload = uploadCheck->isChecked();
    // Only the host loses the spaces at its ends, such as one pasted along with the address. The
    // user name, password, folders and site address go on exactly as typed. All of them are read
    // even when the upload is off.
    input.host = toCp1252(hostEdit->text().trimmed());
    input.user = toCp1252(userEdit->text());
    input.password = toCp1252(passwordEdit->text());
    input.htmlFolder = toCp1252(htmlFolderEdit->text());
    input.destinationFolder = toCp1252(destinationFolderEdit->text());
    input.homePageUrl = toCp1252(homePageUrlEdit->text());
    input.passive = passiveCheck->isChecked();
    input.firstPageIsHome = firstPageIsHomeCheck->isChecked();
    input.optimise = optimiseCheck->isChecked();
    try {
        // An exception from MakePublication skips the assignment, so publication_ is not replaced
        // by a half-made value. The message is shown and the dialog stays open with the entries as
        // they were.
        publication_ = MakePublication(ws_, input);
    } catch (const std::exception& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
        return;
    }
    // RunPublishDialogs goes on to the progress dialog for this result alone, so it must be given
    // only once publication_ is set.
    done(mrYes);
}

void PublishDialog::cancel() {
    done(mrCancel);
}

void PublishDialog::openHelp() {
    OpenPublishingHelp(ws_);
}

// Needs the workspace alone, so the help page can be opened without a publish dialog.
void OpenPublishingHelp(Workspace& ws) {
    OpenInBrowser(ws, ws.folders.ProgramFolder + "\\aide\\korrindale\\application.html");
}

void RunPublishDialogs(Workspace& ws, QWidget* parent) {
    // Declared outside the block so that it outlives the settings dialog, which is destroyed at
    // the closing brace, before the progress dialog is created.
    std::optional<Publication> publication;
    {
        PublishDialog dialog(ws, parent);
        // Any result but mrYes ends the command without building. The second test guards the
        // dereference of the publication below.
        if (ws.prompts.runModal(dialog) != mrYes || !dialog.publication()) return;
        publication = dialog.publication();
    }
    // The publication was declared earlier in this function, so it is destroyed after the progress
    // dialog and stays valid for the whole modal run.
    PublishProgress progress(ws, *publication, parent);
    ws.prompts.runModal(progress);
}

} // namespace stelvane
