// Animation and disappear-marker outputs: the script, motion tag and timers of each motion
// mode and of a chaser, the free path kept to whole numbers, a catch action that runs
// whatever quotes it holds; every element of a marker's row hidden with its kind's
// clean-up; and published pages in headless Chromium, the animations travelling from
// their start to their arrival, and the markers hiding their rows and putting the
// character, moved by the keys, and the animation back at their start.
#include "generator/animationoutput.h"
#include "workspace/workspace.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "outputfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/document/elementchoices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/document/kindfields.h"
#include "workspace/document/textformats.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/storedchoice.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds a 40 by 30 box whose arrival point travels as text in FontName (left) and FontStyle
// (top), while FontSize holds the index of the motion mode. The tests change those fields directly
// to move the arrival, and read them back with std::stoi to know where the box must end.
ElementRecord animation(int row, int column, MotionMode mode, int left, int top, int arrivalLeft,
                        int arrivalTop) {
    // The picture's name follows the row, so row 26 points to \anims\ball26.gif. Nothing is
    // written to disk here: a test that needs the file calls mediaFile.
    ElementRecord r = element(row, column, "\\anims\\ball" + std::to_string(row) + ".gif");
    r.Left = left, r.Top = top, r.Width = 40, r.Height = 30;
    r.FontName = std::to_string(arrivalLeft);
    r.FontStyle = std::to_string(arrivalTop);
    r.FontSize = MotionModeIndex(mode);
    r.Duration = 1.5;
    return r;
}

// Each test gets its own generator fixture in French, with a project and a site folder. The shared
// helpers emit one record and read back the page lines and the queued timers.
struct AnimationOutputTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;

    AnimationOutputTest() {
        useShippedLanguage(g);
        // Page 2 is the target of the chaser's page action, which is expected to lead to
        // contact.html.
        g.makeProject({{1, "Accueil", "accueil.html", {}}, {2, "Contact", "contact.html", {}}});
        site = g.makeFolder("Site1");
    }
    // Takes a path as a record stores it, with its leading backslash, so it can be joined straight
    // to the media root. The folder is cut at the last backslash and created before the file is
    // written; the content is only text, as these tests need the file to exist and not to be an
    // image.
    void mediaFile(const std::string& stored) {
        const std::string file = g.mediaRoot + stored;
        createFolders(file.substr(0, file.rfind('\\')));
        writeWholeFile(file, "picture");
    }
    // The record most tests begin from: row 26, column 1, from (10, 20) to (300, 200), with its
    // picture on disk and a normal appearance. Being in column 1 its id equals its row, hence the
    // 26 at the end of the script names.
    ElementRecord found(MotionMode mode) {
        ElementRecord r = animation(26, 1, mode, 10, 20, 300, 200);
        mediaFile(r.Content);
        r.AppearMode = AppearanceModeText(g.ws.language, AppearanceMode::Normal);
        return r;
    }
    // The record as the outputs get it, decoded in the fixture's language.
    Element decoded(const ElementRecord& r) { return Element::made(g.ws.language, r); }
    // The emit is evaluated first, as an argument, and its result goes to Timed with the same
    // context and record. Tests that look at c.Timing or at the queue therefore go through this
    // helper and do not call the emit alone.
    void output(GenerationContext& c, const ElementRecord& r) { Timed(c, r, EmitAnimationElement(c, elementOf(c, r))); }
    // Refers to the live list, which grows with each output. An iterator or reference into it must
    // be used before the next output or clear.
    const std::vector<std::string>& html() { return g.lists.Html.lines(); }

    const std::vector<std::string>& queue() { return g.lists.ColumnQueue.lines(); }
};

