// The variables output: the input box placed and shown at the element's step, the
// calculations and the conditional jump as timers, every author value reaching the
// script as a checked number or an escaped string; and a published page in headless
// Chromium whose input is answered, whose calculation runs and whose jump carries the
// variables to the next page, which reads them back.
#include "generator/elementoutputs.h"
#include "workspace/workspace.h"
#include "generator/helpers.h"
#include "generator/variablesoutput.h"
#include "outputfixture.h"
#include "platform/files.h"
#include "workspace/document/variablesprogram.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/elementchoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace stelvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct VariablesOutputTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    std::string site;

    VariablesOutputTest() {
        useShippedLanguage(g);
        g.makeProject({{1, "Accueil", "accueil.html", {}}, {2, "Contact", "contact.html", {}}});
        site = g.makeFolder("Site1");
    }
    ElementRecord variables(const VariablesProgram& p, int column = 1) {
        ElementRecord r = element(62, column, g.ws.language.text(Text::VariablesElement));
        r.Left = 10, r.Top = 20, r.Width = 150;
        r.Colour1 = rgb(0, 0, 255);
        r.FontName = "Arial", r.FontStyle = FontStyleText(g.ws.language, FontStyle::Bold), r.FontSize = 12;
        r.Effect = "quiz@example.org";
        r.HoverPicture = WriteVariablesProgram(p).text;
        return r;
    }
    // The column queue the element's output leaves, at the step 1500 ms into its column.
    std::vector<std::string> queue(const ElementRecord& r, GenerationMode mode = GenerationMode::Preview) {
        GenerationContext c(g.ws, g.lists, mode, site);
        c.PageNumber = 2;
        c.RunningMs = 1500;
        Timed(c, r, EmitVariablesElement(c, elementOf(c, r)));
        return g.lists.ColumnQueue.lines();
    }
    static VariablesProgram calculating(std::vector<VariableCalculation> calcs) {
        VariablesProgram p;
        p.calculations = true;
        for (std::size_t k = 0; k < calcs.size(); ++k)
            p.calculation[k] = calcs[k];
        return p;
    }
};

