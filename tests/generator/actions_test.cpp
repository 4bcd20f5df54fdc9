// Action scripts: every kind in its four contexts and both mode families, the side work
// of publication, author values with quotes in each context, and that every fragment
// parses where it lands.
#include "outputfixture.h"

#include "generator/actions.h"
#include "generator/elementaction.h"
#include "generator/timeline.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

using ::testing::ElementsAre;

// Each test gets a French workspace with the shipped texts and two pages, so a link to page 2
// leads to contact.html. The language matters twice: action kinds are looked up by their wording,
// and the error messages are compared as French text.
struct ActionsTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;
    PublishSettings publish;

    ActionsTest() {
        useShippedLanguage(g);
        g.makeProject({{1, "Accueil", "accueil.html", {}}, {2, "Contact", "contact.html", {}}});
        site = g.makeFolder("Site1");
        publish.PublishImagesFolder = g.makeFolder("Site1\\images");
        publish.PublishTextsFolder = g.makeFolder("Site1\\texts");
    }

    // Makes an element at row 4, column 1 and returns its action script. The kind is a text
    // number, turned into the wording of the current language because a record stores its action
    // by that wording; 0 leaves it empty. Context 0 is the click attribute of a tag in the page, 1
    // a bare statement, 2 a click attribute inside a document.write, and 100 one inside a
    // double-quoted document.write.
    std::string build(GenerationContext& c, int kind, int context, const std::string& p1 = "", const std::string& p2 = "") {
        ElementRecord r = element(4, 1, "\\images\\a.jpg");
        r.ActionKind = kind ? g.ws.language.text(Text(kind)) : "";
        r.ActionParam1 = p1;
        r.ActionParam2 = p2;
        return BuildActionScript(c, elementOf(c, r), context);
    }
    // Uses a new context for every call, so no link list builds up between calls. Tests that look
    // at the context afterwards pass their own to the other overload.
    std::string build(GenerationMode mode, int kind, int context, const std::string& p1 = "", const std::string& p2 = "") {
        GenerationContext c(g.ws, g.lists, mode, site, publish);
        return build(c, kind, context, p1, p2);
    }
};

// Begins inside the string that holds the page address: the quote after ?a= closes that string,
// and the text ends on a call, so no closing quote follows. The value of d is 1 for a plain page
// link; kind 283 puts its second parameter there, as in d=4.
const std::string kQuery = R"(?a="+zato_carry(formfond.a.value)+"&b="+zato_carry(formfond.b.value)+"&c="+zato_carry(formfond.c.value)+"&d=1&e="+zato_carry(fvar.va1.value)+"&f="+zato_carry(fvar.va2.value)+"&g="+zato_carry(fvar.va3.value)+"&h="+zato_carry(fvar.va4.value)+"&i="+zato_carry(fvar.va5.value))";

// The code as a document.write string delimited by double quotes holds it.
std::string inDqWrite(std::string code) {
    // The step of 2 passes over both the new backslash and the quote it protects; a step of 1
    // would find the same quote again without end. In a"b the quote at 1 moves to 2 and the search
    // goes on from 3.
    for (std::size_t p = 0; (p = code.find('"', p)) != std::string::npos; p += 2) code.insert(p, "\\");
    return code;
}

struct Row {
    int kind;
    int context;
    const char* p1;
    const char* p2;
    GenerationMode mode;
    std::string expected;
};

