/*
 * Edits a click zone, an area with a box, an action and an optional second action for the mouse
 * passing over it, or else the marker that removes a zone. There is no picture, so the marker is a
 * check box and not one of two radios. The hover list drives two parameter edits: its position is
 * what the record stores, and the edits are shown and saved only for the second entry.
 * fillControls and proposeNew set the controls and then call the change handlers themselves, to
 * bring the visibility into line.
 */
#include "dialogs/clickzone/clickzonedialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/decimalinput.h"
#include "platform/codepage.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "workspace/services/objectname.h"
#include "workspace/document/storedchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane {
namespace {

// Text numbers of the hover list, in list order. The position is stored in HoverAction, so 280 is
// saved as 0 and 283 as 1. Reordering them would change the meaning of stored records and break
// the tests against 1 in fillControls and composeFields.
constexpr int kHoverChoices[] = {280, 283};

} // namespace

ClickZoneDialog::ClickZoneDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : ElementDialog(ws, std::move(subject), parent) {
    setObjectName("ClickZoneDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::ClickZoneTitle)));
    markerChoice = Named(new QCheckBox(fromCp1252(ws.language.text(Text::RemoveZone)), this), "markerChoice");
    hideOnChangeCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), this),
              "hideOnChangeCheck");
    inBackgroundCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::InBackground)), this), "inBackgroundCheck");
    afterClickRadio->setText(fromCp1252(ws.language.text(Text::OnClickOnZone)));
    afterAppearRadio->setText(fromCp1252(ws.language.text(Text::AsSoonAsZoneAppears)));

    hoverGroup = Named(new QGroupBox(fromCp1252(ws.language.text(Text::MouseOver)), this), "hoverGroup");
    auto* hover = new QGridLayout(hoverGroup);
    hoverActionCombo = Named(new QComboBox(hoverGroup), "hoverActionCombo");
    hoverActionParamEdit = Named(new QLineEdit("1", hoverGroup), "hoverActionParamEdit");
    hoverActionParam2Edit = Named(new QLineEdit("1", hoverGroup), "hoverActionParam2Edit");
    hover->addWidget(hoverActionCombo, 0, 0, 1, 2);
    hover->addWidget(hoverActionParamEdit, 1, 0);
    hover->addWidget(hoverActionParam2Edit, 1, 1);

    for (QWidget* w :
         {static_cast<QWidget*>(boxGroup), static_cast<QWidget*>(actionPanel),
          static_cast<QWidget*>(afterClickRadio), static_cast<QWidget*>(afterAppearRadio),
          static_cast<QWidget*>(inBackgroundCheck), static_cast<QWidget*>(markerChoice),
          static_cast<QWidget*>(hoverGroup), static_cast<QWidget*>(hideOnChangeCheck)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(markerChoice, 0, 0);
    layout->addWidget(boxGroup, 1, 0);
    layout->addWidget(hideOnChangeCheck, 2, 0);
    layout->addWidget(inBackgroundCheck, 3, 0);
    layout->addWidget(actionPanel, 0, 1, 3, 1);
    layout->addWidget(hoverGroup, 3, 1);
    body_->addLayout(layout);

    // Both signals come from the user only; setChecked and setCurrentIndex do not raise them.
    connect(markerChoice, &QCheckBox::clicked, this, &ClickZoneDialog::markerChoiceChanged);
    connect(hoverActionCombo, &QComboBox::activated, this, &ClickZoneDialog::hoverActionChanged);
}

// The two hover parameters have no row, because what is stored for them depends on the chosen
// action.
std::vector<FieldBinding> ClickZoneDialog::bindings() {
    std::vector<FieldBinding> rows = sharedBindings();
    rows.insert(rows.end(),
                {
                    {inBackgroundCheck, &ElementRecord::InBackground, FieldConversion::YesNo},
                    {hideOnChangeCheck, &ElementRecord::AutoHide, FieldConversion::YesNo},
                    {hoverActionCombo, &ElementRecord::HoverAction, FieldConversion::ComboIndex},
                });
    return rows;
}

// Has to precede proposeNew and fillControls, which select entries by index.
void ClickZoneDialog::prepare() {
    FillTextCombo(ws_.language, *hoverActionCombo, kHoverChoices);
}

void ClickZoneDialog::proposeNew() {
    leftEdit->setText("2");
    topEdit->setText("2");
    widthEdit->setText("100");
    heightEdit->setText("30");
    hoverActionCombo->setCurrentIndex(0);
    hoverActionChanged();
}

void ClickZoneDialog::fillControls(const ElementRecord& record) {
    FillFromRecord(ws_.language, bindings(), record);
    // Decides again after the table fill, so that a value other than 1 lands on the first entry.
    // The parameters then show 1 and not the stored 0, which gives a usable start if the user
    // switches to the second entry.
    if (record.HoverAction == 1) {
        hoverActionCombo->setCurrentIndex(1);
        hoverActionParamEdit->setText(QString::number(record.HoverParam1));
        hoverActionParam2Edit->setText(QString::number(record.HoverParam2));
    } else {
        hoverActionCombo->setCurrentIndex(0);
        hoverActionParamEdit->setText("1");
        hoverActionParam2Edit->setText("1");
    }
    // Called after the index is final, since it reads the list's current text to decide what is
    // visible.
    hoverActionChanged();
    markerChoice->setChecked(ContentChoiceOf(ws_.language, record.Content) == ContentChoice::Disappear);
    markerChoiceChanged();
}

void ClickZoneDialog::markerChoiceChanged() {
    // A marker keeps the box as typed: no box is proposed.
    positionButton->setVisible(!markerChoice->isChecked());
}

// Hidden edits keep their text, so switching the action back and forth loses nothing while the
// dialog is open.
void ClickZoneDialog::hoverActionChanged() {
    const bool page = ComboShowsText(ws_.language, *hoverActionCombo, 283);
    hoverActionParamEdit->setVisible(page);
    hoverActionParam2Edit->setVisible(page);
}

void ClickZoneDialog::composeFields(ElementRecord& record) {
    ComposeIntoRecord(bindings(), record);
    // Reads the action that the bindings have just written, so it has to stay after
    // ComposeIntoRecord; before it, this would be the old action.
    const bool page = record.HoverAction == 1;
    // With action 1 and the texts 3 and 2, the record gets 3 and 2; with action 0 it gets 0 and 0.
    // The edits are not read in that second case, so a bad number in a hidden edit cannot cause a
    // refusal.
    record.HoverParam1 = page ? IntegerFromEdit(*hoverActionParamEdit) : 0;
    record.HoverParam2 = page ? IntegerFromEdit(*hoverActionParam2Edit) : 0;
    // The dialog shows no swatch: the working colours go in as they stand.
    record.Colour1 = ws_.dialogs.Colour1;
    record.Colour2 = ws_.dialogs.Colour2;
}

std::string ClickZoneDialog::cellText() const {
    if (markerChoice->isChecked()) return ContentChoiceText(ws_.language, ContentChoice::Disappear);
    // A zone has no file or text of its own to show, so it is numbered by its place among its
    // kind: with the word Zone and place 3 the cell reads "Zone 3". The place is taken from the
    // editor's current row, which therefore has to be the row being edited.
    return ws_.language.text(Text::ZoneElement) + " " + std::to_string(placeInKind(ws_.editor.CurrentRow));
}

HelpPages ClickZoneDialog::helpPages() const {
    return {"zoneclic.html", "hotzone.html"};
}

} // namespace stelvane