TEST_F(VariablesOutputTest, TheInputBoxIsStyledPlacedAndShowsTheChosenFields) {
    VariablesProgram p;
    p.inputBox = true;
    p.fields = {true, false, true, false, false};
    p.mailButton = true;
    ElementRecord r = variables(p);
    r.Effect = "a\"b@example.org</script>";
    const auto q = queue(r);
    EXPECT_THAT(
        g.lists.Css.lines(),
        ElementsAre(".text62 { color: #0000FF; font-size: 12pt; font-family: Arial, Tahoma, "
                    "Verdana, Helvetica; font-weight: bold; font-style: normal; "
                    "text-decoration: ;  }"));
    EXPECT_THAT(g.lists.Html.lines(),
                ElementsAre("<script>", "var gauche62=parseInt(10 * coefl);",
                            "var haut62=parseInt(20 * coefh);",
                            "var largeur62=parseInt(150 * coefl);",
                            R"(var varemail="a\"b@example.org<\/script>";)", "</script>"));
    EXPECT_EQ(q.front(),
              R"(setTimeout("document.getElementById(\"ovar\").style.left=gauche62;",1500);)");
    EXPECT_THAT(
        q, Contains(R"(setTimeout("document.forms.fvar.submit.className=\"text62\";",1500);)"));
    EXPECT_THAT(q,
                Contains(R"(setTimeout("document.forms.fvar.va5.style.width=largeur62;",1500);)"));
    EXPECT_THAT(
        q, Contains(R"(setTimeout("document.forms.fvar.va1.style.visibility='visible';",1500);)"));
    EXPECT_THAT(
        q, Contains(R"(setTimeout("document.forms.fvar.va2.style.visibility='hidden';",1500);)"));
    EXPECT_THAT(
        q, Contains(R"(setTimeout("document.forms.fvar.va3.style.visibility='visible';",1500);)"));
    EXPECT_THAT(
        q,
        Contains(R"(setTimeout("document.forms.fvar.submit.style.visibility='visible';",1500);)"));
    EXPECT_THAT(q, Contains("NumIndex = NumIndex + 1;"));
    EXPECT_EQ(q.back(),
              R"(setTimeout("document.getElementById(\"ovar\").style.zIndex= NumIndex;",1500);)");
}

// Runs the timer lines in node with the page's variables at these values and the timers
// firing at once, and prints the variables and where the page went.
std::string runTimers(const std::vector<std::string>& lines, const std::string& start = "") {
    std::string script =
        "var var1 = 0, var2 = 0, var3 = 0, var4 = 0, var5 = 0, NumIndex = 0; " + start +
        "\nvar went = [];\n" + sharedScriptFunction("zato_carry") + "\n"
        "var field = function () { return { value: '', style: {} }; };\n"
        "var fvar = { va1: field(), va2: field(), va3: field(), va4: field(), va5: field() };\n"
        "var formfond = { a: { value: 'u' }, b: { value: 'FFFFFF' }, c: { value: '0' } };\n"
        "var document = { forms: { fvar: fvar } };\n"
        "var window = { location: {} };\n"
        "function GoToCOL4(n) { went.push('column 4'); }\n"
        "function setTimeout(code, ms) { (0, eval)(code); return 1; }\n"
        "var chcal62 = null;\n";
    for (const std::string& line : lines)
        script += line + "\n";
    script +=
        "if (window.location.href) went.push(window.location.href);\n"
        "console.log(JSON.stringify([var1, var2, var3, var4, var5, fvar.va1.value, went]));\n";
    // Run at the global scope, where the page's own variables live.
    return nodeRun("(0, eval)(" + jsLiteral(script) + ");");
}

TEST_F(VariablesOutputTest, WithoutTheInputBoxNoStyleNorBoxIsWrittenButTheCalculationStillRuns) {
    ElementRecord r = variables(calculating({{2, 0, 0, "5"}}));
    EXPECT_THAT(queue(r),
                ElementsAre(R"(setTimeout("var2 = 5;",1500);)",
                            R"(setTimeout("document.forms.fvar.va2.value = var2;",1500);)"));
    EXPECT_THAT(g.lists.Css.lines(), IsEmpty());
    EXPECT_THAT(g.lists.Html.lines(), IsEmpty());
}

TEST_F(VariablesOutputTest, CalculationsSetTheirVariablesFromNumbersTextsAndOtherVariables) {
    struct Case {
        std::vector<VariableCalculation> calcs;
        std::vector<std::string> statements; // the first timer of each calculation
        std::string values;                  // var1 to var5 and va1 after the timers, in node
    };
    const Case cases[] = {
        {{{1, 3, 2, "2"}}, {R"(var1 = (isNaN(var3) ? var3 : Number(var3)) * 2;)"}, ""},
        {{{3, 0, 0, "2.5"}, {1, 3, 0, "10"}},
         {"var3 = 2.5;", R"(var1 = (isNaN(var3) ? var3 : Number(var3)) + 10;)"},
         R"([12.5,0,2.5,0,0,12.5,[]])"},
        {{{1, 0, 0, "yes"}, {2, 0, 0, "yes"}, {3, 0, 0, "yes"}},
         {R"(var1 = \"yes\";)", R"(var2 = \"yes\";)", R"(var3 = \"yes\";)"},
         R"(["yes","yes","yes",0,0,"yes",[]])"},
        // Signed numbers, a point at either end and the decimal comma are numbers: a
        // stored "var1 = var1 + -5" adds, it does not join texts.
        {{{1, 0, 0, "8"}, {1, 1, 0, "-5"}, {2, 1, 2, "2,5"}},
         {"var1 = 8;", R"(var1 = (isNaN(var1) ? var1 : Number(var1)) + -5;)",
          R"(var2 = (isNaN(var1) ? var1 : Number(var1)) * 2.5;)"},
         R"([3,7.5,0,0,0,3,[]])"},
        {{{3, 0, 0, ".5"}, {4, 3, 0, "1."}, {5, 3, 1, "+2"}},
         {"var3 = 0.5;", R"(var4 = (isNaN(var3) ? var3 : Number(var3)) + 1;)",
          R"(var5 = (isNaN(var3) ? var3 : Number(var3)) - 2;)"},
         R"([0,0,0.5,1.5,-1.5,"",[]])"},
        // The second target none: the calculations end there.
        {{{4, 0, 0, "007"}, {0, 0, 0, "9"}, {5, 0, 0, "9"}}, {"var4 = 7;"}, R"([0,0,0,7,0,"",[]])"},
        // Values that start with a digit but are no number stay texts: never code.
        {{{1, 0, 0, "5+alert(1)"}, {2, 0, 0, "1e3"}, {3, 1, 3, "2"}},
         {R"~(var1 = \"5+alert(1)\";)~", R"(var2 = \"1e3\";)",
          R"(var3 = (isNaN(var1) ? var1 : Number(var1)) / 2;)"},
         R"~(["5+alert(1)","1e3",null,0,0,"5+alert(1)",[]])~"},
        {{{5, 0, 0, "a\"b\\c</script>"}},
         {R"(var5 = \"a\\\"b\\\\c<\\/script>\";)"},
         R"([0,0,0,0,"a\"b\\c</script>","",[]])"},
    };
    for (const Case& c : cases) {
        g.lists.clearAll();
        const std::vector<std::string> q = queue(variables(calculating(c.calcs)));
        SCOPED_TRACE(q.empty() ? "" : q.front());
        ASSERT_EQ(q.size(), 2 * c.statements.size());
        for (std::size_t k = 0; k < c.statements.size(); ++k)
            EXPECT_EQ(q[2 * k], "setTimeout(\"" + c.statements[k] + "\",1500);");
        if (!c.values.empty()) {
            EXPECT_EQ(runTimers(q), c.values + "\n");
        }
    }
    // Calculations off: none, whatever the program holds.
    g.lists.clearAll();
    VariablesProgram off = calculating({{2, 0, 0, "5"}});
    off.calculations = false;
    EXPECT_THAT(queue(variables(off)), IsEmpty());
}

