// The Edit commands over a full page (an element in each of the 3100 cells, with a free
// record, a second element in one cell and one outside the grid among them): the page
// files, the cut and undo copies, the clipboard, the grid and the row positions each
// command leaves are compared with the digests of what the cell-by-cell commands left,
// so that running a range in memory changes no byte.
#include "platform/files.h"
#include "workspace/workspace.h"
#include "support/editcommands_fixture.h"
#include "support/fullpage.h"
#include "workspace/editing/clipboard.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/undo.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <QCryptographicHash>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// One case of the suite. The digest covers the page data as well as the command's effect, so a
// change to the records in SetUp or to the order of hashing in digest() invalidates the digests of
// all cases.
struct RangeCommand {
    const char* name;
    std::function<void(Workspace&)> run;
    std::vector<int> texts; // the messages it shows, in order
    const char* digest;
};

// GoogleTest finds this by argument lookup and prints the name for a failing parameter; without it
// the struct would appear as raw bytes.
void PrintTo(const RangeCommand& c, std::ostream* os) {
    *os << c.name;
}

constexpr CellRange kAll{1, 1, kLastColumn, kLastRow};
// The order is first column, first row, last column, last row, with both ends included.
constexpr CellRange column(int c) {
    return {c, 1, c, kLastRow};
}

// The copy has to come first, since the paste takes its cells from what the copy left behind.
void copyThenPaste(Workspace& ws, CellRange from, CellRange to,
                   EditSender paste = EditSender::Paste) {
    CopyCells(ws, from, EditSender::Copy);
    PasteCells(ws, to, paste);
}

class FullPage : public EditCommands, public ::testing::WithParamInterface<RangeCommand> {
protected:
    void SetUp() override {
        std::vector<ElementRecord> records = FullPageElements(kLastColumn);
        // A copy that keeps its texts but has row 0, which marks a slot as free. Inserted at index
        // 40 it sits among live records, so a command that takes slot order for cell order goes
        // wrong.
        ElementRecord freed = records[100];
        freed.Row = 0;
        records.insert(records.begin() + 40, freed);
        // Shares row 5, column 3 with a record of the full page. The cases that work on column 3
        // therefore meet a cell with two elements.
        records.push_back(element(5, 3, "\\media\\second.jpg"));
        records.push_back(element(7, kLastColumn + 1, "\\media\\outside.jpg"));
        makePage(records);
    }

    // Runs before and after the command, so it must leave the page usable: the loop closes the
    // action file to read the files, and page 1 is opened again before the grid and row tables are
    // hashed.
    std::string digest() {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const std::string& path :
             {ws.folders.actionFilePath(1), ws.folders.playFilePath(1), CutFilePath(ws.folders), UndoCopyPath(ws.folders)}) {
            ws.files.store.actions().close();
            // An absent file adds a fixed word, so a command that creates or removes one changes
            // the digest.
            hash.addData(
                QByteArray::fromStdString(fileExists(path) ? readWholeFile(path) : "missing"));
            // The separator keeps bytes that move from the end of one file to the start of the
            // next from giving the same hash.
            hash.addData("|");
        }
        OpenPageForEditing(ws, 1);
        for (const std::string& line : ws.clipboard.Lines)
            hash.addData(QByteArray::fromStdString(line + ","));
        for (int c = 1; c <= kLastColumn; ++c)
            for (int r = 1; r <= kLastRow; ++r)
                hash.addData(QByteArray::fromStdString(ws.editor.Grid.cell(c, r) + ";"));
        // Hashes the raw memory at four bytes an entry, so the digests depend on the entry size
        // and on the machine's byte order.
        for (const auto* table :
             {&ws.editor.Rows.RowLeft, &ws.editor.Rows.RowTop, &ws.editor.Rows.RowWidth, &ws.editor.Rows.RowHeight})
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(table->data()),
                                        qsizetype(table->size() * 4)));
        // Packs two flags into one number: paste counts 2 and undo 1, so both on gives 3.
        hash.addData(QByteArray::number(int(ws.clipboard.PasteEnabled) * 2 + int(ws.editor.UndoEnabled)));
        return hash.result().toHex().toStdString();
    }
};

TEST_P(FullPage, LeavesTheFilesTheCellByCellCommandsLeft) {
    // Messages have to be announced before the command runs and shows them.
    const RangeCommand& command = GetParam();
    for (int text : command.texts)
        expectText(Text(text));
    const std::string before = digest();
    command.run(ws);
    const std::string after = digest();
    // Catches a command that does nothing, apart from the comparison with the stored digest.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, command.digest) << command.name;
}

