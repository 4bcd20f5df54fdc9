// Keyword index output: the style rule, the function and list built from the keyword
// list file (free slots, pages that are gone and stray columns), the element's boxes and
// timer; and a published page in headless Chromium where choosing each keyword, quotes,
// markup and accents included, reaches its page and column.
#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "generator/helpers.h"
#include "generator/keywordindexoutput.h"
#include "outputfixture.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "workspace/document/elementchoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

// Element 60 with Colour1 as the text colour and Colour2 as the list's background: the tests
// expect #FF0000 in the style rule and rgb(0, 0, 255) in the browser.
ElementRecord keywordIndex(const GeneratorFixture& g, int column = 1) {
    ElementRecord r = element(60, column, g.ws.language.text(Text::KeywordsElement));
    r.Left = 20, r.Top = 30, r.Width = 337, r.Height = 24;
    r.Colour1 = rgb(255, 0, 0);
    r.Colour2 = rgb(0, 0, 255);
    r.FontName = "Arial";
    r.FontStyle = FontStyleText(g.ws.language, FontStyle::Bold);
    r.FontSize = 14;
    r.AutoHide = "oui";
    return r;
}

struct KeywordIndexOutput : ::testing::Test {
    GeneratorFixture g{"FRENCH"};

    // Page 3 has a blank title and no file name and stands for a deleted page, so a keyword that
    // points to it has to be dropped.
    KeywordIndexOutput() {
        useShippedLanguage(g);
        g.makeProject({{1, "Accueil", "accueil.html", {}},
                       {2, "Contact", "contact.html", {}},
                       {3, " ", "", {}}});
    }
    // Returns only the lines this call adds to the page. The count is taken before the element is
    // written, so a second call in one test does not see the first call's lines again.
    std::vector<std::string> output(GenerationContext& c, const ElementRecord& r) {
        const int from = g.lists.Html.count();
        Timed(c, r, EmitKeywordListElement(c, elementOf(c, r)));
        return linesFrom(g.lists.Html, from);
    }
};

TEST_F(KeywordIndexOutput, BuildsTheFunctionAndTheListInKeywordOrder) {
    // The first keyword tests quotes, the second tests markup characters and accents as
    // Windows-1252 bytes. The accents must come out unchanged, while the others become entities.
    const std::vector<KeywordTarget> targets = {{"Un \"mot\"", "contact.html", 3},
                                                {"a<b & \xE9t\xE9", "accueil.html", 1}};
    // Choice 0 is the "-- Choix --" line, so the keyword tests in the function start at 1:
    // selectedIndex 2 is the second keyword and leads to accueil.html, column 1.
    EXPECT_THAT(
        KeywordIndexHtml("60", targets, "'", true, rgb(0x12, 0x34, 0x56)),
        ElementsAre("<SCRIPT>", "function motcle60(f){", "var number = f.selectedIndex;",
                    "if (number == 1)", "{", "TraiteMOimage(\"contact.html\",\"3\");", "}",
                    "if (number == 2)", "{", "TraiteMOimage(\"accueil.html\",\"1\");", "}", "}",
                    "</script>", "<form name=\"f60\">", "<script>",
                    "document.write('<SELECT name=t60 onchange=\"motcle60(this);\" class=text60 "
                    "style=\"font-size:'+String(parseInt(coefh*100))+'%; background-color:#123456; "
                    "width:'+largeur60+'px; height:'+hauteur60+'px\">');",
                    "</script>", "<option selected>-- Choix --</option>",
                    "<option>Un &quot;mot&quot;</option>",
                    "<option>a&lt;b &amp; \xE9t\xE9</option>", "</SELECT>", "</FORM>"));
    // Without targets the function keeps its frame but has no branch to test. The false flag also
    // switches the first choice to its English wording.
    const auto english = KeywordIndexHtml("60", {}, "'", false, 0);
    EXPECT_THAT(english, Contains("<option selected>-- Select --</option>"));
    EXPECT_THAT(english, Not(Contains(::testing::StartsWith("if ("))));
}

