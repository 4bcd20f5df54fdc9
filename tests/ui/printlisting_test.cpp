/*
 * Prints page listings into a PDF through the options dialog and reads the text back with
 * pdftotext, so the checks apply to the finished sheets. A test fills its pages with page(),
 * scripts the printer with expectPrinter() and then calls print(); the printer must be scripted
 * first because it is asked for during the printing. sheetsOf() turns the PDF into one string per
 * sheet, in which the tests look for elements, titles and sheet numbers.
 */
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/pagetable_fixture.h"
#include "ui/printlisting.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace stelvane::testing {
namespace {

// What a PDF says, sheet by sheet (pdftotext keeps each line of the layout together).
QStringList sheetsOf(const QString& pdf) {
    QProcess run;
    // The final "-" sends the text to standard output, so no second file is needed.
    run.start("pdftotext", {"-layout", pdf, "-"});
    run.waitForFinished(30000);
    QStringList sheets = QString::fromUtf8(run.readAllStandardOutput()).split('\f');
    // pdftotext ends each sheet with a form feed, so two sheets split into three pieces, the last
    // one empty. Dropping it makes the list's size the number of sheets.
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty()) sheets.removeLast();
    return sheets;
}

struct PrintListing : PageTableFixture {
    PrintListing() {
        ws.project.FileName = "C:\\projets\\voyage.KTV";
        makePageTable({{1, "Un"}, {2, "Deux"}, {3, "Trois"}});
    }
    // A fatal failure in SetUp keeps gtest from running the test body, so a missing tool gives one
    // clear message instead of a run of failures about empty sheets.
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_FAIL() << "pdftotext is missing (poppler-utils, scripts/install-deps.sh --tests)";
    }
    // Page `page` with `count` pictures, column by column, each named p<page>-c<column>-r<row>.
    void page(int page, int count, int firstColumn = 1) {
        std::vector<ElementRecord> elements;
        for (int k = 0; k < count; ++k) {
            // Twenty elements to a column, in rows 4 to 23. With 130 elements from column 1, the
            // last has k = 129: column 1 + 6 = 7 and row 4 + 9 = 13.
            const int column = firstColumn + k / 20, row = 4 + k % 20;
            ElementRecord r = element(row, column, name(page, column, row).toStdString());
            r.AppearMode = "T200", r.Effect = "Rideau";
            elements.push_back(r);
        }
        openPageWith(page, elements);
        // The listing needs a page's play file; a page never set up through here has none, which
        // the skipping test relies on.
        WritePlayFile(ws, page);
    }
    static QString name(int page, int column, int row) {
        return QString("p%1-c%2-r%3").arg(page).arg(column).arg(row);
    }
    void expectPrinter(int copies) {
        // copies is captured by value because the lambda runs later, during print(), when this
        // call's parameter is gone.
        prompts.expectPrinter([this, copies](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setCopyCount(copies);
            return true;
        });
    }
    // Prints through the options dialog, this page or all pages.
    void print(bool allPages) {
        PrintRangeDialog form(ws);
        (allPages ? form.allPagesRadio : form.thisPageRadio)->setChecked(true);
        form.okButton->click();
        // The result belongs to the options dialog alone: it is mrOk even when the printer choice
        // is cancelled or there is no page to print.
        EXPECT_EQ(form.result(), mrOk);
    }
    const QString pdf = QString::fromStdString(program.nativePath("listing.pdf"));
};

