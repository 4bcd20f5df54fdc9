/*
 * Edits an element that can show input boxes, calculate with variables and run an action under a
 * condition. The widgets for these parts mirror a VariablesProgram: showProgram() spreads one over
 * the controls and program() gathers it back, while ReadVariablesProgram() and
 * WriteVariablesProgram() convert it from and to the single text kept in the record. The other
 * fields are copied by hand in fillControls() and composeFields(), with no binding table. check()
 * makes the same conversion as composeFields() beforehand, so that a program that cannot be stored
 * is refused while the dialog is open. The text colour is the shared ws_.dialogs.Colour1.
 */
#include "dialogs/variables/variablesdialog.h"
#include "workspace/workspace.h"

#include "dialogs/common/decimalinput.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/fontdisplay.h"
#include "rendering/mnemonics.h"
#include "rendering/textrendering.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "workspace/services/errormessages.h"
#include "workspace/document/kindfields.h"
#include "workspace/services/notices.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/document/storedchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stelvane {
namespace {

constexpr ActionKind kJumpKinds[] = {ActionKind::None, ActionKind::Column, ActionKind::Page, ActionKind::PageAndColumn};
// VariablesProgram holds the position of a sign and not the sign: "*" is 2 here, and ">=" is 3 in
// the next list. Reordering either list would change what an existing program shows, so new signs
// belong at the end.
constexpr const char* kOperators[] = {"+", "-", "*", "/"};
constexpr const char* kRelations[] = {"=", "!=", ">", ">=", "<", "<="};
constexpr int kMailLimit = 100;

void fillFixed(QComboBox& box, std::initializer_list<const char*> items) {
    box.clear();
    for (const char* item : items)
        box.addItem(item);
}

// An index as stored: the combo's item, or none for an index it does not have.
void selectIndex(QComboBox& box, int index) {
    // With the four operators, 3 selects "/" while 4 or a negative index leaves the combo blank,
    // so a bad index is not shown as some valid choice.
    box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1);
}
// A blank combo has index -1 and is read as 0. An index that selectIndex() could not show is
// therefore stored as the first item unless the user picks another.
int storedIndex(const QComboBox& box) {
    return std::max(0, box.currentIndex());
}

} // namespace