TEST_F(KeywordIndexOutput, ReadsOnlyLiveKeywordsWithPagesOfTheProjectAndWholeColumns) {
    // Each record holds keyword, page and column as text. A page that is not a whole number or not
    // in the project loses the keyword, while an unusable column only falls back to 1: "trois" and
    // "quatre" (51) stay, "injection" goes.
    writeKeywords(g.ws.folders.keywordListPath(), {{"un", "2", "3"},
                                           {"", "1", "1"},           // a free slot
                                           {"deux", " 1 ", ""},      // no column: column 1
                                           {"disparu", "3", "2"},    // a deleted page
                                           {"nulle part", "9", "1"}, // no such page
                                           {"injection", "2\");alert(1);//", "1"},
                                           {"trois", "2", "2\");alert(1);//"},
                                           {"quatre", "2", "51"}});
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.makeFolder("Site1"));
    const auto targets = ReadKeywordTargets(c);
    // Stops here when nothing was read, because the loop below dereferences the result.
    ASSERT_TRUE(targets);
    std::vector<std::string> seen;
    // Joining the three fields into one string lets a single matcher check values and order
    // together, and a mismatch prints readably.
    for (const KeywordTarget& t : *targets)
        seen.push_back(t.keyword + "|" + t.pageFile + "|" + std::to_string(t.column));
    EXPECT_THAT(seen, ElementsAre("un|contact.html|3", "deux|accueil.html|1",
                                  "trois|contact.html|1", "quatre|contact.html|1"));

    // In this mode pages are named after their number, so "un" on page 2 leads to 2.html instead
    // of contact.html.
    GenerationContext byNumber(g.ws, g.lists, GenerationMode::PreviewByNumber, g.ws.folders.workFolder());
    EXPECT_EQ(ReadKeywordTargets(byNumber)->front().pageFile, "2.html");
}

TEST_F(KeywordIndexOutput, StyleBoxesAndTimerWithAndWithoutAKeywordFile) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, g.makeFolder("Site1"));
    // This start time must come back as the delay of the setTimeout line below.
    c.RunningMs = 1500;
    ElementRecord r = keywordIndex(g);
    r.Duration = 2;

    // No keyword list: the boxes stay empty and the list still appears on time.
    std::vector<std::string> lines = output(c, r);
    EXPECT_EQ(c.Timing.shown, 2);
    // The element's Duration of 2 does not reach this filter, whose duration is expected to be 0.
    EXPECT_EQ(lastOuterBoxFilter(g.lists.Html), "filter : revealTrans(duration=0);");
    // The rule must be the only one. Colour2 is not in it, because the background goes into the
    // SELECT tag's own style.
    EXPECT_THAT(
        g.lists.Css.lines(),
        ElementsAre(".text60 { color: #FF0000; font-size: 14pt; font-family: Arial, Tahoma, "
                    "Verdana, Helvetica; "
                    "font-weight: bold; font-style: normal; text-decoration: ; text-align: ; }"));
    EXPECT_THAT(lines, Contains("<div  class=text60  id=\"60\" style=\"visibility: hidden; \" >"));
    EXPECT_THAT(lines, Not(Contains("<SCRIPT>")));
    EXPECT_THAT(lines, Not(Contains(::testing::HasSubstr("<form"))));
    EXPECT_THAT(g.lists.ColumnQueue.lines(),
                Contains("temp60 = setTimeout(\"apparone(60);\",1500);"));
    EXPECT_THAT(g.lists.Script.lines(), Contains("var temp60 = null;"));

    // An empty list file (0 bytes, as the dialogs create it) writes no list either.
    writeKeywords(g.ws.folders.keywordListPath(), {});
    EXPECT_THAT(output(c, r), Not(Contains("<SCRIPT>")));

    writeKeywords(g.ws.folders.keywordListPath(), {{"un", "2", ""}});
    // A style name the language does not know leaves font-weight and font-style empty.
    r.FontStyle = "autre";
    // Needed for the check on the first style rule below, which would otherwise still find the
    // bold rule of the earlier calls.
    g.lists.clearAll();
    lines = output(c, r);
    EXPECT_THAT(lines, Contains("TraiteMOimage(\"contact.html\",\"1\");"));
    EXPECT_THAT(lines, Contains("<option>un</option>"));
    // Both boxes around the list must be closed once the form is written between them.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "</div>"), 2);
    EXPECT_THAT(g.lists.Css.lines().front(),
                ::testing::HasSubstr("font-weight: ; font-style: ; text-decoration: ;"));
}

