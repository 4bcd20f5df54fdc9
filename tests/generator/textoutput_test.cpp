// Text and click zone outputs: the style rules, boxes, shadows, mouse-over colours and
// actions, timers and zone boxes each record gives; and a published page with both kinds
// in headless Chromium, its author texts shown exactly as typed, its zones going to the
// other page on hover and on click.
#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "generator/helpers.h"
#include "generator/textoutput.h"
#include "outputfixture.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/document/textformats.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/elementchoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QFile>
#include "rendering/textrendering.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Feeds text and click zone records to their emitters and compares the exact lines that land in
// the shared lists of markup, style rules, script and timers. In the tests on this fixture a
// record normally goes through output, which picks the emitter and hands its result to Timed. The
// lists keep growing with each output, so a test that emits several records clears them in
// between. The page tests publish a whole project instead, open it in a browser through a node
// script and check the JSON that comes back: texts, places, colours and the pages reached.
struct TextOutputTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;

    TextOutputTest() {
        // Records store interface words such as the style and alignment names, so the language is
        // set before a record is built from it.
        useShippedLanguage(g);
        // Hover cases refer to pages by number: parameter 2 has to come out as contact.html.
        g.makeProject({{1, "Accueil", "accueil.html", {}},
                       {2, "Contact", "contact.html", {}},
                       {3, "Autre", "autre.html", {}}});
        site = g.makeFolder("Site1");
    }
    ElementRecord textRecord(const std::vector<std::string>& lines, int shadowX = 0,
                             int shadowY = 0) {
        // In column 1 the element's number in the output equals its row, hence the 30 in names
        // such as gauche30 and text30.
        ElementRecord r = element(30, 1, writeCommaText(lines));
        r.Left = 10, r.Top = 20, r.Width = 200, r.Height = 40;
        r.Effect = EffectText(g.ws.language, Effect::None);
        r.FontName = writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::Bold), "12"});
        // The layout items are, in order, alignment, word spacing, and the shadow's horizontal and
        // vertical offsets. With both offsets 0 there is no shadow.
        r.AppearMode = writeCommaText(
            {TextAlignmentText(g.ws.language, TextAlignment::Left), "3", std::to_string(shadowX), std::to_string(shadowY)});
        // Colour1 becomes the text's #0000FF and Colour2 the shadow's #808080.
        r.Colour1 = rgb(0, 0, 255);
        r.Colour2 = rgb(128, 128, 128);
        return r;
    }
    void output(GenerationContext& c, const ElementRecord& r) {
        // Rows from 50 up go to the zone emitter and lower rows to the text emitter. The emitter
        // call is an argument of Timed, so it has written its lines before Timed starts.
        Timed(c, r, r.Row >= 50 ? EmitClickZoneElement(c, elementOf(c, r)) : EmitTextElement(c, elementOf(c, r)));
    }
    // The line of the element's inner box.
    std::string innerBox(const std::string& start) {
        for (const std::string& line : html())
            if (line.starts_with(start)) return line;
        // This text equals no expected box, so a missing box fails the comparison and shows up
        // readably in the message.
        return "(none)";
    }
    // These three return references to the live lists, so a reference kept across clearAll or
    // another output sees the new content.
    const std::vector<std::string>& html() { return g.lists.Html.lines(); }
    const std::vector<std::string>& css() { return g.lists.Css.lines(); }
    const std::vector<std::string>& queue() { return g.lists.ColumnQueue.lines(); }
};

