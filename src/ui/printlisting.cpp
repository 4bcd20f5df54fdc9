/*
 * Prints the elements of one page or of all live pages as a four-column listing, and holds the
 * dialog that asks which. Both print commands go through printListing, which checks that a page is
 * open, lets the user choose a printer and hands one SheetWriter to a callback. The callback calls
 * printCurrentPage, which takes its page from the workspace's CurrentPage; printing all pages
 * therefore moves that number along and puts it back at the end. Since the writer is shared, sheet
 * numbers run on from page to page within one print job.
 */
#include "ui/printlisting.h"

#include "platform/codepage.h"
#include "ui/printsheets.h"
#include "ui/productlook.h"
#include "workspace/services/busycursor.h"
#include "workspace/document/elementdescriptions.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <functional>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stelvane {
namespace {

// The listing lines of the current page, from its play file; nothing when it is missing
// (interface text 19 is shown).
std::optional<std::vector<ListingLine>> currentPageLines(Workspace& ws) {
    // A play file that exists but holds no usable records gives an empty list, not nullopt: such a
    // page is still printed, with its header and title alone.
    const std::optional<std::vector<ElementRecord>> play = ReadPlayFileRecords(ws);
    if (!play) return std::nullopt;
    std::vector<ListingLine> lines;
    // Records without content or with a place outside the grid get no line.
    for (const ElementRecord& r : *play)
        if (!r.Content.empty() && isGridCell(r.Column, r.Row)) lines.push_back(ElementListingLine(ws, r));
    return lines;
}

// Every copy of the current page's listing; false when the printer did not start.
bool printCurrentPage(Workspace& ws, SheetWriter& out, int copies) {
    const std::optional<std::vector<ListingLine>> lines = currentPageLines(ws);
    // A page without lines to read counts as done, so that printing all pages goes on to the next;
    // false is kept for a printer that did not start.
    if (!lines) return true;
    int w1 = 0, w2 = 0, w3 = 0;
    bool gaps = false;
    for (const ListingLine& l : *lines) {
        // textWidth measures in the writer's 8 point listing font, the same as the body font given
        // to startDocument below. If one size changes the other has to follow, or texts run over
        // the separators.
        w1 = std::max(w1, out.textWidth(l.cell));
        w2 = std::max(w2, out.textWidth(l.kind));
        w3 = std::max(w3, out.textWidth(l.content));
        // The gap text can appear only before a line in column 3 or later, as previousColumn
        // starts at 1. The test is wider than the one in the print loop: columns 1, 2, 3 set it
        // although no gap is written, which at most makes the first column wider.
        gaps |= l.column >= 3;
    }
    const std::string gapText = ws.language.text(Text::EmptyColumns);
    if (gaps) w1 = std::max(w1, out.textWidth(gapText));
    const std::string title = ws.language.text(Text::PageHeading) + " " + std::to_string(ws.editor.CurrentPage) +
                              "  " + GetPageName(ws, ws.editor.CurrentPage);
    // The sheets go on from the pages listed before; each copy numbers them the same.
    const int firstSheet = out.nextSheet();
    for (int copy = 0; copy < copies; ++copy) {
        // firstSheet was read before the loop because each copy moves the writer's sheet number
        // on. If the page before ended on sheet 2, every copy of this one starts at 3.
        if (!out.startDocument(title, ListingFont(ws.language, 8), firstSheet)) return false;
        // Each separator falls between two texts. With widths 100, 60 and 200 the lines are at
        // 114, 177 and 380, and the texts start at 10, 115, 180 and 385. They are set before the
        // first makeRoom, since finishing a sheet already draws them.
        out.separators = {w1 + 14, w1 + w2 + 17, w1 + w2 + w3 + 20};
        int previousColumn = 1;
        for (const ListingLine& l : *lines) {
            // One or more columns were skipped: after column 2, a line in column 5 gives a single
            // gap text, a line in column 3 none. The text takes the middle of three lines, and
            // makeRoom(3) keeps the three on one sheet.
            if (l.column > previousColumn + 1) {
                out.makeRoom(3);
                out.write(10, gapText, 1);
                out.advance(3);
            }
            previousColumn = l.column;
            out.makeRoom(1);
            out.write(10, l.cell);
            out.write(w1 + 15, l.kind);
            out.write(w1 + w2 + 20, l.content);
            out.write(w1 + w2 + w3 + 25, l.details);
            out.advance();
        }
        out.endDocument();
    }
    return true;
}

// Runs the print dialog and prints what `pages` lists; the copies are printed as
// documents of their own, so the printer is told to make one of each.
void printListing(Workspace& ws, const std::function<void(SheetWriter&, int copies)>& pages) {
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
        return;
    }
    QPrinter printer;
    if (!ChooseListingPrinter(ws, printer)) return;
    // The count is read before it is reset to 1. Left at 3, the printer could repeat each of the
    // three documents made here and give nine.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    BusyCursor busy;
    // Declared after the printer, so that the writer and its painter are destroyed before the
    // device they draw on.
    SheetWriter out(ws, printer);
    try {
        pages(out, copies);
    } catch (...) {
        // Ends the print job before the exception goes on to the caller.
        out.finish();
        throw;
    }
    out.finish();
}

} // namespace

void PrintThisPage(Workspace& ws) {
    printListing(ws, [&](SheetWriter& out, int copies) { printCurrentPage(ws, out, copies); });
}

void PrintAllPages(Workspace& ws) {
    printListing(ws, [&](SheetWriter& out, int copies) {
        const int current = ws.editor.CurrentPage;
        // The destructor restores the user's page on the normal end, on the early return and on an
        // exception alike.
        struct PutBack {
            Workspace& ws;
            int page;
            ~PutBack() { ws.editor.CurrentPage = page; }
        } putBack{ws, current};
        for (const LivePage& p : LivePages(ws)) {
            ws.editor.CurrentPage = p.page.PageNumber;
            // A printer that did not start ends the whole run; going on would try it again, with
            // its message, for each further page.
            if (!printCurrentPage(ws, out, copies)) return;
        }
    });
}

PrintRangeDialog::PrintRangeDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("PrintRangeDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::PrintTitle)));
    rangeGroup = new QGroupBox(fromCp1252(ws.language.text(Text::PagesToPrint)), this);
    rangeGroup->setObjectName("rangeGroup");
    UseProductColour(*rangeGroup);
    thisPageRadio = new QRadioButton(fromCp1252(ws.language.text(Text::ThisPageOnly)), rangeGroup);
    thisPageRadio->setObjectName("thisPageRadio");
    thisPageRadio->setChecked(true);
    allPagesRadio = new QRadioButton(fromCp1252(ws.language.text(Text::AllPages)), rangeGroup);
    allPagesRadio->setObjectName("allPagesRadio");
    auto* choices = new QVBoxLayout(rangeGroup);
    choices->addWidget(thisPageRadio);
    choices->addWidget(allPagesRadio);
    okButton = new QPushButton(fromCp1252(ws.language.text(Text::Ok)), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this);
    cancelButton->setObjectName("cancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(rangeGroup);
    column->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { acceptChosenPages(); }); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintRangeDialog::acceptChosenPages() {
    // The dialog closes with its OK result whatever the print dialog answered.
    struct CloseWhenDone {
        PrintRangeDialog* form;
        ~CloseWhenDone() { form->done(mrOk); }
    } close{this};
    if (thisPageRadio->isChecked())
        PrintThisPage(ws_);
    else
        PrintAllPages(ws_);
}

} // namespace stelvane
