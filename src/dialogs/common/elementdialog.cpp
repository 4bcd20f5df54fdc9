/*
 * Builds the controls the kinds have in common and takes an element dialog from filling to result.
 * activate fills the action list, lets the kind prepare, then loads the subject's record or
 * proposes defaults; composeChecked turns the controls back into a record on top of base_. OK and
 * the positioning button both go through composeChecked, but only OK sets confirmed_ and closes
 * the dialog. When the positioning editor keeps the element, that becomes the subject and activate
 * runs again on the open dialog, so its steps must bear repeating.
 */
#include "dialogs/common/elementdialog.h"
#include "workspace/workspace.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/mnemonics.h"
#include "ui/productlook.h"
#include "workspace/services/browser.h"
#include "workspace/storage/customcolours.h"
#include "workspace/services/errormessages.h"
#include "workspace/document/linkaddress.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/services/prompts.h"
#include "workspace/editing/rowpositions.h"
#include "workspace/document/storedchoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stelvane {

// Only the body and the button row enter the layout here; boxGroup and actionPanel get no place
// yet, which leaves their position to the kind. The filling waits for activate because a derived
// kind's overrides cannot be reached from this constructor.
ElementDialog::ElementDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), subject_(std::move(subject)) {
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);

    boxGroup = Named(new QGroupBox(fromCp1252(ws.language.text(Text::PositionGroup)), this), "boxGroup");
    UseProductColour(*boxGroup);
    auto* box = new QGridLayout(boxGroup);
    leftEdit = Named(new QLineEdit(boxGroup), "leftEdit");
    topEdit = Named(new QLineEdit(boxGroup), "topEdit");
    widthEdit = Named(new QLineEdit(boxGroup), "widthEdit");
    heightEdit = Named(new QLineEdit(boxGroup), "heightEdit");
    QLineEdit* edits[] = {leftEdit, topEdit, widthEdit, heightEdit};
    for (int k = 0; k < 4; ++k) {
        // Texts 540 to 543 label left, top, width and height, so edits[] must keep that order.
        boxLabels_[k] = new QLabel(fromCp1252(ws.language.text(Text(540 + k))), boxGroup);
        boxLabels_[k]->setBuddy(edits[k]);
        // Two pairs of label and edit to a row: k = 3, the height, gives row 1 with the label in
        // column 2 and the edit in column 3.
        box->addWidget(boxLabels_[k], k / 2, (k % 2) * 2);
        box->addWidget(edits[k], k / 2, (k % 2) * 2 + 1);
    }

    actionPanel = Named(new QGroupBox(fromCp1252(ws.language.text(Text::Actions)), this), "actionPanel");
    UseProductColour(*actionPanel);
    auto* actions = new QGridLayout(actionPanel);
    actionCombo = Named(new QComboBox(actionPanel), "actionCombo");
    actionParamEdit = Named(new QLineEdit(actionPanel), "actionParamEdit");
    actionParam2Edit = Named(new QLineEdit(actionPanel), "actionParam2Edit");
    pickActionParamButton = Named(new QPushButton("...", actionPanel), "pickActionParamButton");
    pickActionParam2Button = Named(new QPushButton("...", actionPanel), "pickActionParam2Button");
    afterClickRadio = Named(new QRadioButton(fromCp1252(ws.language.text(Text::AfterClick)), actionPanel),
                            "afterClickRadio");
    afterAppearRadio =
        Named(new QRadioButton(fromCp1252(ws.language.text(Text::AsSoonAsItAppears)), actionPanel),
              "afterAppearRadio");
    actions->addWidget(actionCombo, 0, 0, 1, 3);
    actions->addWidget(actionParamEdit, 1, 0);
    actions->addWidget(pickActionParamButton, 1, 1);
    actions->addWidget(actionParam2Edit, 2, 0);
    actions->addWidget(pickActionParam2Button, 2, 1);
    actions->addWidget(afterClickRadio, 3, 0);
    actions->addWidget(afterAppearRadio, 3, 1);

    buttonRow_ = new QHBoxLayout;
    okButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Ok)), this), "okButton");
    cancelButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this), "cancelButton");
    helpButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::Help)), this), "helpButton");
    positionButton = Named(new QPushButton(fromCp1252(ws.language.text(Text::PositionEditorCaption)), this),
                           "positionButton");
    okButton->setDefault(true);
    for (QPushButton* b : {okButton, cancelButton, helpButton}) ReachedByItsOwnKey(*b);
    for (QPushButton* b : {positionButton, helpButton, cancelButton, okButton})
        buttonRow_->addWidget(b);
    outer->addLayout(buttonRow_);

    connect(okButton, &QPushButton::clicked, this, &ElementDialog::acceptElement);
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(helpButton, &QPushButton::clicked, this, &ElementDialog::helpRequested);
    connect(positionButton, &QPushButton::clicked, this, &ElementDialog::openPositioningEditor);
    connect(actionCombo, &QComboBox::currentIndexChanged, this, &ElementDialog::actionKindChanged);
    connect(pickActionParamButton, &QPushButton::clicked, this, &ElementDialog::pickActionParam);
    connect(pickActionParam2Button, &QPushButton::clicked, this, &ElementDialog::pickActionParam2);
}

