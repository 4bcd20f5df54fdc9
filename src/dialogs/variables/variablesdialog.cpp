#include "dialogs/variables/variablesdialog.h"

#include "dialogs/common/decimalinput.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/fontdisplay.h"
#include "rendering/textrendering.h"
#include "ui/effectcombos.h"
#include "ui/productlook.h"
#include "ui/mnemonics.h"
#include "workspace/interfacetext.h"
#include "workspace/notices.h"
#include "workspace/pagetable.h"
#include "workspace/prompts.h"
#include "workspace/errormessages.h"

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

constexpr int kJumpKinds[] = {280, 282, 281, 283};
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
    box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1);
}
int storedIndex(const QComboBox& box) {
    return std::max(0, box.currentIndex());
}

} // namespace

VariablesDialog::VariablesDialog(Workspace& ws, QWidget* parent) : ElementDialog(ws, parent) {
    setObjectName("FormVar");
    setWindowTitle(InterfaceText(ws, 842));
    // The frame's box and action controls under the names this form knows them by.
    Edit7 = Named(ElementDialog::leftEdit, "Edit7");
    Edit8 = Named(ElementDialog::topEdit, "Edit8");
    Edit9 = Named(ElementDialog::widthEdit, "Edit9");
    Edit10 = Named(ElementDialog::heightEdit, "Edit10");
    Edit10->setReadOnly(true);
    ComboBox15 = Named(ElementDialog::actionCombo, "ComboBox15");
    afterClickRadio->hide();
    afterAppearRadio->hide();
    pickActionParam2Button->hide();

    auto check = [&](QWidget* parent, const QString& caption, const char* name) {
        return Named(new QCheckBox(caption, parent), name);
    };
    auto combo = [&](QWidget* parent, const char* name) {
        return Named(new QComboBox(parent), name);
    };

    auto* boxes = Named(new QGroupBox(InterfaceText(ws, 847), this), "GroupBox1");
    auto* boxLayout = new QGridLayout(boxes);
    CheckBox1 = check(boxes, InterfaceText(ws, 844), "CheckBox1");
    boxLayout->addWidget(CheckBox1, 0, 0, 1, 3);
    QCheckBox** fields[] = {&CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6};
    const char* fieldNames[] = {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"};
    for (int k = 0; k < 5; ++k) {
        *fields[k] =
            check(boxes, InterfaceText(ws, 841) + " " + QString::number(k + 1), fieldNames[k]);
        boxLayout->addWidget(*fields[k], 1 + k, 0, 1, 3);
    }
    CheckBox9 = check(boxes, InterfaceText(ws, 845), "CheckBox9");
    boxLayout->addWidget(CheckBox9, 6, 0, 1, 3);
    Edit11 = Named(new QLineEdit(boxes), "Edit11");
    boxLayout->addWidget(Named(FieldLabel(InterfaceText(ws, 846), *Edit11), "Label8"), 7, 0);
    Edit11->setMaxLength(kMailLimit);
    boxLayout->addWidget(Edit11, 7, 1, 1, 2);
    fontLabels_ = MakeFontLabels(ws, boxes, [this] { LabfontClick(); });
    Labfont = fontLabels_.font;
    Labstyle = fontLabels_.style;
    Labtaill = fontLabels_.size;
    PaintBox1 = new ColourSwatch(boxes, "PaintBox1");
    boxLayout->addWidget(Labfont, 8, 0);
    boxLayout->addWidget(Labstyle, 8, 1);
    boxLayout->addWidget(Labtaill, 8, 2);
    boxLayout->addWidget(PaintBox1, 9, 0);

    auto* calc = Named(new QGroupBox(InterfaceText(ws, 848), this), "GroupBox2");
    auto* calcLayout = new QGridLayout(calc);
    CheckBox7 = check(calc, InterfaceText(ws, 848), "CheckBox7");
    calcLayout->addWidget(CheckBox7, 0, 0, 1, 5);
    const char* names[3][4] = {{"ComboBox1", "ComboBox2", "ComboBox3", "Edit1"},
                               {"ComboBox4", "ComboBox6", "ComboBox7", "Edit2"},
                               {"ComboBox8", "ComboBox9", "ComboBox10", "Edit3"}};
    QComboBox** combos[3][3] = {{&ComboBox1, &ComboBox2, &ComboBox3},
                                {&ComboBox4, &ComboBox6, &ComboBox7},
                                {&ComboBox8, &ComboBox9, &ComboBox10}};
    QLineEdit** values[3] = {&Edit1, &Edit2, &Edit3};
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

    auto* jump = Named(new QGroupBox(InterfaceText(ws, 635), this), "GroupBox3");
    auto* jumpLayout = new QGridLayout(jump);
    CheckBox8 = check(jump, InterfaceText(ws, 635), "CheckBox8");
    RadioButton1 = Named(new QRadioButton(InterfaceText(ws, 851), jump), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(InterfaceText(ws, 851), jump), "RadioButton2");
    ComboBox11 = combo(jump, "ComboBox11");
    ComboBox13 = combo(jump, "ComboBox13");
    ComboBox12 = combo(jump, "ComboBox12");
    ComboBox14 = combo(jump, "ComboBox14");
    ComboBox16 = combo(jump, "ComboBox16");
    Edit5 = Named(new QLineEdit(jump), "Edit5");
    jumpLayout->addWidget(CheckBox8, 0, 0, 1, 4);
    jumpLayout->addWidget(RadioButton1, 1, 0);
    jumpLayout->addWidget(ComboBox11, 1, 1);
    jumpLayout->addWidget(ComboBox13, 1, 2);
    jumpLayout->addWidget(ComboBox12, 1, 3);
    jumpLayout->addWidget(RadioButton2, 2, 0);
    jumpLayout->addWidget(ComboBox14, 2, 1);
    jumpLayout->addWidget(ComboBox16, 2, 2);
    jumpLayout->addWidget(Edit5, 2, 3);
    jumpLayout->addWidget(actionPanel_, 3, 0, 1, 4);

    boxGroup_->setTitle(InterfaceText(ws, 539));
    CheckBox10 = check(this, InterfaceText(ws, 843), "CheckBox10");
    CheckBox11 = check(this, InterfaceText(ws, 534), "CheckBox11");
    for (QWidget* w : {static_cast<QWidget*>(boxes), static_cast<QWidget*>(calc),
                       static_cast<QWidget*>(jump), static_cast<QWidget*>(boxGroup_),
                       static_cast<QWidget*>(CheckBox10), static_cast<QWidget*>(CheckBox11)})
        UseProductColour(*w);

    auto* layout = new QGridLayout;
    layout->addWidget(CheckBox10, 0, 0);
    layout->addWidget(boxes, 1, 0, 2, 1);
    layout->addWidget(calc, 1, 1);
    layout->addWidget(jump, 2, 1);
    layout->addWidget(boxGroup_, 3, 0);
    layout->addWidget(CheckBox11, 3, 1);
    body_->addLayout(layout);

    for (QCheckBox* box : fieldBoxes())
        connect(box, &QCheckBox::clicked, this, &VariablesDialog::CheckBox2Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &VariablesDialog::CheckBox10Click);
    connect(CheckBox10, &QCheckBox::clicked, this, &VariablesDialog::CheckBox10Click);
    connect(PaintBox1, &ColourSwatch::clicked, this, &VariablesDialog::PaintBox1Click);
}

std::array<VariablesDialog::CalculationControls, 3> VariablesDialog::calculationControls() const {
    return {{{ComboBox1, ComboBox2, ComboBox3, Edit1},
             {ComboBox4, ComboBox6, ComboBox7, Edit2},
             {ComboBox8, ComboBox9, ComboBox10, Edit3}}};
}

std::array<QCheckBox*, 6> VariablesDialog::fieldBoxes() const {
    return {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox9};
}

void VariablesDialog::prepare() {
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox4, ComboBox6, ComboBox8, ComboBox9,
                           ComboBox11, ComboBox12, ComboBox14})
        FillVariableCombo(ws_, *box);
    for (QComboBox* box : {ComboBox3, ComboBox7, ComboBox10})
        fillFixed(*box, {kOperators[0], kOperators[1], kOperators[2], kOperators[3]});
    for (QComboBox* box : {ComboBox13, ComboBox16})
        fillFixed(*box, {kRelations[0], kRelations[1], kRelations[2], kRelations[3], kRelations[4],
                         kRelations[5]});
    FillTextCombo(ws_, *ComboBox15, kJumpKinds);
}