TEST_F(TextOutputTest, StyleRuleFromFontAndLayoutItems) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    // The font text holds family, style name and size; the layout text holds the four items
    // described in textRecord.
    struct Case {
        std::string font, layout, rule;
    };
    const std::string tail = ", Tahoma, Verdana, Helvetica; ";
    // The first case traces the mapping: Arial, Regular, 12 with Left, 3 gives 12pt, normal
    // weight, left alignment and word spacing 3. The last two layout items leave no mark here: the
    // second case has offsets 1 and 1, yet its rule says nothing of a shadow. An empty layout
    // reads as justified with spacing 0.
    const Case cases[] = {
        {writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::Regular), "12"}),
         writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Left), "3", "0", "0"}),
         ".text30 { color: #0000FF; font-size: 12pt; font-family: Arial" + tail +
             "font-weight: normal; font-style: normal; text-decoration: ; text-align: left; "
             "word-spacing: 3; white-space: nowrap; }"},
        {writeCommaText({"Times New Roman", FontStyleText(g.ws.language, FontStyle::BoldUnderline), "9"}),
         writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Right), "0", "1", "1"}),
         ".text30 { color: #0000FF; font-size: 9pt; font-family: Times New Roman" + tail +
             "font-weight: bold; font-style: normal; text-decoration: underline; text-align: "
             "right; word-spacing: 0; white-space: nowrap; }"},
        {writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::Strikeout), "9"}),
         writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Centred), "0", "0", "0"}),
         ".text30 { color: #0000FF; font-size: 9pt; font-family: Arial" + tail +
             "font-weight: normal; font-style: normal; text-decoration: line-through; text-align: "
             "center; word-spacing: 0; white-space: nowrap; }"},
        // 140 reads as 134 does; a style outside the list leaves the three properties empty.
        {writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::UnderlineStrikeout), "9"}),
         writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Justified), "0", "0", "0"}),
         ".text30 { color: #0000FF; font-size: 9pt; font-family: Arial" + tail +
             "font-weight: normal; font-style: normal; text-decoration: line-through; text-align: "
             "justify; word-spacing: 0; white-space: nowrap; }"},
        {writeCommaText({"Arial", "Gothique", "9"}), "",
         ".text30 { color: #0000FF; font-size: 9pt; font-family: Arial" + tail +
             "font-weight: ; font-style: ; text-decoration: ; text-align: justify; word-spacing: "
             "0; white-space: nowrap; }"},
        // Items the dialog never leaves out read as empty and 0; a name that could end the
        // declaration is a quoted string.
        {"\"Evil\"\"; } body { x\"", "",
         ".text30 { color: #0000FF; font-size: 0pt; font-family: \"Evil\\\"; } body { x\"" + tail +
             "font-weight: ; font-style: ; text-decoration: ; text-align: justify; word-spacing: "
             "0; white-space: nowrap; }"},
    };
    // In the last case the doubled quote inside the quoted item stands for one quote, so the
    // family is read as Evil"; } body { x. The rule must keep that quote escaped inside a CSS
    // string, or the brace would close the rule. With no further items the size becomes 0pt.
    for (const Case& k : cases) {
        ElementRecord r = textRecord({"x"});
        r.FontName = k.font;
        r.AppearMode = k.layout;
        // The rule is built directly from the record, without going through output, so no list
        // needs clearing between cases.
        EXPECT_EQ(TextStyleRule(".text30", r.Colour1, ReadTextLook(elementOf(c, r))), k.rule) << k.font;
    }
}