// A page link run with the shared script's carrier, then the next page's guard and reader:
// each variable reaches its own part of the address and comes back whole, whatever its
// text holds.
TEST_F(ActionsTest, APageLinkCarriesEachVariableWholeToTheNextPage) {
    const std::string statement = build(GenerationMode::Preview, 281, kActionStatement, "2");
    // The statement runs against a bare window object, and the address it leaves is cut at the
    // question mark and at each ampersand. Nine parts, a to i, must result: a raw ampersand from
    // va1 would make a tenth. The guard deletes characters outside its set, such as the spaces,
    // brackets and exclamation mark of va2, so these come back only if the carrier encoded them.
    // slice(4) keeps e to i, the five variables, and substring(2) drops the letter and the equals
    // sign.
    const std::string script =
        sharedScriptFunction("zato_carry") +
        "\nvar field = function (v) { return { value: v }; };\n"
        "var formfond = { a: field('u'), b: field('FFFFFF'), c: field('') };\n" +
        sharedScriptFunction("zato_received") +
        "\nvar fvar = { va1: field('a&b=c'), va2: field('#2 (oui) !'), va3: field('5'), va4: field('l\\'\xC3\xA9t\xC3\xA9 \"\xC3\xA0\" <i>+50%'), "
        "va5: field('') };\n"
        "var window = { location: {} };\n" +
        statement +
        ";\nvar parts = window.location.href.split('?')[1].split('&');\n"
        // the next page's guard, as its head writes it
        "parts = parts.map(function (p) { return p.replace(/[^A-Za-z0-9=.,_\\/:%#~-]/g, ''); });\n"
        "console.log(parts.length + ' ' + JSON.stringify(parts.slice(4).map(function (p) { return zato_received(p.substring(2)); })));\n";
    // The empty va5 still counts as a part and comes back as an empty string.
    EXPECT_EQ(nodeRun(script), "9 [\"a&b=c\",\"#2 (oui) !\",\"5\",\"l'\xC3\xA9t\xC3\xA9 \\\"\xC3\xA0\\\" <i>+50%\",\"\"]\n");
}