TEST_F(PrintListing, EveryPageListsItsElementsInGridOrderOverAsManySheetsAsNeeded) {
    page(1, 130);
    page(2, 3, 3); // begins in column 3: the empty columns come first
    page(3, 2);
    // Page 2 is neither the first nor the last page printed, so a listing that left its own last
    // page current would be noticed.
    ws.editor.CurrentPage = 2;
    expectPrinter(1);
    print(true);
    EXPECT_EQ(ws.editor.CurrentPage, 2) << "the current page is put back";

    const QStringList sheets = sheetsOf(pdf);
    // An assertion that stops the test, because sheets[0] to sheets[3] are indexed below.
    ASSERT_GE(sheets.size(), 4);
    const QString all = sheets.join('\f');
    // The project file in the system's form.
    EXPECT_TRUE(all.contains(fromCp1252("T151 " + shownPath("C:\\projets\\voyage.KTV") + ".")));
    // Each element's line in play-file order: the cell, the kind, the content, the details.
    qsizetype at = 0;
    for (const auto& [page, count, first] : {std::tuple{1, 130, 1}, {2, 3, 3}, {3, 2, 1}}) {
        const qsizetype title = all.indexOf(QRegularExpression(QString("T155 %1 +%2")
                                                                   .arg(page)
                                                                   .arg(page == 1   ? "Un"
                                                                        : page == 2 ? "Deux"
                                                                                    : "Trois")),
                                            at);
        // indexOf gives -1 for a missing title, which is below any value of at, so this catches
        // both a missing title and one that comes too early.
        ASSERT_GE(title, at) << "page " << page << "\n" << all.left(1500).toStdString();
        at = title;
        for (int k = 0; k < count; ++k) {
            const int column = first + k / 20, row = 4 + k % 20;
            const QRegularExpression line(QString("T156%1 T157%2 +T163 +%3 +Rideau")
                                              .arg(column)
                                              .arg(row)
                                              .arg(name(page, column, row)));
            // The search starts at the previous match, so an element printed out of order isn't
            // found. The spaces required after the row keep row 4 from matching row 40.
            const QRegularExpressionMatch m = line.match(all, at);
            ASSERT_TRUE(m.hasMatch()) << name(page, column, row).toStdString();
            at = m.capturedStart();
        }
    }
    // Page 1 runs over two sheets; the second says so in its header.
    EXPECT_TRUE(sheets[0].contains("T154")) << sheets[0].left(300).toStdString();
    EXPECT_TRUE(sheets[1].contains("T159 2.")) << sheets[1].left(300).toStdString();
    // The last of page 1's 130 elements, so the page ends on this sheet.
    EXPECT_TRUE(sheets[1].contains("p1-c7-r13"));
    EXPECT_TRUE(sheets[2].contains(QRegularExpression("T155 2 +Deux")));
    EXPECT_LT(sheets[2].indexOf("T160"), sheets[2].indexOf("p2-c3-r4"))
        << "the gap line comes first";
    // The sheets are numbered through the listing, not from 1 again for each page.
    EXPECT_FALSE(sheets[2].contains("T154")) << sheets[2].left(300).toStdString();
    EXPECT_TRUE(sheets[2].contains("T159 3.")) << sheets[2].left(300).toStdString();
    EXPECT_TRUE(sheets[3].contains("T159 4.")) << sheets[3].left(300).toStdString();
    EXPECT_FALSE(sheets[3].contains("T160")) << "a page beginning in column 1 has no gap line";
}

TEST_F(PrintListing, CopiesAreWholeListingsAndAPageWithoutPlayFileIsSkipped) {
    page(1, 2);
    page(3, 1);
    ws.editor.CurrentPage = 1;
    expectPrinter(2);
    print(false);
    QStringList sheets = sheetsOf(pdf);
    // The page fits on one sheet, so two copies make two sheets.
    ASSERT_EQ(sheets.size(), 2);
    for (const QString& s : sheets) {
        EXPECT_TRUE(s.contains("p1-c1-r5"));
        EXPECT_TRUE(s.contains("T154")) << "each copy begins with its first sheet";
    }

    bool closed = false;
    // Replaced by a recorder, to show that a page without a play file doesn't make the program
    // close.
    ws.closeMainWindow = [&] { closed = true; };
    expectPrinter(1);
    // Exactly one message is scripted, for page 2; after it the listing has to go on to page 3.
    prompts.expect(PromptKind::MessageOk, "T19", mrOk); // page 2 has no play file
    print(true);
    EXPECT_FALSE(closed);
    // The second listing goes to the same file name, so the PDF has to be read again.
    sheets = sheetsOf(pdf);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].contains(QRegularExpression("T155 1 +Un")));
    EXPECT_TRUE(sheets[1].contains(QRegularExpression("T155 3 +Trois")));
}

TEST_F(PrintListing, NothingPrintsWithoutAPageOrWhenTheDialogIsCancelled) {
    // With no current page, the message comes before any printer is asked for, so none is
    // scripted.
    ws.editor.CurrentPage = 0;
    prompts.expect(PromptKind::MessageOk, "T60", mrOk);
    print(false);
    page(1, 1);
    prompts.expect(PromptKind::ChoosePrinter, {}, mrCancel);
    print(true);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace stelvane::testing