// One context serves the whole test while the appearance mode of the record changes. Page lines
// pile up between outputs, so the filter checks look at the last outer box.
TEST_F(AnimationOutputTest, StraightPathScriptTagAndTimers) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    output(c, found(MotionMode::Straight));
    // The superset match ignores order and allows other lines between these. Order is checked only
    // where it matters, just after the path.
    EXPECT_THAT(
        linesFrom(g.lists.Html, 0),
        ::testing::IsSupersetOf(std::vector<std::string>{
            "var arretanim26=0;", "var exgauche26=300*coefl;", "var exhaut26=200*coefh;",
            "var largeur26=40*coefl;", "var hauteur26=30*coefh;", "var gauche26=10*coefl;",
            "var haut26=20*coefh;",
            "var pathfin26=\"M \"+exgauche26+\" \"+exhaut26+\" L \"+exgauche26+\" \"+ exhaut26;",
            "var path26=\"M \"+gauche26+\" \"+ haut26+\" L \"+exgauche26+\" \"+ exhaut26;",
            "<t:ANIMATEMOTION origin=\"parent\"  fill=\"hold\" id=\"v26\" targetElement=\"o26\"  "
            "path=\"null\" "
            "dur=\"1.5\" accelerate=\"0\" repeatCount=\"0\" />"}));
    // The path starts from the start point, where the box waits in the stage.
    const auto path =
        std::find(html().begin(), html().end(),
                  "var path26=\"M \"+gauche26+\" \"+ haut26+\" L \"+exgauche26+\" \"+ exhaut26;");
    // Takes the three lines that follow the path. Moving gauche26 to the arrival has to come after
    // path26 is built, because the path reads gauche26 as its starting point.
    EXPECT_THAT(std::vector<std::string>(path + 1, path + 4),
                ElementsAre("if (ie5 == true)", "{", "var gauche26=exgauche26 ;"));
    EXPECT_THAT(html(), Not(Contains(HasSubstr("tabgauche"))));
    EXPECT_THAT(html(), Contains(HasSubstr("<img GALLERYIMG=\"no\" onError=\"imageError(this)\"  "
                                           "onload=\"chargement();\" src=\"file:///")));
    EXPECT_THAT(html(), Not(Contains(HasSubstr("parseInt(10 * coefl)"))))
        << "the box is declared once";
    EXPECT_EQ(lastOuterBoxFilter(g.lists.Html), "filter:revealTrans(duration=0);");
    // The picture was found on disk, so it counts as one medium; the test with a missing picture
    // expects 0.
    EXPECT_EQ(c.MediaCount, 1);
    // A mode without filter, or one whose filter has no ";", leaves the box's position.
    ElementRecord plain = found(MotionMode::Straight);
    plain.AppearMode.clear();
    output(c, plain);
    EXPECT_EQ(lastOuterBoxFilter(g.lists.Html), "filter:revealTrans(duration=0);");
    plain.AppearMode = AppearanceModeText(g.ws.language, AppearanceMode::Negative);
    output(c, plain);
    EXPECT_THAT(lastOuterBoxFilter(g.lists.Html), ::testing::EndsWith("rotation=0);"));
    // Empties the lists so the queue holds the timers of a single animation. The context is kept,
    // and the delays are still expected to be 0 after the earlier outputs.
    g.lists.clearAll();
    output(c, found(MotionMode::Straight));
    // The time shown is the record's Duration, 1.5 seconds; a chaser is expected to give 0
    // instead.
    EXPECT_EQ(c.Timing.shown, 1.5);
    EXPECT_THAT(queue(), ElementsAre("temp26 = setTimeout(\"apparanim(26,path26);\",0);",
                                     "setTimeout(\"arretanim26=1;\",0);",
                                     "setTimeout(\"animmotion(26,path26);\",0);"));
}

