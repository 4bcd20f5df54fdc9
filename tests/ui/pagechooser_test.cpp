/*
 * Runs the page chooser through ChooseDestinationPage: a test writes a page table, registers with
 * expectModal the handler that answers the dialog, then makes the call and compares the page
 * number it returns. The handler has to be registered first, because the call itself opens the
 * dialog. Having no choice gives nullopt, whether it comes from Cancel or from OK on an empty
 * list.
 */
#include "ui/pagechooser.h"

#include "platform/files.h"

#include "support/pagetable_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

PageChooser& chooser(QDialog& form) { return dynamic_cast<PageChooser&>(form); }

using PageChooserTest = PageTableFixture;

TEST_F(PageChooserTest, ListsTheLivePagesAndOkPicksTheSelectedOne) {
    // Page 3 has a blank title and gets no row, so the rows hold pages 1, 2 and 5. Picking row 2
    // must therefore return 5, the page number and not the row index.
    makePageTable({{1, "Accueil"}, {3, " "}, {2, "Suite"}, {5, "Fin \xE9t\xE9"}});
    const std::string table = readWholeFile(ws.folders.pageTablePath());
    prompts.expectModal([](QDialog& d) {
        PageChooser& form = chooser(d);
        EXPECT_EQ(form.windowTitle(), "T577");
        EXPECT_EQ(form.pageList->count(), 3);
        EXPECT_EQ(form.pageList->currentRow(), 0);
        EXPECT_EQ(form.pageList->item(0)->text(), "1  Accueil");
        EXPECT_EQ(form.pageList->item(2)->text(), QString::fromUtf8("5  Fin été"));
        form.pageList->setCurrentRow(2);
        form.okButton->click();
        return form.result();
    });
    EXPECT_EQ(ChooseDestinationPage(ws), 5);
    EXPECT_EQ(readWholeFile(ws.folders.pageTablePath()), table) << "the chooser only reads the table";
}

TEST_F(PageChooserTest, DoubleClickPicksTheLine) {
    makePageTable({{1, "Accueil"}, {2, "Suite"}});
    prompts.expectModal([](QDialog& d) {
        PageChooser& form = chooser(d);
        emit form.pageList->itemDoubleClicked(form.pageList->item(1));
        return form.result();
    });
    EXPECT_EQ(ChooseDestinationPage(ws), 2);
}

TEST_F(PageChooserTest, CancelAfterAChoiceForgetsIt) {
    makePageTable({{1, "Accueil"}, {2, "Suite"}});
    prompts.expectModal([](QDialog& d) {
        PageChooser& form = chooser(d);
        form.pageList->setCurrentRow(1);
        emit form.pageList->itemDoubleClicked(form.pageList->item(1));
        // The double-click has already stored page 2, so Cancel has something to clear.
        EXPECT_EQ(form.pickedPage(), 2);
        form.cancelButton->click();
        EXPECT_EQ(form.pickedPage(), std::nullopt);
        return d.result();
    });
    EXPECT_EQ(ChooseDestinationPage(ws), std::nullopt);
}

TEST_F(PageChooserTest, OkOnAnEmptyListChoosesNothing) {
    // The table has a record, but its blank title leaves the list empty.
    makePageTable({{1, " "}});
    prompts.expectModal([](QDialog& d) {
        PageChooser& form = chooser(d);
        EXPECT_EQ(form.pageList->count(), 0);
        form.okButton->click();
        return form.result();
    });
    EXPECT_EQ(ChooseDestinationPage(ws), std::nullopt);
}

} // namespace
} // namespace stelvane::testing