VariablesDialog::VariablesDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent) : ElementDialog(ws, std::move(subject), parent) {
    setObjectName("VariablesDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::NewVariables)));
    heightEdit->setReadOnly(true); // the checked variables give the height
    afterClickRadio->hide();
    afterAppearRadio->hide();
    pickActionParam2Button->hide();

    auto check = [&](QWidget* parent, const QString& caption, const char* name) {
        return Named(new QCheckBox(caption, parent), name);
    };
    auto combo = [&](QWidget* parent, const char* name) {
        return Named(new QComboBox(parent), name);
    };

    auto* boxes =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::InputBoxes)), this), "inputBoxesGroup");
    auto* boxLayout = new QGridLayout(boxes);
    inputBoxCheck = check(boxes, fromCp1252(ws.language.text(Text::ShowInputBoxes)), "inputBoxCheck");
    boxLayout->addWidget(inputBoxCheck, 0, 0, 1, 3);
    // The array holds the addresses of the member pointers, so the loop can create each box and
    // assign it to its member. Both arrays must keep the same order: k = 0 creates variable1Check
    // with the number 1 in its caption, on grid row 1.
    QCheckBox** fields[] = {&variable1Check, &variable2Check, &variable3Check, &variable4Check,
                            &variable5Check};
    const char* fieldNames[] = {"variable1Check", "variable2Check", "variable3Check",
                                "variable4Check", "variable5Check"};
    for (int k = 0; k < 5; ++k) {
        *fields[k] =
            check(boxes, fromCp1252(ws.language.text(Text::VariableCaption)) + " " + QString::number(k + 1),
                  fieldNames[k]);
        boxLayout->addWidget(*fields[k], 1 + k, 0, 1, 3);
    }
    mailButtonCheck = check(boxes, fromCp1252(ws.language.text(Text::MailButton)), "mailButtonCheck");
    boxLayout->addWidget(mailButtonCheck, 6, 0, 1, 3);
    recipientEmailEdit = Named(new QLineEdit(boxes), "recipientEmailEdit");
    boxLayout->addWidget(
        Named(FieldLabel(fromCp1252(ws.language.text(Text::RecipientAddress)), *recipientEmailEdit),
              "recipientEmailLabel"),
        7, 0);
    recipientEmailEdit->setMaxLength(kMailLimit);
    boxLayout->addWidget(recipientEmailEdit, 7, 1, 1, 2);
    fontLabels_ = MakeFontLabels(ws.language, boxes, [this] { chooseFont(); });
    fontLabel = fontLabels_.font;
    styleLabel = fontLabels_.style;
    sizeLabel = fontLabels_.size;
    textColourSwatch = new ColourSwatch(boxes, "textColourSwatch");
    boxLayout->addWidget(fontLabel, 8, 0);
    boxLayout->addWidget(styleLabel, 8, 1);
    boxLayout->addWidget(sizeLabel, 8, 2);
    boxLayout->addWidget(textColourSwatch, 9, 0);

    auto* calc =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::Calculation)), this), "calculationGroup");
    auto* calcLayout = new QGridLayout(calc);
    calculationsCheck = check(calc, fromCp1252(ws.language.text(Text::Calculation)), "calculationsCheck");
    calcLayout->addWidget(calculationsCheck, 0, 0, 1, 5);
    const char* names[3][4] = {{"calculation1TargetCombo", "calculation1SourceCombo",
                                "calculation1OperatorCombo", "calculation1ValueEdit"},
                               {"calculation2TargetCombo", "calculation2SourceCombo",
                                "calculation2OperatorCombo", "calculation2ValueEdit"},
                               {"calculation3TargetCombo", "calculation3SourceCombo",
                                "calculation3OperatorCombo", "calculation3ValueEdit"}};
    // Row k and column c must name the same control as names[k][c]. For k = 1 and c = 2 the loop
    // creates calculation2OperatorCombo and places it on grid row 2. The value edits have their
    // own table because their type differs, and take their name from column 3.
    QComboBox** combos[3][3] = {
        {&calculation1TargetCombo, &calculation1SourceCombo, &calculation1OperatorCombo},
        {&calculation2TargetCombo, &calculation2SourceCombo, &calculation2OperatorCombo},
        {&calculation3TargetCombo, &calculation3SourceCombo, &calculation3OperatorCombo}};
    QLineEdit** values[3] = {&calculation1ValueEdit, &calculation2ValueEdit,
                             &calculation3ValueEdit};
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 3; ++c)
            *combos[k][c] = combo(calc, names[k][c]);
        *values[k] = Named(new QLineEdit(calc), names[k][3]);
        calcLayout->addWidget(*combos[k][0], 1 + k, 0);
        calcLayout->addWidget(new QLabel("=", calc), 1 + k, 1);
        calcLayout->addWidget(*combos[k][1], 1 + k, 2);
        calcLayout->addWidget(*combos[k][2], 1 + k, 3);
        calcLayout->addWidget(*values[k], 1 + k, 4);
    }

    auto* jump = Named(new QGroupBox(fromCp1252(ws.language.text(Text::Actions)), this), "jumpGroup");
    auto* jumpLayout = new QGridLayout(jump);
    jumpCheck = check(jump, fromCp1252(ws.language.text(Text::Actions)), "jumpCheck");
    // Both radios have the jump group as parent, so Qt makes them exclusive by default;
    // showProgram() has to lift that for a moment to clear both.
    condition1Radio =
        Named(new QRadioButton(fromCp1252(ws.language.text(Text::Condition)), jump), "condition1Radio");
    condition2Radio =
        Named(new QRadioButton(fromCp1252(ws.language.text(Text::Condition)), jump), "condition2Radio");
    condition1LeftCombo = combo(jump, "condition1LeftCombo");
    condition1RelationCombo = combo(jump, "condition1RelationCombo");
    condition1RightCombo = combo(jump, "condition1RightCombo");
    condition2VariableCombo = combo(jump, "condition2VariableCombo");
    condition2RelationCombo = combo(jump, "condition2RelationCombo");
    condition2ValueEdit = Named(new QLineEdit(jump), "condition2ValueEdit");
    jumpLayout->addWidget(jumpCheck, 0, 0, 1, 4);
    jumpLayout->addWidget(condition1Radio, 1, 0);
    jumpLayout->addWidget(condition1LeftCombo, 1, 1);
    jumpLayout->addWidget(condition1RelationCombo, 1, 2);
    jumpLayout->addWidget(condition1RightCombo, 1, 3);
    jumpLayout->addWidget(condition2Radio, 2, 0);
    jumpLayout->addWidget(condition2VariableCombo, 2, 1);
    jumpLayout->addWidget(condition2RelationCombo, 2, 2);
    jumpLayout->addWidget(condition2ValueEdit, 2, 3);
    jumpLayout->addWidget(actionPanel, 3, 0, 1, 4);

    boxGroup->setTitle(fromCp1252(ws.language.text(Text::PositionGroup)));
    markerChoice = check(this, fromCp1252(ws.language.text(Text::HideVariables)), "markerChoice");
    hideOnChangeCheck =
        check(this, fromCp1252(ws.language.text(Text::DisappearsWhenPageChanges)), "hideOnChangeCheck");
    for (QWidget* w :
         {static_cast<QWidget*>(boxes), static_cast<QWidget*>(calc), static_cast<QWidget*>(jump),
          static_cast<QWidget*>(boxGroup), static_cast<QWidget*>(markerChoice),
          static_cast<QWidget*>(hideOnChangeCheck)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(markerChoice, 0, 0);
    layout->addWidget(boxes, 1, 0, 2, 1);
    layout->addWidget(calc, 1, 1);
    layout->addWidget(jump, 2, 1);
    layout->addWidget(boxGroup, 3, 0);
    layout->addWidget(hideOnChangeCheck, 3, 1);
    body_->addLayout(layout);

    // clicked is raised by the user and not by setChecked(), so fillControls() works out the
    // height and the button's visibility itself. The two boxes below share one slot because the
    // button depends on both.
    for (QCheckBox* box : fieldBoxes())
        connect(box, &QCheckBox::clicked, this, &VariablesDialog::fitInputBoxHeight);
    connect(inputBoxCheck, &QCheckBox::clicked, this, &VariablesDialog::markerChoiceChanged);
    connect(markerChoice, &QCheckBox::clicked, this, &VariablesDialog::markerChoiceChanged);
    connect(textColourSwatch, &ColourSwatch::clicked, this, &VariablesDialog::chooseTextColour);
}

// showProgram() and program() both walk this array, which keeps calculation k tied to the same
// four widgets in each direction.
std::array<VariablesDialog::CalculationControls, 3> VariablesDialog::calculationControls() const {
    return {{{calculation1TargetCombo, calculation1SourceCombo, calculation1OperatorCombo,
              calculation1ValueEdit},
             {calculation2TargetCombo, calculation2SourceCombo, calculation2OperatorCombo,
              calculation2ValueEdit},
             {calculation3TargetCombo, calculation3SourceCombo, calculation3OperatorCombo,
              calculation3ValueEdit}}};
}

// The order is relied on: positions 0 to 4 are the variables that match VariablesProgram::fields,
// and position 5 is the mail button, which counts for the height but has a flag of its own in the
// program.
std::array<QCheckBox*, 6> VariablesDialog::fieldBoxes() const {
    return {variable1Check, variable2Check, variable3Check,
            variable4Check, variable5Check, mailButtonCheck};
}

// The combos must be filled before showProgram() runs, because selectIndex() checks an index
// against the number of items and would leave an empty combo blank.
void VariablesDialog::prepare() {
    for (QComboBox* box :
         {calculation1TargetCombo, calculation1SourceCombo, calculation2TargetCombo,
          calculation2SourceCombo, calculation3TargetCombo, calculation3SourceCombo,
          condition1LeftCombo, condition1RightCombo, condition2VariableCombo})
        FillVariableCombo(ws_.language, *box);
    for (QComboBox* box :
         {calculation1OperatorCombo, calculation2OperatorCombo, calculation3OperatorCombo})
        fillFixed(*box, {kOperators[0], kOperators[1], kOperators[2], kOperators[3]});
    for (QComboBox* box : {condition1RelationCombo, condition2RelationCombo})
        fillFixed(*box, {kRelations[0], kRelations[1], kRelations[2], kRelations[3], kRelations[4],
                         kRelations[5]});
    FillActionKindCombo(ws_.language, *actionCombo, kJumpKinds);
}

void VariablesDialog::proposeNew() {
    leftEdit->setText("2");
    topEdit->setText("2");
    widthEdit->setText("150");
    heightEdit->setText("0");
    showProgram(VariablesProgram{});
    actionCombo->setCurrentIndex(0);
    // The labels are more than display: fitInputBoxHeight() reads the font size from sizeLabel, so
    // they need a size before a field box is clicked.
    ShowFontLabels(ws_, *fontLabel, *sizeLabel, *styleLabel);
    positionButton->show();
}

void VariablesDialog::fillControls(const ElementRecord& r) {
    markerChoice->setChecked(ContentChoiceOf(ws_.language, r.Content) == ContentChoice::Disappear);
    leftEdit->setText(QString::number(r.Left));
    topEdit->setText(QString::number(r.Top));
    widthEdit->setText(QString::number(r.Width));
    heightEdit->setText(QString::number(r.Height));
    const VariablesFields variables{r};
    ws_.dialogs.Colour1 = variables.textColour();
    // This comes before the height is worked out further down, which uses the size shown in the
    // labels.
    ShowElementFont(ws_, fontLabels_, r);
    hideOnChangeCheck->setChecked(isYes(r.AutoHide));
    SelectComboText(ws_.language, *actionCombo, r.ActionKind);
    actionParamEdit->setText(fromCp1252(r.ActionParam1));
    actionParam2Edit->setText(fromCp1252(r.ActionParam2));
    // An element of this kind keeps the recipient's address in the Effect field, and
    // composeFields() writes it back there.
    recipientEmailEdit->setText(fromCp1252(r.Effect));
    // A reading gives a program even when it reports a fault. The program is shown first and the
    // message, which quotes the one character found, follows once the controls are filled.
    const VariablesProgramReading reading = ReadVariablesProgram(variables.program());
    showProgram(reading.program);
    // Setting the field boxes sizes the input box, as a click on them does.
    for (QCheckBox* box : fieldBoxes())
        if (box->isChecked()) {
            // One call is enough, as it counts all the boxes, so the loop stops at the first one
            // ticked. If none is ticked the stored height stays in the edit instead of becoming 0.
            fitInputBoxHeight();
            break;
        }
    if (reading.fault)
        ws_.prompts.ShowMessageOk(
            ConversionMessage(ws_.language, Fault::IntegerValue, std::string(1, reading.fault->found)));
    positionButton->setVisible(inputBoxCheck->isChecked() && !markerChoice->isChecked());
}

void VariablesDialog::afterFill() {
    actionKindChanged();
    textColourSwatch->showColour(ws_.dialogs.Colour1);
}

void VariablesDialog::showProgram(const VariablesProgram& p) {
    inputBoxCheck->setChecked(p.inputBox);
    for (int k = 0; k < 5; ++k)
        fieldBoxes()[std::size_t(k)]->setChecked(p.fields[std::size_t(k)]);
    mailButtonCheck->setChecked(p.mailButton);
    calculationsCheck->setChecked(p.calculations);
    const auto controls = calculationControls();
    for (std::size_t k = 0; k < 3; ++k) {
        selectIndex(*controls[k].target, p.calculation[k].target);
        selectIndex(*controls[k].source, p.calculation[k].source);
        selectIndex(*controls[k].op, p.calculation[k].op);
        controls[k].value->setText(fromCp1252(p.calculation[k].value));
    }
    jumpCheck->setChecked(p.jump);
    // One group: a program that chose both shows the second, one that chose none neither.
    condition1Radio->setAutoExclusive(false);
    condition2Radio->setAutoExclusive(false);
    // Qt will not uncheck the checked button of an exclusive group through setChecked(false), so
    // without the lines above a program with no condition would leave an earlier choice standing.
    // With condition1 and condition2 both true only the second is checked, and program() then
    // reads the first as false.
    condition1Radio->setChecked(p.condition1 && !p.condition2);
    condition2Radio->setChecked(p.condition2);
    condition1Radio->setAutoExclusive(true);
    condition2Radio->setAutoExclusive(true);
    selectIndex(*condition1LeftCombo, p.left1);
    selectIndex(*condition1RelationCombo, p.relation1);
    selectIndex(*condition1RightCombo, p.right1);
    selectIndex(*condition2VariableCombo, p.variable2);
    selectIndex(*condition2RelationCombo, p.relation2);
    condition2ValueEdit->setText(fromCp1252(p.value2));
}

// The values are gathered whatever the section boxes say: with calculationsCheck clear, the three
// calculations are still copied beside a false flag.
VariablesProgram VariablesDialog::program() const {
    VariablesProgram p;
    p.inputBox = inputBoxCheck->isChecked();
    for (int k = 0; k < 5; ++k)
        p.fields[std::size_t(k)] = fieldBoxes()[std::size_t(k)]->isChecked();
    p.mailButton = mailButtonCheck->isChecked();
    p.calculations = calculationsCheck->isChecked();
    const auto controls = calculationControls();
    for (std::size_t k = 0; k < 3; ++k) {
        // The braces fill the members by position, so target, source, operator and value must stay
        // in this order.
        p.calculation[k] = {storedIndex(*controls[k].target), storedIndex(*controls[k].source),
                            storedIndex(*controls[k].op), toCp1252(controls[k].value->text())};
    }
    p.jump = jumpCheck->isChecked();
    p.condition1 = condition1Radio->isChecked();
    p.left1 = storedIndex(*condition1LeftCombo);
    p.relation1 = storedIndex(*condition1RelationCombo);
    p.right1 = storedIndex(*condition1RightCombo);
    p.condition2 = condition2Radio->isChecked();
    p.variable2 = storedIndex(*condition2VariableCombo);
    p.relation2 = storedIndex(*condition2RelationCombo);
    p.value2 = toCp1252(condition2ValueEdit->text());
    return p;
}

// Each ticked box adds the font size plus 14: at size 12, two variables and the mail button give 3
// times 26, or 78, and no ticked box gives 0. A size label that is not an integer leaves the
// height as it is.
void VariablesDialog::fitInputBoxHeight() {
    const std::optional<int> size = IntegerFromText(toCp1252(sizeLabel->text()));
    if (!size) return;
    int height = 0;
    for (QCheckBox* box : fieldBoxes())
        if (box->isChecked()) height += *size + 14;
    heightEdit->setText(QString::number(height));
}

void VariablesDialog::markerChoiceChanged() {
    positionButton->setVisible(inputBoxCheck->isChecked() && !markerChoice->isChecked());
}

void VariablesDialog::chooseFont() {
    ChooseLabelFont(ws_, fontLabels_);
    textColourSwatch->showColour(ws_.dialogs.Colour1);
}

void VariablesDialog::chooseTextColour() {
    chooseColour(ws_.dialogs.Colour1);
    textColourSwatch->showColour(ws_.dialogs.Colour1);
}

// The entries of values are picked by the indexes that the two helpers return, so the three
// calculations must come first, in order, and the value of the second condition last. The number
// test runs before the conversion and returns the first refusal.
std::optional<ElementDialog::Refusal> VariablesDialog::check() {
    QLineEdit* values[] = {calculation1ValueEdit, calculation2ValueEdit, calculation3ValueEdit,
                           condition2ValueEdit};
    if (const auto calculation = CalculationValueNotANumber(program()))
        return Refusal{910, values[*calculation]};
    // A trial conversion whose text is used only for its length in the notice; composeFields()
    // converts again when it stores.
    const VariablesProgramText stored = WriteVariablesProgram(program());
    switch (stored.refusal) {
    case VariablesProgramRefusal::None:
        return std::nullopt;
    // These refusals carry a ready text, with 0 in place of a message number. A semicolon can be
    // pinned on one edit through stored.value.
    case VariablesProgramRefusal::ValueHoldsSemicolon:
        return Refusal{0, values[stored.value], VariableValueSemicolonNotice(ws_.language)};
    case VariablesProgramRefusal::TooLong:
        // Excess length belongs to no single field, so the first calculation's value is named, and
        // the notice gives the actual size and the limit.
        return Refusal{
            0, calculation1ValueEdit,
            VariablesProgramTooLongNotice(ws_.language, stored.text.size(), kVariablesProgramLimit)};
    }
    // Reached only for a refusal outside the three cases, which then counts as accepted.
    return std::nullopt;
}

void VariablesDialog::composeFields(ElementRecord& r) {
    r.Left = IntegerFromEdit(*leftEdit);
    r.Top = IntegerFromEdit(*topEdit);
    r.Width = IntegerFromEdit(*widthEdit);
    r.Height = IntegerFromEdit(*heightEdit);
    const VariablesFields variables{r};
    // Only the text is taken and the refusal is ignored, so this depends on check() having passed
    // with the same controls.
    variables.program() = WriteVariablesProgram(program()).text;
    r.Effect = toCp1252(recipientEmailEdit->text()).substr(0, kMailLimit);
    variables.textColour() = ws_.dialogs.Colour1;
    ComposeFontFields(fontLabels_, r);
    r.AutoHide = yesNo(hideOnChangeCheck->isChecked());
    r.ActionKind = ComboChoiceText(*actionCombo);
    r.ActionParam1 = toCp1252(actionParamEdit->text());
    r.ActionParam2 = toCp1252(actionParam2Edit->text());
}

// The cell shows a fixed caption and not the program, which travels in the record alone. The
// marker's word is the one fillControls() looks for in Content to tick markerChoice again.
std::string VariablesDialog::cellText() const {
    return markerChoice->isChecked() ? ContentChoiceText(ws_.language, ContentChoice::Disappear) : ws_.language.text(Text::VariablesElement);
}

} // namespace stelvane