INSTANTIATE_TEST_SUITE_P(
    EditCommands, FullPage,
    ::testing::Values(
        RangeCommand{"CopyAll",
                     [](Workspace& ws) { CopyCells(ws, kAll, EditSender::Copy); },
                     {},
                     "7eb974ddf87508a4c11a73619cd87a9a6efc80eb26735677688dd5a45ead950c"},
        RangeCommand{"CutABlock",
                     [](Workspace& ws) {
                         CopyCells(ws, {3, 4, 9, 30}, EditSender::Cut);
                     },
                     {},
                     "d5445039acb0634d2bd147423bcdb087c59715a24657cdaa2cf67a84ad992075"},
        RangeCommand{"DeleteOneColumn",
                     [](Workspace& ws) { DeleteCells(ws, column(3), EditSender::DeleteColumn); },
                     {},
                     "bbdfac7d8071d44afedafd75939cd312c6ad7ebd648fab3238d133497e4324c8"},
        RangeCommand{"DeleteFourColumns",
                     [](Workspace& ws) {
                         DeleteCells(ws, {2, 1, 5, kLastRow}, EditSender::Delete);
                     },
                     {},
                     "e7282ce32594d4fb5e0c8bb14c4500e6b898a852527244228ecbdb5936f5beb5"},
        RangeCommand{"DeleteARow",
                     [](Workspace& ws) {
                         // The range is the single cell at column 4, row 5; the row is asked for
                         // through the sender alone.
                         DeleteCells(ws, {4, 5, 4, 5}, EditSender::DeleteRow);
                     },
                     {},
                     "c3dcbb0147a4368c095f3da2d1d6a5b062857dcc2534024d242c4f6e888b4a14"},
        RangeCommand{"DeleteAll",
                     [](Workspace& ws) {
                         DeleteCells(ws, SelectionMadeBy(ws.editor, EditSender::SelectAll),
                                         EditSender::Delete);
                     },
                     {},
                     "607e42634355dd9cfc904c1761609196d01826376c8f1429c04f5b41df1470d1"},
        RangeCommand{"PasteOneColumn",
                     [](Workspace& ws) { copyThenPaste(ws, column(3), column(7)); },
                     {},
                     "023dc2f20035db06da4c3f4a18aed70e1aa337da9dc68d7f2d646f6587ee8ab9"},
        RangeCommand{"PasteTiledOverlapping",
                     [](Workspace& ws) {
                         // A block of 2 columns by 3 rows goes into 6 by 9 cells, which makes nine
                         // tiles. Column 4, rows 4 to 6, belongs to both source and target, so
                         // writing a tile must not alter cells still to be copied.
                         copyThenPaste(ws, {3, 4, 4, 6}, {4, 4, 9, 12});
                     },
                     {},
                     "54f647cd058126360ee07fe0c0101f5b166450d34e37c0ddbc6d1304137a8bb8"},
        RangeCommand{"PasteAcrossRowKinds",
                     [](Workspace& ws) {
                         // Rows 22 to 25 land one row lower. Only 22 to 23 stays within pictures;
                         // 23 to 24, 24 to 25 and 25 to 26 each cross into another kind, yet
                         // message 79 is expected once.
                         copyThenPaste(ws, {3, 22, 3, 25}, {6, 23, 6, 26});
                     },
                     {79},
                     "f628fa7cd27dacb29228079b8bb685ed9ff9556c125084463fc94380109ef75e"},
        RangeCommand{"PasteSpecial",
                     [](Workspace& ws) {
                         ws.clipboard.PasteSpecial = true;
                         ws.clipboard.PasteSpecialOptions = {false, true, true};
                         // Three source columns meet eleven target columns: three whole copies and
                         // two columns over, so the digest also fixes how the remainder is
                         // treated.
                         copyThenPaste(ws, {3, 1, 5, kLastRow}, {10, 1, 20, kLastRow},
                                       EditSender::PasteSpecial);
                     },
                     {},
                     "34f8271db3ec8e2d39cf64476973f80eb00a9365a344362480b8fa993f0744ef"},
        RangeCommand{"InsertColumnAtColumn1",
                     [](Workspace& ws) { CopyCells(ws, column(1), EditSender::InsertColumn); },
                     {},
                     "2257fd949c4ab13161e47795aa8e2b0fec0bf9d1d740c4847bb2ec3a272aefb6"},
        RangeCommand{"RemoveColumn1",
                     [](Workspace& ws) { CopyCells(ws, column(1), EditSender::RemoveColumn); },
                     {},
                     "866fbaf58e1c2f5bd52f285efd350ada3ceba3a90e1c5be2dc99e90f40f247bb"}),
    [](const ::testing::TestParamInfo<RangeCommand>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs each name to be
        // unique, which binds the names in the table.
        return std::string(info.param.name);
    });

} // namespace
