// Character and panorama outputs: the character's page variables, picture, handler timers
// and arrival action; the panorama's marquee; and a published page with both in headless
// Chromium, where the arrow keys bring the character to its arrival and the panorama
// scrolls.
#include "generator/characteroutput.h"
#include "workspace/workspace.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/panoramaoutput.h"
#include "outputfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "rendering/pagecomposition.h"
#include "workspace/document/actionkinds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Common ground of the tests that read generated lines directly. It prepares a French project of
// two empty pages and a site folder, then each test builds its own GenerationContext over g.ws and
// g.lists, changes a stock record and emits it. Output piles up in g.lists, so a test that emits
// twice and expects exact lists must clear them between the two.
struct MovingOutputTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;

    MovingOutputTest() {
        useShippedLanguage(g);
        g.makeProject({{1, "Accueil", "accueil.html", {}}, {2, "Contact", "contact.html", {}}});
        site = g.makeFolder("Site1");
        const std::string file = g.mediaRoot + "\\images\\hero.gif";
        createFolders(g.mediaRoot + "\\images");
        // The file holds plain text, not an image. That is enough here: it has to exist under the
        // media root, and no test on this fixture opens the output in a browser.
        writeWholeFile(file, "picture");
    }
    // Several fields carry something other than their name says: FontName and FontStyle are the
    // arrival point (200, 100), Duration is the speed. Row 24 in column 2 gets the number 85 in
    // the page, hence names such as largeur85. With Extra1 and HoverAction untouched, no input
    // handler is asked for.
    ElementRecord character() {
        ElementRecord r = element(24, 2, "\\images\\hero.gif");
        r.Left = 10, r.Top = 20, r.Width = 30, r.Height = 40;
        r.FontName = "200", r.FontStyle = "100";
        r.Duration = 10;
        r.ActionKind = ActionKindText(g.ws.language, ActionKind::None);
        return r;
    }
    // Here Colour1 is the delay between jumps, Colour2 the length of a jump and Extra1 the loop
    // count. FontStyle and ActionParam2 give the picture's own size, 1600 by 300, apart from the
    // box that shows it. Row 25 in column 1 keeps the number 25 in the page.
    ElementRecord panorama() {
        ElementRecord r = element(25, 1, "\\images\\hero.gif");
        r.Colour1 = 50, r.Colour2 = 2, r.Extra1 = 0;
        r.Effect = EffectText(g.ws.language, Effect::WipeLeft);
        r.FontName = "oui", r.FontStyle = "1600", r.ActionParam2 = "300";
        return r;
    }
    // The row picks the emitter: 24 is the character, and any other row is taken for a panorama.
    // The emitter is an argument of Timed, so its lines are written before Timed itself runs.
    void output(GenerationContext& c, const ElementRecord& r) {
        Timed(c, r, r.Row == 24 ? EmitCharacterElement(c, elementOf(c, r)) : EmitPanoramaElement(c, elementOf(c, r)));
    }
    // Both accessors return references to the live lists, so they show what the latest output left
    // there, also after clearAll.
    const std::vector<std::string>& html() { return g.lists.Html.lines(); }
    const std::vector<std::string>& queue() { return g.lists.ColumnQueue.lines(); }
};

