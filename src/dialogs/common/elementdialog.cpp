#include "dialogs/common/elementdialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "ui/productlook.h"
#include "workspace/browser.h"
#include "workspace/customcolours.h"
#include "workspace/interfacetext.h"
#include "workspace/linkaddress.h"
#include "workspace/pagefiles.h"
#include "workspace/prompts.h"
#include "workspace/rowpositions.h"
#include "workspace/errormessages.h"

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

ElementDialog::ElementDialog(Workspace& ws, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws) {
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);

    boxGroup_ = Named(new QGroupBox(InterfaceText(ws, 539), this), "GroupBoxPosition");
    UseProductColour(*boxGroup_);
    auto* box = new QGridLayout(boxGroup_);
    Edit2 = Named(new QLineEdit(boxGroup_), "Edit2");
    Edit3 = Named(new QLineEdit(boxGroup_), "Edit3");
    Edit4 = Named(new QLineEdit(boxGroup_), "Edit4");
    Edit5 = Named(new QLineEdit(boxGroup_), "Edit5");
    QLineEdit* edits[] = {Edit2, Edit3, Edit4, Edit5};
    for (int k = 0; k < 4; ++k) {
        boxLabels_[k] = new QLabel(InterfaceText(ws, 540 + k), boxGroup_);
        boxLabels_[k]->setBuddy(edits[k]);
        box->addWidget(boxLabels_[k], k / 2, (k % 2) * 2);
        box->addWidget(edits[k], k / 2, (k % 2) * 2 + 1);
    }

    actionPanel_ = Named(new QGroupBox(InterfaceText(ws, 635), this), "RadioGroup1");
    UseProductColour(*actionPanel_);
    auto* actions = new QGridLayout(actionPanel_);
    ComboBox2 = Named(new QComboBox(actionPanel_), "ComboBox2");
    Edit6 = Named(new QLineEdit(actionPanel_), "Edit6");
    Editd = Named(new QLineEdit(actionPanel_), "Editd");
    BtAct = Named(new QPushButton("...", actionPanel_), "BtAct");
    BtAct2 = Named(new QPushButton("...", actionPanel_), "BtAct2");
    RadioButton5 = Named(new QRadioButton(InterfaceText(ws, 645), actionPanel_), "RadioButton5");
    RadioButton6 = Named(new QRadioButton(InterfaceText(ws, 646), actionPanel_), "RadioButton6");
    actions->addWidget(ComboBox2, 0, 0, 1, 3);
    actions->addWidget(Edit6, 1, 0);
    actions->addWidget(BtAct, 1, 1);
    actions->addWidget(Editd, 2, 0);
    actions->addWidget(BtAct2, 2, 1);
    actions->addWidget(RadioButton5, 3, 0);
    actions->addWidget(RadioButton6, 3, 1);

    buttonRow_ = new QHBoxLayout;
    OKBtn = Named(new QPushButton(InterfaceText(ws, 489), this), "OKBtn");
    CancelBtn = Named(new QPushButton(InterfaceText(ws, 491), this), "CancelBtn");
    HelpBtn = Named(new QPushButton(InterfaceText(ws, 492), this), "HelpBtn");
    Button1 = Named(new QPushButton(InterfaceText(ws, 531), this), "Button1");
    OKBtn->setDefault(true);
    for (QPushButton* b : {Button1, HelpBtn, CancelBtn, OKBtn})
        buttonRow_->addWidget(b);
    outer->addLayout(buttonRow_);

    connect(OKBtn, &QPushButton::clicked, this, &ElementDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(HelpBtn, &QPushButton::clicked, this, &ElementDialog::helpRequested);
    connect(Button1, &QPushButton::clicked, this, &ElementDialog::Button1Click);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &ElementDialog::ComboBox2Change);
    connect(BtAct, &QPushButton::clicked, this, &ElementDialog::BtActClick);
    connect(BtAct2, &QPushButton::clicked, this, &ElementDialog::BtAct2Click);
}

void ElementDialog::showBoxPlace(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, Edit3, boxLabels_[0], boxLabels_[1]})
        w->setVisible(shown);
}

std::vector<FieldBinding> ElementDialog::boxBindings() {
    return {
        {Edit2, &ElementRecord::Left, FieldConversion::Integer},
        {Edit3, &ElementRecord::Top, FieldConversion::Integer},
        {Edit4, &ElementRecord::Width, FieldConversion::Integer},
        {Edit5, &ElementRecord::Height, FieldConversion::Integer},
    };
}

std::vector<FieldBinding> ElementDialog::sharedBindings() {
    std::vector<FieldBinding> rows = boxBindings();
    rows.insert(rows.end(), {
                                {ComboBox2, &ElementRecord::ActionKind, FieldConversion::ComboText},
                                {Edit6, &ElementRecord::ActionParam1, FieldConversion::Path},
                                {Editd, &ElementRecord::ActionParam2, FieldConversion::Text},
                                {RadioButton5, &ElementRecord::AfterClick, FieldConversion::YesNo},
                            });
    return rows;
}

void ElementDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    if (!activated_) FormActivate();
}

