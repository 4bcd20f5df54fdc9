#include "rendering/mnemonics.h"

#include <gtest/gtest.h>

namespace stelvane {
namespace {

TEST(Mnemonics, EachTextOfAGroupGetsALetterOfItsOwn) {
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

} // namespace
} // namespace stelvane