TEST_F(MovingOutputTest, TheCharacterDeclaresItsVariablesAndGetsTheKeysOrTheMouseAsAsked) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    // The moment reached in the page's timeline; it must come back as the delay of each timer
    // queued below.
    c.RunningMs = 1500;
    ElementRecord r = character();
    // Extra1 asks for the arrow keys.
    r.Extra1 = 1;
    output(c, r);
    // Only the presence of these lines is checked, not their order or neighbours. Horizontal
    // values are multiplied by coefl and vertical ones by coefh: Left 10 gives the start 10*coefl
    // and Top 20 gives 20*coefh.
    EXPECT_THAT(linesFrom(g.lists.Html, 0),
                ::testing::IsSupersetOf(
                    {"var persospeed = 10;", "var persoact = 85;", "var persoarriveex=200*coefl;",
                     "var persoarriveey=100*coefh;", "var largeur85=30*coefl;",
                     "var gauche85=10*coefl;", "var persodepartx=10*coefl;",
                     "var persodeparty=20*coefh;", "var fini=false;", "var persoaction = \"\";"}));
    EXPECT_THAT(html(), Not(Contains(HasSubstr("tabgauche"))))
        << "places in the stage, like every box";
    EXPECT_THAT(html(), Not(Contains(HasSubstr("var gauche85=parseInt"))))
        << "the box is the character's own";
    // The size is not written as a number: the quoted string is broken by '+largeur85+' so that
    // the browser inserts the value it has scaled itself.
    EXPECT_THAT(
        html(),
        Contains(::testing::AllOf(
            HasSubstr("document.write('<img GALLERYIMG=\"no\" onError=\"imageError(this)\"  "
                      "onload=\"chargement();\" src=\"file:///"),
            HasSubstr(
                "hero.gif\" style=\"width:'+largeur85+'px; height:'+hauteur85+'px;\" >');"))));
    EXPECT_EQ(c.MediaCount, 1);
    // An exact list: the character's appearance comes first, then the key handler, both at 1500
    // ms.
    EXPECT_THAT(queue(), ElementsAre("temp85 = setTimeout(\"apparone(85);\",1500);",
                                     "setTimeout(\"document.onkeydown = PersoOnKeyDown;\",1500);"));
    EXPECT_TRUE(g.lists.Css.empty());

    // The lists are emptied but the context goes on, so the delays below are still 1500.
    g.lists.clearAll();
    // HoverAction asks for the mouse instead. The picture then gets a class with its own style
    // rule and a hand cursor, and three handlers (press, release, move) replace the single key
    // handler.
    r.Extra1 = 0, r.HoverAction = 1;
    output(c, r);
    EXPECT_THAT(html(),
                Contains(HasSubstr(
                    "class=persoDiv onError=\"imageError(this)\" onload=\"chargement();\"")));
    EXPECT_THAT(html(), Contains(HasSubstr("px; cursor:pointer;\" >');")));
    EXPECT_THAT(g.lists.Css.lines(), ElementsAre(".persoDiv{position:relative;cursor:pointer;}"));
    EXPECT_THAT(queue(), ElementsAre("temp85 = setTimeout(\"apparone(85);\",1500);",
                                     "setTimeout(\"document.onmousedown=persodebutdrags;\",1500);",
                                     "setTimeout(\"document.onmouseup=persofindrags;\",1500);",
                                     "setTimeout(\"document.onmousemove=moveperso;\",1500);"));

    // With neither choice set, the appearance timer is all that remains in the queue.
    g.lists.clearAll();
    r.HoverAction = 0;
    output(c, r);
    EXPECT_THAT(queue(), ElementsAre("temp85 = setTimeout(\"apparone(85);\",1500);"))
        << "only shown";
}

// AfterClick decides where the action goes. With "non" it is stored as text in persoaction, for
// the arrival; with "oui" it becomes the picture's onclick and persoaction stays empty. In the
// first case the queue is also checked for the absence of an action timer.
TEST_F(MovingOutputTest, TheArrivalActionIsAStringThatGivesTheStatementBackAndIsNeverTimed) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = character();
    r.ActionKind = ActionKindText(g.ws.language, ActionKind::AddressSameWindow);
    r.ActionParam1 = "http://example.org/?q=\"a\\b\"</script>";
    r.AfterClick = "non";
    output(c, r);
    EXPECT_THAT(queue(), Not(Contains(HasSubstr("tempactdir"))));
    const auto line = std::find_if(html().begin(), html().end(), [](const std::string& l) {
        return l.starts_with("var persoaction = ");
    });
    // This must be fatal, since the iterator is dereferenced just below.
    ASSERT_NE(line, html().end());
    // The string's value is the statement, which itself parses and holds the address.
    const std::string out =
        nodeRun(*line + "\nconsole.log(persoaction);\nnew Function(persoaction);");
    // What node prints is the statement after one level of quoting is undone; a second level still
    // protects the address inside it. The slash of the closing tag stays escaped so that the HTML
    // parser does not end the script there. new Function only compiles the statement, so node
    // needs no window object.
    EXPECT_EQ(out, "window.open(\"http://example.org/?q=\\\"a\\\\b\\\"<\\/script>\",\"_self\"); \n");

    g.lists.clearAll();
    r.AfterClick = "oui";
    output(c, r);
    EXPECT_THAT(html(), Contains(HasSubstr(" onclick='window.open(")));
    EXPECT_THAT(html(), Contains("var persoaction = \"\";"));
}