// Compares whole fragments, spaces included, because the text is pasted into a tag or script as it
// stands. A change of quoting in one context therefore shows here before it breaks a page.
TEST_F(ActionsTest, EveryKindInEveryContext) {
    const std::string favourite =
        "if (window.external && window.external.AddFavorite) window.external.AddFavorite(location.href, document.title);";
    // In context 100 inner double quotes carry a backslash; in context 2 the apostrophes around
    // the attribute do. Kind 282 differs: it escapes the apostrophes in both, and only context 2
    // drops the finjouer test. Kind 284 turns backslashes into slashes, while 285 keeps them,
    // doubled for the script string. Element numbers become page identifiers: for kinds 288 to
    // 293, 2 gives 62 and 3 gives 124, while 375 and 376 turn 3 into 183. PreviewByNumber names
    // the target by page number, 2.html, instead of contact.html.
    const std::vector<Row> table = {
        {281, 0, "2", "", GenerationMode::Preview, " onclick='window.location.href =\"contact.html" + kQuery + "'"},
        {281, 0, "2", "", GenerationMode::PreviewByNumber, " onclick='window.location.href =\"2.html" + kQuery + "'"},
        {281, 1, "2", "", GenerationMode::Preview, "window.location.href =\"contact.html" + kQuery},
        {281, 2, "2", "", GenerationMode::Preview, " onclick=\\'window.location.href =\"contact.html" + kQuery + "\\'"},
        {281, 100, "2", "", GenerationMode::Preview, " onclick='window.location.href =\\\"contact.html" + inDqWrite(kQuery) + "'"},
        {283, 0, "2", "4", GenerationMode::Preview,
         " onclick='window.location.href =\"contact.html" + std::string(R"(?a="+zato_carry(formfond.a.value)+"&b="+zato_carry(formfond.b.value)+"&c="+zato_carry(formfond.c.value)+"&d=4&e="+zato_carry(fvar.va1.value)+"&f="+zato_carry(fvar.va2.value)+"&g="+zato_carry(fvar.va3.value)+"&h="+zato_carry(fvar.va4.value)+"&i="+zato_carry(fvar.va5.value))") + "'"},
        {379, 0, "2", "", GenerationMode::Preview, " onclick='window.print(); window.location.href =\"contact.html" + kQuery + "'"},
        {282, 0, "5", "", GenerationMode::Preview, " onclick=' if (finjouer == true) GoToCOL5(1);'"},
        {282, 1, "5", "", GenerationMode::Preview, " if (finjouer == true) GoToCOL5(1);"},
        {282, 2, "5", "", GenerationMode::Preview, " onclick=\\' GoToCOL5(1);\\'"},
        {282, 100, "5", "", GenerationMode::Preview, " onclick=\\' if (finjouer == true) GoToCOL5(1);\\'"},
        {284, 0, "\\dossier\\page.htm", "", GenerationMode::Preview, " onclick='window.open(\"/dossier/page.htm\"); '"},
        {284, 1, "\\dossier\\page.htm", "", GenerationMode::Preview, "window.open(\"/dossier/page.htm\"); "},
        {284, 2, "\\dossier\\page.htm", "", GenerationMode::Preview, " onclick=\\'window.open(\"/dossier/page.htm\"); \\'"},
        {284, 100, "\\dossier\\page.htm", "", GenerationMode::Preview, " onclick='window.open(\\\"/dossier/page.htm\\\"); '"},
        {285, 0, "\\x\\a.htm", "", GenerationMode::Preview, " onclick='window.open(\"\\\\x\\\\a.htm\",\"_self\"); '"}, // kept as typed
        {285, 0, "http://a.fr/", "", GenerationMode::Preview, " onclick='window.open(\"http://a.fr/\",\"_self\"); '"},
        {285, 100, "http://a.fr/", "", GenerationMode::Preview, " onclick='window.open(\\\"http://a.fr/\\\",\\\"_self\\\"); '"},
        {286, 0, "http://a.fr/", "", GenerationMode::Preview, " onclick='window.open(\"http://a.fr/\",\"_blank\"); '"},
        {897, 1, "http://a.fr/", "", GenerationMode::Preview,
         "window.open(\"http://a.fr/\",\"_blank\",\"width=500, height=500, left=0, top=0, location=no,resizable=yes,scrollbars=yes,toolbar=no\"); "},
        {287, 0, "", "", GenerationMode::Preview, " onclick=window.print(); "},
        {287, 1, "", "", GenerationMode::Preview, "window.print(); "},
        {288, 0, "3", "", GenerationMode::Preview, " onclick=apparvideo(124); "},
        {289, 0, "3", "", GenerationMode::Preview, " onclick=zato_mediaCall(document.getElementById(\"t124\"),\"endElement\"); "},
        {289, 100, "3", "", GenerationMode::Preview,
         " onclick=zato_mediaCall(document.getElementById(\\\"t124\\\"),\\\"endElement\\\"); "},
        {290, 0, "2", "", GenerationMode::Preview, " onclick=zato_mediaCall(document.getElementById(\"t62\"),\"endElement\"); "},
        {291, 0, "", "", GenerationMode::Preview, " onclick= sortie(); "},
        {293, 1, "2", "", GenerationMode::Preview, "apparson(62); "},
        {294, 0, "moi@exemple.fr", "", GenerationMode::Preview, " onclick=parent.location=\"mailto:moi@exemple.fr\""},
        {294, 100, "moi@exemple.fr", "", GenerationMode::Preview, " onclick=parent.location=\\\"mailto:moi@exemple.fr\\\""},
        {295, 0, "", "", GenerationMode::Preview, " onclick=\"history.go(-1);\""},
        {295, 1, "", "", GenerationMode::Preview, "history.go(-1);"},
        {295, 100, "", "", GenerationMode::Preview, " onclick=\\\"history.go(-1);\\\""},
        {374, 2, "", "", GenerationMode::Preview, " onclick=\"history.go(1);\""},
        {375, 0, "3", "", GenerationMode::Preview, " onclick=\"surflechehaut=1; moveup('183');\""},
        {375, 1, "3", "", GenerationMode::Preview, "surflechehaut=1; moveup('183');"},
        {375, 2, "3", "", GenerationMode::Preview, " onclick=\"surflechehaut=1; moveup(\\'183\\');\""},
        {376, 100, "3", "", GenerationMode::Preview, " onclick=\\\"surflechebas=1; movedown('183');\\\""},
        {377, 0, "", "", GenerationMode::Preview, " onclick=\"" + favourite + "\""},
        {377, 100, "", "", GenerationMode::Preview, " onclick=\\\"" + favourite + "\\\""},
        {377, 1, "", "", GenerationMode::Preview, favourite},
        // No action: nothing after step 1.
        {280, 0, "", "", GenerationMode::Preview, " onclick="},
        {280, 1, "", "", GenerationMode::Preview, ""},
        {0, 2, "", "", GenerationMode::Preview, " onclick="},
    };
    for (const Row& row : table)
        EXPECT_EQ(build(row.mode, row.kind, row.context, row.p1, row.p2), row.expected)
            << "kind " << row.kind << " context " << row.context << " mode " << row.mode;
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    ElementRecord r = element(4, 1, "x");
    // Kinds are matched by the wording of the current language, so in a French workspace this one
    // is unknown and gives the same empty attribute as no action.
    r.ActionKind = "Print the page"; // the English name of 287
    EXPECT_EQ(BuildActionScript(c, elementOf(c, r), kActionOnClick), " onclick=");
}

// The page reads AfterClick in three ways: "oui" waits for a click, "non" runs at the end,
// any other text never runs; and a kind no language knows is an action that writes an
// empty click attribute and an empty statement.
TEST_F(ActionsTest, AnActionWaitsForAClickRunsAtTheEndOrNeverByItsAfterClickText) {
    // Taken from the language in use, because the wording is what identifies the kind in a record.
    const std::string print = g.ws.language.text(Text(287));
    const struct Case {
        std::string kind;
        const char* afterClick;
        const char* click;
        bool runsAtEnd;
    } cases[] = {
        {print, "oui", " onclick=window.print(); ", false},
        {print, "non", "", true},
        {print, "OUI", "", false},
        {print, "", "", false},
        {"pas une action", "oui", " onclick=", false},
        {"pas une action", "non", "", true},
        {"", "oui", "", false},
        {"", "non", "", false},
    };
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site);
    for (const Case& k : cases) {
        ElementRecord r = element(4, 1, "\\images\\a.jpg");
        r.ActionKind = k.kind;
        r.AfterClick = k.afterClick;
        // Unlike BuildActionScript, which writes an empty click attribute when the kind is empty,
        // this writes nothing at all for such an element.
        const ElementAction action = BuildElementAction(c, elementOf(c, r), kActionOnClick);
        EXPECT_EQ(action.click, k.click) << k.kind << " / " << k.afterClick;
        EXPECT_EQ(action.runsAtEnd, k.runsAtEnd) << k.kind << " / " << k.afterClick;
        // An unknown kind set to run at the end still reports runsAtEnd, but has no code to run;
        // only the print action has text here.
        EXPECT_EQ(action.atEnd, k.runsAtEnd && k.kind == print ? "window.print(); " : "") << k.kind;
    }
}

