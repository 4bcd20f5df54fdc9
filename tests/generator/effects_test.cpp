// Transition effects: every effect name to its filter text, the motion scripts line by
// line, the curve points one by one (also where the curve's divisor is zero), the free
// path, the box changes, and that every motion script parses.
#include "outputfixture.h"

#include "generator/effects.h"

#include <gmock/gmock.h>
#include <algorithm>
#include <limits>
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

struct EffectsTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    GenerationContext c{g.ws, g.lists, kModePreview, g.f.program.folder()};

    EffectsTest() {
        useShippedLanguage(g);
        g.ws.PageWidth = 640;
        g.ws.PageHeight = 480;
        c.record() = element(4, 1, "\\images\\a.jpg");
        c.record().Left = 100;
        c.record().Top = 50;
        c.record().Width = 200;
        c.record().Height = 100;
    }
    std::string effect(int text, double duration) {
        return EmitTransitionEffect(c, g.ws.GetLangText(text), "4", duration);
    }
};

TEST_F(EffectsTest, EveryFilterKindGivesItsTextWithTheDuration) {
    const std::pair<int, const char*> table[] = {
        {221, "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=1, Duration=2,)"},
        {222, "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=1, Duration=2,)"},
        {223, "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=1, Duration=2,)"},
        {224, "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=1, Duration=2,)"},
        {225, "progid:DXImageTransform.Microsoft.RandomDissolve(Duration=2,)"},
        {226, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, Duration=2,)"},
        {227, "progid:DXImageTransform.Microsoft.RandomBars(orientation=horizontal duration=2,)"},
        {228, "progid:DXImageTransform.Microsoft.RandomBars(orientation=vertical duration=2,)"},
        {229, "progid:DXImageTransform.Microsoft.Strips(motion=leftup, Duration=2,)"},
        {230, "progid:DXImageTransform.Microsoft.Strips(motion=rightdown, Duration=2,)"},
        {231, "progid:DXImageTransform.Microsoft.Strips(motion=rightup, Duration=2,)"},
        {232, "progid:DXImageTransform.Microsoft.Strips(motion=leftdown, Duration=2,)"},
        {233, "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=in duration=2,);"},
        {234, "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=out duration=2,);"},
        {235, "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=in duration=2,)"},
        {236, "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=out duration=2,)"},
        {237, "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=out duration=2,)"},
        {238, "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=in duration=2,)"},
        {239, "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=10, Duration=2,)"},
        {240, "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=10, Duration=2,)"},
        {241, "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=10, Duration=2,)"},
        {242, "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=10, Duration=2,)"},
        {243, "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=HIDE, Duration=2,)"},
        {244, "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=SPIN) Duration=2,)"},
        {245, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, motion= reverse, Duration=2,)"},
        {246, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, motion= reverse, Duration=2,)"},
        {247, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=out duration=2,)"},
        {248, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=in duration=2,)"},
        {249, "progid:DXImageTransform.Microsoft.Spiral(gridSizeX=10 gridSizeY=10 duration=2,)"},
        {250, "progid:DXImageTransform.Microsoft.Zigzag(gridSizeX=10 gridSizeY=10 Duration=2,)"},
        {251, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=out duration=2,)"},
        {252, "progid:DXImageTransform.Microsoft.Iris(irisstyle=PLUS, motion=out duration=2,)"},
        {253, "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=in duration=2,)"},
        {254, "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=out duration=2,)"},
        {255, "progid:DXImageTransform.Microsoft.Iris(irisstyle=STAR, motion=out duration=2,)"},
        {256, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=in duration=2,)"},
        {257, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=out duration=2,)"},
        {258, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, Duration=2,)"},
        {259, ""},
        {260, ""},
        {261, ""},
        {262, "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=CLOCK Duration=2,)"},
        {263, "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=RADIAL Duration=2,)"},
        {264, "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=WEDGE Duration=2,)"},
        {265, "progid:DXImageTransform.Microsoft.Wheel(spokes=10 Duration=2,)"},
        {271, "progid:DXImageTransform.Microsoft.CheckerBoard(direction=right  duration=2,)"},
        {272, "progid:DXImageTransform.Microsoft.CheckerBoard(direction=left  duration=2,)"},
        {273, "progid:DXImageTransform.Microsoft.Pixelate(Duration=2,)"},
        {298, "progid:DXImageTransform.Microsoft.Fade(duration=2,)"},
    };
    for (const auto& [text, filter] : table) {
        EXPECT_EQ(effect(text, 2.0), filter) << "text " << text;
        EXPECT_FALSE(c.PositionDeclared) << "text " << text;
    }
    EXPECT_TRUE(g.lists.Html.empty()); // filters write nothing into the page
    EXPECT_EQ(effect(220, 2.0), "revealTrans(duration=0) ");
    EXPECT_EQ(effect(220, 7.25), "revealTrans(duration=0) ");
}