// A stored text counts as a number as a whole or not at all: "0;alert(1)" and "1600)" both give 0,
// with no leading digits kept. Blanks around it are accepted and a decimal comma becomes a point,
// so " 12,5 " gives 12.5.
TEST_F(MovingOutputTest, OnlyNumbersReachTheScriptFromTheStoredTexts) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = character();
    r.FontName = "0;alert(1)";
    r.FontStyle = " 12,5 ";
    output(c, r);
    EXPECT_THAT(html(), Contains("var persoarriveex=0*coefl;"));
    EXPECT_THAT(html(), Contains("var persoarriveey=12.5*coefh;"));
    ElementRecord p = panorama();
    p.FontStyle = "1600)";
    output(c, p);
    EXPECT_THAT(html(), Contains("var dlargeur25=0*coefl;"));
    // The height comes from ActionParam2, so the unusable width beside it leaves it at 300.
    EXPECT_THAT(html(), Contains("var dhauteur25=300*coefh;"));
}

TEST_F(MovingOutputTest, AMissingCharacterPictureKeepsItsBoxAndTimers) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = character();
    r.Content = "\\images\\absent.gif";
    r.Extra1 = 1;
    // The expected message has to be registered before the output that raises it; allAnswered then
    // confirms that it was shown.
    g.f.prompts.expectStartingWith(PromptKind::MessageOk,
                                   g.ws.language.text(Text::TheFile) + " " +
                                       shownPath("\\images\\absent.gif") + " " +
                                       g.ws.language.text(Text::CannotBeFound) + "\n    ",
                                   mrOk);
    output(c, r);
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_THAT(html(), Contains("<img alt=\"\" />"));
    // With no picture, the left position is read with parseInt, the form that the test with a
    // picture found rules out.
    EXPECT_THAT(html(), Contains(HasSubstr("var gauche85=parseInt(")));
    // Two closing tags: the nested boxes are still closed around the empty image, so what follows
    // on the page stays outside them.
    EXPECT_EQ(std::count(html().begin(), html().end(), "</div>"), 2);
    // A missing picture is not counted, while the one found in the first test counts as 1.
    EXPECT_EQ(c.MediaCount, 0);
    // The appearance and the key handler asked for by Extra1.
    EXPECT_EQ(queue().size(), 2u);
}

// Calls MarqueeOpening directly, without emitting an element, so the record can be altered and
// asked again without clearing any list.
TEST_F(MovingOutputTest, TheMarqueeTakesTheDirectionDelayJumpsAndTour) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = panorama();
    EXPECT_EQ(MarqueeOpening(c, elementOf(c, r), "25"), "<marquee style=\"width:'+largeur25+'px; height:'+hauteur25+'px;\" "
                                          "scrolldelay=\"50\" scrollamount=\"2\" "
                                          "loop=\"0\" direction=\"left\"  behavior=\"scroll\" >");
    // The effect's stored text is looked up in the project's language and turned into a direction.
    // Effect::None has no direction of its own and falls back to left.
    const std::pair<Effect, const char*> directions[] = {{Effect::WipeUp, "direction=\"up\" "},
                                                         {Effect::WipeRight, "direction=\"right\" "},
                                                         {Effect::WipeDown, "direction=\"down\" "},
                                                         {Effect::WipeLeft, "direction=\"left\" "},
                                                         {Effect::None, "direction=\"left\" "}};
    for (const auto& [effect, word] : directions) {
        r.Effect = EffectText(g.ws.language, effect);
        EXPECT_THAT(MarqueeOpening(c, elementOf(c, r), "25"), HasSubstr(word)) << r.Effect;
    }
    // "oui" makes the picture scroll round in one direction, "non" makes it go back and forth.
    r.FontName = "non";
    EXPECT_THAT(MarqueeOpening(c, elementOf(c, r), "25"), HasSubstr(" behavior=\"alternate\" >"));
}