TEST_F(ActionsTest, PublicationListsPagesAndAddressesAndCopiesDocuments) {
    g.f.program.writeFile("doc.pdf", "pdf");
    const std::string doc = g.f.program.path("doc.pdf");
    // One context serves all the calls below, because its link list grows with each of them and is
    // compared at the end in call order.
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    build(c, 281, kActionOnClick, "2");
    build(c, 379, kActionStatement, "7"); // no such page: no link
    build(c, 285, kActionOnClick, "http://a.fr/?x=1&y=\"2\"");
    // Kind 292 copies its document to the images folder and kind 299 to the texts folder; the link
    // is relative to the site, so no local path reaches the page.
    EXPECT_EQ(build(c, 292, kActionOnClick, doc), " onclick='window.open(\"images/doc.pdf\"); '");
    EXPECT_EQ(build(c, 299, kActionStatement, doc), "window.open(\"texts/doc.pdf\"); ");
    EXPECT_EQ(readWholeFile(publish.PublishImagesFolder + "\\doc.pdf"), "pdf");
    EXPECT_EQ(readWholeFile(publish.PublishTextsFolder + "\\doc.pdf"), "pdf");
    // Four entries come from five calls, since page 7 does not exist. The page link shows the file
    // name without its extension, the address is escaped for HTML in both places, and the
    // documents have no link text.
    EXPECT_THAT(c.PageLinkList.lines(),
                ElementsAre(R"(<a href="contact.html">contact</a><br>)",
                            R"(<a href="http://a.fr/?x=1&amp;y=&quot;2&quot;">http://a.fr/?x=1&amp;y=&quot;2&quot;</a><br>)",
                            R"(<a href="images/doc.pdf"></a><br>)", R"(<a href="texts/doc.pdf"></a><br>)"));
}