TEST_F(TextOutputTest, ShadowIsASecondCopyInItsOwnBoxesAndTimer) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    output(c, textRecord({"Bonjour"}, 2, 3));
    // The text and its shadow share these lines, which scale the font by coefh, write the content
    // and close the span and both boxes. They are therefore appended to the expectation twice.
    const std::vector<std::string> lines = {
        "<script>",
        "document.write('<span  style=\"font-size:'+String(parseInt(coefh*100))+'%;\">');",
        "</script>",
        "Bonjour<br>",
        "</span>",
        "</div>",
        "</div>"};
    // The text's position variables come first because the shadow's ogauche30 and ohaut30 are
    // computed from them. The shadow's boxes precede the text's, and overlapping positioned boxes
    // without a z-index paint in document order, so the text lies on top. The shadow's identifier
    // is the text's number with 000 after it: 30 gives 30000.
    std::vector<std::string> expected = {
        "<script>",
        "var gauche30=parseInt(10 * coefl);",
        "var haut30=parseInt(20 * coefh);",
        "var largeur30=parseInt(200 * coefl);",
        "var hauteur30=parseInt(40 * coefh);",
        "</script>",
        "<script>",
        "var ogauche30=gauche30+parseInt(2 * coefl);",
        "var ohaut30=haut30+parseInt(3 * coefh);",
        "document.write('<div id=\"o30000\" style=\"filter:revealTrans(duration=0) ; position: "
        "absolute; left:'+ogauche30+"
        "'px; top:'+ohaut30+'px; width:'+largeur30+'px; height:'+hauteur30+'px;\">');",
        "</script>",
        "<div id=\"30000\" style=\"visibility: hidden;\" class=\"text30omb\" >"};
    expected.insert(expected.end(), lines.begin(), lines.end());
    for (const char* line :
         {"<script>",
          "document.write('<div id=\"o30\" style=\"filter:revealTrans(duration=0) ; position: "
          "absolute; left:'+gauche30+"
          "'px; top:'+haut30+'px; width:'+largeur30+'px;  height:'+hauteur30+'px;\">');",
          "</script>", "<script>",
          "document.write('<div id=\"30\" class=\"text30\" style=\"visibility: hidden; \">');",
          "</script>"})
        expected.push_back(line);
    expected.insert(expected.end(), lines.begin(), lines.end());
    EXPECT_EQ(html(), expected);
    // Fatal, because css()[1] is read next. The text's own rule comes first, the shadow's second.
    ASSERT_EQ(css().size(), 2u);
    EXPECT_THAT(css()[1], ::testing::StartsWith(".text30omb { color: #808080; font-size: 12pt;"));
    // Both timers start at 0 since the effect is None. The shadow's timer variable is temp30000,
    // but apparombre is called with the text's number 30.
    EXPECT_THAT(queue(), ElementsAre("temp30 = setTimeout(\"apparone(30);\",0);",
                                     "temp30000 = setTimeout(\"apparombre(30);\",0);"));
    EXPECT_THAT(g.lists.Script.lines(), Contains("var temp30000 = null;"));

    // Without clearing, the next check would find the shadow boxes of the first output and pass
    // for the wrong reason.
    g.lists.clearAll();
    output(c, textRecord({"Bonjour"}, 0, 3)); // either offset makes the shadow
    EXPECT_THAT(html(), Contains(HasSubstr("id=\"o30000\"")));
    g.lists.clearAll();
    output(c, textRecord({"Bonjour"}, 0, 0));
    // The search covers the whole markup, so neither the outer nor the inner shadow box may
    // remain.
    EXPECT_THAT(html(), Not(Contains(HasSubstr("30000"))));
    EXPECT_EQ(css().size(), 1u);
    EXPECT_THAT(queue(), ElementsAre("temp30 = setTimeout(\"apparone(30);\",0);"));
}

TEST_F(TextOutputTest, MovingTextKeepsItsFilterAndItsShadowWaitsForTheMotion) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = textRecord({"Bonjour"}, 2, 2);
    r.Effect = EffectText(g.ws.language, Effect::CurveFromTopLeft);
    r.Duration = 1.5;
    output(c, r);
    // A moving text does not take its left position from the record, so this declaration is
    // missing and the shadow is offset from exgauche30 instead.
    EXPECT_THAT(html(), Not(Contains(HasSubstr("var gauche30=parseInt("))));
    EXPECT_THAT(html(), Contains("var ogauche30=exgauche30+parseInt(2 * coefl);"));
    // The shadow's box is the stage's, as its text's: no offset is added to it.
    EXPECT_THAT(html(), Not(Contains(HasSubstr("ogauche30 = ogauche30"))));
    EXPECT_THAT(
        html(),
        Contains(HasSubstr(
            "<div id=\"o30\" style=\"filter:revealTrans(duration=0);; position: absolute;")));
    // The motion starts at once along path30. The shadow's delay is the duration in milliseconds,
    // 1.5 s giving 1500, so it appears when the motion is over.
    EXPECT_THAT(queue(), ElementsAre("temp30 = setTimeout(\"apparanim(30,path30);\",0);",
                                     "temp30000 = setTimeout(\"apparombre(30);\",1500);"));
}

