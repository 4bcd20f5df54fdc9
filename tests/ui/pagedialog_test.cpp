/*
 * Exercises the page dialog through NewPageCommand and ModifyPageCommand, and in two tests as a
 * form built directly. A command test writes a page table, queues the dialog handler and the
 * messages it expects, then runs the command. The handler types into the form and clicks a button,
 * and the test then checks the result in the table, the settings, the page files and the editor
 * state. The expectations must be queued before the command, since it opens the dialog itself.
 */
#include "ui/pagedialog.h"
#include "workspace/workspace.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "workspace/storage/pagetable.h"
#include "support/pagetable_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include "workspace/services/notices.h"
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

// The reference cast throws std::bad_cast if another kind of dialog opened, so a handler never
// goes on with the wrong form.
PageDialog& pageForm(QDialog& form) { return dynamic_cast<PageDialog&>(form); }

struct PageDialogTest : PageTableFixture {
    // Eighteen entries make indexes 16 and 17 exist; the tests below use them for the default
    // author and e-mail. The entry "$" stands for a line with no value of its own.
    PageDialogTest() {
        ws.settings.ProgramLines = TextList(18, "$");
        ws.settings.ProjectLines = readTextLines(resourcesFolder() + "/$ini.ini");
    }
};

TEST_F(PageDialogTest, NewPageTakesTheFirstFreeNumberAndTheSettingsDefaults) {
    // Numbers 1, 2 and 4 are taken, so the first gap is 3, not the 5 that would follow the highest
    // number.
    makePageTable({{1, "Un"}, {2, "Deux"}, {4, "Quatre"}});
    ws.settings.ProgramLines[16] = "Jean Dupont";
    ws.settings.ProgramLines[17] = "jean@exemple.fr";
    prompts.expectModal([&](QDialog& d) {
        PageDialog& form = pageForm(d);
        EXPECT_EQ(form.windowTitle(), "T586");
        EXPECT_EQ(form.numberEdit->text(), "3");
        EXPECT_EQ(form.fileNameEdit->text(), "3.html");
        EXPECT_EQ(form.authorEdit->text(), "Jean Dupont");
        EXPECT_EQ(form.emailEdit->text(), "jean@exemple.fr");
        EXPECT_EQ(form.languageCombo->count(), 33);
        EXPECT_EQ(form.languageCombo->currentIndex(), 10);
        EXPECT_EQ(form.languageCombo->itemText(0), "T852");
        // The form holds Unicode text while the table holds one byte per accented letter, so the
        // title typed here as UTF-8 is compared below with \xE9.
        form.titleEdit->setText(QString::fromUtf8("Trois été"));
        form.okButton->click();
        return form.result();
    });
    ASSERT_EQ(NewPageCommand(ws), mrYes);

    const auto pages = LivePages(ws);
    ASSERT_EQ(pages.size(), 4u);
    // Live pages come in page number order: the new page 3 sits at index 2 and pushes page 4 to
    // index 3.
    EXPECT_EQ(pages[2].page.PageNumber, 3);
    EXPECT_EQ(pages[2].page.Title, "Trois \xE9t\xE9");
    EXPECT_EQ(pages[2].page.Author, "Jean Dupont");
    EXPECT_EQ(pages[2].page.Email, "jean@exemple.fr");
    EXPECT_EQ(pages[2].page.FileName, "3.html");
    EXPECT_EQ(pages[2].page.LanguageIndex, 10);
    EXPECT_EQ(pages[3].page.PageNumber, 4);

    // Creating a page also opens it: it becomes the current page, its action file exists and is
    // open, and the page list selects it.
    EXPECT_EQ(ws.editor.CurrentPage, 3);
    EXPECT_TRUE(ws.files.store.actions().isOpen());
    EXPECT_TRUE(fileExists(ws.folders.actionFilePath(3)));
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(ws.editor.PageChoiceList.items[ws.editor.PageChoiceList.selected], "3  Trois \xE9t\xE9");
    // Adding one page puts every page on the rebuild list, not just the new one.
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{1, 2, 3, 4}));
    // The defaults are kept for the next new page, also after a restart.
    const auto saved = readTextLines(program.path("korrindale.ini"));
    ASSERT_GE(saved.size(), 18u);
    EXPECT_EQ(saved[16], "Jean Dupont");
    EXPECT_EQ(saved[17], "jean@exemple.fr");
}

TEST_F(PageDialogTest, AnEmptyTableGetsPageOneOnRecordOne) {
    makePageTable({});
    ws.editor.CurrentPage = 0;
    prompts.expectModal([&](QDialog& d) {
        PageDialog& form = pageForm(d);
        form.titleEdit->setText("Accueil");
        form.authorEdit->setText("Marie");
        form.okButton->click();
        return form.result();
    });
    ASSERT_EQ(NewPageCommand(ws), mrYes);
    // One page gives a count of 2 because record 0 is counted too; the first page goes on record
    // 1.
    EXPECT_EQ(ws.files.store.table().count(), 2);
    EXPECT_EQ(ws.files.store.table().at(1).Title, "Accueil");
    EXPECT_EQ(ws.settings.ProgramLines[16], "Marie");
    // Only the author was typed, so the e-mail line keeps its "$".
    EXPECT_EQ(ws.settings.ProgramLines[17], "$");
    // Page 1 is the project's first page: its file becomes the home page file.
    EXPECT_EQ(ws.settings.ProjectLines[10], "1.html");
}

