// The variables dialog VariablesDialog: the element of grid row 62, a small form on the page
// with up to five variable boxes and a button that sends them by e-mail, up to three
// calculations on the variables and a conditional jump to a column, a page or a page at
// a column; or the row's disappear marker, which hides the boxes. The whole program is
// one text of ";"-ended fields (workspace/document/variablesprogram), which the dialog refuses to
// store when a value would shift its fields.
#pragma once

#include "dialogs/common/elementdialog.h"
#include "dialogs/common/fontlabels.h"
#include "workspace/document/variablesprogram.h"

#include <array>

class QCheckBox;
class QLabel;

namespace stelvane {

class VariablesDialog : public ElementDialog {
    Q_OBJECT
public:
    VariablesDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    // Sizes the input box to the checked variables and the e-mail button.
    void fitInputBoxHeight();
    void markerChoiceChanged(); // also the click of inputBoxCheck
    void chooseFont();
    void chooseTextColour();

    // The jump kind goes by the frame's actionCombo, the input box by its leftEdit to
    // heightEdit.
    QCheckBox* inputBoxCheck;
    QCheckBox *variable1Check, *variable2Check, *variable3Check, *variable4Check, *variable5Check;
    QCheckBox *mailButtonCheck, *markerChoice, *hideOnChangeCheck;
    QLineEdit* recipientEmailEdit;
    QLabel *fontLabel, *styleLabel, *sizeLabel;
    ColourSwatch* textColourSwatch;
    // The calculations: target, source, operator and value of each.
    QCheckBox* calculationsCheck;
    QComboBox *calculation1TargetCombo, *calculation1SourceCombo, *calculation1OperatorCombo;
    QComboBox *calculation2TargetCombo, *calculation2SourceCombo, *calculation2OperatorCombo;
    QComboBox *calculation3TargetCombo, *calculation3SourceCombo, *calculation3OperatorCombo;
    QLineEdit *calculation1ValueEdit, *calculation2ValueEdit, *calculation3ValueEdit;
    // The conditions of the jump: variable, relation, variable; variable, relation, value.
    QCheckBox* jumpCheck;
    QRadioButton *condition1Radio, *condition2Radio;
    QComboBox *condition1LeftCombo, *condition1RelationCombo, *condition1RightCombo;
    QComboBox *condition2VariableCombo, *condition2RelationCombo;
    QLineEdit* condition2ValueEdit;

protected:
    int editingCaption() const override { return 850; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    void afterEditorKeptNothing() override { textColourSwatch->showColour(ws_.dialogs.Colour1); }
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