TEST_F(EffectsTest, NamesOfNoEffectAndDurationTexts) {
    EXPECT_EQ(EmitTransitionEffect(c, "", "4", 2.0), "");
    EXPECT_EQ(EmitTransitionEffect(c, "Wipe up", "4", 2.0), ""); // another language's name
    EXPECT_EQ(EmitTransitionEffect(c, "balayage vers le haut", "4", 2.0), ""); // case counts
    EXPECT_FALSE(c.PositionDeclared);
    // The filters always carry a point, whatever the user's decimal separator.
    EXPECT_EQ(effect(221, 1.5), "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=1, Duration=1.5,)");
    EXPECT_EQ(effect(225, 0.25), "progid:DXImageTransform.Microsoft.RandomDissolve(Duration=0.25,)");
    effect(278, 1.5);
    EXPECT_THAT(g.lists.Html.lines().back(), HasSubstr(" dur=\"1.5\" "));
    // A motion resets the flag of the last call; a filter after it clears it again.
    EXPECT_TRUE(c.PositionDeclared);
    effect(298, 1.0);
    EXPECT_FALSE(c.PositionDeclared);
}

TEST_F(EffectsTest, CrossingFromTheRightWritesItsWholeScript) {
    EXPECT_EQ(effect(266, 2.0), "revealTrans(duration=0);");
    EXPECT_TRUE(c.PositionDeclared);
    EXPECT_THAT(
        g.lists.Html.lines(),
        ElementsAre(
            "<script>", "var arretanim4=0;", "var exgauche4=100*coefl;", "var exhaut4=50*coefh;",
            "var largeur4=200*coefl;", "var hauteur4=100*coefh;", "if (fullscreen == 1)", "{",
            "var gauche4=ecranl;", "var haut4=exhaut4;", "}", "else", "{",
            "var gauche4=-tabgauche+ecranl;", "var haut4=exhaut4;", "}", "if (ie5 == true)", "{",
            "var gauche4=exgauche4 ;", "var haut4=exhaut4 ;", "}",
            R"(var pathfin4="M "+exgauche4+" "+exhaut4+" L "+exgauche4+" "+ exhaut4;)",
            R"(var path4="M "+gauche4+" "+ haut4+" L 0 "+haut4+" "+exgauche4+" "+exhaut4;)",
            "</script>",
            R"(<t:ANIMATEMOTION  origin="parent" fill="hold" id="v4" targetElement="o4"  path="null" dur="2" accelerate="0" repeatCount="0" />)"));
    EXPECT_EQ(c.record().Left, 100); // 266 keeps the box
    EXPECT_EQ(c.record().Top, 50);
}

