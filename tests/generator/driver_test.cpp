// The driver's run over a small project: which files each mode writes, the rebuild list,
// and the caller's state after the run, also when the run fails half way.
#include "generatorfixture.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

namespace stelvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

std::vector<TestPage> smallProject() {
    return {
        {1, "Accueil", "accueil.html", {element(4, 1, "\\images\\a.jpg"), element(30, 2, "Bonjour")}},
        {2, " ", "efface.html", {element(4, 1, "\\images\\b.jpg")}}, // deleted page
        {3, "Contact", "contact.html", {element(4, 1, "\\images\\c.jpg")}},
        {4, "Sans jeu", "sansjeu.html", {}, false}, // live page left empty: no play file
    };
}

// A sound that several elements of several pages name and that is not there is told once,
// when the run ends, with every element that names it; another missing file in the same
// message.
TEST(GeneratorDriver, AMissingFileIsToldOnceARunNamingItsElements) {
    GeneratorFixture g;
    for (const auto& [n, text] : std::vector<std::pair<int, std::string>>{
             {43, "Le fichier"}, {44, "est introuvable."}, {300, "Son"}, {1252, "page %1, colonne %2 : %3"}})
        g.f.setLangText(n, text);
    g.makeProject({
        {1, "Accueil", "accueil.html", {element(1, 1, "\\sons\\gone.wav"), element(1, 3, "\\sons\\gone.wav")}},
        {2, "Suite", "suite.html", {element(1, 2, "\\sons\\gone.wav"), element(1, 4, "\\sons\\lost.wav")}},
    });
    const std::string row1 = g.ws.language.text(Text::SoundRow);
    g.f.prompts.expect(PromptKind::MessageOk,
                       g.ws.language.text(Text::TheFile) + " " + shownPath("\\sons\\gone.wav") + " " +
                           g.ws.language.text(Text::CannotBeFound) + "\n    page 1, colonne 1 : " + row1 +
                           "\n    page 1, colonne 3 : " + row1 +
                           "\n    page 2, colonne 2 : " + row1 + "\n" + g.ws.language.text(Text::TheFile) +
                           " " + shownPath("\\sons\\lost.wav") + " " +
                           g.ws.language.text(Text::CannotBeFound) + "\n    page 2, colonne 4 : " + row1,
                       mrOk);
    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1, 2});
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

TEST(GeneratorDriver, PreviewWritesEachPageUnderItsFileNameAndEmptiesTheList) {
    GeneratorFixture g;
    g.makeProject(smallProject());
    const std::vector<std::string> before = g.filesIn(g.ws.folders.workFolder());
    g.ws.editor.CurrentPage = 3;
    const std::string table = readWholeFile(g.ws.folders.pageTablePath());

    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1, 2, 3, 4, 9});

    std::vector<std::string> added;
    for (const std::string& name : g.filesIn(g.ws.folders.workFolder()))
        if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
    // The empty page is made too, so that a link to it reaches a page.
    EXPECT_THAT(added, UnorderedElementsAre("zato.js", "1.css", "1.js", "accueil.html", "3.css", "3.js", "contact.html",
                                            "4.css", "4.js", "sansjeu.html"));
    EXPECT_TRUE(g.ws.files.RebuildList.empty());
    EXPECT_EQ(g.ws.editor.CurrentPage, 3);
    EXPECT_TRUE(g.ws.files.store.table().isOpen());
    EXPECT_EQ(readWholeFile(g.ws.folders.pageTablePath()), table);
    EXPECT_EQ(g.progress.steps, 3); // pages 1, 3 and 4
    EXPECT_FALSE(g.ws.files.store.play().isOpen());
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

TEST(GeneratorDriver, PublicationWritesOnlyTheSiteFiles) {
    GeneratorFixture g;
    g.makeProject(smallProject());
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1, 3});
    EXPECT_THAT(g.filesIn(site), UnorderedElementsAre("zato.js", "1.css", "1.js", "accueil.html", "3.css", "3.js",
                                                      "contact.html"));
    EXPECT_TRUE(g.ws.files.RebuildList.empty());
    EXPECT_EQ(g.ws.editor.CurrentPage, 1);
}

// A run over the files of an earlier one (longer than what it writes now) leaves what a
// run into an empty folder writes. The preview writes into its own files where they lie;
// a publication replaces each file whole, so that a reader of the site never meets a
// file half written.
TEST(GeneratorDriver, ARunOverEarlierOutputsWritesWhatAFirstRunWrites) {
    GeneratorFixture g;
    g.makeProject(smallProject());
    const std::vector<std::string> outputs{"zato.js", "1.css", "1.js", "accueil.html"};
    for (const auto& [mode, inPlace] : {std::pair{GenerationMode::Preview, true}, {GenerationMode::Publish, false}}) {
        SCOPED_TRACE(mode);
        const std::string first = g.makeFolder("first" + ModeName(mode));
        g.generate(first, mode, {1});
        const std::string again = g.makeFolder("again" + ModeName(mode));
        for (const std::string& name : outputs)
            writeWholeFile(again + "\\" + name, std::string(fileSize(first + "\\" + name) + 5000, 'x'));
        const auto before = fileVersion(again + "\\accueil.html");
        g.generate(again, mode, {1});
        EXPECT_EQ(g.filesIn(again), g.filesIn(first));
        for (const std::string& name : outputs)
            EXPECT_TRUE(g.read(again + "\\" + name) == g.read(first + "\\" + name)) << name;
        EXPECT_EQ(fileVersion(again + "\\accueil.html")->inode == before->inode, inPlace);
    }
}