void ElementDialog::showBoxPlace(bool shown) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{leftEdit, topEdit, boxLabels_[0], boxLabels_[1]})
        w->setVisible(shown);
}

std::vector<FieldBinding> ElementDialog::boxBindings() {
    return {
        {leftEdit, &ElementRecord::Left, FieldConversion::Integer},
        {topEdit, &ElementRecord::Top, FieldConversion::Integer},
        {widthEdit, &ElementRecord::Width, FieldConversion::Integer},
        {heightEdit, &ElementRecord::Height, FieldConversion::Integer},
    };
}

// afterAppearRadio has no row of its own: it is the opposite of afterClickRadio, exclusive with it
// through their common parent, so one stored field describes both.
std::vector<FieldBinding> ElementDialog::sharedBindings() {
    std::vector<FieldBinding> rows = boxBindings();
    rows.insert(rows.end(),
                {
                    {actionCombo, &ElementRecord::ActionKind, FieldConversion::ComboText},
                    {actionParamEdit, &ElementRecord::ActionParam1, FieldConversion::Path},
                    {actionParam2Edit, &ElementRecord::ActionParam2, FieldConversion::Text},
                    {afterClickRadio, &ElementRecord::AfterClick, FieldConversion::YesNo},
                });
    return rows;
}

void ElementDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // RunElementDialog has already activated the form before it is shown; running the steps again
    // here would overwrite the controls, on a later show even what the user typed.
    if (!activated_) activate();
}

void ElementDialog::activate() {
    activated_ = true;
    ready_ = false;
    if (editing()) setWindowTitle(fromCp1252(ws_.language.text(Text(editingCaption()))));
    FillActionCombo(ws_.language, *actionCombo);
    CollectRowPositions(ws_);
    prepare();
    // Cleared first, so that a new element starts from a blank record and a repeated activation
    // keeps nothing of the earlier one.
    base_ = ElementRecord{};
    if (editing()) {
        if (subject_.element) {
            base_ = subject_.element->record();
            fillControls(base_);
            // The fill checks one of the pair; the other answers "non".
            if (!afterClickRadio->isChecked()) afterAppearRadio->setChecked(true);
        }
    } else {
        actionCombo->setCurrentIndex(0);
        afterClickRadio->setChecked(true);
        proposeNew();
    }
    // Called directly because the combo signals only a change of index: if the chosen item was
    // already current, no signal comes and the parameter controls might not match the kind.
    actionKindChanged();
    afterFill();
    ready_ = true;
    // Run again while open (after the positioning editor), the steps set the kind's
    // captions anew.
    refreshMnemonics();
}

void ElementDialog::refuse(const Refusal& refusal) {
    ws_.prompts.ShowMessageOk(refusal.message.empty() ? ws_.language.text(Text(refusal.text))
                                                      : refusal.message);
    setResult(mrNone);
    if (refusal.control) refusal.control->setFocus();
}

bool ElementDialog::proposeMarkerBox(void (*lookup)(Workspace&, int, int)) {
    const int row = ws_.editor.CurrentRow;
    lookup(ws_, ws_.editor.CurrentColumn, row);
    const RowPositions& rows = ws_.editor.Rows;
    // valid(row) must come first, as it guards the table reads here and in box. A width or height
    // of 0 counts as nothing found, even when the other one is set.
    const bool found = RowPositions::valid(row) && rows.RowWidth[row] != 0 && rows.RowHeight[row] != 0;
    const int box[] = {found ? rows.RowLeft[row] : 2, found ? rows.RowTop[row] : 2, found ? rows.RowWidth[row] : 100,
                       found ? rows.RowHeight[row] : 100};
    QLineEdit* edits[] = {leftEdit, topEdit, widthEdit, heightEdit};
    for (int k = 0; k < 4; ++k) edits[k]->setText(QString::number(box[k]));
    // Must follow the copy into box: rows refers to the live tables, which the lookup changed and
    // this call collects anew.
    CollectRowPositions(ws_);
    return found;
}

// The checks run before any conversion, and the first failure ends the method after its message.
// The fields go into a copy of base_, so after a refusal the user can correct the controls and try
// again from the same starting record.
std::optional<ElementRecord> ElementDialog::composeChecked() {
    // A link runs as a navigation only, whatever the kind of element holds it.
    if (IsLinkActionKind(ws_.language, toCp1252(actionCombo->currentText())) &&
        IsScriptAddress(toCp1252(actionParamEdit->text()))) {
        refuse({930, actionParamEdit});
        return std::nullopt;
    }
    if (const auto refusal = check()) {
        refuse(*refusal);
        return std::nullopt;
    }
    ElementRecord record = base_;
    record.Row = ws_.editor.CurrentRow;
    record.Column = ws_.editor.CurrentColumn;
    // The fields the kind gives no meaning are blanked first: whatever the kind composes
    // then stands as composed.
    BlankUnusedFields(record);
    try {
        composeFields(record);
    } catch (const ConversionError& e) {
        // The toolkit's message; nothing is written and the undo copy stays as it was.
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
        setResult(mrNone);
        return std::nullopt;
    }
    // A text of 300 bytes keeps its first 249. The cut comes before the comparison below, which
    // therefore looks at the text as it would be stored.
    record.Content = cellText().substr(0, 249);
    // A marker (or the keyword index's name) the user kept keeps the bytes it was stored
    // with, in whatever language.
    if (const ContentChoice kept = ContentChoiceOf(ws_.language, base_.Content);
        kept != ContentChoice::None && record.Content == ContentChoiceText(ws_.language, kept))
        record.Content = base_.Content;
    return record;
}

