/*
 * Builds the dialog that copies a project's media files to a target folder, with a subfolder each
 * for pictures, sounds and videos. The subfolder boxes start with words from the language texts,
 * while the target box stays empty until proposeTargetFolder fills it. The Copy button reads the
 * four boxes at that moment and hands them to CopyProjectMedia. Text is converted from code page
 * 1252 on its way into the widgets and back to it on the way out.
 */
#include "ui/mediacopydialog.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/services/browser.h"
#include "workspace/services/busycursor.h"
#include "workspace/editing/mediacopy.h"
#include "workspace/services/objectname.h"
#include "workspace/workspace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

// The widgets are created with the dialog as parent, so Qt deletes them with it. The layouts made
// without a parent pass to the dialog when they are added to the outer column.
MediaCopyDialog::MediaCopyDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("MediaCopyDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::CopyProjectFilesTitle)));
    targetFolderLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::TargetFolder)), this), "targetFolderLabel");
    targetFolderEdit = Named(new QLineEdit(this), "targetFolderEdit");
    targetFolderEdit->setMinimumWidth(320);
    picturesFolderLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::PicturesSubfolder)), this),
                                "picturesFolderLabel");
    picturesFolderEdit =
        Named(new QLineEdit(fromCp1252(ws.language.text(Text::PicturesWord)), this), "picturesFolderEdit");
    soundsFolderLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::SoundsSubfolder)), this), "soundsFolderLabel");
    soundsFolderEdit =
        Named(new QLineEdit(fromCp1252(ws.language.text(Text::SoundsWord)), this), "soundsFolderEdit");
    videosFolderLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::VideosSubfolder)), this), "videosFolderLabel");
    videosFolderEdit =
        Named(new QLineEdit(fromCp1252(ws.language.text(Text::VideosWord)), this), "videosFolderEdit");
    copyButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::CopyFiles)), this), "copyButton");
    helpButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Help)), this), "helpButton");
    cancelButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this), "cancelButton");

    auto* fields = new QGridLayout;
    const std::pair<QLabel*, QLineEdit*> rows[] = {{targetFolderLabel, targetFolderEdit},
                                                   {picturesFolderLabel, picturesFolderEdit},
                                                   {soundsFolderLabel, soundsFolderEdit},
                                                   {videosFolderLabel, videosFolderEdit}};
    // The bound of 4 must follow the number of pairs in rows: another field needs both changed.
    // The buddy link lets a label's shortcut key, if its text has one, move the focus to the edit
    // box beside it.
    for (int k = 0; k < 4; ++k) {
        rows[k].first->setBuddy(rows[k].second);
        fields->addWidget(rows[k].first, k, 0);
        fields->addWidget(rows[k].second, k, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    // The stretch takes up the spare width, keeping Copy at one end and Help and Cancel at the
    // other.
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addLayout(buttons);

    // The copy runs inside runShowingErrors because an exception must not escape from a slot into
    // Qt's event loop.
    connect(copyButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { copyMedia(); }); });
    connect(helpButton, &QPushButton::clicked, this, &MediaCopyDialog::openHelp);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces whatever the target box holds, so a call after the user has typed a folder would lose
// it. The path goes in through shownPath, and copyMedia turns it back with pathFromShown; the two
// have to stay a pair.
void MediaCopyDialog::proposeTargetFolder() {
    targetFolderEdit->setText(fromCp1252(shownPath(DefaultCopyTarget(ws_.project))));
}

void MediaCopyDialog::copyMedia() {
    BusyCursor busy;
    const auto edit = [](QLineEdit* e) { return toCp1252(e->text()); };
    // Only the target is turned into a path here; the subfolder names go on as typed, even when
    // empty. They are passed in the order pictures, sounds, videos, and as all three are plain
    // text the compiler would not notice a swap.
    CopyProjectMedia(ws_,
                     CopyFoldersOf(pathFromShown(edit(targetFolderEdit)), edit(picturesFolderEdit),
                                   edit(soundsFolderEdit), edit(videosFolderEdit)));
}

void MediaCopyDialog::openHelp() {
    OpenHelpPage(ws_, "projet.html#copier", "project.html#copier");
}

} // namespace stelvane
