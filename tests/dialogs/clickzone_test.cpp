/*
 * Drives the click zone dialog from inside its modal loop and compares what the action file then
 * holds with what was entered. Each test opens a page, points at a cell with onCell, then calls
 * run, whose lambda works the form's controls and returns the modal result. A confirmed result is
 * stored by run, so actions() and storedAt() read it back from disk. The cell and mode must be set
 * before run, since the form is built from them there.
 */
#include "dialogfixture.h"
#include "dialogs/clickzone/clickzonedialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stelvane::testing {
namespace {

using Form = ClickZoneDialog;

// Binding the form type here lets the tests call run with a lambda on Form& and no template
// argument.
struct ZoneDialog : DialogFixtureOf<Form> {
};

TEST_F(ZoneDialog, ANewZoneStoresItsBoxActionAndHoverJumpAndNothingOfItsOwnLook) {
    openPage({});
    // Two distinct colours, set before the dialog opens, because the stored record takes its
    // colours from the workspace and not from a control of this form.
    ws.dialogs.Colour1 = rgb(1, 2, 3);
    ws.dialogs.Colour2 = rgb(4, 5, 6);
    onCell(3, 55, false);
    ASSERT_EQ(run([&](Form& f) {
                  EXPECT_EQ(f.windowTitle(), "T689");
                  EXPECT_EQ(f.leftEdit->text(), "2");
                  EXPECT_EQ(f.topEdit->text(), "2");
                  EXPECT_EQ(f.widthEdit->text(), "100");
                  EXPECT_EQ(f.heightEdit->text(), "30");
                  EXPECT_EQ(f.hoverActionCombo->currentText(), "T280");
                  EXPECT_FALSE(f.hoverActionParamEdit->isVisibleTo(&f));
                  EXPECT_TRUE(f.afterClickRadio->isChecked());
                  // choose also emits activated, which setCurrentIndex alone does not, so the form
                  // sees what a user's pick would send.
                  choose(*f.hoverActionCombo, 1);
                  EXPECT_TRUE(f.hoverActionParamEdit->isVisibleTo(&f));
                  EXPECT_TRUE(f.hoverActionParam2Edit->isVisibleTo(&f));
                  f.hoverActionParamEdit->setText("4");
                  f.hoverActionParam2Edit->setText("7");
                  f.hideOnChangeCheck->setChecked(true);
                  return ok(f);
              }),
              mrYes);
    const auto stored = actions();
    ASSERT_EQ(stored.size(), 1u);
    // Fields not assigned below keep the defaults of ElementRecord.
    ElementRecord expected;
    expected.Row = 55, expected.Column = 3;
    // The number follows the row: row 55 gives 6, as zones on rows 50, 51 and 52 carry 1, 2 and 3
    // in the other tests.
    expected.Content = "T168 6";
    expected.Left = 2, expected.Top = 2, expected.Width = 100, expected.Height = 30;
    // Choices are stored as the words oui and non, not as booleans; the after-click radio, checked
    // on opening, gives oui.
    expected.ActionKind = "T280", expected.AfterClick = "oui";
    expected.HoverAction = 1, expected.HoverParam1 = 4, expected.HoverParam2 = 7;
    expected.Colour1 = rgb(1, 2, 3), expected.Colour2 = rgb(4, 5, 6);
    expected.InBackground = "non", expected.AutoHide = "oui", expected.ExtraFlag = "non";
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(cellLabel(), "T168 6");
}

TEST_F(ZoneDialog, EveryActionKindOfTheListIsStoredWithItsParametersAndMoment) {
    openPage({});
    onCell(1, 50, false);
    int kinds = 0;
    // This first run only counts the list and cancels, so it adds no record to the total checked
    // at the end.
    run([&](Form& f) {
        kinds = f.actionCombo->count();
        f.cancelButton->click();
        return f.result();
    });
    // Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_GT(kinds, 1);
    for (int item = 0; item < kinds; ++item) {
        std::string kind;
        // Alternating covers both radios: item 0 expects oui, item 1 expects non.
        const bool afterClick = item % 2 == 0;
        onCell(1, 50, false);
        ASSERT_EQ(run([&](Form& f) {
                      f.actionCombo->setCurrentIndex(item);
                      kind = f.actionCombo->currentText().toStdString();
                      f.actionParamEdit->setText("2");
                      f.actionParam2Edit->setText("3");
                      (afterClick ? f.afterClickRadio : f.afterAppearRadio)->setChecked(true);
                      return ok(f);
                  }),
                  mrYes);
        // Each pass proposes a new element instead of editing the previous one, so the latest
        // record is the last in the file.
        const ElementRecord r = actions().back();
        SCOPED_TRACE(kind);
        EXPECT_EQ(r.ActionKind, kind);
        // Action parameters are kept as text, unlike the numeric hover parameters, and are
        // expected for every kind, since setText fills an edit whether or not it is shown.
        EXPECT_EQ(r.ActionParam1, "2");
        EXPECT_EQ(r.ActionParam2, "3");
        EXPECT_EQ(r.AfterClick, afterClick ? "oui" : "non");
    }
    EXPECT_EQ(actions().size(), std::size_t(kinds));
}

TEST_F(ZoneDialog, FillThenOkGivesTheStoredZoneBack) {
    // The first and third records share row 51 and differ only by column, so a lookup by row alone
    // would confuse them.
    ElementRecord hover = element(51, 2, "T168 2");
    hover.Left = 5, hover.Top = 6, hover.Width = 70, hover.Height = 80;
    hover.ActionKind = "T283", hover.ActionParam1 = "2", hover.ActionParam2 = "4",
    hover.AfterClick = "non";
    hover.HoverAction = 1, hover.HoverParam1 = 3, hover.HoverParam2 = 9;
    hover.InBackground = "oui", hover.AutoHide = "non";
    ElementRecord plain = element(52, 2, "T168 3");
    plain.ActionKind = "T287", plain.AfterClick = "oui", plain.InBackground = "non",
    plain.AutoHide = "oui";
    ElementRecord marker = element(51, 4, "T122");
    marker.Left = 1, marker.Top = 2, marker.Width = 3, marker.Height = 4;
    marker.ActionKind = "T280", marker.InBackground = "non", marker.AutoHide = "non";
    std::vector<ElementRecord> all = {hover, plain, marker};
    // A new zone is stored with this flag as non, so the records start in that form and can be
    // compared whole after OK.
    for (ElementRecord& r : all)
        r.ExtraFlag = "non";
    openPage(all);
    for (const ElementRecord& r : all) {
        SCOPED_TRACE(r.Content + " on column " + std::to_string(r.Column));
        onCell(r.Column, r.Row, true);
        ASSERT_EQ(run([&](Form& f) {
                      EXPECT_EQ(f.windowTitle(), "T439");
                      EXPECT_EQ(f.positionButton->isVisibleTo(&f), r.Content != "T122");
                      EXPECT_EQ(f.hoverActionParamEdit->isVisibleTo(&f), r.HoverAction == 1);
                      return ok(f);
                  }),
                  mrYes);
        ElementRecord expected = r;
        // Colours are compared with the workspace's values as they stand after the run, not with
        // those of the record that was opened.
        expected.Colour1 = ws.dialogs.Colour1, expected.Colour2 = ws.dialogs.Colour2;
        EXPECT_EQ(storedAt(r.Column, r.Row), expected);
    }
    // Three edits must leave three records: editing replaces an element and does not append one.
    EXPECT_EQ(actions().size(), all.size());
}

TEST_F(ZoneDialog, AMarkerKeepsItsTypedBoxAndHidesThePositioningButton) {
    openPage({element(50, 1, "T168 1")});
    onCell(2, 50, false);
    ASSERT_EQ(run([&](Form& f) {
                  // The choice toggles: on, off, then on again, so the form is confirmed as a
                  // marker.
                  f.markerChoice->click();
                  EXPECT_FALSE(f.positionButton->isVisibleTo(&f));
                  EXPECT_EQ(f.widthEdit->text(), "100");
                  f.markerChoice->click();
                  EXPECT_TRUE(f.positionButton->isVisibleTo(&f));
                  f.markerChoice->click();
                  return ok(f);
              }),
              mrYes);
    EXPECT_EQ(actions().back().Content, "T122");
    EXPECT_EQ(actions().back().Width, 100);
}

TEST_F(ZoneDialog, ABoxOrHoverNumberThatIsNotWholeKeepsTheDialogOpenAndWritesNothing) {
    openPage({});
    // actionBytes closes and reopens the action file, so the snapshot includes everything written
    // so far.
    const std::string before = actionBytes();
    onCell(1, 50, false);
    ASSERT_EQ(run([&](Form& f) {
                  f.widthEdit->setText("");
                  // The answer has to be queued before the click, because the message appears
                  // while the click is being handled.
                  prompts.expect(PromptKind::MessageOk, "'' T1010", mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  // The width is made valid again so that the second refusal can only come from
                  // the hover parameter.
                  f.widthEdit->setText("100");
                  choose(*f.hoverActionCombo, 1);
                  f.hoverActionParam2Edit->setText("x");
                  prompts.expect(PromptKind::MessageOk, "'x' T1010", mrOk);
                  f.okButton->click();
                  EXPECT_EQ(f.result(), mrNone);
                  f.cancelButton->click();
                  return f.result();
              }),
              mrCancel);
    EXPECT_EQ(actionBytes(), before);
}

// A link action runs as a navigation only: an address that would run as script is refused
// on the field, for each kind that opens an address; a web address is stored.
TEST_F(ZoneDialog, ALinkToAScriptAddressIsRefusedOnItsField) {
    setLangText(930, "T930");
    openPage({});
    const std::string before = actionBytes();
    onCell(1, 50, false);
    ASSERT_EQ(run([&](Form& f) {
                  // Four kinds with three addresses make twelve refusals; T897 comes last and is
                  // therefore the kind still selected for the accepted address.
                  for (const char* kind : {"T284", "T285", "T286", "T897"}) {
                      choose(*f.actionCombo, f.actionCombo->findText(kind));
                      // The samples vary in case and in leading blanks, so a plain comparison with
                      // a lower-case prefix would not catch them all.
                      for (const char* address : {"javascript:alert(1)", " VBScript:x", "data:text/html,x"}) {
                          f.actionParamEdit->setText(address);
                          prompts.expect(PromptKind::MessageOk, "T930", mrOk);
                          f.okButton->click();
                          EXPECT_EQ(f.result(), mrNone) << kind << " " << address;
                      }
                  }
                  // Here the script word sits in the path after an http scheme, so a search
                  // anywhere in the text would refuse it wrongly.
                  f.actionParamEdit->setText("http://a.fr/javascript:x");
                  return ok(f);
              }),
              mrYes);
    EXPECT_TRUE(prompts.allAnswered());
    ASSERT_EQ(actions().size(), 1u);
    EXPECT_EQ(actions()[0].ActionKind, "T897");
    EXPECT_EQ(actions()[0].ActionParam1, "http://a.fr/javascript:x");
    EXPECT_NE(actionBytes(), before);
}

} // namespace
} // namespace stelvane::testing