// The four edge modes share one path shape, start to middle point to arrival, and differ only in
// how the middle is computed. With the start at (10, 20) and the arrival at (300, 200), before
// scaling, the top edge gives 300 + (10 - 300) / 2 = 155 across and 0 down; the right edge gives
// 200 + (20 - 200) / 2 = 110 down.
TEST_F(AnimationOutputTest, EachModeWritesItsPath) {
    struct Case {
        MotionMode mode;
        std::vector<std::string> middle;
        std::string path;
    };
    const std::string start = "var path26=\"M \"+gauche26+\" \"+ haut26+\" L \"+";
    const std::string viaMiddle =
        start + "dgauche26+\" \"+ dhaut26+\" \"+ exgauche26+\" \"+ exhaut26;";
    // The bottom and right edges depend on the size of the surface, so they have one branch for
    // full screen and one for the stage, each less the size of the box. The top edge is 0 in both
    // cases and needs no branch.
    const Case cases[] = {
        {MotionMode::TopEdge,
         {"var dgauche26=exgauche26+(gauche26-exgauche26)/2;", "var dhaut26=0;"},
         viaMiddle},
        {MotionMode::BottomEdge,
         {"var dgauche26=exgauche26+(gauche26-exgauche26)/2;", "if (fullscreen == 1)", "{",
          "var dhaut26=ecranh-hauteur26;", "}", "else", "{", "var dhaut26=tabhauteur-hauteur26;",
          "}"},
         viaMiddle},
        {MotionMode::RightEdge,
         {"var dhaut26=exhaut26+(haut26-exhaut26)/2;", "if (fullscreen == 1)", "{",
          "var dgauche26=ecranl-largeur26;", "}", "else", "{",
          "var dgauche26=tablargeur-largeur26;", "}"},
         viaMiddle},
        {MotionMode::LeftEdge,
         {"var dhaut26=exhaut26+(haut26-exhaut26)/2;", "if (fullscreen == 1)", "{",
          "var dgauche26=0;", "}", "else", "{", "var dgauche26=0;", "}"},
         viaMiddle},
    };
    for (const Case& k : cases) {
        // Asks for the script directly, without going through the lists, so the lines can be
        // compared by position.
        const std::vector<std::string> lines = AnimationPathScript(decoded(found(k.mode)), "26");
        // The line of pathfin26 is the anchor: the middle point's lines are expected right after
        // it, then the path.
        const auto at = std::find(
            lines.begin(), lines.end(),
            "var pathfin26=\"M \"+exgauche26+\" \"+exhaut26+\" L \"+exgauche26+\" \"+ exhaut26;");
        // Has to stop the test, since the ranges below step forward from this iterator.
        ASSERT_NE(at, lines.end());
        // The range holds the middle lines plus one for the path: for the top edge, two lines and
        // the path, so three. Checking them as one block also proves that the middle point is
        // declared before the path reads it.
        EXPECT_THAT(std::vector<std::string>(at + 1, at + 1 + long(k.middle.size()) + 1),
                    ElementsAreArray([&] {
                        auto expected = k.middle;
                        expected.push_back(k.path);
                        return expected;
                    }()))
            << MotionModeIndex(k.mode);
    }
    // Arriving where it starts, a straight animation has no path; its tag is still written.
    ElementRecord still = found(MotionMode::Straight);
    // Both texts now equal the start of (10, 20). The blank before 20 shows that the comparison is
    // made on the numbers read and not on the stored text.
    still.FontName = "10";
    still.FontStyle = " 20";
    EXPECT_THAT(AnimationPathScript(decoded(still), "26"), Contains("var path26= null;"));
}