// A number field that does not convert (a damaged or hand-edited project) is reported with
// the element's page, column and row, and that action alone is left out.
TEST_F(ActionsTest, AParameterThatIsNoNumberIsReportedAndTheActionLeftOut) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    c.PageNumber = 2; // the page being made, not the one the editor has open
    // The literal is split after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and the c of the next word is one.
    const std::string where = "Action non \xE9" "crite : page 2, colonne 1, ligne 4 : ";
    // The last field is the text the message must quote: for kind 283 it may come from either
    // parameter. The whole text has to be an integer, so 2a and 1.5 are refused, and so is an
    // empty field.
    const struct {
        int kind, context;
        const char *p1, *p2, *bad;
    } cases[] = {{283, kActionOnClick, "deux", "1", "deux"}, {283, kActionOnClick, "2", "x", "x"},
                 {281, kActionStatement, "", "", ""},       {379, kActionOnClickInWrite, "2a", "", "2a"},
                 {282, kActionStatement, "", "", ""},       {288, kActionOnClick, "trois", "", "trois"},
                 {375, kActionOnClickInDqWrite, "1.5", "", "1.5"}};
    for (const auto& k : cases) {
        g.f.prompts.expect(PromptKind::MessageOk, where + "'" + k.bad + "' n'est pas un nombre entier.", mrOk);
        // A failed action leaves an empty statement, or a bare onclick= in the other contexts,
        // where the attribute has already been begun.
        EXPECT_EQ(build(c, k.kind, k.context, k.p1, k.p2), k.context == kActionStatement ? "" : " onclick=") << k.kind;
    }
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_TRUE(c.PageLinkList.empty());
    // The same element with a sound number goes on as before.
    EXPECT_THAT(build(c, 283, kActionOnClick, "2", "3"), ::testing::HasSubstr("contact.html?a="));
}

// A link runs as a navigation only: an address that would run as script or inline content,
// however it is spelt, becomes an empty link and stays out of the page's link list.
TEST_F(ActionsTest, ScriptAddressesInLinkActionsBecomeEmptyLinks) {
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    // The spellings vary in letter case, a leading space or control character, and a tab and line
    // break within the scheme. Browsers ignore these differences when they read an address, so a
    // plain comparison with the start of the text would miss them.
    for (const char* address : {"javascript:alert(1)", " JavaScript:alert(1)", "java\tscr\nipt:alert(1)",
                                "\x01vbscript:msgbox(1)", "DATA:text/html,<script>alert(1)</script>"}) {
        EXPECT_EQ(build(c, 284, kActionOnClick, address), " onclick='window.open(\"\"); '") << address;
        EXPECT_EQ(build(c, 285, kActionStatement, address), "window.open(\"\",\"_self\"); ") << address;
        EXPECT_EQ(build(c, 286, kActionOnClickInDqWrite, address), " onclick='window.open(\\\"\\\",\\\"_blank\\\"); '")
            << address;
        EXPECT_THAT(build(c, 897, kActionOnClickInWrite, address), ::testing::StartsWith(" onclick=\\'window.open(\"\",\"_blank\","));
    }
    EXPECT_TRUE(c.PageLinkList.empty());
    // Addresses that only look alike stay as typed.
    for (const char* address : {"javascript.html", "pages/data:1.htm", "http://a.fr/?u=javascript:x", "mailto:a@b.fr"})
        EXPECT_EQ(build(c, 286, kActionStatement, address), std::string("window.open(\"") + address + "\",\"_blank\"); ");
}