TEST_F(MovingOutputTest, ThePanoramaWritesItsPictureInsideTheMarqueeAndAppearsAtItsTime) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    c.RunningMs = 300;
    output(c, panorama());
    EXPECT_EQ(lastOuterBoxFilter(g.lists.Html), "filter:revealTrans(duration=0);");
    EXPECT_EQ(c.MediaCount, 1);
    // The name with the d is the picture's width, 1600; largeur25, in the marquee's style, is the
    // width of the box.
    EXPECT_THAT(html(), Contains("var dlargeur25=1600*coefl;"));
    EXPECT_THAT(html(), Contains(HasSubstr("document.write('<marquee style=\"width:'+largeur25+'px;")));
    EXPECT_THAT(
        html(),
        Contains(::testing::AllOf(
            HasSubstr("document.write('<img GALLERYIMG=\"no\" id=i25 onError=\"imageError(this)\"  "
                      "onload=\"chargement();\" src=\"file:///"),
            HasSubstr("style=\"width:'+dlargeur25+'px; height:'+dhauteur25+'px;\" >');"))));
    EXPECT_THAT(html(), Contains("</marquee>"));
    EXPECT_THAT(html(), Contains("zato_panorama(25);"));
    EXPECT_THAT(queue(), ElementsAre("temp25 = setTimeout(\"apparone(25);\",300);"));

    g.lists.clearAll();
    ElementRecord missing = panorama();
    missing.Content = "\\images\\absent.jpg";
    g.f.prompts.expectStartingWith(PromptKind::MessageOk,
                                   g.ws.language.text(Text::TheFile) + " " +
                                       shownPath("\\images\\absent.jpg") + " " +
                                       g.ws.language.text(Text::CannotBeFound) + "\n    ",
                                   mrOk);
    output(c, missing);
    // The last five lines show that a bare marquee and an empty image stand in for the panorama,
    // with the marquee and both boxes closed. The appearance timer is queued as usual.
    EXPECT_THAT(linesFrom(g.lists.Html, g.lists.Html.count() - 5),
                ElementsAre("<marquee>", "<img alt=\"\" >", "</marquee>", "</div>", "</div>"));
    EXPECT_THAT(queue(), ElementsAre("temp25 = setTimeout(\"apparone(25);\",300);"));
}