void VariablesDialog::proposeNew() {
    Edit7->setText("2");
    Edit8->setText("2");
    Edit9->setText("150");
    Edit10->setText("0");
    showProgram(VariablesProgram{});
    ComboBox15->setCurrentIndex(0);
    ShowFontLabels(ws_, *Labfont, *Labtaill, *Labstyle);
    positionButton->show();
}

void VariablesDialog::fillControls(const ElementRecord& r) {
    CheckBox10->setChecked(r.Content == ws_.GetLangText(122));
    Edit7->setText(QString::number(r.Left));
    Edit8->setText(QString::number(r.Top));
    Edit9->setText(QString::number(r.Width));
    Edit10->setText(QString::number(r.Height));
    ws_.DialogColour1 = r.Colour1;
    ShowElementFont(ws_, fontLabels_, r);
    CheckBox11->setChecked(isYes(r.AutoHide));
    SelectComboText(*ComboBox15, r.ActionKind);
    actionParamEdit->setText(fromCp1252(r.ActionParam1));
    actionParam2Edit->setText(fromCp1252(r.ActionParam2));
    Edit11->setText(fromCp1252(r.Effect));
    const VariablesProgramReading reading = ReadVariablesProgram(r.HoverPicture);
    showProgram(reading.program);
    // Setting the field boxes sizes the input box, as a click on them does.
    for (QCheckBox* box : fieldBoxes())
        if (box->isChecked()) {
            CheckBox2Click();
            break;
        }
    if (reading.fault)
        ws_.prompts.ShowMessageOk(
            ConversionMessage(ws_, Fault::IntegerValue, std::string(1, reading.fault->found)));
    positionButton->setVisible(CheckBox1->isChecked() && !CheckBox10->isChecked());
}