Element ElementDialog::elementOf(const ElementRecord& record) const {
    return subject_.element ? subject_.element->edited(ws_.language, record) : Element::made(ws_.language, record);
}

StoreOptions ElementDialog::storeOptions(const ElementRecord& record, std::optional<ElementBox> markerBox) const {
    // A disappear marker moves no marker after it.
    const bool marker = ContentChoiceOf(ws_.language, record.Content) == ContentChoice::Disappear;
    return {editing(), movesNextMarker() && !marker, markerBox};
}

void ElementDialog::acceptElement() {
    const std::optional<ElementRecord> record = composeChecked();
    if (!record) return;
    // Set before done, because RunElementDialog reads it once the modal run has ended with mrYes.
    // The label comes from CellLabelOf for kinds whose content names a file, otherwise it is the
    // content itself.
    confirmed_ = ElementDialogResult{elementOf(*record), storeOptions(*record, nextMarkerBox(*record)),
                                     namesFile() ? CellLabelOf(*record) : record->Content};
    done(mrYes);
}

// Input that OK would refuse is refused here too, so the editor gets only an element that passed
// the checks and conversions. confirmed_ is not touched: if the user cancels the dialog
// afterwards, RunElementDialog still returns nothing.
void ElementDialog::openPositioningEditor() {
    const std::optional<ElementRecord> record = composeChecked();
    if (!record) return;
    // The element goes to the editor as composed, its content shown in the cell meanwhile.
    const ElementDialogResult unconfirmed{elementOf(*record), storeOptions(*record, std::nullopt), record->Content};
    PositioningExcursion excursion =
        PositionUnconfirmedElement(ws_, unconfirmed, [this] { beforeEditorOpens(); }, positioningEditor);
    if (excursion.outcome == PositioningExcursion::NotShown) return;
    if (excursion.outcome == PositioningExcursion::Kept) {
        // The dialog goes on with the element as the page now holds it.
        subject_.mode = ElementDialogMode::Edit;
        // With the mode on Edit and the kept element as subject, activate takes its editing
        // branch, base_ becomes the kept record and a later OK stores in place, even if the dialog
        // began with a new element.
        subject_.element = std::move(excursion.element);
        activate();
    } else {
        afterEditorKeptNothing();
    }
    redrawWindowBelow();
}

void ElementDialog::redrawWindowBelow() {
    // The editor may have put the element into the grid's cells: the window under the
    // dialog (the main window and its grid) is drawn again, or it would show its cells as
    // they were until something else repaints them.
    if (QWidget* owner = parentWidget()) {
        // The parent may be a widget deep inside the main window; window() climbs to the top
        // level, so the grid is reached wherever it sits.
        QWidget* window = owner->window();
        window->update();
        // findChildren goes through all levels below the window. update only schedules a repaint,
        // so the many calls do not each paint at once.
        for (QWidget* w : window->findChildren<QWidget*>()) w->update();
    }
}

// Runs when the combo's index changes and once near the end of each activation. It goes by the
// shown text, not by ComboChoiceText, so the controls follow what the user sees.
void ElementDialog::actionKindChanged() {
    ShowActionParams(ws_.language, toCp1252(actionCombo->currentText()), *actionParamEdit, *actionParam2Edit,
                     *pickActionParamButton, *pickActionParam2Button);
}

void ElementDialog::pickActionParam() {
    PickActionParam1(ws_, toCp1252(actionCombo->currentText()), *actionParamEdit);
}

void ElementDialog::pickActionParam2() {
    PickActionParam2(ws_, toCp1252(actionCombo->currentText()), *actionParam2Edit);
}

void ElementDialog::helpRequested() {
    const HelpPages pages = helpPages();
    OpenHelpPage(ws_, pages.french, pages.other);
}

bool ElementDialog::chooseColour(std::int32_t& colour) {
    const auto picked = ChooseColourWithCustomColours(ws_, colour);
    if (!picked) return false;
    colour = *picked;
    return true;
}

std::optional<ElementDialogResult> RunElementDialog(Prompts& prompts, ElementDialog& form) {
    form.activate();
    if (prompts.runModal(form) != mrYes) return std::nullopt;
    // confirmed gives a reference into the form; the return type makes a copy of it, so the result
    // can outlive the dialog.
    return form.confirmed();
}

} // namespace stelvane