TEST_F(EffectsTest, StraightFlyInsWriteTheirChoiceWithoutBraces) {
    effect(278, 1.0);
    EXPECT_THAT(
        g.lists.Html.lines(),
        ElementsAre(
            "<script>", "var arretanim4=0;", "var exgauche4=100*coefl;", "var exhaut4=50*coefh;",
            "var haut4=50*coefh;", "var largeur4=200*coefl;", "var hauteur4=100*coefh;",
            "if (fullscreen == 1)", "var gauche4=-largeur4;", "else",
            "var gauche4=-tabgauche-largeur4;", "if (ie5 == true)", "{", "var gauche4=exgauche4 ;",
            "var haut4=exhaut4 ;", "}",
            R"(var path4="M "+gauche4+" "+ haut4+" L "+exgauche4+" "+exhaut4;)",
            R"(var pathfin4="M "+exgauche4+" "+exhaut4+" L "+exgauche4+" "+ exhaut4;)", "</script>",
            R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4" targetElement="o4"  path="null" dur="1" accelerate="0" repeatCount="0" />)"));
    g.lists.Html.clear();
    effect(297, 1.0);
    EXPECT_EQ(g.lists.Html[4], "var gauche4=100*coefl;");
    EXPECT_EQ(g.lists.Html[8], "var haut4=ecranh;");
    EXPECT_EQ(g.lists.Html[10], "var haut4=-tabhaut+ecranh;");
}