// Makes the same sorts of call as the publication test, with the publication folders set as well,
// so only the mode decides that nothing is listed or copied.
TEST_F(ActionsTest, PreviewTouchesNoLinkListAndCopiesNothing) {
    g.f.program.writeFile("doc.pdf", "pdf");
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site, publish);
    build(c, 281, kActionOnClick, "2");
    build(c, 286, kActionOnClick, "http://a.fr/");
    // In a preview the document opens from where it lies, through a file address. Only its two
    // ends are checked, because the folder in between depends on the machine.
    const std::string opened = build(c, 292, kActionOnClick, g.f.program.path("doc.pdf"));
    EXPECT_TRUE(c.PageLinkList.empty());
    EXPECT_TRUE(g.filesIn(publish.PublishImagesFolder).empty());
    EXPECT_THAT(opened, ::testing::StartsWith(" onclick='window.open(\"file:///"));
    EXPECT_THAT(opened, ::testing::EndsWith("/doc.pdf\"); '"));
}

TEST_F(ActionsTest, DocumentFoundNowhereIsReportedAndOpensNothing) {
    g.f.program.writeFile("doc.pdf", "pdf");
    GenerationContext c(g.ws, g.lists, GenerationMode::Publish, site, publish);
    // A document that exists goes first, so the count of 1 at the end shows that the absent one
    // added no entry and did not disturb the earlier one.
    build(c, 292, kActionOnClick, g.f.program.path("doc.pdf"));
    g.f.prompts.expect(PromptKind::MessageOk, "Fichier " + shownPath("\\absent.pdf") + " introuvable.", mrOk);
    EXPECT_EQ(build(c, 299, kActionOnClick, "\\absent.pdf"), " onclick=");
    EXPECT_TRUE(g.f.prompts.allAnswered());
    EXPECT_EQ(c.PageLinkList.count(), 1); // only the document that was found
}

// Where each context's text lands, as script source: an onclick handler of a tag in the
// page, the end-action timer of the page script, or a document.write of either quote.
// The harness writes the tag, takes the handler back out of it as a browser would and
// runs it with window.open / parent.location recorded.
std::string landingScript(GenerationContext& c, int context, const std::string& text) {
    const std::string& q = c.ScriptQuote();
    if (context == kActionStatement) {
        // Emptied first, so that the last line of the queue afterwards is the timer that
        // EndElementTiming has just written for this action.
        c.lists.ColumnQueue.clear();
        ElementTiming timing;
        timing.endAction = text;
        EndElementTiming(c, element(4, 1, "\\images\\a.jpg"), timing);
        return c.lists.ColumnQueue.lines().back() + "\n";
    }
    // A tag in the page is not script, so it is turned into a string literal that yields exactly
    // the same text. The two cases after it paste the text in raw, because there the fragment must
    // already carry the escapes for the quote around it.
    if (context == kActionOnClick) return "document.write(" + jsLiteral("<div" + text + " >") + ");\n";
    if (context == kActionOnClickInWrite) return "document.write(" + q + "<div" + text + " >" + q + ");\n";
    return "document.write(\"<div" + text + " >\");\n";
}