struct Refusal {
    const char* number;
    const char* title;
    PromptKind kind;
    std::string text;
    const char* focus;
};

// Each row breaks one rule: no title, no number, a number below 1 (0 and -4), a number already
// taken (2), and text that is not a number. The last message quotes what was typed, followed by
// text 1010.
TEST_F(PageDialogTest, RefusalsKeepTheDialogOpenOnTheFieldAtFault) {
    const std::vector<Refusal> refusals = {
        {"5", "", PromptKind::MessageOk, "T36", "titleEdit"},
        {"", "Titre", PromptKind::MessageOk, "T37", "numberEdit"},
        {"0", "Titre", PromptKind::MessageOk, "T38", "numberEdit"},
        {"-4", "Titre", PromptKind::MessageOk, "T38", "numberEdit"},
        {"2", "Titre", PromptKind::MessageOk, "T39", "numberEdit"},
        {"3x", "Titre", PromptKind::MessageOk, "'3x' T1010", "numberEdit"},
    };
    makePageTable({{1, "Un"}, {2, "Deux"}});
    // All six dialogs and their messages are queued here, each dialog just before its message; the
    // loop further down then runs the command once per row, in the same order.
    for (const Refusal& r : refusals) {
        prompts.expectModal([r](QDialog& d) {
            PageDialog& form = pageForm(d);
            form.show(); // the focus only moves in a shown window
            form.numberEdit->setText(r.number);
            form.titleEdit->setText(r.title);
            form.okButton->click();
            // The result is still 0 as long as no button has closed the dialog, so this shows that
            // OK was refused. Cancel then ends it, or the modal call would have no answer.
            EXPECT_EQ(form.result(), 0) << r.text;
            EXPECT_TRUE(form.focusWidget() && form.focusWidget()->objectName() == r.focus) << r.text;
            form.cancelButton->click();
            return form.result();
        });
        prompts.expect(r.kind, r.text, mrOk);
    }
    for (std::size_t i = 0; i < refusals.size(); ++i) EXPECT_EQ(NewPageCommand(ws), mrCancel);
    EXPECT_EQ(LivePages(ws).size(), 2u);
}

TEST_F(PageDialogTest, ModifyingThePageNumberRenamesItsFilesAndFollowsThePage) {
    makePageTable({{1, "Un"}, {2, "Deux"}, {3, "Trois"}, {4, "Quatre"}});
    openPageWith(3, {element(4, 1, "\\img\\a.jpg")});
    // The play file is made as a copy of the action file, so that both kinds exist under number 3
    // and the renaming to 7 can be checked for each.
    writeWholeFile(ws.folders.playFilePath(3), readWholeFile(ws.folders.actionFilePath(3)));
    prompts.expectModal([&](QDialog& d) {
        PageDialog& form = pageForm(d);
        EXPECT_EQ(form.windowTitle(), "T108");
        EXPECT_EQ(form.titleEdit->text(), "Trois");
        EXPECT_EQ(form.fileNameEdit->text(), "3.html");
        form.numberEdit->setText("7");
        form.okButton->click();
        return form.result();
    });
    ASSERT_EQ(ModifyPageCommand(ws), mrYes);
    EXPECT_EQ(ws.editor.CurrentPage, 7);
    EXPECT_FALSE(fileExists(ws.folders.actionFilePath(3)));
    EXPECT_FALSE(fileExists(ws.folders.playFilePath(3)));
    EXPECT_TRUE(fileExists(ws.folders.actionFilePath(7)));
    EXPECT_TRUE(fileExists(ws.folders.playFilePath(7)));
    // The grid still shows the page's element after the renaming, so the page stays loaded under
    // its new number. The cell gives the file name without its folder.
    EXPECT_EQ(ws.editor.Grid.cell(1, 4), "a.jpg");
    std::vector<int> numbers;
    for (const LivePage& p : LivePages(ws)) numbers.push_back(p.page.PageNumber);
    // Page 3 has become 7 and now comes after 4: the list follows the numbers, not the place the
    // page had before.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 7}));
    EXPECT_EQ(ws.editor.PageChoiceList.items[ws.editor.PageChoiceList.selected], "7  Trois");
}

TEST_F(PageDialogTest, ModifyNeedsACurrentPageAndCancelForgetsTheMode) {
    makePageTable({{1, "Un"}});
    ws.editor.CurrentPage = 0;
    // With no current page the command stops at this message; no dialog handler is queued because
    // none should open.
    prompts.expect(PromptKind::MessageOk, "T80", mrOk);
    EXPECT_EQ(ModifyPageCommand(ws), mrCancel);

    ws.editor.CurrentPage = 1;
    prompts.expectModal([&](QDialog& d) {
        pageForm(d).cancelButton->click();
        return d.result();
    });
    EXPECT_EQ(ModifyPageCommand(ws), mrCancel);
    // The next new-page command is for a new page.
    prompts.expectModal([&](QDialog& d) {
        // Title 586 is the new-page one and 108 the modify one. Seeing 586 shows that the
        // cancelled modification left no mode behind; otherwise this command would edit page 1
        // instead of adding a page.
        EXPECT_EQ(pageForm(d).windowTitle(), "T586");
        pageForm(d).cancelButton->click();
        return d.result();
    });
    EXPECT_EQ(NewPageCommand(ws), mrCancel);
}

