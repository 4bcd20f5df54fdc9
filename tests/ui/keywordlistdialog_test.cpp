/*
 * Drives the keyword list dialog, its entry editor and the page chooser through their buttons,
 * then checks what is shown and what reaches the keyword file. Handlers for nested dialogs are
 * queued before the click that opens them, because the click returns only once the nested dialog
 * has closed. The file's expected bytes are built here from a plain table, independently of the
 * code that writes them.
 */
#include "platform/files.h"
#include "workspace/workspace.h"
#include "support/pagetable_fixture.h"
#include "ui/keyworddialog.h"
#include "ui/keywordlistdialog.h"
#include "ui/pagechooser.h"
#include "workspace/storage/keywordlist.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

namespace stelvane::testing {
namespace {

// The reference cast throws std::bad_cast if another dialog was opened, so a wrong form fails the
// test at once.
KeywordListDialog& listForm(QDialog& d) {
    return dynamic_cast<KeywordListDialog&>(d);
}
KeywordDialog& entryForm(QDialog& d) {
    return dynamic_cast<KeywordDialog&>(d);
}

// The keyword file as a plain table of (keyword, page, column) from record 1 would be
// written: a length byte, the characters, zero bytes to the field's end.
std::string keywordFileOf(const std::vector<std::array<std::string, 3>>& rows) {
    // Record 0 is all zeros and as long as the others: 151 + 101 + 101 = 353 bytes. Entries
    // therefore begin at offset 353.
    std::string bytes(353, '\0');
    for (const auto& row : rows) {
        const std::size_t widths[3] = {151, 101, 101};
        for (int f = 0; f < 3; ++f) {
            std::string field(widths[f], '\0');
            // "alpha" gives the byte 5, its five letters and 145 zeros, 151 bytes in all.
            // Replacing as many bytes as the text has keeps the field's width, provided the text
            // is at most one byte shorter than the field.
            field[0] = char(row[f].size());
            field.replace(1, row[f].size(), row[f]);
            bytes += field;
        }
    }
    return bytes;
}

struct KeywordDialogs : PageTableFixture {
    KeywordDialogs() {
        // Pages 1 and 4 are the only ones in the table, so an entry for page 9 can serve as an
        // unknown page.
        makePageTable({{1, "Accueil"}, {4, "Quatre"}});
        ws.editor.CurrentPage = 1;
    }

    // Expects the entry editor: checks its caption and edits, types the entry and presses
    // OK (or Cancel when `ok` is false).
    void expectEntry(const std::string& caption, std::array<QString, 3> shown,
                     std::array<QString, 3> typed, bool ok = true) {
        // Captures by copy, since the handler runs at a later click, when this function's
        // arguments are gone.
        prompts.expectModal([=](QDialog& d) {
            KeywordDialog& form = entryForm(d);
            EXPECT_EQ(form.windowTitle().toStdString(), caption);
            EXPECT_EQ(form.keywordEdit->text(), shown[0]);
            EXPECT_EQ(form.pageEdit->text(), shown[1]);
            EXPECT_EQ(form.columnEdit->text(), shown[2]);
            form.keywordEdit->setText(typed[0]);
            form.pageEdit->setText(typed[1]);
            form.columnEdit->setText(typed[2]);
            (ok ? form.okButton : form.cancelButton)->click();
            return form.result();
        });
    }
    static std::vector<QString> lines(const KeywordListDialog& form) {
        std::vector<QString> out;
        for (int i = 0; i < form.entryList->count(); ++i)
            out.push_back(form.entryList->item(i)->text());
        return out;
    }
};

// Adds, deletes, modifies and cancels in one session, then compares the whole file with the table
// expected from those steps.
TEST_F(KeywordDialogs, ASeriesOfEditsWritesTheFileAPlainTableWould) {
    prompts.expectModal([&](QDialog& d) {
        KeywordListDialog& form = listForm(d);
        EXPECT_EQ(form.windowTitle(), "T575");
        EXPECT_EQ(form.countLabel->text(), "0 T98");
        EXPECT_FALSE(form.modifyButton->isEnabled());
        EXPECT_FALSE(form.deleteButton->isEnabled());
        EXPECT_EQ(fileSize(ws.folders.keywordListPath()), 0) << "created empty on opening";

        expectEntry("T582", {}, {"alpha", "1", ""});
        form.newButton->click();
        expectEntry("T582", {}, {"beta", "4", "2"});
        form.newButton->click();
        expectEntry("T582", {}, {"gamma", "1", "50"});
        form.newButton->click();
        // The list shows record numbers, not keywords.
        EXPECT_EQ(lines(form), (std::vector<QString>{"1", "2", "3"}));
        EXPECT_EQ(form.countLabel->text(), "3 T99");
        EXPECT_TRUE(form.modifyButton->isEnabled());

        form.entryList->setCurrentRow(1);
        // Row 1 is record 2, as rows count from 0 and records from 1.
        EXPECT_EQ(form.currentEntry(), 2);
        form.deleteButton->click(); // no question before deleting
        // Deleting does not renumber: record 3 keeps its number and moves up to row 1, which is
        // why the next edit of row 1 finds "gamma".
        EXPECT_EQ(lines(form), (std::vector<QString>{"1", "3"}));
        EXPECT_EQ(form.countLabel->text(), "2 T99");
        EXPECT_EQ(form.currentEntry(), 1);

        form.entryList->setCurrentRow(1);
        expectEntry("T459", {"gamma", "1", "50"}, {QString::fromUtf8("gamma été"), "4", "7"});
        form.modifyButton->click();
        // The page typed as " +1" is stored as "1", as the file check below shows.
        expectEntry("T582", {}, {"a\"<&", " +1", ""});
        form.newButton->click();
        // A cancelled editor stores nothing.
        expectEntry("T582", {}, {"never", "1", ""}, false);
        form.newButton->click();
        // The new entry becomes record 4; the place of the deleted record 2 is not used again.
        EXPECT_EQ(lines(form), (std::vector<QString>{"1", "3", "4"}));
        form.closeButton->click();
        EXPECT_FALSE(ws.files.Keywords.isOpen()) << "Close closes the file";
        return form.result();
    });
    ShowKeywordListDialog(ws);
    // Deleting empties only the keyword of record 2, whose page and column stay in the file. The
    // accented letters are stored as one byte each, E9, not as UTF-8.
    EXPECT_EQ(readWholeFile(ws.folders.keywordListPath()), keywordFileOf({{"alpha", "1", ""},
                                                                  {"", "4", "2"},
                                                                  {"gamma \xE9t\xE9", "4", "7"},
                                                                  {"a\"<&", "1", ""}}));
    EXPECT_TRUE(ws.project.Modified);
    // Each page named by an entry is listed once, though several entries were for page 1.
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{1, 4}));
}