// A published page with a character walking to its arrival and a panorama, as a browser
// shows it.
TEST(PublishedCharacter, TheArrowKeysBringTheCharacterToItsArrivalAndThePanoramaScrolls) {
    // A missing tool fails the test here instead of skipping it, and GTEST_FAIL returns before
    // anything is generated.
    if (const std::string why = missingBrowserTool(); !why.empty())
        GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    createFolders(g.mediaRoot + "\\images");
    // Saves a real PNG, because the browser has to load it, and returns its path relative to the
    // media root, the form stored in a record's content.
    auto picture = [&](const std::string& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
        image.save(QString::fromStdString(toNativePath(g.mediaRoot + "\\images\\" + name).string()),
                   "PNG");
        return "\\images\\" + name;
    };

    // The arrival (160, 100) lies level with the start (100, 100), so the walk is purely
    // horizontal: 60 pixels at 10 a press, six presses.
    ElementRecord hero = element(24, 1, picture("hero.png", 40, 40));
    hero.Left = 100, hero.Top = 100, hero.Width = 40, hero.Height = 40;
    hero.FontName = "160", hero.FontStyle = "100";
    hero.Duration = 10;
    hero.Extra1 = 1;
    // Going to a page is a statement full of double quotes.
    hero.ActionKind = ActionKindText(g.ws.language, ActionKind::Page), hero.ActionParam1 = "2", hero.AfterClick = "non";
    // One pass takes half a minute: the samples never see the picture start again.
    ElementRecord wide = element(25, 1, picture("wide.png", 3000, 100));
    wide.Left = 300, wide.Top = 300, wide.Width = 200, wide.Height = 100;
    wide.Colour1 = 20, wide.Colour2 = 2, wide.Extra1 = 0;
    wide.Effect = EffectText(g.ws.language, Effect::WipeLeft), wide.FontName = "oui", wide.FontStyle = "3000",
    wide.ActionParam2 = "100";
    g.makeProject({{1, "Accueil", "accueil.html", {hero, wide}},
                   {2, "Contact", "contact.html", {element(4, 1, picture("c.png", 4, 4))}}});
    const std::string site = g.makeFolder("Site1");
    // Page 2 is generated as well, so that the character's action has a file to go to.
    g.generate(site, GenerationMode::Publish, {1, 2});
    EXPECT_TRUE(g.f.prompts.allAnswered());

    const std::string page = readWholeFile(site + "\\accueil.html");
    const auto scripts = inlineScripts(page);
    // The inline scripts are checked by node first, which reports a syntax error more plainly than
    // a page that fails in the browser.
    EXPECT_EQ(nodeCheck(numberedScripts(scripts)), "");

    const QJsonObject r =
        runPageCheck("moving-page.js", LocalFileUrl(site + "\\accueil.html"), {"24", "25"});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["finished"].toBool()) << out;

    // The panorama's picture moves left jump after jump.
    const QJsonArray samples = r["panorama"].toArray();
    ASSERT_EQ(samples.size(), 4) << out;
    for (int k = 1; k < samples.size(); ++k)
        EXPECT_LT(samples[k].toInt(), samples[k - 1].toInt()) << out;
    EXPECT_EQ(r["panoramaVisible"].toString(), "visible") << out;

    // Each press moves the character by its speed until it stands on its arrival, and
    // then the page goes where its action says.
    const QJsonObject start = r["start"].toObject();
    EXPECT_EQ(start["visible"].toString(), "visible") << out;
    const QJsonArray lefts = r["lefts"].toArray();
    ASSERT_FALSE(lefts.isEmpty()) << out;
    // The first press must read 110, the second 120 and so on; a lost or doubled press breaks the
    // series.
    for (int k = 0; k < lefts.size(); ++k)
        EXPECT_EQ(lefts[k].toInt(), start["left"].toInt() + 10 * (k + 1)) << out;
    // The page may already be going when the press that reached the arrival is read back.
    const double within = start["arrivalX"].toDouble() * 0.95;
    // The bound is 160 * 0.95 = 152, so each position before the last must be short of it: 150
    // still passes. The last one is left to the next check.
    for (int k = 0; k + 1 < lefts.size(); ++k)
        EXPECT_LT(lefts[k].toDouble(), within) << out;
    // The allowance of one step covers a final reading lost to the page change: if the series ends
    // at 150, 150 + 10 still reaches 152, but ending at 140 fails.
    EXPECT_GE(lefts.last().toDouble() + 10, within) << out;
    EXPECT_EQ(start["arrivalX"].toDouble() - start["left"].toDouble(), 60.0)
        << "the arrival is on the stage too";
    EXPECT_TRUE(r["navigated"].toBool()) << out;
    EXPECT_THAT(r["after"].toString().toStdString(), HasSubstr("contact.html")) << out;
}