TEST_F(PageDialogTest, ModifyingAPageMissingFromTheTableIsRefused) {
    makePageTable({{1, "Un"}});
    ws.editor.CurrentPage = 5;
    // The message is expected twice: once before the dialog is answered, as page 5 has no record
    // to fill the form from, and again when OK finds no record to change. The second refusal
    // leaves the dialog open, so the handler has to cancel it.
    prompts.expect(PromptKind::MessageOk, "T62", mrOk);
    prompts.expectModal([](QDialog& d) {
        PageDialog& form = pageForm(d);
        form.titleEdit->setText("Cinq");
        form.numberEdit->setText("5");
        form.okButton->click();
        EXPECT_EQ(form.result(), 0);
        form.cancelButton->click();
        return form.result();
    });
    prompts.expect(PromptKind::MessageOk, "T62", mrOk);
    EXPECT_EQ(ModifyPageCommand(ws), mrCancel);
    EXPECT_EQ(LivePages(ws).size(), 1u);
}

TEST_F(PageDialogTest, TypedFileNamesAreCleanedAndKeptApart) {
    makePageTable({{1, "Un"}});
    // Record 1 is written again with a file name of its own, to give the name typed below
    // something to collide with.
    ws.files.store.table().put(1, [] {
        PageRecord p;
        p.PageNumber = 1;
        p.Title = "Un";
        p.FileName = "accueil.html";
        return p;
    }());
    ws.language.Name = "ENGLISH";
    prompts.expectModal([&](QDialog& d) {
        PageDialog& form = pageForm(d);
        EXPECT_EQ(form.languageCombo->currentIndex(), 2);
        form.titleEdit->setText("Deux");
        // The folder part is dropped and .htm becomes .html, giving Accueil.html. That differs
        // from accueil.html only in case, which counts as the same name, so the page gets
        // Accueil-2.html and the user is told.
        form.fileNameEdit->setText("../Accueil.htm");
        form.okButton->click();
        return form.result();
    });
    prompts.expect(PromptKind::MessageOk, RenamedFileNotice(ws.language, "../Accueil.htm", "Accueil-2.html"), mrOk);
    ASSERT_EQ(NewPageCommand(ws), mrYes);
    EXPECT_EQ(LivePages(ws)[1].page.FileName, "Accueil-2.html");

    // Modifying a page without touching its file name gives no notice.
    prompts.expectModal([&](QDialog& d) {
        PageDialog& form = pageForm(d);
        form.keywordsEdit->setText("mots");
        form.okButton->click();
        return form.result();
    });
    // The new page is still the current one, so this modifies page 2, found at index 1 of the live
    // pages.
    ASSERT_EQ(ModifyPageCommand(ws), mrYes);
    EXPECT_EQ(LivePages(ws)[1].page.FileName, "Accueil-2.html");
    EXPECT_EQ(LivePages(ws)[1].page.Keywords, "mots");
}

TEST_F(PageDialogTest, OtherLanguageCodeShowsOnlyForTheLastChoice) {
    makePageTable({});
    PageDialog form(ws);
    // No command runs here, so the test fills the form itself. It must also be shown, because
    // isVisible() is false for every child of a hidden window.
    form.fillForm();
    form.show();
    EXPECT_FALSE(form.languageCodeEdit->isVisible());
    form.languageCombo->setCurrentIndex(PageDialog::kOtherLanguage);
    EXPECT_TRUE(form.languageCodeEdit->isVisible());
    form.languageCombo->setCurrentIndex(3);
    EXPECT_FALSE(form.languageCodeEdit->isVisible());
    EXPECT_EQ(form.languageCodeEdit->maxLength(), 10);
    EXPECT_EQ(form.titleEdit->maxLength(), 200);
    form.hide();
}

TEST_F(PageDialogTest, HelpAndF1OpenThePageHelpOfTheLanguage) {
    makePageTable({});
    PageDialog form(ws);
    // The button and F1 must lead to the same help, so one browser opening is queued for each. The
    // language changes between the two, and the target must follow it: "aide" in the first, "help"
    // in the second.
    prompts.expect(PromptKind::OpenInBrowser, {}, 1);
    form.helpButton->click();
    ws.language.Name = "ENGLISH";
    prompts.expect(PromptKind::OpenInBrowser, {}, 1);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&form, &f1);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_NE(prompts.shown()[0].text.find("aide"), std::string::npos);
    EXPECT_NE(prompts.shown()[0].text.find("page.html"), std::string::npos);
    EXPECT_NE(prompts.shown()[1].text.find("help"), std::string::npos);
}

} // namespace
} // namespace stelvane::testing