// The path is text typed by the user that ends up inside a script, so only complete pairs of whole
// numbers may pass. Reading stops at the first thing that is not one, and the pairs before it are
// kept.
TEST_F(AnimationOutputTest, FreePathTakesOnlyWholeNumbers) {
    struct Case {
        std::string path, points;
    };
    // The script expected for one point: x is scaled by coefl and y by coefh when the page runs.
    // Each pair ends with a blank, so the next point, or the arrival, can follow directly.
    const auto pair = [](const std::string& x, const std::string& y) {
        return "String(parseInt(" + x + " * coefl))+\" \"+String(parseInt(" + y +
               " * coefh))+\" \"+";
    };
    // The 246 blanks and "1 2 " make exactly 250 characters, so the first pair still fits whole.
    // Blanks at the front do not end the path, unlike a doubled blank between numbers.
    const std::string over250 = std::string(246, ' ') + "1 2 345"; // 345 is cut by the limit
    const Case cases[] = {
        {"10 20 30 40", pair("10", "20") + pair("30", "40")},
        {"-5 7", pair("-5", "7")},
        {"", ""},
        {"10  20 30", pair("10", "20")},                   // doubled blank; a lone x left out
        {"10 20 30\"));alert(1);// 40", pair("10", "20")}, // anything else ends the path
        {"10 20 3.5 4", pair("10", "20")},
        {over250, pair("1", "2")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FreePathPoints(k.path), k.points) << k.path;

    ElementRecord r = found(MotionMode::FreePath);
    // The free points are stored in HoverPicture. They go between the start and the arrival, so
    // the box still begins at Left and Top and ends at the arrival whatever the points are.
    r.HoverPicture = "10 20 30 40";
    EXPECT_THAT(AnimationPathScript(decoded(r), "26"),
                Contains("var path26=\"M \"+gauche26+\" \"+ haut26+\" L \"+" + pair("10", "20") +
                         pair("30", "40") + "exgauche26+\" \"+ exhaut26;"));
}

// Colour1 chooses the speed profile and Colour2 the repeat count: 2 writes decelerate="1" and 1
// writes accelerate="1". The straight animation of the first test, which leaves both unset, gets
// accelerate="0" and repeatCount="0".
TEST_F(AnimationOutputTest, MotionTagCarriesSpeedProfileRepeatsAndDuration) {
    ElementRecord r = found(MotionMode::Straight);
    r.Colour1 = 2;
    r.Colour2 = 3;
    r.Duration = 2.25;
    EXPECT_THAT(AnimationMotionTag(decoded(r), "26"),
                HasSubstr("dur=\"2.25\" decelerate=\"1\" repeatCount=\"3\" />"));
    r.Colour1 = 1;
    r.Duration = -4; // a negative time reaches no page
    EXPECT_THAT(AnimationMotionTag(decoded(r), "26"),
                HasSubstr("dur=\"0\" accelerate=\"1\" repeatCount=\"3\" />"));
    // The arrival is read as the editor places it, and only numbers reach the script.
    struct Case { const char* stored; int read; } cases[] = {{"1;alert(1)", 1}, {"abc", 0}, {"", 0}, {" 45", 45}};
    // Each stored text is checked twice: the generator's reading must agree with ArrivalFields,
    // and the number in the script must be the one listed. "1;alert(1)" keeps its leading 1 and
    // loses the rest, while text without a number and empty text give 0.
    for (const Case& k : cases) {
        r.FontName = k.stored;
        EXPECT_EQ(ArrivalLeft(r), ArrivalFields{r}.arrivalPoint().x) << k.stored;
        EXPECT_THAT(AnimationPathScript(decoded(r), "26"), Contains("var exgauche26=" + std::to_string(k.read) + "*coefl;"))
            << k.stored;
    }
}

// A chaser has no motion tag and no travel time. Its Duration becomes the delay of its moves, and
// its action is kept in the page as a string to be evaluated later, so the quotes inside that
// string must survive.
TEST_F(AnimationOutputTest, ChaserRunsItsCatchActionWhateverQuotesItHolds) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = found(MotionMode::Chaser);
    // 0.05 seconds is expected as 50 in animvitesse26, that is, in milliseconds.
    r.Duration = 0.05;
    r.ActionKind = ActionKindText(g.ws.language, ActionKind::Page); // go to a page: a statement full of double quotes
    r.ActionParam1 = "2";
    r.ActionParam2 = "1";
    r.AfterClick = "non";
    output(c, r);
    // The duration is a pace and not a length, so it adds nothing to the time shown.
    EXPECT_EQ(c.Timing.shown, 0.0);
    EXPECT_THAT(html(), Contains("var animvitesse26=\"50\";"));
    EXPECT_THAT(html(), Not(Contains(HasSubstr("ANIMATEMOTION"))));
    EXPECT_THAT(queue(), ElementsAre("temp26 = setTimeout(\"apparone(26);\",0);",
                                     "setTimeout(\"bougeattaquant(26, animvitesse26);\",0);"))
        << "no end-action timer: the action runs on the catch";

    // The action is found by the start of its declaration, as the rest of the line depends on how
    // its quotes are escaped.
    const auto action = std::find_if(html().begin(), html().end(), [](const std::string& l) {
        return l.starts_with("var animaction26=");
    });
    // Stops here when there is no such line, because the iterator is dereferenced below.
    ASSERT_NE(action, html().end());
    EXPECT_THAT(*action, HasSubstr("contact.html"));
    // The declaration parses, and the action it holds runs.
    const std::string out =
        nodeRun(sharedScriptFunction("zato_carry") + "\nvar went = '';\nvar window = {location: {set href(v) { went = v; }}};\n"
                "var formfond = {a: {value: 'A'}, b: {value: 'B'}, c: {value: 'C'}};\n"
                "var fvar = {va1: {value: 1}, va2: {value: 2}, va3: {value: 3}, va4: {value: 4}, "
                "va5: {value: 5}};\n" +
                *action + "\neval(animaction26);\nconsole.log(went);\n");
    // The stubbed window keeps the address given to location.href instead of going there, and the
    // a, b and c of the address are the values of the stubbed form. Finding the full address
    // proves that the declaration parsed and that the text it holds ran under eval.
    EXPECT_THAT(out, HasSubstr("contact.html?a=A&b=B&c=C&d=1")) << out;
}

// Row 27 is used without calling mediaFile, so its picture is not on disk. The element is still
// written with an image that has no source, its two boxes are closed and its timers stay, so the
// rest of the page keeps its structure and timing.
TEST_F(AnimationOutputTest, MissingPictureIsReportedAndKeepsBoxesAndTimers) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = animation(27, 1, MotionMode::Straight, 10, 20, 300, 200);
    // The prompt and its answer must be registered before the output, which raises the message
    // while it runs.
    g.f.prompts.expectStartingWith(PromptKind::MessageOk, "Le fichier " + shownPath(r.Content) + " est introuvable.\n    ",
                       mrOk);
    output(c, r);
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_THAT(html(), Contains("<img alt=\"\" >"));
    EXPECT_EQ(std::count(html().begin(), html().end(), "</div>"), 2);
    EXPECT_EQ(c.MediaCount, 0);
    EXPECT_EQ(queue().front(), "temp27 = setTimeout(\"apparanim(27,path27);\",0);");
}