void VariablesDialog::afterFill() {
    ComboBox15Change();
    PaintBox1->showColour(ws_.DialogColour1);
}

void VariablesDialog::showProgram(const VariablesProgram& p) {
    CheckBox1->setChecked(p.inputBox);
    for (int k = 0; k < 5; ++k)
        fieldBoxes()[std::size_t(k)]->setChecked(p.fields[std::size_t(k)]);
    CheckBox9->setChecked(p.mailButton);
    CheckBox7->setChecked(p.calculations);
    const auto controls = calculationControls();
    for (std::size_t k = 0; k < 3; ++k) {
        selectIndex(*controls[k].target, p.calculation[k].target);
        selectIndex(*controls[k].source, p.calculation[k].source);
        selectIndex(*controls[k].op, p.calculation[k].op);
        controls[k].value->setText(fromCp1252(p.calculation[k].value));
    }
    CheckBox8->setChecked(p.jump);
    // One group: a program that chose both shows the second, one that chose none neither.
    RadioButton1->setAutoExclusive(false);
    RadioButton2->setAutoExclusive(false);
    RadioButton1->setChecked(p.condition1 && !p.condition2);
    RadioButton2->setChecked(p.condition2);
    RadioButton1->setAutoExclusive(true);
    RadioButton2->setAutoExclusive(true);
    selectIndex(*ComboBox11, p.left1);
    selectIndex(*ComboBox13, p.relation1);
    selectIndex(*ComboBox12, p.right1);
    selectIndex(*ComboBox14, p.variable2);
    selectIndex(*ComboBox16, p.relation2);
    Edit5->setText(fromCp1252(p.value2));
}