// The published panorama one second into its page, filmed with a margin around its box:
// inside the box the picture as the editor draws it (its centred part), outside it the
// page, whatever the picture's width.
TEST(PublishedPanorama, StartsAsTheEditorShowsItClippedToItsBox) {
    ASSERT_EQ(missingBrowserTool(), "") << "the page checks need their browser and node";
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    createFolders(g.mediaRoot + "\\images");
    // Each column and row of the picture has a colour of its own.
    QImage picture(1200, 100, QImage::Format_RGB32);
    // Red repeats every 256 columns and green tells the repeats apart: column 700 has red 188 and
    // green 80. Blue is 100 plus the row, at most 199, so no channel overflows.
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgb(x % 256, 40 * (x / 256), 100 + y));
    picture.save(QString::fromStdString(toNativePath(g.mediaRoot + "\\images\\wide.png").string()), "PNG");
    ElementRecord wide = element(25, 1, "\\images\\wide.png");
    // A box 300 wide over a picture 1200 wide: the centred part starts at column (1200 - 300) / 2
    // = 450.
    wide.Left = 120, wide.Top = 80, wide.Width = 300, wide.Height = 100;
    // One jump every five seconds: at one second the panorama is still where it starts.
    wide.Colour1 = 5000, wide.Colour2 = 4, wide.Extra1 = 0;
    wide.Effect = EffectText(g.ws.language, Effect::WipeLeft), wide.FontName = "oui";
    wide.FontStyle = "1200", wide.ActionParam2 = "100";
    g.makeProject({{1, "Accueil", "accueil.html", {wide}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    ASSERT_TRUE(g.f.prompts.allAnswered());

    // The editor's drawing is the reference. Both images are brought to RGB32 so that their pixels
    // compare channel by channel.
    const QImage editor = DrawElementForEditor(g.ws, wide, QImage()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(editor.size(), QSize(300, 100));
    const int margin = 10;
    const std::string shotFile = toNativePath(site + "\\shot.png").string();
    // The element's number, its box as set above, the margin and the file for the screenshot. The
    // four box numbers must follow the record if it changes.
    const QJsonObject r = runPageCheck("panorama-page.js", LocalFileUrl(site + "\\accueil.html"),
                                       {"25", "120", "80", "300", "100", QString::number(margin),
                                        QString::fromStdString(shotFile)});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
    ASSERT_TRUE(r["loaded"].toBool()) << out;
    // Pixels can be compared one to one only when the page is not scaled.
    ASSERT_EQ(r["coefl"].toDouble(), 1.0) << out;
    EXPECT_EQ(r["visible"].toString(), "visible") << out;
    const QImage shot = QImage(QString::fromStdString(shotFile)).convertToFormat(QImage::Format_RGB32);
    // Fatal, as the loops below read pixels by position; an unreadable screenshot is caught here
    // too, by its empty size.
    ASSERT_EQ(shot.size(), QSize(300 + 2 * margin, 100 + 2 * margin)) << out;
    // A small tolerance per channel. Red changes by 1 with each column, so a picture shifted by
    // four columns or more is still noticed.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
               std::abs(qBlue(a) - qBlue(b)) <= 3;
    };
    int wrong = 0;
    // Every third pixel both ways, 100 by 34 points. The count is raised for each mismatch, but
    // the message is given for the first three only, to keep a failure readable.
    for (int x = 0; x < 300; x += 3)
        for (int y = 0; y < 100; y += 3)
            if (!near(shot.pixel(margin + x, margin + y), editor.pixel(x, y)) && ++wrong <= 3)
                ADD_FAILURE() << "at (" << x << ", " << y << ") the page shows " << std::hex
                              << shot.pixel(margin + x, margin + y) << ", the editor " << editor.pixel(x, y);
    EXPECT_EQ(wrong, 0) << out;
    // Beside the box, left and right, the page behind it as in the margin's corner.
    const QRgb page = shot.pixel(0, 0);
    // The box covers columns 10 to 309 of the 320 filmed. Columns 2 and 8 lie to its left, 312 and
    // 318 to its right, and must match the corner exactly, with no tolerance.
    for (int y = margin; y < margin + 100; y += 5)
        for (int x : {2, margin - 2, margin + 300 + 2, 2 * margin + 300 - 2})
            EXPECT_EQ(shot.pixel(x, y), page) << "the picture shows outside its box at (" << x << ", " << y << ")";
}

} // namespace
} // namespace stelvane::testing