// Markers: the lines one marker queues against the records of its page.
struct RemovalOutputTest : AnimationOutputTest {
    // Emits one marker against the given records and returns a copy of the timers it queued. The
    // column queue is cleared first, so two calls do not mix, but the other lists keep their lines
    // until the test clears them.
    std::vector<std::string> remove(const std::vector<ElementRecord>& page,
                                    const ElementRecord& marker) {
        GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
        // Sets the time reached on the page, which is why the delays expected from markers are
        // 2000.
        c.RunningMs = 2000;
        g.lists.ColumnQueue.clear();
        // The last argument is true for rows 30 to 49; of the rows used in these tests only 31 is
        // among them.
        Timed(c, marker,
              EmitElementRemoval(c, elementOf(c, marker), elementsOf(c, page), marker.Row >= 30 && marker.Row <= 49));
        return queue();
    }
};

// The marker stands in column 5 and hides the elements on both sides of it, but not row 5, itself
// or the other marker in column 9. Ids are the row plus 61 for each column after the first: row 4,
// column 3 gives 4 + 122 = 126, and column 7 gives 4 + 366 = 370.
TEST_F(RemovalOutputTest, EveryElementOfTheRowHidesAtTheMarkersStep) {
    const ElementRecord marker = element(4, 5, ContentChoiceText(g.ws.language, ContentChoice::Disappear));
    EXPECT_THAT(remove({element(4, 1, "a.jpg"), element(5, 1, "b.jpg"), element(4, 3, "c.jpg"),
                        marker, element(4, 7, "d.jpg"), element(4, 9, ContentChoiceText(g.ws.language, ContentChoice::Disappear))},
                       marker),
                ElementsAre("tempdest4 = setTimeout(\"disparone(4);\",2000);",
                            "tempdest126 = setTimeout(\"disparone(126);\",2000);",
                            "tempdest370 = setTimeout(\"disparone(370);\",2000);"));
    // Each pending hide also gets a line that cancels its timer, here for the element in column 3.
    EXPECT_THAT(g.lists.DispChgt.lines(), Contains("AnnuleTime(tempdest126);"));
    g.lists.clearAll();
    EXPECT_TRUE(remove({element(5, 1, "b.jpg")}, marker).empty())
        << "a row without element queues nothing";
}

// The row decides which function hides the element and what has to be reset with it. The lines are
// compared in order and in full, so an extra clean-up line fails as much as a missing one.
TEST_F(RemovalOutputTest, EachKindHasItsCleanUp) {
    struct Case {
        int row;
        int markerText;
        std::vector<std::string> lines;
    };
    // Clean-up lines run at the same step as the hide, but their timer is not kept in a tempdest
    // variable.
    const auto at = [](const std::string& script) {
        return "setTimeout(\"" + script + "\",2000);";
    };
    // Elements sit in column 2, so each id is the row plus 61, as in 24 giving 85. Rows 24 and 27
    // also go back to their starting place, row 31 has a second box whose id is the first followed
    // by 000, and row 62 hides its five form fields one by one.
    const Case cases[] = {
        {1, 124, {"tempdest62 = setTimeout(\"disparvideo(62);\",2000);"}},
        {2,
         122,
         {"tempdest63 = setTimeout(\"disparone(63);\",2000);",
          "tempdest63 = setTimeout(\"disparvideo(63);\",2000);"}},
        {24,
         122,
         {"tempdest85 = setTimeout(\"disparone(85);\",2000);",
          at("document.getElementById('o85').style.left=gauche85;"),
          at("document.getElementById('o85').style.top=haut85;"), at("fini=false;"),
          at("debutcombat=false;")}},
        {27,
         122,
         {"tempdest88 = setTimeout(\"disparone(88);\",2000);",
          at("document.getElementById('o88').style.left=gauche88;"),
          at("document.getElementById('o88').style.top=haut88;")}},
        {31,
         122,
         {"tempdest92 = setTimeout(\"disparone(92);\",2000);",
          "tempdest92000 = setTimeout(\"disparone(92000);\",2000);"}},
        {52, 122, {"tempdest113 = setTimeout(\"disparvite(113);\",2000);"}},
        {62,
         122,
         {"tempdest123 = setTimeout(\"disparone(123);\",2000);",
          at("document.getElementById('ovar').style.visibility=\\\"hidden\\\";"),
          at("document.getElementById('var').style.visibility=\\\"hidden\\\";"),
          at("document.forms.fvar.va1.style.visibility='hidden';"),
          at("document.forms.fvar.va2.style.visibility='hidden';"),
          at("document.forms.fvar.va3.style.visibility='hidden';"),
          at("document.forms.fvar.va4.style.visibility='hidden';"),
          at("document.forms.fvar.va5.style.visibility='hidden';")}},
    };
    for (const Case& k : cases) {
        // The list of cancelling lines would otherwise carry over from one case to the next, as
        // remove clears only the queue.
        g.lists.clearAll();
        const ElementRecord marker = element(k.row, 3, g.ws.language.text(Text(k.markerText)));
        EXPECT_THAT(remove({element(k.row, 2, "x"), marker}, marker), ElementsAreArray(k.lines))
            << k.row;
    }
}