TEST_F(EffectsTest, MotionOpeningsAndSecondLinesByKind) {
    struct Case {
        int text;
        const char* opening;
        const char* fullScreenFirst;
    };
    const Case cases[] = {
        {267, R"(<t:ANIMATEMOTION  origin="parent"  fill="hold" id="v4")", "var gauche4=-largeur4;"},
        {268, R"(<t:ANIMATEMOTION  origin="parent"  fill="hold" id="v4")", "var gauche4=exgauche4;"},
        {269, R"(<t:ANIMATEMOTION  origin="parent"  fill="hold" id="v4")", "var gauche4=exgauche4;"},
        {274, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=-largeur4;"},
        {275, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=ecranl;"},
        {276, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=-largeur4;"},
        {277, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=ecranl;"},
    };
    for (const Case& k : cases) {
        g.lists.Html.clear();
        c.record().Left = 100;
        c.record().Top = 50;
        effect(k.text, 2.0);
        EXPECT_EQ(g.lists.Html[8], k.fullScreenFirst) << k.text;
        EXPECT_THAT(g.lists.Html.lines().back(), ::testing::StartsWith(k.opening)) << k.text;
    }
    g.lists.Html.clear();
    c.record().FontStyle = "10 20";
    effect(270, 2.0);
    EXPECT_THAT(g.lists.Html.lines().back(),
                ::testing::StartsWith(R"(<t:ANIMATEMOTION    origin="parent" fill="hold" id="v4")"));
    EXPECT_EQ(g.lists.Html[1], "var gauche4=100*coefl;"); // no arretanim, no full-screen choice
}

TEST_F(EffectsTest, FourMotionsMoveTheBoxToTheirStart) {
    struct Case {
        int text;
        int left, top;
    };
    for (const Case k : {Case{266, 100, 50}, Case{267, -200, 50}, Case{268, 100, 50}, Case{269, 100, -100},
                         Case{274, -200, -100}, Case{275, 640, -100}, Case{276, 100, 50}, Case{277, 100, 50},
                         Case{278, 100, 50}, Case{279, 100, 50}, Case{296, 100, 50}, Case{297, 100, 50}}) {
        c.record().Left = 100;
        c.record().Top = 50;
        effect(k.text, 1.0);
        EXPECT_EQ(c.record().Left, k.left) << k.text;
        EXPECT_EQ(c.record().Top, k.top) << k.text;
    }
}

TEST(CurvePaths, PointsOneByOne) {
    // Box (100, 50) 200 x 100 on a 640 x 480 page.
    EXPECT_THAT(CurvePoints(274, 100, 50, 200, 100, 640, 480, 3.0),
                ElementsAre(CurvePoint{-149, -53}, CurvePoint{-101, -17}, CurvePoint{-50, 12}, CurvePoint{1, 34},
                            CurvePoint{49, 46}, CurvePoint{100, 50})); // 17, 33, 50, 67, 83, 100 %
    EXPECT_THAT(CurvePoints(277, 100, 50, 200, 100, 640, 480, 1.5),
                ElementsAre(CurvePoint{462, 243}, CurvePoint{284, 100}, CurvePoint{100, 50})); // 33, 66, 100 %
    // 1.2 s: 276 truncates to 2 steps (50 and 100 %), 274 rounds to 2 (42 and 83 %).
    EXPECT_EQ(CurvePoints(276, 100, 50, 200, 100, 640, 480, 1.2).size(), 2u);
    EXPECT_EQ(CurvePoints(276, 100, 50, 200, 100, 640, 480, 1.2).back(), (CurvePoint{100, 50}));
    const auto p274 = CurvePoints(274, 100, 50, 200, 100, 640, 480, 1.2);
    ASSERT_EQ(p274.size(), 2u);
    EXPECT_EQ(p274[0].x, 100 * 42 / 100 - 200 * 58 / 100); // 42 - 116 = -74
    EXPECT_EQ(p274[1].x, 49);                               // 83 - 34
    // 275 from the top-right corner of a box at (100, 60): k = -(60 + 100) / 540^2.
    const auto p275 = CurvePoints(275, 100, 60, 200, 100, 640, 480, 1.0);
    ASSERT_EQ(p275.size(), 2u);
    EXPECT_EQ(p275[0], (CurvePoint{370, 20})); // 50 %: x = 540 * 0.5 + 100, y = -160/291600 * 270^2 + 60
    EXPECT_EQ(p275[1], (CurvePoint{100, 60}));
    EXPECT_TRUE(CurvePoints(274, 100, 50, 200, 100, 640, 480, 0.2).empty()); // Round(0.4) = 0
    EXPECT_TRUE(CurvePoints(276, 100, 50, 200, 100, 640, 480, -1.0).empty());
}

TEST(CurvePaths, LineHoldsEveryPointThenThePlace) {
    EXPECT_EQ(CurvePathLine(276, "4", 100, 50, 200, 100, 640, 480, 0.5),
              R"(var path4="M "+gauche4+" "+ haut4+" L"+" "+String(100*coefl)+" "+String(50*coefh) +" "+exgauche4+" "+exhaut4;)");
    EXPECT_EQ(CurvePathLine(276, "4", 100, 50, 200, 100, 640, 480, 0.0),
              R"(var path4="M "+gauche4+" "+ haut4+" L"+" "+exgauche4+" "+exhaut4;)");
}

TEST(CurvePaths, StartAboveThePlaceGivesAStraightDefinedPath) {
    // Left = -Width puts the top-left start straight above the place: (L + W)^2 is 0.
    const auto up = CurvePoints(274, -200, 50, 200, 100, 640, 480, 2.0);
    EXPECT_THAT(up, ElementsAre(CurvePoint{-200, -62}, CurvePoint{-200, -25}, CurvePoint{-200, 12}, CurvePoint{-200, 50}));
    // Left = PageWidth does the same for the right-hand corners.
    const auto down = CurvePoints(277, 640, 50, 200, 100, 640, 480, 1.0);
    EXPECT_THAT(down, ElementsAre(CurvePoint{640, 265}, CurvePoint{640, 50}));
    for (int kind : {274, 275, 276, 277}) {
        const std::string line = CurvePathLine(kind, "4", kind <= 276 ? -200 : 640, 50, 200, 100, 640, 480, 2.0);
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
    // A damaged duration stays bounded.
    EXPECT_TRUE(CurvePoints(274, 100, 50, 200, 100, 640, 480, std::numeric_limits<double>::infinity()).empty());
    EXPECT_LE(CurvePoints(274, 100, 50, 200, 100, 640, 480, 1e12).size(), 10000u);
}

TEST(FreePaths, NumbersCopiedAndOddTextsStayValid) {
    EXPECT_EQ(FreePathLine("4", "10 20 30 40", 0, 0),
              R"(var path4="M "+String(parseInt(10*coefl))+" "+String(parseInt(20*coefh))+" L "+String(parseInt(30 * coefl))+" "+String(parseInt(40 * coefh))+" "+exgauche4+" "+ exhaut4;)");
    const std::string onePoint =
        R"(var path4="M "+String(parseInt(10*coefl))+" "+String(parseInt(20*coefh))+" L "+exgauche4+" "+ exhaut4;)";
    EXPECT_EQ(FreePathLine("4", "10 20", 0, 0), onePoint);
    EXPECT_EQ(FreePathLine("4", "10 20 30", 0, 0), onePoint);      // an x without its y
    EXPECT_EQ(FreePathLine("4", "10  20 ", 0, 0), onePoint);       // doubled and trailing blanks
    EXPECT_EQ(FreePathLine("4", "10 20 x); alert(1", 0, 0), onePoint); // the path ends at a non-number
    EXPECT_EQ(FreePathLine("4", "", 7, 9),
              R"(var path4="M "+String(parseInt(7*coefl))+" "+String(parseInt(9*coefh))+" L "+exgauche4+" "+ exhaut4;)");
    EXPECT_THAT(FreePathLine("4", "1,5 2", 0, 0), HasSubstr("parseInt(1.5*coefl)"));
    // Only the first 80 characters count, and a number cut there is left out.
    std::string longPath;
    for (int i = 0; i < 19; ++i) longPath += "100 ";
    longPath += "99 123456 7"; // characters 80 and 81 fall inside 123456
    const std::string line = FreePathLine("4", longPath, 0, 0);
    EXPECT_EQ(line.find("123"), std::string::npos);
    EXPECT_THAT(line, ::testing::EndsWith(R"(+" "+exgauche4+" "+ exhaut4;)"));
}

TEST_F(EffectsTest, LongTextTakesItsFreePathFromTheHoverField) {
    c.record().Row = 61;
    c.record().HoverPicture = "5 6";
    c.record().FontStyle = "1 2";
    effect(270, 1.0);
    EXPECT_THAT(g.lists.Html.lines(), ::testing::Contains(HasSubstr("String(parseInt(5*coefl))")));
}

TEST_F(EffectsTest, EveryMotionScriptParses) {
    if (nodeProgram().empty()) GTEST_SKIP() << "node is not installed";
    std::string all = "var coefl=1, coefh=1, fullscreen=0, ecranl=800, ecranh=600, tabgauche=80, tabhaut=60, "
                      "tablargeur=640, tabhauteur=480, ie55=true, ie5=true;\n";
    std::string paths;
    c.record().FontStyle = "10 20 30 40 50";
    for (int text : {266, 267, 268, 269, 270, 274, 275, 276, 277, 278, 279, 296, 297}) {
        g.lists.Html.clear();
        c.record().Left = 100;
        c.record().Top = 50;
        effect(text, 2.5);
        std::string script;
        for (const std::string& line : g.lists.Html.lines())
            if (line != "<script>" && line != "</script>" && !line.starts_with("<t:")) script += line + "\n";
        EXPECT_EQ(nodeCheck(script, "motion " + std::to_string(text)), "");
        all += "(function(){\n" + script + "console.log(path4);\n})();\n";
    }
    // Run in a browser's full-screen stage, every path is a list of finite numbers.
    const std::string out = nodeRun(all);
    EXPECT_EQ(out.find("NaN"), std::string::npos) << out;
    EXPECT_EQ(out.find("undefined"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 13) << out;
}

} // namespace
} // namespace stelvane::testing