TEST(GeneratorDriver, ModeOneNamesPagesByNumber) {
    GeneratorFixture g;
    g.makeProject(smallProject());
    const std::string out = g.makeFolder("out");
    g.generate(out, GenerationMode::PreviewByNumber, {3});
    EXPECT_THAT(g.filesIn(out), UnorderedElementsAre("zato.js", "3.css", "3.js", "3.html"));
}

TEST(GeneratorDriver, EmptyRebuildListStillWritesTheSharedScript) {
    GeneratorFixture g;
    g.makeProject(smallProject());
    const std::string out = g.makeFolder("out");
    g.generate(out, GenerationMode::Publish, {});
    EXPECT_THAT(g.filesIn(out), ElementsAre("zato.js"));
}

TEST(GeneratorDriver, WithoutCurrentPageNothingIsWrittenAndTheListStays) {
    GeneratorFixture g;
    g.makeProject(smallProject());
    g.ws.editor.CurrentPage = 0;
    g.f.prompts.expect(PromptKind::MessageOk, g.ws.language.text(Text::NoPageOpenCreateOne), mrOk);
    const std::string out = g.makeFolder("out");
    g.generate(out, GenerationMode::Publish, {1});
    EXPECT_TRUE(g.filesIn(out).empty());
    EXPECT_THAT(g.ws.files.RebuildList, ElementsAre(1));
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

// The run reads the pages' play files on its own, the caller's one among them.
TEST(GeneratorDriver, ThePlayFileTheCallerHasOpenStaysAsItWasThroughTheRun) {
    GeneratorFixture g;
    g.makeProject(smallProject());
    g.ws.editor.CurrentPage = 3;
    ASSERT_TRUE(OpenPlayFile(g.ws));
    g.generate(g.makeFolder("out"), GenerationMode::Publish, {1, 3});
    ASSERT_TRUE(g.ws.files.store.play().isOpen());
    EXPECT_EQ(g.ws.files.store.play().path(), g.ws.folders.playFilePath(3));
    EXPECT_EQ(g.ws.files.store.play().at(1).Content, "\\images\\c.jpg");
}

// A failed run must leave the caller where it can go on: its own page current (the next
// edit must not write the failing page's play file), the page table where it was, and
// the rebuild list holding the pages still to make.
TEST(GeneratorDriver, AnErrorHalfWayLeavesTheCallerAbleToContinue) {
    GeneratorFixture g;
    auto pages = smallProject();
    g.makeProject(pages);
    g.ws.editor.CurrentPage = 1;
    const std::string table = readWholeFile(g.ws.folders.pageTablePath());
    const std::string out = g.makeFolder("out");
    createFolders(out + "\\contact.html"); // page 3 cannot be saved

    EXPECT_THROW(g.generate(out, GenerationMode::Publish, {1, 3, 4}), FileError);

    EXPECT_EQ(g.ws.editor.CurrentPage, 1);
    EXPECT_TRUE(g.ws.files.store.table().isOpen());
    EXPECT_EQ(readWholeFile(g.ws.folders.pageTablePath()), table);
    EXPECT_THAT(g.ws.files.RebuildList, ElementsAre(3, 4));
    EXPECT_FALSE(g.ws.files.store.play().isOpen());
    EXPECT_TRUE(fileExists(out + "\\accueil.html"));

    // The caller's next edit writes its own page's play file.
    g.ws.files.RebuildList = {1};
    g.generate(out, GenerationMode::Publish, {1});
    EXPECT_TRUE(g.ws.files.RebuildList.empty());
}

TEST(GeneratorDriver, StoredNamesArePlainAndUniqueFileNamesOfTheOutputFolder) {
    GeneratorFixture g;
    auto pages = smallProject();
    pages[0].fileName = "..\\dehors.html";
    pages[2].fileName = "Dehors.html"; // the same name once cleaned, ignoring case
    g.makeProject(pages);
    g.ws.editor.CurrentPage = 1;
    const std::string out = g.makeFolder("out");
    g.generate(out, GenerationMode::Publish, {1, 3});
    EXPECT_TRUE(fileExists(out + "\\dehors.html"));
    EXPECT_TRUE(fileExists(out + "\\Dehors-3.html"));
    EXPECT_FALSE(fileExists(g.f.program.path("dehors.html")));
}

TEST(GeneratorDriver, ElementsOffTheGridAreLeftOutOfThePage) {
    GeneratorFixture g;
    // A play file from a damaged archive: its element ids would not fit a number.
    g.makeProject({{1, "Accueil", "accueil.html",
                    {element(4, 40'000'000, "\\images\\far.jpg"), element(4, 1, "\\images\\a.jpg"),
                     element(-7, 1, "\\images\\row.jpg")}}});
    g.generate(g.ws.folders.workFolder(), GenerationMode::Preview, {1});
    const std::string page = readWholeFile(g.ws.folders.workFile("accueil.html")) + readWholeFile(g.ws.folders.workFile("1.js"));
    EXPECT_NE(page.find("a.jpg"), std::string::npos);
    EXPECT_EQ(page.find("far.jpg"), std::string::npos);
    EXPECT_EQ(page.find("row.jpg"), std::string::npos);
}

} // namespace
} // namespace stelvane::testing