TEST_F(TextOutputTest, InnerBoxByActionAndMouseOver) {
    struct Case {
        int action; // interface text of the action kind, 0 none
        // "oui" ties the action to a click; "non" makes it an end action run by a timer.
        const char* afterClick;
        // Hover action 1 goes to a page and column, 2 scrolls up and 3 scrolls down. For
        // scrolling, the page field holds the amount instead.
        int hoverAction, hoverPage, hoverColumn;
        const char* hoverColour;
        // With 1, leaving the text sets its own colour again; with 0 no such call is written.
        int restore;
        std::string inner;
    };
    // This is both the prefix used to find the box and the start of each expected line, so a case
    // spells out only what follows the visibility style.
    const std::string box =
        "document.write('<div id=\"30\" class=\"text30\" style=\"visibility: hidden; ";
    // Scroll amounts come in steps of 61: parameter 1 gives movedown(61) and parameter 2 gives
    // moveup(122). Hover colours may be names or hexadecimal with blue first: clRed becomes
    // FF0000, and $0000FF00 becomes 00FF00. The colour set on leaving, 0000FF, is the record's
    // Colour1. When a scroll and a colour are combined, the colour call comes first on entering
    // and last on leaving.
    const Case cases[] = {
        {0, "non", 0, 0, 0, "", 0, box + "\">');"},
        {280, "oui", 0, 0, 0, "", 0, box + "\">');"}, // "no action" is no action
        {287, "oui", 0, 0, 0, "", 0,
         box + "cursor:pointer; \" onmouseover=\\'\\' onclick=window.print(); >');"},
        // An end action still shows the pointer, without a click.
        {287, "non", 0, 0, 0, "", 0, box + "cursor:pointer; \" onmouseover=\\'\\'>');"},
        {0, "non", 1, 2, 4, "", 0,
         box + "cursor:pointer; \" onmouseover=\\'TraiteMOimage(\"contact.html\",\"4\");\\'>');"},
        {0, "non", 3, 1, 0, "", 0,
         box + "cursor:pointer; \" onmouseover=\\'surflechebas=1; movedown(61);\\' "
               "onmouseout=\\'surflechebas=0;\\'>');"},
        {0, "non", 0, 0, 0, "clRed", 1,
         box + "cursor:pointer; \" onmouseover=\\'TraiteMO(30,\"FF0000\"); \\' "
               "onmouseout=\\'TraiteMO(30,\"0000FF\"); "
               "\\'>');"},
        {0, "non", 0, 0, 0, "$0000FF00", 0,
         box + "cursor:pointer; \" onmouseover=\\'TraiteMO(30,\"00FF00\"); \\'>');"},
        {0, "non", 2, 2, 0, "clRed", 1,
         box + "cursor:pointer; \" onmouseover=\\'TraiteMO(30,\"FF0000\"); surflechehaut=1; "
               "moveup(122);\\' "
               "onmouseout=\\'surflechehaut=0;TraiteMO(30,\"0000FF\"); \\'>');"},
        // A colour text that names no colour changes nothing.
        {0, "non", 0, 0, 0, "pas une couleur", 1, box + "\">');"},
        // A hover choice no dialog writes (a damaged file) shows the pointer and does nothing.
        {0, "non", 7, 1, 0, "", 0, box + "cursor:pointer; \" onmouseover=\\'\\'>');"},
    };
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    for (const Case& k : cases) {
        // innerBox returns the first match, so a box left from the previous case would hide the
        // new one.
        g.lists.clearAll();
        ElementRecord r = textRecord({"Bonjour"});
        // The number is that of an interface text, because a record stores its action kind as the
        // word shown to the user. With 0 the field keeps its default.
        if (k.action) r.ActionKind = g.ws.language.text(Text(k.action));
        r.AfterClick = k.afterClick;
        r.HoverAction = k.hoverAction;
        r.HoverParam1 = k.hoverPage;
        r.HoverParam2 = k.hoverColumn;
        r.HoverPicture = k.hoverColour;
        r.RestoreOnExit = k.restore;
        output(c, r);
        EXPECT_EQ(innerBox(box), k.inner)
            << k.action << " " << k.hoverAction << " " << k.hoverColour;
        // 287 with "non" is the one combination in the table that runs as an end action. 280 is a
        // listed kind too, but it stands for no action.
        const bool endAction = k.action == 287 && std::string(k.afterClick) == "non";
        // The empty test guards back(), and the end action's timer is expected as the last line of
        // the queue.
        EXPECT_EQ(!queue().empty() && queue().back().starts_with("tempactdir30"), endAction);
    }
}

