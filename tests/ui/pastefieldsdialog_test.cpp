// Paste special on a real page: each field group taken from the source or kept from
// the target, and the undo level.
#include "ui/pastefieldsdialog.h"

#include "platform/files.h"
#include "support/editcommands_fixture.h"
#include "workspace/editing/undo.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>
#include <tuple>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// Paste special: every field of the source set apart from the target's.
ElementRecord richElement(int column, const std::string& tag, int n) {
    // Row 5 for source and target alike, so their cells differ by column alone. The leading
    // backslash stays in Content but not in the grid: "\S.jpg" is expected there as "S.jpg".
    ElementRecord r = element(5, column, "\\" + tag + ".jpg");
    r.Effect = tag + " effect";
    r.AppearMode = tag + " mode";
    // Each numeric field gets its own offset from n. With the calls below, the whole-number fields
    // run from 200 to 212 in the source and from 10 to 22 in the target, so no source number can
    // pass for a target one.
    r.Left = n, r.Top = n + 1, r.Width = n + 2, r.Height = n + 3;
    r.ActionKind = tag + " action";
    r.ActionParam1 = tag + " p1";
    r.ActionParam2 = tag + " p2";
    r.Duration = n + 0.5;
    r.Wait = n + 0.25;
    r.Colour1 = n + 4;
    // A text flag can't carry the tag, so n > 100 picks the side: 200 gives "oui" here and 10
    // gives "non". If both elements held the same value, a flag taken from the wrong one would go
    // unnoticed.
    r.AfterClick = n > 100 ? "oui" : "non";
    r.AutoHide = n > 100 ? "non" : "oui";
    r.ExtraFlag = n > 100 ? "non" : "";
    r.InBackground = n > 100 ? "oui" : "non";
    r.Colour2 = n + 5;
    r.FontName = tag + " font";
    r.FontStyle = tag + " style";
    r.FontSize = n + 6;
    r.Extra1 = n + 7;
    r.Extra2 = n + 8;
    r.Extra3 = n + 9;
    r.HoverPicture = tag + " hover";
    r.HoverAction = n + 10;
    r.HoverParam1 = n + 11;
    r.HoverParam2 = n + 12;
    r.RestoreOnExit = n > 100 ? 1 : 0;
    return r;
}

// The three field groups, written out here from the dialog's option texts.
auto group1(const ElementRecord& r) {
    // std::tie holds references, so the record must outlive the tuple; the tests compare at once,
    // on named records. Row and Column belong to no group, because a paste sets them from the
    // target cell.
    return std::tie(r.Content, r.Left, r.Top, r.Width, r.Height, r.Colour1, r.Colour2, r.FontName, r.FontStyle, r.FontSize);
}
auto group2(const ElementRecord& r) {
    return std::tie(r.Effect, r.AppearMode, r.Duration, r.Wait, r.AutoHide, r.InBackground, r.Extra1, r.Extra2, r.Extra3);
}
// A field added to richElement has to go into exactly one of the three groups, or the option test
// no longer notices when it is pasted wrongly.
auto group3(const ElementRecord& r) {
    return std::tie(r.ActionKind, r.ActionParam1, r.ActionParam2, r.AfterClick, r.ExtraFlag, r.HoverPicture,
                    r.HoverAction, r.HoverParam1, r.HoverParam2, r.RestoreOnExit);
}

// Opens the dialog, checks that it starts with every option ticked, sets them and
// presses OK (or Cancel).
void pasteSpecial(WorkspaceFixture& f, const CellRange& selection, std::array<bool, 3> options, bool ok = true) {
    // The answer is scripted before the dialog is opened, since the dialog is modal and the call
    // below returns only once it has been closed.
    f.prompts.expectModal([&](QDialog& dialog) {
        // Casting to a reference makes any other dialog throw std::bad_cast instead of being read
        // through a null pointer.
        auto& form = dynamic_cast<PasteFieldsDialog&>(dialog);
        EXPECT_EQ(form.windowTitle(), "Collage sp\u00e9cial");
        QCheckBox* boxes[] = {form.fileCheck, form.effectCheck, form.actionCheck};
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(boxes[k]->isChecked());
            boxes[k]->setChecked(options[k]);
        }
        (ok ? form.okButton : form.cancelButton)->click();
        return form.result();
    });
    ShowPasteFieldsDialog(f.ws, selection);
}

