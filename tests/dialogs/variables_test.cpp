// The variables dialog: a new element's program and box, the program of every input,
// calculation and jump kind stored from the controls and read back into them, the box
// height from the chosen fields, the marker, and the values a program cannot hold (a
// ";", a program longer than its field) refused with a message instead of stored shifted.
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/variables/variablesdialog.h"
#include "workspace/services/notices.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane::testing {
namespace {

using Form = VariablesDialog;

// There are 29 fields, each ended by a semicolon: the input box, five variables and the mail
// button (1 to 7), the calculation switch (8), target, source, operator and value for three
// calculations (9 to 20), the jump (21), condition 1 (22 to 25) and condition 2 (26 to 29). The
// values in fields 12, 16, 20 and 29 start as 1, and so does field 22, because condition 1 is the
// one chosen.
const std::string kNewProgram = "0;0;0;0;0;0;0;0;0;0;0;1;0;0;0;1;0;0;0;1;0;1;0;0;0;0;0;0;1;";

struct VariablesDialogTest : DialogFixtureOf<Form> {
    VariablesDialogTest() {
        // The record built by stored() repeats this font and colour, so the two must be changed
        // together.
        ws.dialogs.CurrentFont = QFont("Arial", 12);
        ws.dialogs.Colour1 = rgb(10, 20, 30);
    }
    // Gives the record of a new element at column 2, row 62, with the program kept in
    // HoverPicture. Height is 0 because a new element has no field chosen; a test that compares a
    // program with chosen fields must set it.
    ElementRecord stored(const std::string& program) {
        ElementRecord r;
        r.Row = 62, r.Column = 2, r.Content = "T840";
        r.Left = 2, r.Top = 2, r.Width = 150, r.Height = 0;
        r.Colour1 = rgb(10, 20, 30);
        r.FontName = "Arial", r.FontStyle = "T130", r.FontSize = 12;
        r.HoverPicture = program;
        r.ActionKind = "T280";
        r.AfterClick = "non", r.ExtraFlag = "non", r.AutoHide = "non", r.InBackground = "non";
        return r;
    }
};

TEST_F(VariablesDialogTest, ANewElementStoresItsDefaultProgramAndBox) {
    openPage({});
    onCell(2, 62, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T842");
                  EXPECT_TRUE(f.condition1Radio->isChecked());
                  EXPECT_EQ(f.calculation1ValueEdit->text(), "1");
                  EXPECT_EQ(f.actionCombo->count(), 4);
                  EXPECT_EQ(f.actionCombo->itemText(1), "T282");
                  // The height is computed from the chosen fields, so it cannot be typed.
                  EXPECT_TRUE(f.heightEdit->isReadOnly());
                  EXPECT_TRUE(f.positionButton->isVisibleTo(&f));
                  EXPECT_FALSE(f.actionParamEdit->isVisibleTo(&f));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions(), (std::vector<ElementRecord>{stored(kNewProgram)}));
    EXPECT_EQ(cellLabel(), "T840");
}

// Each program set through the controls is the text stored, and reading it back shows the
// same controls again: an edit stores it unchanged.
TEST_F(VariablesDialogTest, EveryInputCalculationAndJumpKindRoundTripsThroughTheRecord) {
    struct Case {
        std::string program;
        std::string kind, param1, param2;
    };
    // In the first case 1;3;1;0;10 switches the calculations on and gives calculation 1 target 3,
    // source 1, operator 0 and value 10, and the ending 1;3;3;100 is condition 2. The last case
    // has abc as a condition value: unlike the value of a running calculation, it need not be a
    // number.
    const Case cases[] = {
        {"1;1;1;0;0;0;0;1;3;1;0;10;0;0;0;1;0;0;0;1;1;0;0;0;0;1;3;3;100;", "T283", "2", "3"},
        {"1;0;0;1;1;1;1;1;1;0;1;2.5;2;3;2;7;5;4;3;0.5;1;1;1;5;2;0;0;0;1;", "T282", "4", ""},
        {"0;0;0;0;0;0;0;0;0;0;0;1;0;0;0;1;0;0;0;1;1;1;3;4;1;0;0;0;1;", "T281", "2", ""},
        {"0;0;0;0;0;0;0;0;0;0;0;1;0;0;0;1;0;0;0;1;1;0;0;0;0;1;2;5;abc;", "T280", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        ElementRecord r = stored(c.program);
        r.ActionKind = c.kind, r.ActionParam1 = c.param1, r.ActionParam2 = c.param2;
        // These differ from a new element's values, so a dialog that wrote its defaults on OK
        // would be noticed.
        r.Effect = "quiz@example.org", r.AutoHide = "oui";
        r.FontStyle = "T131", r.Colour1 = rgb(1, 2, 3);
        openPage({r});
        onCell(2, 62, true);
        VariablesProgram shown;
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T850");
                      // T280 takes no parameter, T283 takes two and the other kinds take one.
                      EXPECT_EQ(f.actionParamEdit->isVisibleTo(&f), c.kind != "T280");
                      EXPECT_EQ(f.actionParam2Edit->isVisibleTo(&f), c.kind == "T283");
                      // The box height follows the chosen fields, as a click on them makes it.
                      r.Height = 0;
                      // Each ticked box adds 26, the 12 point font plus 14, so the first case
                      // gives 52 and the second 104. The record was opened with height 0, so the
                      // dialog has to work the value out; r is captured by reference and carries
                      // it to the comparison after run.
                      for (QCheckBox* b : {f.variable1Check, f.variable2Check, f.variable3Check,
                                           f.variable4Check, f.variable5Check, f.mailButtonCheck})
                          if (b->isChecked()) r.Height += 12 + 14;
                      EXPECT_EQ(f.heightEdit->text().toInt(), r.Height);
                      return ok(f);
                  }),
                  mrYes);
        EXPECT_EQ(actions(), (std::vector<ElementRecord>{r}));
    }
}

