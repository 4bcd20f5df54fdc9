#include "dialogs/character/characterdialog.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "rendering/mediacontrol.h"
#include "ui/productlook.h"
#include "ui/mnemonics.h"
#include "workspace/interfacetext.h"
#include "rendering/storedpathedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {

// The preview composes the frames: a character is often an animated GIF.
CharacterDialog::CharacterDialog(Workspace& ws, QWidget* parent)
    : PictureElementDialog(ws, true, parent) {
    setObjectName("formperso");
    setWindowTitle(InterfaceText(ws, 657));
    pictureRadio->setText(InterfaceText(ws, 631));
    markerRadio->setText(InterfaceText(ws, 659));
    afterClickRadio->setText(InterfaceText(ws, 660));
    afterAppearRadio->setText(InterfaceText(ws, 661));
    QWidget* picture = pictureGroup(638);

    // The appearance and the movement.
    auto* looks = Named(new QGroupBox(InterfaceText(ws, 538), this), "GroupBox2");
    auto* look = new QGridLayout(looks);
    CheckBox1 = Named(new QCheckBox(InterfaceText(ws, 836), looks), "CheckBox1");
    Edit9 = Named(new QLineEdit(looks), "Edit9");
    CheckBox3 = Named(new QCheckBox(InterfaceText(ws, 838), looks), "CheckBox3");
    CheckBox2 = Named(new QCheckBox(InterfaceText(ws, 534), looks), "CheckBox2");
    CheckBox4 = Named(new QCheckBox(InterfaceText(ws, 656), looks), "CheckBox4");
    look->addWidget(CheckBox1, 0, 0, 1, 2);
    look->addWidget(FieldLabel(InterfaceText(ws, 837), *Edit9), 1, 0);
    look->addWidget(Edit9, 1, 1);
    look->addWidget(CheckBox3, 2, 0, 1, 2);
    look->addWidget(CheckBox2, 3, 0, 1, 2);
    look->addWidget(CheckBox4, 4, 0, 1, 2);

    // The start is the shared box; the arrival point goes under it.
    auto* box = static_cast<QGridLayout*>(boxGroup_->layout());
    Edit7 = Named(new QLineEdit(boxGroup_), "Edit7");
    Edit8 = Named(new QLineEdit(boxGroup_), "Edit8");
    box->addWidget(new QLabel(InterfaceText(ws, 613), boxGroup_), 2, 0, 1, 4);
    box->addWidget(FieldLabel(InterfaceText(ws, 614), *Edit7), 3, 0);
    box->addWidget(Edit7, 3, 1);
    box->addWidget(FieldLabel(InterfaceText(ws, 615), *Edit8), 3, 2);
    box->addWidget(Edit8, 3, 3);

    for (QWidget* w : {picture, static_cast<QWidget*>(looks), static_cast<QWidget*>(boxGroup_),
                       previewPanel, static_cast<QWidget*>(actionPanel_),
                       static_cast<QWidget*>(afterClickRadio), static_cast<QWidget*>(afterAppearRadio),
                       static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox3)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(picture, 0, 0, 1, 2);
    layout->addWidget(looks, 1, 0);
    layout->addWidget(boxGroup_, 1, 1);
    layout->addWidget(actionPanel_, 2, 0, 1, 2);
    layout->addLayout(toolRow(), 3, 0, 1, 2);
    body_->addLayout(layout);
}

std::vector<FieldBinding> CharacterDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(), {
                                {Edit7, &ElementRecord::FontName, FieldConversion::Text},
                                {Edit8, &ElementRecord::FontStyle, FieldConversion::Text},
                                {CheckBox1, &ElementRecord::Extra1, FieldConversion::Flag},
                                {CheckBox3, &ElementRecord::HoverAction, FieldConversion::Flag},
                                {CheckBox4, &ElementRecord::InBackground, FieldConversion::YesNo},
                                {CheckBox2, &ElementRecord::AutoHide, FieldConversion::YesNo},
                            });
    return rows;
}

void CharacterDialog::prepare() {
    ClearPreview(*previewImage);
}

void CharacterDialog::proposeNew() {
    pictureRadio->setChecked(true);
    CheckBox1->setChecked(true);
    Edit9->setText("10");
}

void CharacterDialog::fillControls(const ElementRecord& record) {
    ready_ = false;
    FillFromRecord(bindings(), record);
    Edit9->setText(fromCp1252(DecimalText(record.Duration)));
    if (IsBoxMarker(ws_, record.Content)) {
        markerRadio->setChecked(true);
        useMarker();
    } else {
        ShowStoredPath(*fileEdit, record.Content);
        usePicture();
    }
}

void CharacterDialog::pictureChosen() {
    // A new picture always re-centres the character, and its arrival starts there too.
    Edit7->setText(leftEdit->text());
    Edit8->setText(topEdit->text());
}

void CharacterDialog::done(int result) {
    MciClose(this);
    PictureElementDialog::done(result);
}

void CharacterDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    // The speed is typed as a whole number and kept as a real.
    record.Duration = IntegerFromEdit(*Edit9);
    record.Effect = ws_.GetLangText(220);
    record.AppearMode.clear();
    record.HoverPicture.clear();
    record.Wait = 0.0;
    record.Colour1 = record.Colour2 = 0;
    record.FontSize = record.Extra2 = record.Extra3 = 0;
    record.HoverParam1 = record.HoverParam2 = record.RestoreOnExit = 0;
}

void CharacterDialog::afterEditorKeptNothing() {
    // The preview is drawn again; a marker stays a marker.
    if (pictureRadio->isChecked()) usePicture();
}

} // namespace stelvane