// Published pages as a browser plays them.
struct PublishedAnimations : AnimationOutputTest {
    // Publishes the elements as page 1, checks that its inline scripts parse, then lets the
    // browser run the page for ms milliseconds. The result holds the page's scale in coefl and
    // coefh, its errors, and samples over time with each box listed under its id. The ids can also
    // carry a key-press instruction, passed on as it is.
    QJsonObject play(const std::vector<ElementRecord>& elements, int ms, const QStringList& ids) {
        g.makeProject(
            {{1, "Accueil", "accueil.html", elements}, {2, "Contact", "contact.html", {}}});
        g.generate(site, GenerationMode::Publish, {1, 2});
        EXPECT_TRUE(g.f.prompts.allAnswered());
        const std::string page = readWholeFile(site + "\\accueil.html");
        const auto scripts = inlineScripts(page);
        // Run before the browser, so a syntax error is reported by itself and not as a page that
        // simply fails to move.
        EXPECT_EQ(nodeCheck(numberedScripts(scripts)), "");
        QJsonObject r = runPageCheck("anim-page.js", LocalFileUrl(site + "\\accueil.html"),
                                     QStringList{QString::number(ms)} + ids);
        EXPECT_TRUE(r["errors"].toArray().isEmpty()) << QJsonDocument(r).toJson().toStdString();
        return r;
    }
    // The place in the stage of a point of the page.
    static double x(const QJsonObject& r, double left) { return left * r["coefl"].toDouble(); }
    // Records hold places before scaling, while the samples are measured in the running page.
    // Multiplying by the scale the page reports makes the two comparable.
    static double y(const QJsonObject& r, double top) { return top * r["coefh"].toDouble(); }
    // The history of one box, oldest first. Samples that do not list the box are left out, so the
    // result can be shorter than the list of samples, or empty for an unknown id.
    static std::vector<QJsonObject> samplesOf(const QJsonObject& r, const char* id) {
        std::vector<QJsonObject> out;
        for (const QJsonValue& s : r["samples"].toArray())
            if (s.toObject()["boxes"].toObject().contains(id))
                out.push_back(s.toObject()["boxes"].toObject()[id].toObject());
        return out;
    }
};