// The raw string needs its JS delimiter because the regular expression contains a bracket followed
// by a quote, which would end a plain one. run evaluates the landing script, then takes the
// handler from the written tag or, if nothing was written, from the last timer, and evaluates that
// too. It returns the first window opened, else parent.location, else the page address. handlerOf
// accepts attributes in either quote or in none, and decodes &amp; last, so that &amp;quot; ends
// as &quot; and not as a quote. finjouer is true so that guarded calls really run.
const char* const kHarness = R"JS(
var opened = [];
var window = { open: function (u) { opened.push(u); }, print: function () {}, external: { AddFavorite: function () {} },
               location: { href: "" } };
var parent = { location: "" };
var formfond = { a: { value: "u" }, b: { value: "FFFFFF" }, c: { value: "0" } };
var fvar = { va1: { value: "0" }, va2: { value: "0" }, va3: { value: "0" }, va4: { value: "0" }, va5: { value: "0" } };
var finjouer = true, surflechehaut = 0, surflechebas = 0, location = { href: "" }, history = { go: function () {} };
function GoToCOL5() {} function apparvideo() {} function apparson() {} function sortie() {}
function zato_mediaCall(media, method) { if (media && media[method]) media[method](); }
function moveup() {} function movedown() {}
var document = { title: "", getElementById: function () { return { endElement: function () {} }; },
                 write: function (html) { written = html; } };
var written = "", timers = [];
function setTimeout(code) { timers.push(code); }
function handlerOf(html) {
  var m = /onclick=(?:'([^']*)'|"([^"]*)"|\s*([^\s>]*))/.exec(html);
  var v = m ? (m[1] !== undefined ? m[1] : m[2] !== undefined ? m[2] : m[3]) : "";
  return v.replace(/&#(\d+);/g, function (s, n) { return String.fromCharCode(+n); }).replace(/&quot;/g, '"')
          .replace(/&amp;/g, "&");
}
function run(code) {
  written = ""; timers = []; opened = []; parent.location = ""; window.location.href = "";
  eval(code); // in this scope, where the stand-ins above live
  var handler = written ? handlerOf(written) : timers[timers.length - 1];
  eval(handler); // a syntax error here is a handler that does not parse
  return opened.length ? opened[0] : parent.location ? parent.location : window.location.href;
}
)JS";

TEST_F(ActionsTest, EveryFragmentParsesWhereItLands) {
    if (nodeProgram().empty()) GTEST_FAIL() << "node is not installed";
    g.f.program.writeFile("doc.pdf", "pdf");
    const std::string doc = g.f.program.path("doc.pdf");
    struct Kind {
        int kind;
        std::string p1, p2;
    };
    const std::vector<Kind> kinds = {{281, "2", ""},   {282, "5", ""},     {283, "2", "3"}, {284, "\\a\\b.htm", ""},
                                     {285, "http://a.fr/", ""}, {897, "http://a.fr/", ""}, {286, "http://a.fr/", ""},
                                     {287, "", ""},    {288, "3", ""},     {289, "3", ""},  {290, "3", ""},
                                     {291, "", ""},    {292, doc, ""},     {293, "3", ""},  {294, "a@b.fr", ""},
                                     {295, "", ""},    {299, doc, ""},     {374, "", ""},   {375, "3", ""},
                                     {376, "3", ""},   {377, "", ""},      {379, "2", ""}};
    // All cases go into one script for a single node run. Each has its own try block and label, so
    // a broken fragment is reported by name and the others still run.
    std::string all = kHarness + sharedScriptFunction("zato_carry") + "\n";
    int cases = 0;
    std::vector<LabelledScript> published;
    for (const GenerationMode mode : {GenerationMode::Preview, GenerationMode::Publish}) {
        GenerationContext c(g.ws, g.lists, mode, site, publish);
        for (const Kind& k : kinds)
            for (const int context : {0, 1, 2, 100}) {
                const std::string text = build(c, k.kind, context, k.p1, k.p2);
                const std::string label =
                    "kind " + std::to_string(k.kind) + " context " + std::to_string(context) + " mode " + ModeName(mode);
                const std::string source = landingScript(c, context, text);
                // The fragments of the two modes differ only in addresses: node checks
                // those of publication one by one, the harness below parses them all.
                if (mode == GenerationMode::Publish) published.push_back({label, source});
                // The source is quoted as a literal because run evaluates it itself; pasted in
                // directly, one syntax error would stop the whole script from parsing.
                all += "try { run(" + jsLiteral(source) + "); } catch (e) { console.log(" + jsLiteral(label) +
                       " + ': ' + e); }\n";
                ++cases;
            }
    }
    // 22 kinds in 4 contexts and 2 modes make 176 cases. A kind added to the list must be counted
    // here too.
    EXPECT_EQ(cases, 22 * 4 * 2);
    EXPECT_EQ(nodeCheck(published), "");
    EXPECT_EQ(nodeRun(all), ""); // every handler taken out of its tag parses and runs
}