// A published page with a keyword index, in headless Chromium.
TEST(PublishedKeywordIndex, ChoosingEachKeywordReachesItsPageAndColumn) {
    // A missing browser tool fails the test rather than skipping it.
    if (const std::string why = missingBrowserTool(); !why.empty())
        GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    // The literal is split before "cole" because c is a hexadecimal digit and would be taken into
    // the \xE9 escape. The blank column and column 99 both have to lead to column 1.
    writeKeywords(g.ws.folders.keywordListPath(), {{"Le \"grand\" mot", "2", "3"},
                                           {"<b>gras</b> & co", "2", ""},
                                           {"effac\xE9", "2", "2"},
                                           {"\xE9t\xE9 \xE0 l'\xE9"
                                            "cole",
                                            "1", "2"},
                                           {"colonne perdue", "2", "99"}});
    {
        // The third keyword was deleted in place.
        RecordStore<KeywordRecord> list;
        // The store lives only in this block, so it is destroyed before the generator reads the
        // list.
        list.file.open(g.ws.folders.keywordListPath());
        KeywordRecord gone = list.readAt(3);
        // Only the name is emptied. The record keeps its place, page and column, and the blank
        // name alone must make the generator pass over it.
        gone.Keyword.clear();
        list.writeAt(3, gone);
    }
    // Each page has the columns the keywords ask for: column 2 on the first page, and columns 1
    // and 3 on the second.
    g.makeProject({{1, "Accueil", "accueil.html", {keywordIndex(g), element(30, 2, "Deux")}},
                   {2,
                    "Contact",
                    "contact.html",
                    {element(30, 1, "Un"), element(30, 2, "Deux"), element(30, 3, "Trois")}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1, 2});
    EXPECT_TRUE(g.f.prompts.allAnswered());
    const std::string page = readWholeFile(site + "\\accueil.html");
    const auto scripts = inlineScripts(page);
    // An empty answer means the script check had nothing to report.
    EXPECT_EQ(nodeCheck(numberedScripts(scripts)), "");

    const QJsonObject r =
        runPageCheck("keyword-page.js", LocalFileUrl(site + "\\accueil.html"), {"t60"});
    // An empty object would let the errors check below pass, since a missing array counts as
    // empty.
    ASSERT_FALSE(r.isEmpty());
    const QByteArray out = QJsonDocument(r).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out.toStdString();
    EXPECT_TRUE(r["finished"].toBool()) << out.toStdString();

    std::vector<std::string> options;
    for (const QJsonValue& v : r["options"].toArray())
        options.push_back(v.toString().toStdString());
    // The browser reports UTF-8, so the accents are two bytes here although the list file holds
    // one byte each. The deleted keyword leaves no gap.
    EXPECT_THAT(options, ElementsAre("-- Choix --", "Le \"grand\" mot", "<b>gras</b> & co",
                                     "\xC3\xA9t\xC3\xA9 \xC3\xA0 l'\xC3\xA9"
                                     "cole",
                                     "colonne perdue"));
    EXPECT_EQ(r["tagsInList"].toInt(), 0) << "the keywords stay text";
    EXPECT_EQ(r["background"].toString(), "rgb(0, 0, 255)") << "the element's background colour";

    struct Reached {
        std::string page;
        std::string column;
    };
    // In the order of the choices, without the first line: the deleted keyword is skipped, so the
    // third entry belongs to the fourth record.
    const Reached expected[] = {
        {"contact.html", "3"}, {"contact.html", "1"}, {"accueil.html", "2"}, {"contact.html", "1"}};
    const QJsonArray choices = r["choices"].toArray();
    // The loop reads four entries, so the count is settled first.
    ASSERT_EQ(choices.size(), 4) << out.toStdString();
    for (int j = 0; j < 4; ++j) {
        const QJsonObject choice = choices[j].toObject();
        EXPECT_EQ(choice["page"].toString().toStdString(), expected[j].page)
            << j << " " << out.toStdString();
        EXPECT_EQ(choice["column"].toString().toStdString(), expected[j].column)
            << j << " " << out.toStdString();
    }
}

} // namespace
} // namespace stelvane::testing