// Each case breaks one rule: no keyword, no page, a page that is not a number or not in the table,
// a column above 50 or not a number. Column 50 itself is accepted in the series of edits above.
TEST_F(KeywordDialogs, RefusedEntriesKeepTheEditorOpenOnTheFieldToCorrect) {
    struct Case {
        const char* keyword;
        const char* page;
        const char* column;
        const char* message;
        const char* field;
    } cases[] = {
        {"", "1", "", "T34", "keywordEdit"},      {"mot", "", "", "T35", "pageEdit"},
        {"mot", "deux", "", "T898", "pageEdit"},  {"mot", "9", "", "T898", "pageEdit"},
        {"mot", "1", "51", "T899", "columnEdit"}, {"mot", "1", "x", "T899", "columnEdit"},
    };
    OpenKeywordList(ws);
    for (const Case& c : cases) {
        KeywordDialog form(ws, 0);
        form.show();
        QApplication::setActiveWindow(&form);
        form.keywordEdit->setText(c.keyword);
        form.pageEdit->setText(c.page);
        form.columnEdit->setText(c.column);
        prompts.expect(PromptKind::MessageOk, c.message, mrOk);
        form.okButton->click();
        EXPECT_EQ(form.result(), 0) << c.message;
        // A result of 0 is also what a rejected dialog gives, so only the visible form proves that
        // the editor stayed open.
        EXPECT_TRUE(form.isVisible()) << c.message;
        EXPECT_EQ(form.focusWidget() ? form.focusWidget()->objectName() : QString(), c.field)
            << c.message;
    }
    EXPECT_EQ(ws.files.Keywords.count(), 0) << "nothing written";
    CloseKeywordList(ws.files);
}

TEST_F(KeywordDialogs, ThePageButtonPutsTheChosenPageAndACancelKeepsTheEdit) {
    OpenKeywordList(ws);
    KeywordDialog form(ws, 0);
    form.loadEntry();
    form.pageEdit->setText("1");
    prompts.expectModal([](QDialog& d) {
        auto& chooser = dynamic_cast<PageChooser&>(d);
        // Row 1 is the second page of the table, page 4, which must replace the typed "1".
        chooser.pageList->setCurrentRow(1);
        chooser.okButton->click();
        return chooser.result();
    });
    form.pickPageButton->click();
    EXPECT_EQ(form.pageEdit->text(), "4");
    prompts.expectModal([](QDialog& d) {
        dynamic_cast<PageChooser&>(d).cancelButton->click();
        return d.result();
    });
    form.pickPageButton->click();
    EXPECT_EQ(form.pageEdit->text(), "4");
    CloseKeywordList(ws.files);
}

TEST_F(KeywordDialogs, TheHeaderIsOneLineHighHoweverTallTheWindow) {
    KeywordListDialog list(ws);
    list.openList();
    const QHeaderView& header = *list.listHeader;
    QStyleOptionHeader option;
    option.initFrom(&header);
    // One line of text, the style's margin above and below it, and the section's frame lines.
    const int line = header.fontMetrics().height();
    // With a text height of 16 and a margin of 4, for example, the limit is 16 + 2 * 4 + 2 = 26
    // pixels.
    const int oneLine = line + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, &option, &header) + 2;
    list.show();
    list.adjustSize();
    // No event loop runs here, so pending layout requests must be delivered by hand before the
    // heights are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(header.height(), line);
    EXPECT_LE(header.height(), oneLine);
    // Stretched by the user: the list takes the height, the header keeps its line.
    list.resize(list.width(), 900);
    QCoreApplication::sendPostedEvents();
    EXPECT_LE(header.height(), oneLine);
    EXPECT_GT(list.entryList->height(), 600);
}

TEST_F(KeywordDialogs, HelpOpensTheKeywordPage) {
    OpenKeywordList(ws);
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        ws.language.Name = language;
        KeywordDialog entry(ws, 0);
        KeywordListDialog list(ws);
        // Two answers are queued, one for each help button clicked below.
        prompts.expect(PromptKind::OpenInBrowser, "", 1).expect(PromptKind::OpenInBrowser, "", 1);
        entry.helpButton->click();
        list.helpButton->click();
        const auto& shown = prompts.shown();
        const std::string page = std::string(language) == "FRENCH" ? "motcle.html" : "keyword.html";
        // The prompts shown pile up over both languages, so only the last two belong to this
        // round.
        for (std::size_t i = shown.size() - 2; i < shown.size(); ++i)
            EXPECT_NE(shown[i].text.find(page), std::string::npos) << shown[i].text;
    }
}

} // namespace
} // namespace stelvane::testing