TEST_F(TextOutputTest, ClickZoneBoxesByActionAndHover) {
    // Colour and restore fields are absent here, as a zone has no text to recolour.
    struct Case {
        int action;
        const char* afterClick;
        int hoverAction, hoverPage, hoverColumn;
        std::string inner;
    };
    // Zones differ from texts in two ways: an end action does not give them the pointer cursor,
    // and the scrolling hovers 2 and 3 have no effect.
    const Case cases[] = {
        {0, "non", 0, 0, 0, "<div  id=\"50\" style=\"visibility: hidden; \" >"},
        {287, "oui", 0, 0, 0,
         "<div    id=\"50\" style=\"visibility: hidden; cursor:pointer; \"  "
         "onclick=window.print();  >"},
        {287, "non", 0, 0, 0, "<div  id=\"50\" style=\"visibility: hidden; \" >"},
        {0, "non", 1, 2, 3,
         "<div   onmouseover='TraiteMOimage(\"contact.html\",\"3\");'  id=\"50\" "
         "style=\"visibility: hidden; "
         "cursor:pointer; \"  >"},
        // Values the zone dialog does not offer do nothing.
        {0, "non", 2, 1, 1, "<div  id=\"50\" style=\"visibility: hidden; \" >"},
        {0, "non", 3, 1, 1, "<div  id=\"50\" style=\"visibility: hidden; \" >"},
    };
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    for (const Case& k : cases) {
        g.lists.clearAll();
        ElementRecord r = element(50, 1, g.ws.language.text(Text::ZoneElement) + " 1");
        if (k.action) r.ActionKind = g.ws.language.text(Text(k.action));
        r.AfterClick = k.afterClick;
        r.HoverAction = k.hoverAction;
        r.HoverParam1 = k.hoverPage;
        r.HoverParam2 = k.hoverColumn;
        // Red is set only so that the search for FF0000 below has something to catch if the colour
        // leaks into the markup.
        r.Colour1 = rgb(255, 0, 0);
        output(c, r);
        EXPECT_EQ(innerBox("<div "), k.inner) << k.action << " " << k.hoverAction;
        // A zone ends with exactly eleven lines, from its inner box to the closing tag of its
        // outer one, so the start index is the line count less 11. The table gives the empty box
        // its full size.
        EXPECT_THAT(linesFrom(g.lists.Html, int(html().size()) - 11),
                    ElementsAre(k.inner, "<script>",
                                "document.write(\"<table cellpadding=0 cellspacing=0 "
                                "width=\"+largeur50+\" height=\"+"
                                "hauteur50+\">\");",
                                "</script>", "<tr>", "<td>", "</td>", "</tr>", "</table>", "</div>",
                                "</div>"));
        EXPECT_THAT(html(),
                    Not(Contains(HasSubstr("FF0000")))); // a zone's colour stays out of the page
        // The zone's own timer comes first; an end action's timer, if there is one, comes last.
        // Otherwise the last line must not start with tempactdir50.
        EXPECT_EQ(queue().front(), "temp50 = setTimeout(\"apparzone(50);\",0);");
        const bool endAction = k.action == 287 && std::string(k.afterClick) == "non";
        EXPECT_EQ(queue().back().starts_with("tempactdir50"), endAction);
    }
}