// Seven animations in two columns share one page run. Two columns of 1.5 seconds make 3 seconds of
// travel, so the 4500 ms leave time for the last ones to arrive and rest.
TEST_F(PublishedAnimations, EveryPathKindTravelsFromItsStartToItsArrival) {
    // A missing browser fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    if (const std::string why = missingBrowserTool(); !why.empty())
        GTEST_FAIL() << why;
    ElementRecord straight = animation(26, 1, MotionMode::Straight, 20, 400, 400, 40);
    ElementRecord top = animation(27, 1, MotionMode::TopEdge, 20, 300, 500, 300);
    ElementRecord free = animation(28, 1, MotionMode::FreePath, 20, 100, 20, 300);
    // The box goes right to (300, 100), down to (300, 300), then back left to its arrival at (20,
    // 300).
    free.HoverPicture = "300 100 300 300";
    ElementRecord chaser = animation(29, 1, MotionMode::Chaser, 500, 400, 0, 0);
    chaser.Duration = 0.1;
    ElementRecord bottom = animation(26, 2, MotionMode::BottomEdge, 100, 100, 300, 100);
    ElementRecord right = animation(27, 2, MotionMode::RightEdge, 100, 50, 100, 250);
    ElementRecord left = animation(28, 2, MotionMode::LeftEdge, 400, 50, 400, 250);
    const QJsonObject r = play({straight, top, free, chaser, bottom, right, left}, 4500,
                               {"26", "27", "28", "29", "87", "88", "89"});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();

    // Start and arrival alone would not tell the modes apart, so each case adds a place that its
    // own path goes through.
    struct Travel {
        const char* id;
        ElementRecord record;
        double passLeft, passTop; // a point of its path between start and arrival
    };
    // The size of the stage before scaling, needed to place the right and bottom edges: 640 - 40 =
    // 600 across and 480 - 30 = 450 down.
    const double stageWidth = 640, stageHeight = 480;
    // The straight path's point is its middle: (20 + 400) / 2 = 210 and (400 + 40) / 2 = 220. The
    // edge modes take the middle between start and arrival along their edge, and the free path a
    // point on its vertical stretch.
    const Travel travels[] = {
        {"26", straight, 210, 220},
        {"27", top, 260, 0},                   // the middle of the top edge
        {"28", free, 300, 200},                // along the free points
        {"87", bottom, 200, stageHeight - 30}, // the bottom edge, less the box's height
        {"88", right, stageWidth - 40, 150},   // the right edge, less the box's width
        {"89", left, 0, 150},                  // the left edge
    };
    for (const Travel& t : travels) {
        const auto samples = samplesOf(r, t.id);
        ASSERT_GT(samples.size(), 10u) << t.id << out;
        // A box is in the page before its timer shows it, so only the visible samples count as the
        // journey.
        std::vector<QJsonObject> shown;
        for (const QJsonObject& s : samples)
            if (s["visible"].toBool()) shown.push_back(s);
        ASSERT_GT(shown.size(), 5u) << t.id << out;
        // Shown at its start, then along its path, and at its arrival at the end.
        EXPECT_NEAR(shown.front()["left"].toDouble(), x(r, t.record.Left), 25) << t.id << out;
        EXPECT_NEAR(shown.front()["top"].toDouble(), y(r, t.record.Top), 25) << t.id << out;
        EXPECT_NEAR(shown.back()["left"].toDouble(), x(r, std::stoi(t.record.FontName)), 1)
            << t.id << out;
        EXPECT_NEAR(shown.back()["top"].toDouble(), y(r, std::stoi(t.record.FontStyle)), 1)
            << t.id << out;
        // Keeps the smallest distance between any sample and the expected point. Samples fall at
        // separate moments and can miss the exact point, so passing within 60 pixels is accepted.
        double nearest = 1e9;
        // Different places in whole pixels. A box that jumped from start to arrival would leave
        // two and fail the check for more than ten.
        std::set<std::pair<int, int>> places;
        for (const QJsonObject& s : shown) {
            const double dx = s["left"].toDouble() - x(r, t.passLeft),
                         dy = s["top"].toDouble() - y(r, t.passTop);
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
            places.insert({int(s["left"].toDouble()), int(s["top"].toDouble())});
        }
        EXPECT_LT(nearest, 60) << t.id << " passes by its path's point " << out;
        EXPECT_GT(places.size(), 10u) << t.id << " moves in steps " << out;
    }
    // The chaser is shown and waits for the character, which this page does not have.
    const auto chased = samplesOf(r, "29");
    ASSERT_FALSE(chased.empty());
    EXPECT_TRUE(chased.back()["visible"].toBool()) << out;
    EXPECT_NEAR(chased.back()["left"].toDouble(), x(r, 500), 1) << out;
}