TEST_F(VariablesOutputTest, TheJumpGoesWhereItsConditionSaysWithTheVariablesInTheAddress) {
    struct Case {
        const char* name;
        int kind;
        std::string param1, param2;
        bool condition1, condition2;
        int relation;
        std::string value2;
        std::string start;     // the variables before the timers
        std::string statement; // empty: no jump is written
        std::string went;
    };
    const std::string toContact =
        R"(window.location.href =\"contact.html?a=\"+zato_carry(formfond.a.value)+\"&b=\"+zato_carry(formfond.b.value)+\"&c=\"+zato_carry(formfond.c.value)+\"&d=)";
    const std::string fields =
        R"(&e=\"+zato_carry(fvar.va1.value)+\"&f=\"+zato_carry(fvar.va2.value)+\"&g=\"+zato_carry(fvar.va3.value)+\"&h=\"+zato_carry(fvar.va4.value)+\"&i=\"+zato_carry(fvar.va5.value))";
    const std::string v1 = "(isNaN(var1) ? var1 : Number(var1))";
    const std::string v2 = "(isNaN(var2) ? var2 : Number(var2))";
    const Case cases[] = {
        {"column", 282, "4", "", true, false, 0, "", "var1 = 3; var2 = 3;",
         "if ( " + v1 + " == " + v2 + " ){GoToCOL4(1);  };", R"(["column 4"])"},
        {"column, condition false", 282, "4", "", true, false, 0, "", "var1 = 3; var2 = 4;",
         "if ( " + v1 + " == " + v2 + " ){GoToCOL4(1);  };", "[]"},
        // Texts read from the address compare as the numbers they hold.
        {"numbers from the address", 282, "4", "", true, false, 2, "", "var1 = '10'; var2 = '9';",
         "if ( " + v1 + " > " + v2 + " ){GoToCOL4(1);  };", R"(["column 4"])"},
        {"page", 281, "2", "", true, false, 1, "", "var1 = 3;",
         "if ( " + v1 + " != " + v2 + " ){" + toContact + "1" + fields + " };",
         R"(["contact.html?a=u&b=FFFFFF&c=0&d=1&e=&f=&g=&h=&i="])"},
        {"page at a column, value", 283, "2", "3", false, true, 3, "100", "var1 = '150';",
         "if ( " + v1 + " >= 100 ){ " + toContact + "3" + fields + " };",
         R"(["contact.html?a=u&b=FFFFFF&c=0&d=3&e=&f=&g=&h=&i="])"},
        // A text compared by ">" is quoted too: it is a value, not code.
        {"text value", 282, "4", "", false, true, 2, "abc", "var1 = 'abd';",
         R"(if ( )" + v1 + R"( > \"abc\" ){ GoToCOL4(1);  };)", R"(["column 4"])"},
        {"text equal", 282, "4", "", false, true, 0, "oui", "var1 = 'oui';",
         R"(if ( )" + v1 + R"( == \"oui\" ){ GoToCOL4(1);  };)", R"(["column 4"])"},
        // Both conditions: each closes its own block; neither: the jump is unconditional.
        {"both", 282, "4", "", true, true, 0, "1", "var1 = 1; var2 = 1;",
         "if ( " + v1 + " == " + v2 + " ){if ( " + v1 + " == 1 ){ GoToCOL4(1);  } };",
         R"(["column 4"])"},
        {"neither", 282, "4", "", false, false, 0, "1", "", "GoToCOL4(1); ;", R"(["column 4"])"},
        {"no action", 280, "", "", true, false, 0, "", "", "", "[]"},
        {"no page", 281, "9", "", true, false, 0, "", "", "", "[]"},
        {"column not a number", 283, "2", "x", true, false, 0, "", "", "", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.lists.clearAll();
        VariablesProgram p;
        p.jump = true;
        p.condition1 = c.condition1, p.left1 = 1, p.relation1 = c.relation, p.right1 = 2;
        p.condition2 = c.condition2, p.variable2 = 1, p.relation2 = c.relation, p.value2 = c.value2;
        ElementRecord r = variables(p);
        r.ActionKind = g.ws.language.text(Text(c.kind)), r.ActionParam1 = c.param1,
        r.ActionParam2 = c.param2;
        // A number that does not convert is reported with the element's place: the page
        // being made, whichever page the editor has open.
        if (std::string(c.name) == "column not a number")
            g.f.prompts.expect(PromptKind::MessageOk,
                               "Action non \xE9" "crite : page 2, colonne " +
                                   std::to_string(r.Column) + ", ligne 62 : 'x' n'est pas un nombre entier.",
                               mrOk);
        const std::vector<std::string> q = queue(r);
        if (c.statement.empty()) {
            EXPECT_THAT(q, IsEmpty());
            continue;
        }
        ASSERT_THAT(q, ElementsAre("chcal62 = setTimeout(\"" + c.statement + "\",1500);"));
        EXPECT_THAT(g.lists.Script.lines(), Contains("var chcal62 = null;"));
        EXPECT_THAT(g.lists.DispChgt.lines(), Contains("AnnuleTime(chcal62);"));
        const std::string out = runTimers(q, c.start);
        EXPECT_THAT(out, HasSubstr("," + c.went + "]")) << out;
    }
    // The jump off: nothing.
    g.lists.clearAll();
    VariablesProgram off;
    ElementRecord r = variables(off);
    r.ActionKind = ActionKindText(g.ws.language, ActionKind::Column), r.ActionParam1 = "4";
    EXPECT_THAT(queue(r), IsEmpty());
}

// The fields go by their positions: a program as stored, with the calculation values of
// other lengths moving the jump's fields along.
TEST_F(VariablesOutputTest, AStoredProgramIsReadByItsPositions) {
    ElementRecord r = variables({});
    r.HoverPicture = "1;1;1;0;0;0;0;1;3;1;0;10;0;0;0;1;0;0;0;1;1;0;0;0;0;1;3;3;100;";
    r.ActionKind = ActionKindText(g.ws.language, ActionKind::Column), r.ActionParam1 = "4";
    const auto q = queue(r);
    EXPECT_THAT(
        q, Contains(R"(setTimeout("var3 = (isNaN(var1) ? var1 : Number(var1)) + 10;",1500);)"));
    EXPECT_EQ(
        q.back(),
        R"(chcal62 = setTimeout("if ( (isNaN(var3) ? var3 : Number(var3)) >= 100 ){ GoToCOL4(1);  };",1500);)");
    // A damaged program writes what reads soundly and nothing from its damage on.
    g.lists.clearAll();
    r.HoverPicture = "0;0;0;0;0;0;0;1;2;0;0;5;x;0;0;1;0;0;0;1;1;1;1;0;2;0;0;0;1;";
    EXPECT_THAT(queue(r),
                ElementsAre(R"(setTimeout("var2 = 5;",1500);)",
                            R"(setTimeout("document.forms.fvar.va2.value = var2;",1500);)"));
}

// A published page asks for an answer, calculates, and on a click goes on to the column
// whose jump carries the answer and the results to the next page, which reads them back.
TEST(PublishedVariables, TheAnswerAndTheResultsReachTheNextPageThroughItsAddress) {
    if (const std::string why = missingBrowserTool(); !why.empty())
        GTEST_FAIL() << why;
    GeneratorFixture g("FRENCH");
    useShippedLanguage(g);
    auto variables = [&](int column, const VariablesProgram& p) {
        ElementRecord r = element(62, column, g.ws.language.text(Text::VariablesElement));
        r.Left = 40, r.Top = 50, r.Width = 150;
        r.FontName = "Arial", r.FontStyle = FontStyleText(g.ws.language, FontStyle::Regular), r.FontSize = 10;
        r.HoverPicture = WriteVariablesProgram(p).text;
        return r;
    };
    VariablesProgram ask;
    ask.inputBox = true;
    ask.fields = {true, true, false, false, false};
    ask.calculations = true;
    ask.calculation[0] = {2, 0, 0, "5"};
    // A stored project's signed and comma values are numbers on the page.
    ask.calculation[1] = {4, 2, 0, "-5"};  // var4 = var2 + -5: a variable holding 0
    ask.calculation[2] = {5, 2, 2, "2,5"}; // var5 = var2 * 2,5
    VariablesProgram decide;
    decide.calculations = true;
    decide.calculation[0] = {3, 2, 2, "2"}; // var3 = var2 * 2
    decide.jump = true;
    decide.left1 = 3, decide.relation1 = 2, decide.right1 = 2; // var3 > var2
    ElementRecord jump = variables(3, decide);
    jump.ActionKind = ActionKindText(g.ws.language, ActionKind::Page), jump.ActionParam1 = "2";
    ElementRecord zone = element(50, 1, g.ws.language.text(Text::ZoneElement) + " 1");
    zone.Left = 300, zone.Top = 300, zone.Width = 100, zone.Height = 50;
    zone.ActionKind = ActionKindText(g.ws.language, ActionKind::Column), zone.ActionParam1 = "3", zone.AfterClick = "oui";
    VariablesProgram show;
    show.inputBox = true;
    show.fields = {true, true, true, false, false};
    g.makeProject({{1, "Accueil", "accueil.html", {variables(1, ask), zone, jump}},
                   {2, "Suite", "suite.html", {variables(1, show)}}});
    const std::string site = g.makeFolder("Site1");
    g.generate(site, GenerationMode::Publish, {1, 2});
    EXPECT_TRUE(g.f.prompts.allAnswered());
    for (const char* page : {"\\accueil.html", "\\suite.html"})
        EXPECT_EQ(nodeCheck(numberedScripts(inlineScripts(readWholeFile(site + page)), page)), "");
    EXPECT_EQ(nodeCheck(readWholeFile(site + "\\1.js"), "1.js"), "");

    const QJsonObject r =
        runPageCheck("variables-page.js", LocalFileUrl(site + "\\accueil.html"), {"Marie", "50"});
    ASSERT_FALSE(r.isEmpty());
    const std::string out = QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    EXPECT_TRUE(r["errors"].toArray().isEmpty()) << out;
    EXPECT_TRUE(r["finished"].toBool()) << out;
    const QJsonObject first = r["first"].toObject();
    EXPECT_EQ(first["shownFields"].toArray(), QJsonArray({"va1", "va2"})) << out;
    EXPECT_EQ(first["fields"].toArray()[1].toString(), "5") << "the calculation ran";
    EXPECT_EQ(first["fieldClass"].toString(), "text62");
    EXPECT_TRUE(r["jumped"].toBool()) << out;
    EXPECT_THAT(r["address"].toString().toStdString(),
                HasSubstr("/suite.html?a=u&b=FFFFFF&c=0&d=1&e=Marie&f=5&g=10&h=0&i=12.5"))
        << out;
    const QJsonObject next = r["next"].toObject();
    EXPECT_EQ(next["vars"].toArray(), QJsonArray({"Marie", "5", "10", "0", "12.5"})) << out;
    EXPECT_EQ(next["fields"].toArray(), QJsonArray({"Marie", "5", "10", "0", "12.5"})) << out;
    EXPECT_EQ(next["shownFields"].toArray(), QJsonArray({"va1", "va2", "va3"})) << out;
}

} // namespace
} // namespace stelvane::testing
