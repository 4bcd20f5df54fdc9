/*
 * Edits the character of a page on top of the shared picture form: it adds the ways of moving, a
 * speed and an arrival point, and renames the inherited controls. Picture, marker and preview are
 * handled by the base class, which calls back through hooks such as pictureChosen and
 * afterEditorKeptNothing. Most fields are loaded and saved through one bindings table, while the
 * speed is converted by hand in fillControls and composeFields. The preview can play an animated
 * picture, so done closes the media before the dialog ends.
 */
#include "dialogs/character/characterdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "rendering/mediacontrol.h"
#include "rendering/mnemonics.h"
#include "rendering/storedpathedit.h"
#include "ui/productlook.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/objectname.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {

// The preview composes the frames: a character is often an animated GIF.
CharacterDialog::CharacterDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent)
    : PictureElementDialog(ws, std::move(subject), true, parent) {
    setObjectName("CharacterDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::CharacterGroup)));
    // The base constructor has already made these radios, so only their captions change here.
    fileRadio->setText(fromCp1252(ws.language.text(Text::AnimationPicture)));
    markerChoice->setText(fromCp1252(ws.language.text(Text::RemoveCharacter)));
    afterClickRadio->setText(fromCp1252(ws.language.text(Text::AfterClickOnCharacter)));
    afterAppearRadio->setText(fromCp1252(ws.language.text(Text::CharacterAsSoonAsItAppears)));
    QWidget* picture = pictureGroup(Text::ElementGroup);

    // The appearance and the movement.
    auto* looks =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Appearance)), this), "appearanceGroup");
    auto* look = new QGridLayout(looks);
    arrowKeysCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::MovesWithArrowKeys)), looks),
                           "arrowKeysCheck");
    speedEdit = Named(new QLineEdit(looks), "speedEdit");
    mouseDragCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::DraggableWithMouse)), looks),
                           "mouseDragCheck");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), looks),
              "hideOnChangeCheck");
    inBackgroundCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::CharacterInBackground)), looks),
              "inBackgroundCheck");
    look->addWidget(arrowKeysCheck, 0, 0, 1, 2);
    look->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::CharacterSpeed)), *speedEdit), 1, 0);
    look->addWidget(speedEdit, 1, 1);
    look->addWidget(mouseDragCheck, 2, 0, 1, 2);
    look->addWidget(hideOnChangeCheck, 3, 0, 1, 2);
    look->addWidget(inBackgroundCheck, 4, 0, 1, 2);

    // The start is the shared box; the arrival point goes under it.
    auto* box = static_cast<QGridLayout*>(boxGroup->layout());
    arrivalLeftEdit = Named(new QLineEdit(boxGroup), "arrivalLeftEdit");
    arrivalTopEdit = Named(new QLineEdit(boxGroup), "arrivalTopEdit");
    // The arrival goes into rows 2 and 3 of the base's own grid. A row added to the shared box
    // there would collide with these numbers.
    box->addWidget(new QLabel(fromCp1252(ws.language.text(Text::Arrival)), boxGroup), 2, 0, 1, 4);
    box->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::Left)), *arrivalLeftEdit), 3, 0);
    box->addWidget(arrivalLeftEdit, 3, 1);
    box->addWidget(FieldLabel(fromCp1252(ws.language.text(Text::Top)), *arrivalTopEdit), 3, 2);
    box->addWidget(arrivalTopEdit, 3, 3);

    for (QWidget* w :
         {picture, static_cast<QWidget*>(looks), static_cast<QWidget*>(boxGroup), previewPanel,
          static_cast<QWidget*>(actionPanel), static_cast<QWidget*>(afterClickRadio),
          static_cast<QWidget*>(afterAppearRadio), static_cast<QWidget*>(arrowKeysCheck),
          static_cast<QWidget*>(mouseDragCheck)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(picture, 0, 0, 1, 2);
    layout->addWidget(looks, 1, 0);
    layout->addWidget(boxGroup, 1, 1);
    layout->addWidget(actionPanel, 2, 0, 1, 2);
    layout->addLayout(toolRow(), 3, 0, 1, 2);
    body_->addLayout(layout);
}

// Each row is used in both directions, by fillControls and by composeFields. The speed is left out
// on purpose: it is kept as a real but typed as a whole number, and both methods treat it
// separately.
std::vector<FieldBinding> CharacterDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(),
                {
                    {arrivalLeftEdit, ArrivalFields<>::ArrivalLeft, FieldConversion::Text},
                    {arrivalTopEdit, ArrivalFields<>::ArrivalTop, FieldConversion::Text},
                    {arrowKeysCheck, CharacterFields<>::ArrowKeys, FieldConversion::Flag},
                    {mouseDragCheck, CharacterFields<>::MouseDrag, FieldConversion::Flag},
                    {inBackgroundCheck, &ElementRecord::InBackground, FieldConversion::YesNo},
                    {hideOnChangeCheck, &ElementRecord::AutoHide, FieldConversion::YesNo},
                });
    return rows;
}

void CharacterDialog::prepare() {
    ClearPreview(*previewImage);
}

// No arrival point is proposed here; pictureChosen supplies it once a picture has been picked.
void CharacterDialog::proposeNew() {
    fileRadio->setChecked(true);
    arrowKeysCheck->setChecked(true);
    speedEdit->setText("10");
}

void CharacterDialog::fillControls(const ElementRecord& record) {
    // Lowered before the controls change, so that handlers testing ready_ can tell loading from a
    // choice made by the user.
    ready_ = false;
    FillFromRecord(ws_.language, bindings(), record);
    // Follows the table fill because the speed has no row there; without this line the edit would
    // not show the stored value.
    speedEdit->setText(fromCp1252(DecimalText(CharacterFields{record}.speed())));
    if (IsBoxMarker(ws_.language, record.Content)) {
        markerChoice->setChecked(true);
        markerChoiceChanged();
    } else {
        // The path has to be in the edit before useFile, which works from that edit and not from
        // the record.
        ShowStoredPath(*fileEdit, record.Content);
        useFile();
    }
}

// Relies on the start edits already holding the new box; called earlier, it would copy the
// position of the previous picture. With a start of 300, 250 the arrival also becomes 300, 250,
// and the two differ only after the user edits one.
void CharacterDialog::pictureChosen() {
    // A new picture always re-centres the character, and its arrival starts there too.
    arrivalLeftEdit->setText(leftEdit->text());
    arrivalTopEdit->setText(topEdit->text());
}

// In Qt both accept() and reject() end in done(), so closing the media here serves OK and Cancel
// alike. It comes before the base call, while the dialog that identifies the media is still open.
void CharacterDialog::done(int result) {
    MciClose(this);
    PictureElementDialog::done(result);
}

void CharacterDialog::composeFields(ElementRecord& record) {
    // "No effect" as it was stored, in whatever language.
    if (EffectOf(ws_.language, record.Effect) != Effect::None) record.Effect = EffectText(ws_.language, Effect::None);
    // Writes the table's fields only. The speed follows as a separate step: a typed 10 is read as
    // a whole number and stored in the real field.
    ComposeIntoRecord(bindings(), record);
    // The speed is typed as a whole number and kept as a real.
    CharacterFields{record}.speed() = IntegerFromEdit(*speedEdit);
}

// Going through useFile redraws from the path in fileEdit, as after loading. Calling it for a
// marker would switch the element back to a picture, hence the test.
void CharacterDialog::afterEditorKeptNothing() {
    // The preview is drawn again; a marker stays a marker.
    if (fileRadio->isChecked()) useFile();
}

} // namespace stelvane
