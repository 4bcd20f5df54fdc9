/*
 * Checks how keyboard mnemonics are shared out so that no two texts of a group answer to the same
 * letter. The first test feeds plain lists of texts to the sharing function; the others run it
 * over the buttons of a shown dialog, where visible controls come before hidden ones. Each sharing
 * starts from the captions as the program set them, not from the marks an earlier one left.
 */
#include "rendering/mnemonics.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QWidget>

namespace stelvane {
namespace {

TEST(Mnemonics, EachTextOfAGroupGetsALetterOfItsOwn) {
    // In the second case "&Copier" holds c. "Couper" finds c taken and takes o; "Coller" finds c
    // and o taken and takes l. The ampersand case shows that a digit can be a key too, as in "&1-
    // /a&&b.KTV".
    struct Case {
        const char* what;
        QStringList texts, expected;
    } cases[] = {
        {"marks kept, the others take a word's first free letter",
         {"&Nouveau", "Ouvrir un projet", "Enregistrer", "Enregistrer &sous...", "Quitter"},
         {"&Nouveau", "&Ouvrir un projet", "&Enregistrer", "Enregistrer &sous...", "&Quitter"}},
        {"a word's first letter taken: the next word's, then any letter",
         {"&Copier", "Couper", "Coller"}, {"&Copier", "C&ouper", "Co&ller"}},
        {"a clashing mark gives way to the first text that had it",
         {"&Supprimer", "&Supprimer la page"}, {"&Supprimer", "Supprimer &la page"}},
        {"an accented or marked-up letter is no key: a plain one is taken",
         {"&Édition", "Éditeur"}, {"É&dition", "Éd&iteur"}},
        {"a literal ampersand stays one", {"R&&D", "1- /a&&b.KTV"}, {"&R&&D", "&1- /a&&b.KTV"}},
        {"no letter left: no mark, the first mark stays", {"a", "A", "&a"}, {"a", "A", "&a"}},
        {"a text left without a letter takes one another text can give up",
         {"Durée", "Effet de transition", "&Tour", "Ré&pétitions", "De&x", "dure"},
         {"&Durée", "&Effet de transition", "&Tour", "Ré&pétitions", "De&x", "d&ure"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WithDistinctMnemonics(c.texts), c.expected) << c.what;
}

// Three buttons of a dialog: "&Ab" holds a, "ab" can take only b, and "&Bx", whose own mark
// is b, shows only after a choice.
struct ThreeButtons : ::testing::Test {
    // The button is hidden before the dialog shows, because showing a parent also shows the
    // children that were not hidden explicitly.
    ThreeButtons() {
        hidden->hide();
        dialog.show();
    }
    QStringList texts() const { return {first->text(), second->text(), hidden->text()}; }

    // The dialog must be declared before the buttons, whose initialisers take it as their parent.
    QWidget dialog;
    QPushButton* first = new QPushButton("&Ab", &dialog);
    QPushButton* second = new QPushButton("ab", &dialog);
    QPushButton* hidden = new QPushButton("&Bx", &dialog);
};

TEST_F(ThreeButtons, AHiddenControlLeavesItsMarkToAShownOneAndEachGivingStartsFromTheTextsAsSet) {
    // Traced: "&Ab" keeps a, the shown "ab" takes b, and the hidden "&Bx" loses its b and falls
    // back to x.
    const QStringList shownFirst{"&Ab", "a&b", "B&x"};
    GiveDialogMnemonics(dialog);
    EXPECT_EQ(texts(), shownFirst);
    GiveDialogMnemonics(dialog);
    EXPECT_EQ(texts(), shownFirst) << "a second giving changes nothing";

    // All three shown: the marks the texts came with are kept where free.
    hidden->show();
    GiveDialogMnemonics(dialog);
    // Now "&Bx" is shown and keeps its b, a is held by "&Ab", and "ab" has no letter left, so it
    // goes without a mark.
    EXPECT_EQ(texts(), (QStringList{"&Ab", "ab", "&Bx"}));
    hidden->hide();
    GiveDialogMnemonics(dialog);
    EXPECT_EQ(texts(), shownFirst) << "the letters of an earlier giving do not stick";

    // A caption the program sets anew is the one the next giving starts from.
    second->setText("&Ba");
    GiveDialogMnemonics(dialog);
    // The new caption brings its own b and keeps it, so the hidden button gets x again.
    EXPECT_EQ(texts(), (QStringList{"&Ab", "&Ba", "B&x"}));
}

TEST_F(ThreeButtons, KeptMnemonicsAreGivenAgainAsAControlShowsAndHides) {
    // One call is enough: no further giving follows, and the texts are compared right after show()
    // and hide(), so the marks must change during those calls and not in a later event.
    KeepDialogMnemonics(dialog);
    hidden->show();
    EXPECT_EQ(texts(), (QStringList{"&Ab", "ab", "&Bx"}));
    hidden->hide();
    EXPECT_EQ(texts(), (QStringList{"&Ab", "a&b", "B&x"}));
}

} // namespace
} // namespace stelvane
