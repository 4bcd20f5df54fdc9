// The variables dialog VariablesDialog: the element of grid row 62, a small form on the page
// with up to five variable boxes and a button that sends them by e-mail, up to three
// calculations on the variables and a conditional jump to a column, a page or a page at
// a column; or the row's disappear marker, which hides the boxes. The whole program is
// one text of ";"-ended fields (workspace/variablesprogram), which the dialog refuses to
// store when a value would shift its fields.
#pragma once

#include "dialogs/common/elementdialog.h"
#include "dialogs/common/fontlabels.h"
#include "workspace/variablesprogram.h"

#include <array>

class QCheckBox;
class QLabel;

namespace stelvane {

class VariablesDialog : public ElementDialog {
    Q_OBJECT
public:
    explicit VariablesDialog(Workspace& ws, QWidget* parent = nullptr);

    void CheckBox2Click();  // the boxes of the five variables and the e-mail button
    void CheckBox10Click(); // CheckBox1 and CheckBox10
    void ComboBox15Change();
    void LabfontClick();
    void PaintBox1Click();

    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    QCheckBox *CheckBox7, *CheckBox8, *CheckBox9, *CheckBox10, *CheckBox11;
    // The calculations: target, source, operator and value of each. Edit2 and ComboBox2
    // are this form's own; the frame's box and action list go by Edit7 to Edit10 and
    // ComboBox15 here.
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox6, *ComboBox7;
    QComboBox *ComboBox8, *ComboBox9, *ComboBox10;
    QLineEdit *Edit1, *Edit2, *Edit3;
    // The conditions: variable, relation, variable; variable, relation, value.
    QRadioButton *RadioButton1, *RadioButton2;
    QComboBox *ComboBox11, *ComboBox13, *ComboBox12, *ComboBox14, *ComboBox16;
    QLineEdit* Edit5;
    QComboBox* ComboBox15;                     // the jump kind (the frame's action list)
    QLineEdit *Edit7, *Edit8, *Edit9, *Edit10; // the box (the frame's box edits)
    QLineEdit* Edit11;                         // the e-mail address
    QLabel *Labfont, *Labstyle, *Labtaill;
    ColourSwatch* PaintBox1;

protected:
    int editingCaption() const override { return 850; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    void afterEditorKeptNothing() override { PaintBox1->showColour(ws_.DialogColour1); }
    HelpPages helpPages() const override { return {"variables.html", "variables.html"}; }

private:
    FontLabels fontLabels_{};
    struct CalculationControls {
        QComboBox *target, *source, *op;
        QLineEdit* value;
    };
    std::array<CalculationControls, 3> calculationControls() const;
    std::array<QCheckBox*, 6> fieldBoxes() const;
    VariablesProgram program() const;
    void showProgram(const VariablesProgram& program);
};

} // namespace stelvane