TEST_F(EditCommands, EachPasteSpecialOptionChangesOnlyItsOwnFields) {
    const ElementRecord source = richElement(2, "S", 200);
    const ElementRecord target = richElement(3, "T", 10);
    for (int option = 0; option < 3; ++option) {
        // The page is built afresh in each round; otherwise the second option would be tried on a
        // target the first had already changed.
        makePage({source, target});
        // Ranges give the column before the row, while element() takes the row first: {2, 5, 2, 5}
        // is the single cell in column 2, row 5.
        CopyCells(ws, {2, 5, 2, 5}, EditSender::Copy);
        // The empty braces set all three options to false, so only the one under test is ticked.
        std::array<bool, 3> options{};
        options[option] = true;
        pasteSpecial(f, {3, 5, 3, 5}, options);

        const ElementRecord pasted = page().at({3, 5});
        EXPECT_EQ(std::tie(pasted.Row, pasted.Column), std::make_tuple(5, 3));
        EXPECT_EQ(group1(pasted), group1(option == 0 ? source : target)) << "option " << option + 1;
        EXPECT_EQ(group2(pasted), group2(option == 1 ? source : target)) << "option " << option + 1;
        EXPECT_EQ(group3(pasted), group3(option == 2 ? source : target)) << "option " << option + 1;
        EXPECT_EQ(ws.editor.Grid.cell(3, 5), option == 0 ? "S.jpg" : "T.jpg");
    }

    // A plain paste after a paste special takes every field again.
    CopyCells(ws, {2, 5, 2, 5}, EditSender::Copy);
    PasteCells(ws, {3, 5, 3, 5}, EditSender::Paste);
    // The expected element is the source moved to column 3; its row is already 5.
    ElementRecord whole = source;
    whole.Column = 3;
    EXPECT_EQ(page().at({3, 5}), whole);
}

TEST_F(EditCommands, PasteSpecialIntoAnEmptyCellMakesAWholeElement) {
    const ElementRecord source = richElement(2, "S", 200);
    makePage({source});
    CopyCells(ws, {2, 5, 2, 5}, EditSender::Copy);
    // Only the effects are ticked, yet the whole source is expected: an empty cell has no fields
    // of its own to keep.
    pasteSpecial(f, {7, 5, 7, 5}, {false, true, false});
    ElementRecord whole = source;
    whole.Column = 7;
    EXPECT_EQ(page().at({7, 5}), whole);
}

TEST_F(EditCommands, PasteSpecialCancelledChangesNothing) {
    makePage({richElement(2, "S", 200), richElement(3, "T", 10)});
    const std::string actBefore = readWholeFile(ws.folders.actionFilePath(1));
    CopyCells(ws, {2, 5, 2, 5}, EditSender::Copy);
    pasteSpecial(f, {3, 5, 3, 5}, {true, true, true}, false);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), actBefore);
    // A cancelled paste must not leave an undo level that would undo nothing.
    EXPECT_FALSE(ws.editor.UndoEnabled);
}

TEST_F(EditCommands, PasteSpecialUndoRestoresTheActionFileByteForByte) {
    makePage({richElement(2, "S", 200), richElement(3, "T", 10), element(30, 4, "Bonjour")});
    const std::string actBefore = readWholeFile(ws.folders.actionFilePath(1));
    const std::string playBefore = readWholeFile(ws.folders.playFilePath(1));
    CopyCells(ws, {2, 5, 2, 5}, EditSender::Copy);
    pasteSpecial(f, {3, 5, 4, 5}, {true, false, true});
    // Without a real change here, the comparisons after the undo would hold even if UndoEdit did
    // nothing.
    ASSERT_NE(readWholeFile(ws.folders.actionFilePath(1)), actBefore);
    UndoEdit(ws);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), actBefore);
    EXPECT_EQ(readWholeFile(ws.folders.playFilePath(1)), playBefore);
    // Column 4, row 30 lies outside the pasted range, so this shows that the undo also leaves the
    // rest of the grid in place.
    EXPECT_EQ(ws.editor.Grid.cell(4, 30), "Bonjour");
}

} // namespace
