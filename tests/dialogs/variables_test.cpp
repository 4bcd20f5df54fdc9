// The variables dialog: a new element's program and box, the program of every input,
// calculation and jump kind stored from the controls and read back into them, the box
// height from the chosen fields, the marker, and the values a program cannot hold (a
// ";", a program longer than its field) refused with a message instead of stored shifted.
#include "dialogfixture.h"
#include "dialogs/variables/variablesdialog.h"
#include "workspace/notices.h"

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

const std::string kNewProgram = "0;0;0;0;0;0;0;0;0;0;0;1;0;0;0;1;0;0;0;1;0;1;0;0;0;0;0;0;1;";

struct VariablesDialogTest : DialogFixtureOf<Form> {
    VariablesDialogTest() {
        ws.CurrentFont = QFont("Arial", 12);
        ws.DialogColour1 = rgb(10, 20, 30);
    }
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
                  EXPECT_TRUE(f.RadioButton1->isChecked());
                  EXPECT_EQ(f.Edit1->text(), "1");
                  EXPECT_EQ(f.ComboBox15->count(), 4);
                  EXPECT_EQ(f.ComboBox15->itemText(1), "T282");
                  EXPECT_TRUE(f.Edit10->isReadOnly());
                  EXPECT_TRUE(f.positionButton->isVisibleTo(&f));
                  EXPECT_FALSE(f.actionParamEdit->isVisibleTo(&f));
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions(), (std::vector<ElementRecord>{stored(kNewProgram)}));
    EXPECT_EQ(ws.CellLabel, "T840");
}

// Each program set through the controls is the text stored, and reading it back shows the
// same controls again: an edit stores it unchanged.
TEST_F(VariablesDialogTest, EveryInputCalculationAndJumpKindRoundTripsThroughTheRecord) {
    struct Case {
        std::string program;
        std::string kind, param1, param2;
    };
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
        r.Effect = "quiz@example.org", r.AutoHide = "oui";
        r.FontStyle = "T131", r.Colour1 = rgb(1, 2, 3);
        openPage({r});
        onCell(2, 62, true);
        VariablesProgram shown;
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T850");
                      EXPECT_EQ(f.actionParamEdit->isVisibleTo(&f), c.kind != "T280");
                      EXPECT_EQ(f.actionParam2Edit->isVisibleTo(&f), c.kind == "T283");
                      // The box height follows the chosen fields, as a click on them makes it.
                      r.Height = 0;
                      for (QCheckBox* b : {f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5,
                                           f.CheckBox6, f.CheckBox9})
                          if (b->isChecked()) r.Height += 12 + 14;
                      EXPECT_EQ(f.Edit10->text().toInt(), r.Height);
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
                  f.CheckBox1->click();
                  f.CheckBox2->click();
                  f.CheckBox4->click();
                  f.CheckBox9->click();
                  EXPECT_EQ(f.Edit10->text(), "78") << "three boxes of 12 points";
                  f.CheckBox7->click();
                  f.ComboBox1->setCurrentIndex(3);
                  f.ComboBox2->setCurrentIndex(1);
                  f.ComboBox3->setCurrentIndex(0);
                  f.Edit1->setText("10");
                  f.CheckBox8->click();
                  f.RadioButton2->click();
                  f.ComboBox14->setCurrentIndex(3);
                  f.ComboBox16->setCurrentIndex(3);
                  f.Edit5->setText("100");
                  f.ComboBox15->setCurrentIndex(2); // T281
                  EXPECT_TRUE(f.actionParamEdit->isVisibleTo(&f));
                  f.actionParamEdit->setText("2");
                  f.CheckBox10->click();
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().at(0);
    EXPECT_EQ(r.HoverPicture, "1;1;0;1;0;0;1;1;3;1;0;10;0;0;0;1;0;0;0;1;1;0;0;0;0;1;3;3;100;");
    EXPECT_EQ(r.Content, "T122") << "the marker keeps the whole program and box";
    EXPECT_EQ(r.Height, 78);
    EXPECT_EQ(r.ActionKind, "T281");
    EXPECT_EQ(r.ActionParam1, "2");
}

TEST_F(VariablesDialogTest, ACalculationValueThatIsNotANumberIsRefusedOnItsField) {
    setLangText(910, "T910");
    openPage({});
    onCell(2, 62, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.CheckBox7->click();
                  f.ComboBox1->setCurrentIndex(3);
                  f.ComboBox2->setCurrentIndex(1);
                  f.ComboBox4->setCurrentIndex(2);
                  f.ComboBox6->setCurrentIndex(1);
                  // The page would join texts: var2 = var1 + "abc" gives "0abc".
                  for (const char* typed : {"abc", "", "-5", "2,5", "1.", ".5"}) {
                      SCOPED_TRACE(typed);
                      f.Edit2->setText(typed);
                      prompts.expect(PromptKind::MessageOk, "T910", mrOk);
                      f.okButton->click();
                      EXPECT_EQ(f.result(), mrNone);
                      EXPECT_EQ(f.focusWidget(), f.Edit2);
                  }
                  EXPECT_TRUE(actions().empty()) << "nothing stored";
                  f.Edit2->setText("2.5");
                  // A calculation after one whose target is none does not run.
                  f.Edit3->setText("abc");
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().at(0).HoverPicture,
              "0;0;0;0;0;0;0;1;3;1;0;1;2;1;0;2.5;0;0;0;abc;0;1;0;0;0;0;0;0;1;");
    EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(VariablesDialogTest, AValueWithASemicolonOrAProgramTooLongIsRefusedNotShifted) {
    openPage({});
    onCell(2, 62, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.Edit2->setText("a;b");
                  prompts.expect(PromptKind::MessageOk, VariableValueSemicolonNotice(ws), mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_TRUE(actions().empty()) << "nothing stored";
                  f.Edit2->setText("2.5");
                  for (QLineEdit* e : {f.Edit1, f.Edit3, f.Edit5})
                      e->setText(QString(60, 'x'));
                  f.Edit2->setText(QString(60, 'y'));
                  prompts.expect(PromptKind::MessageOk, VariablesProgramTooLongNotice(ws, 294, 249),
                                 mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  EXPECT_TRUE(actions().empty());
                  f.Edit2->setText("y");
                  return ok(f);
              }),
              mrYes);
    const ElementRecord r = actions().at(0);
    EXPECT_EQ(r.HoverPicture.size(), 235u);
    EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(VariablesDialogTest, AutoHideIsOnlyExactlyOuiAndADamagedProgramIsReported) {
    ElementRecord r = stored("1;1;0;0;0;0;0;1;2;x;0;5;");
    r.AutoHide = "OUI";
    openPage({r});
    onCell(2, 62, true);
    prompts.expect(PromptKind::MessageOk, "'x' T1010", 0);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_FALSE(f.CheckBox11->isChecked());
                  EXPECT_TRUE(f.CheckBox1->isChecked()) << "what was read before the fault stays";
                  EXPECT_TRUE(f.CheckBox2->isChecked());
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_TRUE(prompts.allAnswered());
}

} // namespace
} // namespace stelvane::testing
