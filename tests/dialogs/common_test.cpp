/*
 * Checks the helpers that dialogs share for action parameters, combo choices, file picks and typed
 * numbers. They are called directly on bare Qt widgets, with the fixture's workspace and scripted
 * prompts where needed, so no element dialog has to run.
 */
#include "dialogs/common/decimalinput.h"
#include "workspace/workspace.h"
#include "dialogs/common/dialoghelpers.h"
#include "platform/errors.h"
#include "support/pagetable_fixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace stelvane::testing {
namespace {

struct DialogHelpers : PageTableFixture {};

TEST_F(DialogHelpers, EachActionKindShowsTheParameterControlsItNeeds) {
    struct Case {
        std::string kind;
        // In order: first edit, first pick button, second edit.
        ActionParamControls shown;
    };
    const std::vector<Case> cases = {
        {"T281", {true, true, false}},
        {"T379", {true, true, false}},
        {"T283", {true, true, true}},
        {"T282", {true, false, false}},
        {"T897", {true, false, false}},
        {"T280", {}},
        {"T377", {}},
        {"a kind of another language", {}},
    };
    QWidget parent;
    QLineEdit edit1(&parent), edit2(&parent);
    QPushButton pick1(&parent), pick2(&parent);
    // isVisible is false for any child of a hidden window, so the parent must be shown first.
    parent.show();
    // The same widgets serve all cases, so a call must also hide what the previous one showed:
    // T282 has to hide the second edit that T283 needed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ShowActionParams(ws.language, c.kind, edit1, edit2, pick1, pick2);
        EXPECT_EQ((ActionParamControls{edit1.isVisible(), pick1.isVisible(), edit2.isVisible()}),
                  c.shown);
        EXPECT_FALSE(pick2.isVisible());
    }
}

TEST_F(DialogHelpers, AStoredChoiceIsSelectedWithoutRegardToCaseOrLeftUnselectedAndKeptAsStored) {
    QComboBox box;
    FillActionCombo(ws.language, box);
    ASSERT_EQ(box.count(), 21);
    EXPECT_EQ(box.itemText(5), "T292");
    // The lower-case text selects T379, yet ComboChoiceText must return the stored spelling until
    // another item is chosen.
    SelectComboText(ws.language, box, "t379");
    EXPECT_EQ(box.currentText(), "T379");
    // What was stored stays while the user leaves the choice alone.
    EXPECT_EQ(ComboChoiceText(box), "t379");
    box.setCurrentIndex(0);
    EXPECT_EQ(ComboChoiceText(box), "T280");
    SelectComboText(ws.language, box, "gone");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(ComboChoiceText(box), "gone") << "a choice the list cannot show is kept";
}

TEST_F(DialogHelpers, PickButtonsFillTheParameterWithAFileOrLeaveItOnCancel) {
    QLineEdit edit("kept");
    prompts.expectPath(PromptKind::OpenFile, "");
    PickActionParam1(ws, "T284", edit);
    EXPECT_EQ(edit.text(), "kept");
    prompts.expectPath(PromptKind::OpenFile, "D:\\docs\\a.pdf");
    PickActionParam1(ws, "T299", edit);
    EXPECT_EQ(edit.text(), "D:\\docs\\a.pdf");
    // No path is queued for this call, and the text must stay as the previous pick left it.
    PickActionParam2(ws, "T284", edit); // only the page-and-column kind has a second pick
    EXPECT_EQ(edit.text(), "D:\\docs\\a.pdf");
}

TEST_F(DialogHelpers, DecimalsAreTakenWithAPointThenWithACommaRewrite) {
    QLineEdit edit;
    for (const char* typed : {"1.5", " 2 ", "-0.25"}) {
        edit.setText(typed);
        EXPECT_DOUBLE_EQ(DecimalFromEdit(edit), QString(typed).trimmed().toDouble()) << typed;
    }
    // Even with its commas turned into points this reads 1.5. with a trailing point, which is no
    // number.
    edit.setText("1,5,");
    EXPECT_THROW(DecimalFromEdit(edit), ConversionError);
    // The whole text must convert; a leading 7 is not enough.
    edit.setText("7x");
    EXPECT_THROW(IntegerFromEdit(edit), ConversionError);
}

} // namespace
} // namespace stelvane::testing