// A published page with texts and zones, as a browser shows it.
TEST(PublishedTexts, PageShowsTheTextsAsTypedAndItsZonesGoToThePage) {
    // A missing tool fails the test and leaves it at once, so the page checks cannot be passed
    // over unnoticed.
    if (const std::string why = missingBrowserTool(); !why.empty()) GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    // The source literals are UTF-8 while the records hold code page 1252, so each line is
    // converted before it is stored: é goes from the two bytes C3 A9 to the single byte E9.
    auto textElement = [&](int row, int left, int top, const std::vector<std::string>& lines) {
        std::vector<std::string> stored;
        for (const std::string& l : lines)
            stored.push_back(utf8ToCp1252(l));
        ElementRecord r = element(row, 1, writeCommaText(stored));
        r.Left = left, r.Top = top, r.Width = 300, r.Height = 60;
        r.Effect = EffectText(g.ws.language, Effect::None);
        r.FontName = writeCommaText({"Arial", FontStyleText(g.ws.language, FontStyle::Regular), "12"});
        r.AppearMode = writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Left), "0", "0", "0"});
        r.Colour1 = rgb(0, 0, 255);
        return r;
    };
    // A line is the author's markup; where it passes through a script string, quotes,
    // backslashes and a closing script tag end nothing.
    const std::string hostile1 = R"(Il a dit "oui" & l'a écrit \ <b>fort</b>)";
    // Unlike its neighbours this is not a raw literal, so the typed line ends in one backslash and
    // one quote.
    const std::string hostile2 = "Caf&eacute; <i>€ü</i> \\'";
    const std::string hostile3 = R"("a"</script>$var2 'b' \ é <b>x</b>)";

    ElementRecord variables = textElement(30, 20, 30, {"Bonjour", "Score : $var1 points"});
    ElementRecord shadow = textElement(31, 20, 110, {"Ombre"});
    // The offsets of 3 put the shadow at 23, 113 for a text at 20, 110, which the position checks
    // rely on.
    shadow.AppearMode = writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Centred), "0", "3", "3"});
    shadow.Colour2 = rgb(128, 128, 128);
    ElementRecord hover = textElement(32, 20, 190, {"Survol"});
    hover.HoverPicture = "clRed";
    hover.RestoreOnExit = 1;
    ElementRecord hostile = textElement(33, 20, 270, {hostile1, hostile2, hostile3});
    hostile.Height = 120;
    ElementRecord hoverZone = element(50, 1, g.ws.language.text(Text::ZoneElement) + " 1");
    hoverZone.Left = 400, hoverZone.Top = 30, hoverZone.Width = 100, hoverZone.Height = 50;
    // Action 1 with parameters 2 and 1 leads to page 2, column 1, as soon as the pointer enters.
    hoverZone.HoverAction = 1;
    hoverZone.HoverParam1 = 2;
    hoverZone.HoverParam2 = 1;
    ElementRecord clickZone = element(51, 1, g.ws.language.text(Text::ZoneElement) + " 2");
    // The hover zone ends at 80 and this one starts at 300, so a pointer placed here for the click
    // does not also set off the hover.
    clickZone.Left = 400, clickZone.Top = 300, clickZone.Width = 100, clickZone.Height = 50;
    clickZone.ActionKind = ActionKindText(g.ws.language, ActionKind::Page);
    clickZone.ActionParam1 = "2";
    // With "non" the page change would run from a timer and take the browser away before the texts
    // were examined.
    clickZone.AfterClick = "oui";
    g.makeProject(
        {{1, "Accueil", "accueil.html", {variables, shadow, hover, hostile, hoverZone, clickZone}},
         {2, "Contact", "contact.html", {textElement(30, 10, 10, {"Contact"})}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1, 2});
    EXPECT_TRUE(g.f.prompts.allAnswered());

    const std::string page = readWholeFile(site + "\\accueil.html");
    // Scripts are cut out of the HTML before node parses them, so an author's closing script tag
    // that was not escaped would break a script off here and fail the parse.
    const auto scripts = inlineScripts(page);
    EXPECT_EQ(nodeCheck(numberedScripts(scripts)), "");

    // The identifiers name what the browser script has to work on: the text that changes colour,
    // the hover zone and the click zone.
    const QJsonObject r = runPageCheck("text-page.js", LocalFileUrl(site + "\\accueil.html"), {"32", "50", "51"});
    // Fatal, because reading keys from an empty object yields only default values and the later
    // failures would say nothing useful.
    ASSERT_FALSE(r.isEmpty());
    const QByteArray out = QJsonDocument(r).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out.toStdString();
    EXPECT_TRUE(r["finished"].toBool()) << out.toStdString();
    EXPECT_TRUE(r["dialogs"].toArray().isEmpty()) << out.toStdString();
    // Each entry pairs a tag with its content, which proves that the author's markup became real
    // elements and was not shown as text.
    EXPECT_EQ(r["authorTags"].toArray(), QJsonArray({"B:fort", "I:€ü", "B:x"})) << out.toStdString();
    EXPECT_EQ(r["zones"].toArray(), QJsonArray({"50", "51"}));

    const QJsonObject texts = r["texts"].toObject();
    auto lines = [&](const char* id) {
        // This vector hides the outer out, which holds the JSON for the failure messages.
        std::vector<std::string> out;
        for (const QJsonValue& v : texts[id].toObject()["lines"].toArray())
            out.push_back(v.toString().toStdString());
        return out;
    };
    // $var1 appears as 0, its value when the page opens.
    EXPECT_THAT(lines("30"), ElementsAre("Bonjour", "Score : 0 points"));
    EXPECT_THAT(lines("31"), ElementsAre("Ombre"));
    EXPECT_THAT(lines("31000"), ElementsAre("Ombre"));
    EXPECT_THAT(lines("33"), ElementsAre(R"(Il a dit "oui" & l'a écrit \ fort)", "Café €ü \\'", R"("a"0 'b' \ é x)"));
    // The page scales the stage by these two factors and cuts to whole pixels with parseInt, so
    // the expected values are built the same way with int.
    const double coefl = r["coefl"].toDouble(), coefh = r["coefh"].toDouble();
    // Inside the stage a box sits at its place, whatever the stage's own offset in the
    // window (tabgauche, tabhaut; not 0 in the window of the check).
    EXPECT_GT(r["tabgauche"].toDouble(), 0);
    // The tolerance of one pixel is needed for the shadow, whose place is cut twice. With a factor
    // of 1.33 the page gets 26 + 3 = 29, while int(23 * 1.33) is 30. The first entry names the
    // tuple type and the others take it over.
    for (const auto& [id, left, top] :
         {std::tuple{"30", 20, 30}, {"31", 20, 110}, {"31000", 23, 113}, {"32", 20, 190}}) {
        const QJsonObject t = texts[id].toObject();
        EXPECT_NEAR(t["left"].toDouble(), int(left * coefl), 1.0) << id << out.toStdString();
        EXPECT_NEAR(t["top"].toDouble(), int(top * coefh), 1.0) << id;
        EXPECT_NEAR(t["width"].toDouble(), int(300 * coefl), 1.0) << id;
        EXPECT_TRUE(t["linesInside"].toBool()) << id;
        EXPECT_TRUE(t["visible"].toBool()) << id;
    }
    EXPECT_EQ(texts["30"].toObject()["colour"].toString(), "rgb(0, 0, 255)");
    EXPECT_EQ(texts["31000"].toObject()["colour"].toString(), "rgb(128, 128, 128)");
    EXPECT_EQ(texts["31"].toObject()["align"].toString(), "center");
    // The hover colour is clRed; leaving brings back Colour1 because RestoreOnExit is 1.
    EXPECT_EQ(r["hoverColour"].toString(), "rgb(255, 0, 0)");
    EXPECT_EQ(r["afterHoverColour"].toString(), "rgb(0, 0, 255)");

    // Only the page name and the start of the query are compared; the value after a= is left open.
    EXPECT_THAT(r["afterHover"].toString().toStdString(), HasSubstr("/contact.html?a=")) << out.toStdString();
    EXPECT_THAT(r["afterClick"].toString().toStdString(), HasSubstr("/contact.html?a=")) << out.toStdString();
}