void ElementDialog::FormActivate() {
    activated_ = true;
    ready_ = false;
    if (ws_.EditExisting) setWindowTitle(InterfaceText(ws_, editingCaption()));
    FillActionCombo(ws_, *ComboBox2);
    savedActIndex_ = 0;
    CollectRowPositions(ws_);
    prepare();
    base_ = ElementRecord{};
    if (ws_.EditExisting) {
        if (FindCellActionRecord(ws_)) {
            base_ = ws_.PageAction.buffer;
            fillControls(base_);
            // The fill checks one of the pair; the other answers "non".
            if (!RadioButton5->isChecked()) RadioButton6->setChecked(true);
        }
    } else {
        ComboBox2->setCurrentIndex(0);
        RadioButton5->setChecked(true);
        proposeNew();
    }
    ComboBox2Change();
    afterFill();
    ready_ = true;
    // Run again while open (after the positioning editor), the steps set the kind's
    // captions anew.
    refreshMnemonics();
}

void ElementDialog::refuse(const Refusal& refusal) {
    ws_.prompts.ShowMessageOk(refusal.message.empty() ? ws_.GetLangText(refusal.text)
                                                      : refusal.message);
    setResult(mrNone);
    if (refusal.control) refusal.control->setFocus();
}

bool ElementDialog::proposeMarkerBox(void (*lookup)(Workspace&, int, int)) {
    const int row = ws_.CurrentRow;
    const long kept = ws_.PageAction.index;
    lookup(ws_, ws_.CurrentColumn, row);
    const RowPositions& rows = ws_.Rows;
    const bool found = RowPositions::valid(row) && rows.RowWidth[row] != 0 && rows.RowHeight[row] != 0;
    const int box[] = {found ? rows.RowLeft[row] : 2, found ? rows.RowTop[row] : 2, found ? rows.RowWidth[row] : 100,
                       found ? rows.RowHeight[row] : 100};
    QLineEdit* edits[] = {Edit2, Edit3, Edit4, Edit5};
    for (int k = 0; k < 4; ++k) edits[k]->setText(QString::number(box[k]));
    CollectRowPositions(ws_);
    if (ws_.EditExisting && kept < ws_.PageAction.count()) ws_.PageAction.readAt(kept);
    return found;
}

std::optional<ElementRecord> ElementDialog::composeChecked() {
    // A link runs as a navigation only, whatever the kind of element holds it.
    if (IsLinkActionKind(ws_, toCp1252(ComboBox2->currentText())) && IsScriptAddress(toCp1252(Edit6->text()))) {
        refuse({930, Edit6});
        return std::nullopt;
    }
    if (const auto refusal = check()) {
        refuse(*refusal);
        return std::nullopt;
    }
    ElementRecord record = base_;
    record.Row = ws_.CurrentRow;
    record.Column = ws_.CurrentColumn;
    record.ExtraFlag = kNo;
    try {
        composeFields(record);
    } catch (const ConversionError& e) {
        // The toolkit's message; nothing is written and the undo copy stays as it was.
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
        setResult(mrNone);
        return std::nullopt;
    }
    record.Content = cellText().substr(0, 249);
    return record;
}

void ElementDialog::OKBtnClick() {
    const std::optional<ElementRecord> record = composeChecked();
    if (!record) return;
    ws_.CellLabel = record->Content;
    const bool marker = record->Content == ws_.GetLangText(122);
    if (!StoreElement(ws_, *record,
                      {ws_.EditExisting, movesNextMarker() && !marker, nextMarkerBox(*record)}))
        return;
    if (namesFile()) ws_.CellLabel = CellLabelOf(*record);
    done(mrYes);
}

void ElementDialog::Button1Click() {
    const bool editing = ws_.EditExisting;
    if (editing) savedActIndex_ = ws_.PageAction.index;
    ws_.PositionedRow = ws_.CurrentRow;
    ws_.PositionedColumn = ws_.CurrentColumn;
    const std::optional<ElementRecord> record = composeChecked();
    if (!record) return;
    ws_.CellLabel = record->Content;
    const bool marker = record->Content == ws_.GetLangText(122);
    if (!WriteUnconfirmedElement(ws_, *record, {editing, movesNextMarker() && !marker, std::nullopt})) return;
    beforeEditorOpens();
    if (positioningEditor) positioningEditor(ws_);
    if (ws_.PositionsChanged) {
        ws_.PositionsChanged = false;
        if (!editing) {
            LoadGridFromPageActions(ws_);
            WritePagePlayFile(ws_, ws_.CurrentPage);
        }
        ws_.EditExisting = true;
        FormActivate();
        return;
    }
    if (editing && savedActIndex_ < ws_.PageAction.count()) ws_.PageAction.readAt(savedActIndex_);
    afterEditorKeptNothing();
}

void ElementDialog::ComboBox2Change() {
    ShowActionParams(ws_, toCp1252(ComboBox2->currentText()), *Edit6, *Editd, *BtAct, *BtAct2);
}

void ElementDialog::BtActClick() {
    PickActionParam1(ws_, toCp1252(ComboBox2->currentText()), *Edit6);
}

void ElementDialog::BtAct2Click() {
    PickActionParam2(ws_, toCp1252(ComboBox2->currentText()), *Editd);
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

int RunElementDialog(Workspace& ws, ElementDialog& form) {
    form.FormActivate();
    return ws.prompts.runModal(form);
}

} // namespace stelvane