VariablesProgram VariablesDialog::program() const {
    VariablesProgram p;
    p.inputBox = CheckBox1->isChecked();
    for (int k = 0; k < 5; ++k)
        p.fields[std::size_t(k)] = fieldBoxes()[std::size_t(k)]->isChecked();
    p.mailButton = CheckBox9->isChecked();
    p.calculations = CheckBox7->isChecked();
    const auto controls = calculationControls();
    for (std::size_t k = 0; k < 3; ++k) {
        p.calculation[k] = {storedIndex(*controls[k].target), storedIndex(*controls[k].source),
                            storedIndex(*controls[k].op), toCp1252(controls[k].value->text())};
    }
    p.jump = CheckBox8->isChecked();
    p.condition1 = RadioButton1->isChecked();
    p.left1 = storedIndex(*ComboBox11);
    p.relation1 = storedIndex(*ComboBox13);
    p.right1 = storedIndex(*ComboBox12);
    p.condition2 = RadioButton2->isChecked();
    p.variable2 = storedIndex(*ComboBox14);
    p.relation2 = storedIndex(*ComboBox16);
    p.value2 = toCp1252(Edit5->text());
    return p;
}

void VariablesDialog::CheckBox2Click() {
    const std::optional<int> size = IntegerFromText(toCp1252(Labtaill->text()));
    if (!size) return;
    int height = 0;
    for (QCheckBox* box : fieldBoxes())
        if (box->isChecked()) height += *size + 14;
    Edit10->setText(QString::number(height));
}

void VariablesDialog::CheckBox10Click() {
    positionButton->setVisible(CheckBox1->isChecked() && !CheckBox10->isChecked());
}

void VariablesDialog::ComboBox15Change() {
    actionKindChanged();
}

void VariablesDialog::LabfontClick() {
    ChooseLabelFont(ws_, fontLabels_);
    PaintBox1->showColour(ws_.DialogColour1);
}

void VariablesDialog::PaintBox1Click() {
    chooseColour(ws_.DialogColour1);
    PaintBox1->showColour(ws_.DialogColour1);
}

std::optional<ElementDialog::Refusal> VariablesDialog::check() {
    QLineEdit* values[] = {Edit1, Edit2, Edit3, Edit5};
    if (const auto calculation = CalculationValueNotANumber(program()))
        return Refusal{910, values[*calculation]};
    const VariablesProgramText stored = WriteVariablesProgram(program());
    switch (stored.refusal) {
    case VariablesProgramRefusal::None:
        return std::nullopt;
    case VariablesProgramRefusal::ValueHoldsSemicolon:
        return Refusal{0, values[stored.value], VariableValueSemicolonNotice(ws_)};
    case VariablesProgramRefusal::TooLong:
        return Refusal{
            0, Edit1,
            VariablesProgramTooLongNotice(ws_, stored.text.size(), kVariablesProgramLimit)};
    }
    return std::nullopt;
}

void VariablesDialog::composeFields(ElementRecord& r) {
    r.Left = IntegerFromEdit(*Edit7);
    r.Top = IntegerFromEdit(*Edit8);
    r.Width = IntegerFromEdit(*Edit9);
    r.Height = IntegerFromEdit(*Edit10);
    r.HoverPicture = WriteVariablesProgram(program()).text;
    r.Effect = toCp1252(Edit11->text()).substr(0, kMailLimit);
    r.Colour1 = ws_.DialogColour1;
    ComposeFontFields(fontLabels_, r);
    r.AutoHide = yesNo(CheckBox11->isChecked());
    r.ActionKind = toCp1252(ComboBox15->currentText());
    r.ActionParam1 = toCp1252(actionParamEdit->text());
    r.ActionParam2 = toCp1252(actionParam2Edit->text());
    r.AfterClick = kNo;
    r.InBackground = kNo;
    r.AppearMode.clear();
    r.Duration = r.Wait = 0.0;
    r.Colour2 = 0;
    r.Extra1 = r.Extra2 = r.Extra3 = 0;
    r.HoverAction = r.HoverParam1 = r.HoverParam2 = r.RestoreOnExit = 0;
}

std::string VariablesDialog::cellText() const {
    return ws_.GetLangText(CheckBox10->isChecked() ? 122 : 840);
}

} // namespace stelvane