// A line as the text dialog measures its box, in a font the browsers measure a fraction
// wider: it stays one line in every engine, as the editor draws it.
struct PublishedTextLine : ::testing::TestWithParam<const char*> {};

TEST_P(PublishedTextLine, ALineThatFitsInTheEditorStaysOneLineOnThePage) {
    ASSERT_EQ(missingBrowserTool(), "") << "the page checks need their browser and node";
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    const std::string line = "Bienvenue sur mon site !";
    const std::string bold = FontStyleText(g.ws.language, FontStyle::Bold);
    // The box is measured for one line in the same family, size and weight that the record stores
    // below. If the two drift apart, the test no longer says anything about a line that just fits.
    const QSize box = TextElementExtent(ElementFont(g.ws.language, "DejaVu Serif", 24, bold), {line}, 0, 0);
    // The same line is stored twice, so the box keeps the width of one line and takes twice its
    // height. There is no spare width, and a browser that measures the text slightly wider would
    // wrap it if wrapping were allowed.
    ElementRecord r = element(30, 1, writeCommaText({line, line}));
    r.Left = 40, r.Top = 40, r.Width = box.width(), r.Height = 2 * box.height();
    r.Effect = EffectText(g.ws.language, Effect::None);
    r.FontName = writeCommaText({"DejaVu Serif", bold, "24"});
    r.AppearMode = writeCommaText({TextAlignmentText(g.ws.language, TextAlignment::Left), "0", "0", "0"});
    g.makeProject({{1, "Accueil", "accueil.html", {r}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1});
    ASSERT_TRUE(g.f.prompts.allAnswered());

    const QJsonObject result =
        runPageCheck("textline-page.js", LocalFileUrl(site + "\\accueil.html"), {"30"}, GetParam());
    ASSERT_FALSE(result.isEmpty());
    const std::string out = QJsonDocument(result).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(result["errors"].toArray().isEmpty()) << out;
    EXPECT_TRUE(result["finished"].toBool()) << out;
    const QJsonArray lines = result["texts"].toObject()["30"].toObject()["lines"].toArray();
    // Fatal, because the loop below would pass without checking anything if no lines were
    // reported.
    ASSERT_EQ(lines.size(), 2) << out;
    // screenLines tells how many rows the browser used for one stored line.
    for (const QJsonValue& l : lines)
        EXPECT_EQ(l.toObject()["screenLines"].toInt(), 1) << box.width() << " px in the editor: " << out;
}

// The whole publish and check is repeated for each engine in kEngines, and GetParam passes the
// engine on to the browser script.
INSTANTIATE_TEST_SUITE_P(Engines, PublishedTextLine, ::testing::ValuesIn(kEngines), EngineCaseName);

} // namespace
} // namespace stelvane::testing
