#include "dialogs/sound/sounddialog.h"

#include "dialogs/common/mediaclip.h"
#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "ui/externaltools.h"
#include "ui/productlook.h"
#include "workspace/interfacetext.h"
#include "rendering/storedpathedit.h"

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

SoundDialog::SoundDialog(Workspace& ws, QWidget* parent) : MediaElementDialog(ws, 124, parent) {
    setObjectName("FormSon");
    setWindowTitle(InterfaceText(ws, 665));
    // A sound has no box and is never positioned; its action runs after its end.
    boxGroup_->hide();
    positionButton->hide();
    afterClickRadio->hide();
    afterAppearRadio->setText(InterfaceText(ws, 672));

    QGroupBox* group1 = mediaGroup(666, 670, 671, true);
    auto* choice = new QGridLayout(group1);
    auto* bar = new QHBoxLayout(previewPanel);
    clip->playerBar->setParent(previewPanel);
    positionSpin->setParent(previewPanel);
    bar->addWidget(clip->playerBar);
    bar->addWidget(positionSpin);
    choice->addWidget(fileRadio, 0, 0);
    choice->addWidget(fileEdit, 0, 1, 1, 2);
    choice->addWidget(chooseFileButton, 0, 3);
    clip->addClipRows(*choice, 1);
    choice->addWidget(previewPanel, 3, 0, 1, 4);
    choice->addWidget(markerRadio, 4, 0, 1, 4);

    auto* group2 = Named(new QGroupBox(InterfaceText(ws, 667), this), "GroupBox2");
    auto* options = new QVBoxLayout(group2);
    CheckBox4 = Named(new QCheckBox(InterfaceText(ws, 663), group2), "CheckBox4");
    ComboBox4 = Named(new QComboBox(group2), "ComboBox4");
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 662), group2), "CheckBox2");
    options->addWidget(CheckBox4);
    options->addWidget(ComboBox4);
    options->addWidget(CheckBox2);

    for (QWidget* w :
         std::initializer_list<QWidget*>{group1, group2, previewPanel, actionPanel_, afterAppearRadio})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(group1, 0, 0, 2, 1);
    layout->addWidget(group2, 0, 1);
    layout->addWidget(actionPanel_, 1, 1);
    body_->addLayout(layout);
    BRetouch = Named(new QPushButton(InterfaceText(ws, 161), this), "BRetouch");
    buttonRow_->insertWidget(0, BRetouch);

    connect(BRetouch, &QPushButton::clicked, this, &SoundDialog::BRetouchClick);
}

// The action only: a sound has no box, and its action always runs after its end.
std::vector<FieldBinding> SoundDialog::bindings() {
    return {
        {actionCombo, &ElementRecord::ActionKind, FieldConversion::ComboText},
        {actionParamEdit, &ElementRecord::ActionParam1, FieldConversion::Path},
        {actionParam2Edit, &ElementRecord::ActionParam2, FieldConversion::Text},
        {ComboBox4, &ElementRecord::FontName, FieldConversion::ComboText},
    };
}

void SoundDialog::prepare() {
    FillSoundOptionCombo(ws_, *ComboBox4);
}

void SoundDialog::proposeNew() {
    ComboBox4->setCurrentIndex(0);
    fileRadio->setChecked(true);
    afterAppearRadio->setChecked(true);
}

void SoundDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(bindings(), record);
    CheckBox4->setChecked(record.Duration == 1.0);
    CheckBox2->setChecked(record.Wait == 1.0);
    afterAppearRadio->setChecked(true);
    fillChoice(record);
}

void SoundDialog::afterFill() {
    focusChoice();
}

void SoundDialog::chooseFile() {
    const auto chosen = clip->chooseFile(ws_.GetLangText(1083), ChooserKind::Sound);
    if (!chosen) return;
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
    if (!clip->open(StoredPath(*fileEdit))) return;
    clip->setLength(clip->length());
    clip->showAll(true);
}

void SoundDialog::useMarker() {
    clip->showAll(false);
}

void SoundDialog::BRetouchClick() {
    RunDialogTool(ws_, ExternalTool::SoundRecorder, "");
}

std::optional<SoundDialog::Refusal> SoundDialog::check() {
    if (!fileRadio->isChecked()) return std::nullopt;
    if (fileEdit->text().isEmpty()) return Refusal{87, chooseFileButton};
    if (startSpin->value() == endSpin->value()) return Refusal{440, endSpin};
    return std::nullopt;
}

void SoundDialog::composeFields(ElementRecord& record) {
    ElementRecord sound;
    sound.Row = record.Row;
    sound.Column = record.Column;
    ComposeIntoRecord(bindings(), sound);
    sound.Duration = CheckBox4->isChecked() ? 1.0 : 0.0;
    sound.Wait = CheckBox2->isChecked() ? 1.0 : 0.0;
    if (fileRadio->isChecked()) std::tie(sound.Colour1, sound.Colour2) = clip->clip();
    sound.AfterClick = kNo;
    // Every other field is empty or 0; the sound row's extra flag too, where the other
    // rows store "non".
    record = sound;
}

} // namespace stelvane
