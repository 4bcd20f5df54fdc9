/*
 * Edits one sound element by moving its settings between an ElementRecord and a set of widgets,
 * many of them inherited from the media dialog and only arranged here. bindings() is the table
 * that fillControls() and composeFields() both work through, while the loop, stop and clip values
 * are carried outside it. File handling goes through the inherited clip player: chooseFile() puts
 * a new path into fileEdit, and useFile() reopens the one already there. check() tests the file
 * and the two positions that composeFields() relies on.
 */
#include "dialogs/sound/sounddialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/dialoghelpers.h"
#include "dialogs/common/mediaclip.h"
#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "rendering/storedpathedit.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/objectname.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace stelvane {

SoundDialog::SoundDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : MediaElementDialog(ws, std::move(subject), ContentChoice::SoundStop, parent) {
    setObjectName("SoundDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewSound)));
    // A sound has no box and is never positioned; its action runs after its end.
    boxGroup->hide();
    positionButton->hide();
    afterClickRadio->hide();
    afterAppearRadio->setText(fromCp1252(ws.language.text(Text::AtSoundEnd)));

    QGroupBox* mediaBox =
        mediaGroup(Text::SoundGroup, Text::SoundFileChoice, Text::StopSoundChoice, true);
    auto* choice = new QGridLayout(mediaBox);
    auto* bar = new QHBoxLayout(previewPanel);
    clip->playerBar->setParent(previewPanel);
    positionSpin->setParent(previewPanel);
    bar->addWidget(clip->playerBar);
    bar->addWidget(positionSpin);
    choice->addWidget(fileRadio, 0, 0);
    choice->addLayout(FileChoiceRow(*fileEdit, *chooseFileButton), 0, 1, 1, 3);
    clip->addClipRows(*choice, 1);
    choice->addWidget(previewPanel, 3, 0, 1, 4);
    choice->addWidget(markerChoice, 4, 0, 1, 4);

    auto* playback =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Playback)), this), "playbackGroup");
    auto* options = new QVBoxLayout(playback);
    loopCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::PlayInLoop)), playback), "loopCheck");
    waitCombo = Named(new QComboBox(playback), "waitCombo");
    stopOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::StopsWhenPageChanges)), playback),
              "stopOnChangeCheck");
    options->addWidget(loopCheck);
    options->addWidget(waitCombo);
    options->addWidget(stopOnChangeCheck);

    for (QWidget* w :
         std::initializer_list<QWidget*>{mediaBox, playback, previewPanel, actionPanel, afterAppearRadio})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(mediaBox, 0, 0, 2, 1);
    layout->addWidget(playback, 0, 1);
    layout->addWidget(actionPanel, 1, 1);
    body_->addLayout(layout);
    recordSoundButton =
        Named(new QPushButton(fromCp1252(ws.language.text(Text::SoundElement)), this), "recordSoundButton");
    buttonRow_->insertWidget(0, recordSoundButton);

    connect(recordSoundButton, &QPushButton::clicked, this, &SoundDialog::recordSound);
}

// The action only: a sound has no box, and its action always runs after its end.
std::vector<FieldBinding> SoundDialog::bindings() {
    // One table serves both directions, so a row added here is filled and stored alike. The loop
    // and stop boxes stay out because they are kept as 1.0 or 0.0, which fillControls() and
    // composeFields() convert.
    return {
        {actionCombo, &ElementRecord::ActionKind, FieldConversion::ComboText},
        {actionParamEdit, &ElementRecord::ActionParam1, FieldConversion::Path},
        {actionParam2Edit, &ElementRecord::ActionParam2, FieldConversion::Text},
        {waitCombo, MediaFields<>::StartOption, FieldConversion::ComboText},
    };
}

void SoundDialog::prepare() {
    FillSoundOptionCombo(ws_.language, *waitCombo);
}

void SoundDialog::proposeNew() {
    waitCombo->setCurrentIndex(0);
    fileRadio->setChecked(true);
    afterAppearRadio->setChecked(true);
}

void SoundDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(ws_.language, bindings(), record);
    loopCheck->setChecked(SoundFields{record}.playsInLoop());
    // Exactly 1.0 ticks the box; a stored 2.0 would show it clear and be written back as 0.0
    // unless the user ticks it.
    stopOnChangeCheck->setChecked(MediaFields{record}.leavesOnChange() == 1.0);
    afterAppearRadio->setChecked(true);
    fillChoice(record);
}

void SoundDialog::afterFill() {
    focusChoice();
}

void SoundDialog::chooseFile() {
    const auto chosen = clip->chooseFile(ws_.language.text(Text::ChooseSound), ChooserKind::Sound, StoredPath(*fileEdit));
    if (!chosen) return;
    // The edit takes the path without its drive, and the player is then opened from the edit and
    // not from the chooser's result, so the clip played is the one the edit names. A cancelled
    // chooser has returned before this and changes nothing.
    ShowStoredPath(*fileEdit, WithoutDrive(*chosen));
    clip->showBar(true);
    clip->open(StoredPath(*fileEdit));
    clip->startWhole(clip->length());
}

void SoundDialog::useFile() {
    fileRadio->setChecked(true);
    if (fileEdit->text().isEmpty()) {
        chooseFile();
        return;
    }
    // A file that does not open returns here, before the length is set and the clip controls are
    // shown.
    if (!clip->open(StoredPath(*fileEdit))) return;
    clip->setLength(clip->length());
    clip->showAll(true);
}

void SoundDialog::markerChoiceChanged() {
    clip->showAll(false);
}

void SoundDialog::recordSound() {
    RunDialogTool(ws_, ExternalTool::SoundRecorder, "");
}

// The tests apply to a chosen file only; the marker passes at once. An empty path is reported
// before the positions. Start 12 with end 12 is refused at endSpin, as nothing lies between them
// to play.
std::optional<SoundDialog::Refusal> SoundDialog::check() {
    if (!fileRadio->isChecked()) return std::nullopt;
    if (fileEdit->text().isEmpty()) return Refusal{87, chooseFileButton};
    if (startSpin->value() == endSpin->value()) return Refusal{440, endSpin};
    return std::nullopt;
}

void SoundDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    // The accessors of MediaFields and SoundFields refer into the record, so assigning through
    // them changes it although media itself is const. std::tie splits the result of storedClip()
    // in start, end order.
    const MediaFields media{record};
    SoundFields{record}.loops() = loopCheck->isChecked() ? 1.0 : 0.0;
    media.leavesOnChange() = stopOnChangeCheck->isChecked() ? 1.0 : 0.0;
    std::tie(media.clipStart(), media.clipEnd()) = storedClip();
}

} // namespace stelvane