TEST_F(VariablesDialogTest, TheControlsWriteTheProgramInFieldOrder) {
    openPage({});
    onCell(2, 62, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.inputBoxCheck->click();
                  f.variable1Check->click();
                  f.variable3Check->click();
                  f.mailButtonCheck->click();
                  EXPECT_EQ(f.heightEdit->text(), "78") << "three boxes of 12 points";
                  f.calculationsCheck->click();
                  f.calculation1TargetCombo->setCurrentIndex(3);
                  f.calculation1SourceCombo->setCurrentIndex(1);
                  f.calculation1OperatorCombo->setCurrentIndex(0);
                  f.calculation1ValueEdit->setText("10");
                  f.jumpCheck->click();
                  f.condition2Radio->click();
                  f.condition2VariableCombo->setCurrentIndex(3);
                  f.condition2RelationCombo->setCurrentIndex(3);
                  f.condition2ValueEdit->setText("100");
                  f.actionCombo->setCurrentIndex(2); // T281
                  EXPECT_TRUE(f.actionParamEdit->isVisibleTo(&f));
                  f.actionParamEdit->setText("2");
                  f.markerChoice->click();
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().at(0);
    // Fields 2, 4 and 7 are the three clicked boxes, 9 to 12 the calculation 3;1;0;10, and 21 the
    // jump. Choosing condition 2 clears field 22 and sets field 26, which is followed by 3;3;100.
    EXPECT_EQ(r.HoverPicture, "1;1;0;1;0;0;1;1;3;1;0;10;0;0;0;1;0;0;0;1;1;0;0;0;0;1;3;3;100;");
    EXPECT_EQ(r.Content, "T122") << "the marker keeps the whole program and box";
    EXPECT_EQ(r.Height, 78);
    EXPECT_EQ(r.ActionKind, "T281");
    EXPECT_EQ(r.ActionParam1, "2");
}

TEST_F(VariablesDialogTest, ACalculationValueThatIsNotANumberIsRefusedOnItsField) {
    // Gives message 910 a known text, which the prompts queued below are matched against.
    setLangText(910, "T910");
    openPage({});
    onCell(2, 62, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.calculationsCheck->click();
                  // With a target chosen, calculations 1 and 2 are both checked; 1 passes with its
                  // default value 1, so the refusal must come from calculation 2.
                  f.calculation1TargetCombo->setCurrentIndex(3);
                  f.calculation1SourceCombo->setCurrentIndex(1);
                  f.calculation2TargetCombo->setCurrentIndex(2);
                  f.calculation2SourceCombo->setCurrentIndex(1);
                  // The page would join texts: var2 = var1 + "abc" gives "0abc".
                  for (const char* typed : {"abc", "", "-", ".", "1e3", "1.2.3", "2,5.", "5-", "--5"}) {
                      SCOPED_TRACE(typed);
                      f.calculation2ValueEdit->setText(typed);
                      prompts.expect(PromptKind::MessageOk, "T910", mrOk);
                      f.okButton->click();
                      EXPECT_EQ(f.result(), mrNone);
                      EXPECT_EQ(f.focusWidget(), f.calculation2ValueEdit);
                  }
                  EXPECT_TRUE(actions().empty()) << "nothing stored";
                  // A leading minus and a decimal comma are accepted, and the text is stored as
                  // typed.
                  f.calculation2ValueEdit->setText("-2,5");
                  // A calculation after one whose target is none does not run.
                  f.calculation3ValueEdit->setText("abc");
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().at(0).HoverPicture,
              "0;0;0;0;0;0;0;1;3;1;0;1;2;1;0;-2,5;0;0;0;abc;0;1;0;0;0;0;0;0;1;");
    EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(VariablesDialogTest, AValueWithASemicolonOrAProgramTooLongIsRefusedNotShifted) {
    openPage({});
    onCell(2, 62, false);
    ASSERT_EQ(run([&](Form& f) {
                  // A semicolon ends a field, so a;b would take two places and push the later
                  // values one along. It is refused although the calculations are not switched on.
                  f.calculation2ValueEdit->setText("a;b");
                  prompts.expect(PromptKind::MessageOk, VariableValueSemicolonNotice(ws.language), mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_TRUE(actions().empty()) << "nothing stored";
                  f.calculation2ValueEdit->setText("2.5");
                  // The other 25 fields take two characters each, 50 in all, and each of the four
                  // values takes 60 plus its semicolon: 50 + 4 times 61 = 294, over the 249 that
                  // fit.
                  for (QLineEdit* e :
                       {f.calculation1ValueEdit, f.calculation3ValueEdit, f.condition2ValueEdit})
                      e->setText(QString(60, 'x'));
                  f.calculation2ValueEdit->setText(QString(60, 'y'));
                  prompts.expect(PromptKind::MessageOk, VariablesProgramTooLongNotice(ws.language, 294, 249),
                                 mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_TRUE(actions().empty());
                  // One character instead of 60 removes 59, and 294 - 59 = 235 fits.
                  f.calculation2ValueEdit->setText("y");
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().at(0);
    EXPECT_EQ(r.HoverPicture.size(), 235u);
    EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(VariablesDialogTest, AutoHideIsOnlyExactlyOuiAndADamagedProgramIsReported) {
    // The program stops after 12 fields, and the tenth, the source of calculation 1, is x instead
    // of a number. Fields 1 and 2 come before it and are kept.
    ElementRecord r = stored("1;1;0;0;0;0;0;1;2;x;0;5;");
    r.AutoHide = "OUI";
    openPage({r});
    onCell(2, 62, true);
    // Queued before run because the program is read as the dialog opens, before the callback gets
    // control.
    prompts.expect(PromptKind::MessageOk, "'x' T1010", 0);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_FALSE(f.hideOnChangeCheck->isChecked());
                  EXPECT_TRUE(f.inputBoxCheck->isChecked())
                      << "what was read before the fault stays";
                  EXPECT_TRUE(f.variable1Check->isChecked());
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(prompts.allAnswered());
}

} // namespace
} // namespace stelvane::testing