// One element per row in column 1 and a marker for each in column 2, so all six rows are cleared
// in one page run. The moving ones must really have moved before the markers bring them back, or
// the final position would prove nothing.
TEST_F(PublishedAnimations,
       MarkersHideEveryVisualRowAndPutTheCharacterAndTheAnimationBackAtTheirStart) {
    if (const std::string why = missingBrowserTool(); !why.empty())
        GTEST_FAIL() << why;
    // Works on its own copy of the record and gives it a place and a 60 by 40 size.
    auto boxed = [](ElementRecord r, int left, int top) {
        r.Left = left, r.Top = top, r.Width = 60, r.Height = 40;
        return r;
    };
    std::vector<ElementRecord> elements;
    ElementRecord picture = boxed(element(4, 1, "\\images\\a.png"), 10, 10);
    picture.Effect = EffectText(g.ws.language, Effect::None);
    picture.Duration = 1.0; // the markers' column comes once the animation has arrived
    picture.AppearMode = AppearanceModeText(g.ws.language, AppearanceMode::Normal);
    ElementRecord colour = boxed(element(9, 1, ContentChoiceText(g.ws.language, ContentChoice::PlainColour)), 100, 10);
    colour.Effect = EffectText(g.ws.language, Effect::None);
    ElementRecord words = boxed(element(31, 1, writeCommaText({"Bonjour"})), 200, 10);
    words.Effect = EffectText(g.ws.language, Effect::None);
    words.FontName = writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::Regular), "12"});
    words.AppearMode = writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Left), "0", "2", "2"});
    ElementRecord zone = boxed(element(50, 1, g.ws.language.text(Text::ZoneElement) + " 1"), 300, 10);
    ElementRecord moving = animation(26, 1, MotionMode::Straight, 20, 300, 400, 300);
    // Shorter than the picture's 1 second, so the box has reached its arrival before the markers'
    // column starts.
    moving.Duration = 0.4;
    // The character moves ten pixels for each arrow key.
    ElementRecord character = boxed(element(24, 1, "\\anims\\walker.gif"), 100, 200);
    // For this row Duration is the step in pixels and not a time: five presses of the right arrow
    // make 5 x 10 = 50.
    character.Duration = 10;
    character.FontName = "600";
    character.FontStyle = "400";
    character.Extra1 = 1;
    elements = {picture, colour, words, zone, moving, character};
    for (int row : {4, 9, 31, 50, 26, 24}) {
        ElementRecord marker = element(row, 2, ContentChoiceText(g.ws.language, ContentChoice::Disappear));
        // Adds half a second to the first column's one second, so the hiding falls at about 1.5
        // seconds, well inside the 2500 ms of the run.
        marker.Wait = 0.5;
        elements.push_back(marker);
    }
    // 31000 is the second box of the text in row 31, which must disappear with the first. The last
    // entry is not an id but five presses of the right arrow.
    const QJsonObject r =
        play(elements, 2500, {"4", "9", "31", "31000", "50", "26", "24", "press=ArrowRightx5@300"});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    const QJsonArray samples = r["samples"].toArray();
    ASSERT_FALSE(samples.isEmpty());
    // The state after the markers have run; both the hidden boxes and the restored positions are
    // read from it.
    const QJsonObject last = samples.last().toObject()["boxes"].toObject();
    for (const char* id : {"4", "9", "31", "31000", "50", "26", "24"}) {
        ASSERT_TRUE(last.contains(id)) << id << out;
        EXPECT_FALSE(last[id].toObject()["visible"].toBool())
            << id << " hidden at the marker's step " << out;
        // Hidden at the end would also be true of a box that was never shown, so an earlier
        // visible sample is required. A sample without the box reads as not visible.
        bool shownBefore = false;
        for (const QJsonValue& s : samples)
            shownBefore =
                shownBefore || s.toObject()["boxes"].toObject()[id].toObject()["visible"].toBool();
        EXPECT_TRUE(shownBefore) << id << " shown before its marker " << out;
    }
    // The arrival has to be searched through all the samples, because by the last one the box is
    // back at its start.
    bool arrived = false;
    for (const QJsonValue& s : samples)
        arrived = arrived ||
                  std::abs(s.toObject()["boxes"].toObject()["26"].toObject()["left"].toDouble() -
                           x(r, 400)) < 1;
    EXPECT_TRUE(arrived) << out;
    EXPECT_NEAR(last["26"].toObject()["left"].toDouble(), x(r, 20), 1)
        << "back at its start " << out;
    EXPECT_NEAR(last["26"].toObject()["top"].toDouble(), y(r, 300), 1) << out;

    // The start is scaled but the steps are plain pixels of the page, so 50 is added after
    // scaling. Any sample that catches the character there is enough.
    bool walked = false;
    for (const QJsonValue& s : samples)
        walked = walked ||
                 std::abs(s.toObject()["boxes"].toObject()["24"].toObject()["left"].toDouble() -
                          (x(r, 100) + 50)) < 1.5;
    EXPECT_TRUE(walked) << "the keys moved the character " << out;
    EXPECT_NEAR(last["24"].toObject()["left"].toDouble(), x(r, 100), 1)
        << "back at its start " << out;
    EXPECT_NEAR(last["24"].toObject()["top"].toDouble(), y(r, 200), 1) << out;
}

} // namespace
} // namespace stelvane::testing
