/*
 * Builds the panorama form on top of PictureElementDialog and moves its values between the
 * controls and an ElementRecord. The table from bindings() serves both directions: fillControls
 * reads a record through it and composeFields writes one. What the table leaves out is handled by
 * hand around it: the content choice, the picture's natural size, the fixed appearance mode and
 * the absent action. prepare fills the direction list, so it has to run before proposeNew or
 * fillControls select an entry in it.
 */
#include "dialogs/panorama/panoramadialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/picturechoice.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/mnemonics.h"
#include "rendering/storedpathedit.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/elementchoices.h"
#include "workspace/services/errormessages.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/document/storedchoice.h"
#include "workspace/document/textformats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {

PanoramaDialog::PanoramaDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent)
    : PictureElementDialog(ws, std::move(subject), false, parent) {
    setObjectName("PanoramaDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewPanorama)));
    // A panorama runs no action.
    actionPanel->hide();
    QWidget* picture = pictureGroup(Text::PanoramaGroup);

    auto* looks =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Appearance)), this), "appearanceGroup");
    auto* look = new QGridLayout(looks);
    fullTourCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::FullTurn)), looks), "fullTourCheck");
    delayEdit = Named(new QLineEdit(looks), "delayEdit");
    jumpPixelsEdit = Named(new QLineEdit(looks), "jumpPixelsEdit");
    repeatEdit = Named(new QLineEdit(looks), "repeatEdit");
    directionCombo = Named(new QComboBox(looks), "directionCombo");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), looks),
              "hideOnChangeCheck");
    inBackgroundCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::PanoramaInBackground)), looks),
                              "inBackgroundCheck");
    look->addWidget(fullTourCheck, 0, 0, 1, 2);
    const std::pair<int, QWidget*> labelled[] = {
        {547, delayEdit}, {549, jumpPixelsEdit}, {199, repeatEdit}, {545, directionCombo}};
    int line = 1;
    for (const auto& [label, control] : labelled) {
        look->addWidget(FieldLabel(fromCp1252(ws.language.text(Text(label))), *control), line, 0);
        look->addWidget(control, line++, 1);
    }
    look->addWidget(hideOnChangeCheck, line++, 0, 1, 2);
    look->addWidget(inBackgroundCheck, line, 0, 1, 2);

    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w :
         {picture, static_cast<QWidget*>(looks), static_cast<QWidget*>(boxGroup), previewPanel})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(picture, 0, 0, 1, 2);
    layout->addWidget(looks, 1, 0);
    layout->addWidget(boxGroup, 1, 1);
    layout->addLayout(toolRow(), 2, 0, 1, 2);
    body_->addLayout(layout);
}

// Joins the inherited box rows with the panorama's own. A control added here is loaded and saved
// without further code. The table is built afresh on each call from the control pointers, so the
// constructor must have created them first.
std::vector<FieldBinding> PanoramaDialog::bindings() {
    std::vector<FieldBinding> rows = boxBindings();
    rows.insert(rows.end(),
                {
                    {delayEdit, PanoramaFields<>::ScrollDelay, FieldConversion::Integer},
                    {jumpPixelsEdit, PanoramaFields<>::ScrollStep, FieldConversion::Integer},
                    {repeatEdit, PanoramaFields<>::Passes, FieldConversion::Integer},
                    {fullTourCheck, PanoramaFields<>::FullTour, FieldConversion::YesNo},
                    {directionCombo, PanoramaFields<>::Direction, FieldConversion::ComboText},
                    {inBackgroundCheck, &ElementRecord::InBackground, FieldConversion::YesNo},
                    {hideOnChangeCheck, &ElementRecord::AutoHide, FieldConversion::YesNo},
                });
    return rows;
}

// Renames the two inherited radio buttons for a panorama and fills the direction list; selecting
// index 0 in a list that is still empty would have no effect.
void PanoramaDialog::prepare() {
    fileRadio->setText(fromCp1252(ws_.language.text(Text::PanoramaPicture)));
    markerChoice->setText(fromCp1252(ws_.language.text(Text::RemovePanorama)));
    FillEffectCombo(ws_.language, *directionCombo, EffectList::Basic);
    ClearPreview(*previewImage);
}

void PanoramaDialog::proposeNew() {
    directionCombo->setCurrentIndex(0);
    fileRadio->setChecked(true);
    repeatEdit->setText("0");
    jumpPixelsEdit->setText("1");
    delayEdit->setText("30");
    fullTourCheck->setChecked(true);
}

// Loads a stored record: the bound fields first, then the content, which is either the disappear
// marker or a picture path.
void PanoramaDialog::fillControls(const ElementRecord& record) {
    ready_ = false;
    FillFromRecord(ws_.language, bindings(), record);
    const PanoramaFields panorama{record};
    // A record without a direction gets the first entry, set after the bindings have run so that
    // they cannot override it.
    if (panorama.direction().empty()) directionCombo->setCurrentIndex(0);
    // The marker is a word and not a path, so this branch returns before the content reaches the
    // file field or the size is parsed.
    if (ContentChoiceOf(ws_.language, record.Content) == ContentChoice::Disappear) {
        markerChoice->setChecked(true);
        markerChoiceChanged();
        return;
    }
    ShowStoredPath(*fileEdit, record.Content);
    try {
        // The stored size serves until the picture itself is read again.
        naturalSize_ = QSize(ParseWholeNumber(panorama.naturalWidth()), ParseWholeNumber(panorama.naturalHeight()));
    } catch (const ConversionError& e) {
        // Both numbers are parsed before the assignment, so a bad one leaves naturalSize_ as it
        // was. The path is already shown by then, but pictureChoice is not called.
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
        return;
    }
    pictureChoice();
}

// Writes the controls back, with the appearance mode fixed to Normal because the form offers no
// choice of it.
void PanoramaDialog::composeFields(ElementRecord& record) {
    record.AppearMode = AppearanceModeText(ws_.language, AppearanceMode::Normal);
    // "No action" as it was stored, in whatever language.
    if (ActionKindOf(ws_.language, record.ActionKind) != ActionKind::None) record.ActionKind = ActionKindText(ws_.language, ActionKind::None);
    ComposeIntoRecord(bindings(), record);
    const bool picture = fileRadio->isChecked();
    const PanoramaFields panorama{record};
    // The size goes into the record as text, for fillControls to parse next time: 1200 by 300
    // becomes "1200" and "300". With the marker chosen both fields are emptied, so no size of an
    // earlier picture stays behind.
    panorama.naturalWidth() = picture ? std::to_string(naturalSize_.width()) : "";
    panorama.naturalHeight() = picture ? std::to_string(naturalSize_.height()) : "";
}

} // namespace stelvane