TEST_F(ActionsTest, QuotesInAuthorValuesAreEscapedForEachContext) {
    if (nodeProgram().empty()) GTEST_FAIL() << "node is not installed";
    // Holds an apostrophe, double quotes, a backslash and a ready-made &amp;. The last must come
    // back as typed, so contexts read as HTML need its ampersand escaped once more.
    const std::string address = R"(http://a.fr/l'x "y" \z&amp;w)";
    std::string all = kHarness;
    std::vector<std::string> expected;
    GenerationContext c(g.ws, g.lists, GenerationMode::Preview, site, publish);
    for (const int kind : {284, 285, 286, 897, 294})
        for (const int context : {0, 1, 2, 100}) {
            const std::string text = build(c, kind, context, address);
            // Prints the address that the handler really used, one line per case, in the same
            // order as the expected list is filled.
            all += "console.log(run(" + jsLiteral(landingScript(c, context, text)) + "));\n";
            // Kind 284 rewrites the backslash as a slash. The mail link is percent-encoded
            // instead, so the apostrophe becomes %27 and the space %20; the other kinds return the
            // address unchanged.
            if (kind == 284) expected.push_back(R"(http://a.fr/l'x "y" /z&amp;w)"); // backslashes become slashes
            else if (kind == 294) expected.push_back("mailto:http://a.fr/l%27x%20%22y%22%20%5Cz&amp;w");
            else expected.push_back(address);
        }
    const std::string out = nodeRun(all);
    std::vector<std::string> lines;
    // Takes only text that ends in a line break, which console.log adds to each result. Comparing
    // the whole list also catches a missing or extra line.
    for (std::size_t p = 0, e; (e = out.find('\n', p)) != std::string::npos; p = e + 1) lines.push_back(out.substr(p, e - p));
    EXPECT_EQ(lines, expected) << out;
}

// A video's click, written by a double-quoted document.write string, reads the fields when
// it runs: a calculation or an answer typed after the page was written is carried.
TEST_F(ActionsTest, AClickWrittenByADoubleQuotedWriteReadsTheFieldsAtTheClick) {
    if (nodeProgram().empty()) GTEST_FAIL() << "node is not installed";
    const std::string text = build(GenerationMode::Preview, 283, kActionOnClickInDqWrite, "2", "3");
    // run is not used, because it would evaluate the handler at once. Here the tag is written
    // first, then three fields change, and only then is the handler evaluated.
    const std::string script = std::string(kHarness) + sharedScriptFunction("zato_carry") +
                               "\ndocument.write(\"<div" + text + " >\");\n"
                               "fvar.va1.value = 'a&b'; fvar.va3.value = '50 %'; formfond.a.value = 'v';\n"
                               "eval(handlerOf(written));\nconsole.log(window.location.href);\n";
    // The new values appear, with a&b as a%26b and 50 % as 50%20%25, while the untouched fields
    // keep the harness values; d=3 is the second parameter of the link.
    EXPECT_EQ(nodeRun(script), "contact.html?a=v&b=FFFFFF&c=0&d=3&e=a%26b&f=0&g=50%20%25&h=0&i=0\n");
}

} // namespace
} // namespace stelvane::testing
