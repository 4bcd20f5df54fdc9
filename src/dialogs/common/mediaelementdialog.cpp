/*
 * Builds and reads the choice between a media file and a marker that sound and video dialogs have
 * in common. A derived dialog calls mediaGroup first, since it creates the controls and the
 * MediaClip the other methods use, then lays them out and calls fillChoice with the record.
 * Storing goes through storedClip and cellText, which both depend on the state of fileRadio.
 */
#include "dialogs/common/mediaelementdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "rendering/storedpathedit.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/objectname.h"
#include "workspace/document/storedchoice.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {

MediaElementDialog::MediaElementDialog(Workspace& ws, ElementDialogSubject subject, ContentChoice marker, QWidget* parent)
    : ElementDialog(ws, std::move(subject), parent), marker_(marker) {}

QGroupBox* MediaElementDialog::mediaGroup(Text title, Text fileCaption, Text markerCaption,
                                          bool soundOnly) {
    auto* group = Named(new QGroupBox(fromCp1252(ws_.language.text(title)), this), "mediaGroup");
    fileRadio = Named(new QRadioButton(fromCp1252(ws_.language.text(fileCaption)), group), "fileRadio");
    fileEdit = Named(new ChooserEdit(group, [this] { chooseFile(); }), "fileEdit");
    chooseFileButton = Named(new QPushButton("...", group), "chooseFileButton");
    // Both radio buttons have the group as parent, which makes them exclude each other, so testing
    // fileRadio alone tells which choice is made.
    markerChoice =
        Named(new QRadioButton(fromCp1252(ws_.language.text(markerCaption)), group), "markerChoice");
    fileRadio->setChecked(true);
    previewPanel = Named(new QFrame(group), "previewPanel");
    // The panel has to exist by now, as the clip keeps a reference to it.
    clip = new MediaClip(ws_, *this, *previewPanel, soundOnly, group);
    startSpin = clip->startSpin;
    endSpin = clip->endSpin;
    positionSpin = clip->positionSpin;
    connect(chooseFileButton, &QPushButton::clicked, this, &MediaElementDialog::chooseFile);
    // The clicked signal comes from the user and not from setChecked, so code that switches the
    // choice must call the handler itself, as fillChoice does.
    connect(fileRadio, &QRadioButton::clicked, this, &MediaElementDialog::useFile);
    connect(markerChoice, &QRadioButton::clicked, this, &MediaElementDialog::markerChoiceChanged);
    return group;
}

void MediaElementDialog::fillChoice(const ElementRecord& record) {
    if (ContentChoiceOf(ws_.language, record.Content) == marker_) {
        markerChoice->setChecked(true);
        markerChoiceChanged();
        return;
    }
    ShowStoredPath(*fileEdit, record.Content);
    // The path is put in the edit before useFile, which reopens the file chosen there. The stored
    // clip follows last, because fillStored checks whether a device is open. This path does not
    // set fileRadio; it relies on mediaGroup having checked it.
    useFile();
    const MediaFields media{record};
    clip->fillStored(media.clipStart(), media.clipEnd());
}

void MediaElementDialog::focusChoice() {
    (markerChoice->isChecked() ? markerChoice : fileRadio)->setFocus();
}

std::pair<int, int> MediaElementDialog::storedClip() const {
    return fileRadio->isChecked() ? clip->clip() : std::pair{0, 0};
}

std::string MediaElementDialog::cellText() const {
    // The marker is written in the interface language, and fillChoice uses that language's lookup
    // to recognise it again.
    return fileRadio->isChecked() ? StoredPath(*fileEdit) : ContentChoiceText(ws_.language, marker_);
}

bool MediaElementDialog::namesFile() const {
    return fileRadio->isChecked();
}

} // namespace stelvane
