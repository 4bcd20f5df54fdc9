// Transition effects: every effect name to its filter text, the motion scripts line by
// line, the curve points one by one (also where the curve's divisor is zero), the free
// path, the box changes, and that every motion script parses.
#include "outputfixture.h"
#include "workspace/workspace.h"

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

// Shared state for the effect tests: one element record on a 640 x 480 page, and the context
// through which motions write their lines into g.lists.Html. That list grows with every motion and
// is not emptied between calls, so a test that reads lines by index after an earlier motion must
// clear it first.
struct EffectsTest : ::testing::Test {
    GeneratorFixture g{"FRENCH"};
    // Built from g's members, so it must stay declared after g, since members are initialised in
    // declaration order.
    GenerationContext c{g.ws, g.lists, GenerationMode::Preview, g.f.program.folder()};
    ElementRecord r = element(4, 1, "\\images\\a.jpg");
    TransitionEffect last; // what the last effect() gave

    EffectsTest() {
        useShippedLanguage(g);
        g.ws.project.PageWidth = 640;
        g.ws.project.PageHeight = 480;
        // This box, at (100, 50) and 200 x 100, is the source of the numbers in the expected
        // scripts, such as 100*coefl for the left edge and 100*coefh for the height.
        r.Left = 100;
        r.Top = 50;
        r.Width = 200;
        r.Height = 100;
    }
    // The effect as the record stores it (its interface text) and the element decodes it.
    TransitionEffect named(const std::string& name, double duration) {
        // The name has to be in the record before elementOf() decodes it, because the decoded
        // effect is what gets emitted. The "4" passed along becomes the suffix of the script
        // names, as in gauche4, path4 and v4.
        r.Effect = name;
        return EmitTransitionEffect(c, r, elementOf(c, r).values().effect, "4", duration);
    }
    // Goes from the enum to the interface text and back through the record, so the name lookup is
    // exercised along with the output. Returns only the filter text; the motion flag and the box
    // stay in last until the next call.
    std::string effect(Effect e, double duration) {
        last = named(EffectText(g.ws.language, e), duration);
        return last.filter;
    }
};

TEST_F(EffectsTest, EveryFilterKindGivesItsTextWithTheDuration) {
    // The texts are compared character by character. Spacing, commas and the case of "Duration"
    // differ from row to row and are part of the expected output, so rows must not be made
    // uniform. The duration 2.0 is written as "2", without decimals. The reserved effects give an
    // empty filter.
    const std::pair<Effect, const char*> table[] = {
        {Effect::WipeUp, "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=1, Duration=2,)"},
        {Effect::WipeRight, "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=1, Duration=2,)"},
        {Effect::WipeDown, "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=1, Duration=2,)"},
        {Effect::WipeLeft, "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=1, Duration=2,)"},
        {Effect::Dissolve, "progid:DXImageTransform.Microsoft.RandomDissolve(Duration=2,)"},
        {Effect::SoftWipeRight, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, Duration=2,)"},
        {Effect::RandomHorizontalBars, "progid:DXImageTransform.Microsoft.RandomBars(orientation=horizontal duration=2,)"},
        {Effect::RandomVerticalBars, "progid:DXImageTransform.Microsoft.RandomBars(orientation=vertical duration=2,)"},
        {Effect::StripsUpLeft, "progid:DXImageTransform.Microsoft.Strips(motion=leftup, Duration=2,)"},
        {Effect::StripsDownRight, "progid:DXImageTransform.Microsoft.Strips(motion=rightdown, Duration=2,)"},
        {Effect::StripsUpRight, "progid:DXImageTransform.Microsoft.Strips(motion=rightup, Duration=2,)"},
        {Effect::StripsDownLeft, "progid:DXImageTransform.Microsoft.Strips(motion=leftdown, Duration=2,)"},
        {Effect::VerticalDoorsClosing, "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=in duration=2,);"},
        {Effect::VerticalDoorsOpening, "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=out duration=2,);"},
        {Effect::HorizontalDoorsClosing, "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=in duration=2,)"},
        {Effect::HorizontalDoorsOpening, "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=out duration=2,)"},
        {Effect::BoxOut, "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=out duration=2,)"},
        {Effect::BoxIn, "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=in duration=2,)"},
        {Effect::BlindsUp, "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=10, Duration=2,)"},
        {Effect::BlindsDown, "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=10, Duration=2,)"},
        {Effect::BlindsLeft, "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=10, Duration=2,)"},
        {Effect::BlindsRight, "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=10, Duration=2,)"},
        {Effect::Stretch, "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=HIDE, Duration=2,)"},
        {Effect::SpinStretch, "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=SPIN) Duration=2,)"},
        {Effect::SoftWipeLeft, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, motion= reverse, Duration=2,)"},
        {Effect::SoftWipeUp, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, motion= reverse, Duration=2,)"},
        {Effect::CircleOutOld, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=out duration=2,)"},
        {Effect::CircleIn, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=in duration=2,)"},
        {Effect::Spiral, "progid:DXImageTransform.Microsoft.Spiral(gridSizeX=10 gridSizeY=10 duration=2,)"},
        {Effect::Zigzag, "progid:DXImageTransform.Microsoft.Zigzag(gridSizeX=10 gridSizeY=10 Duration=2,)"},
        {Effect::CircleOut, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=out duration=2,)"},
        {Effect::PlusOut, "progid:DXImageTransform.Microsoft.Iris(irisstyle=PLUS, motion=out duration=2,)"},
        {Effect::DiamondIn, "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=in duration=2,)"},
        {Effect::DiamondOut, "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=out duration=2,)"},
        {Effect::StarOut, "progid:DXImageTransform.Microsoft.Iris(irisstyle=STAR, motion=out duration=2,)"},
        {Effect::CrossIn, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=in duration=2,)"},
        {Effect::CrossOut, "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=out duration=2,)"},
        {Effect::SoftWipeDown, "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, Duration=2,)"},
        {Effect::Reserved1, ""},
        {Effect::Reserved2, ""},
        {Effect::Reserved3, ""},
        {Effect::ClockWipe, "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=CLOCK Duration=2,)"},
        {Effect::RadialWipe, "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=RADIAL Duration=2,)"},
        {Effect::Wedge, "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=WEDGE Duration=2,)"},
        {Effect::Wheel, "progid:DXImageTransform.Microsoft.Wheel(spokes=10 Duration=2,)"},
        {Effect::CheckerboardRight, "progid:DXImageTransform.Microsoft.CheckerBoard(direction=right  duration=2,)"},
        {Effect::CheckerboardLeft, "progid:DXImageTransform.Microsoft.CheckerBoard(direction=left  duration=2,)"},
        {Effect::Pixelate, "progid:DXImageTransform.Microsoft.Pixelate(Duration=2,)"},
        {Effect::Fade, "progid:DXImageTransform.Microsoft.Fade(duration=2,)"},
    };
    for (const auto& [e, filter] : table) {
        EXPECT_EQ(effect(e, 2.0), filter) << EffectText(g.ws.language, e);
        EXPECT_FALSE(last.motion) << EffectText(g.ws.language, e);
    }
    // Checked once after the whole table, so a single filter that wrote a line would make it fail.
    EXPECT_TRUE(g.lists.Html.empty()); // filters write nothing into the page
    // The absence of an effect has a text of its own, ending in a blank, and it ignores the
    // duration: 2.0 and 7.25 both give 0.
    EXPECT_EQ(effect(Effect::None, 2.0), "revealTrans(duration=0) ");
    EXPECT_EQ(effect(Effect::None, 7.25), "revealTrans(duration=0) ");
}

TEST_F(EffectsTest, NamesOfNoEffectAndDurationTexts) {
    // These go through named() because effect() can only pass texts that belong to an Effect
    // value. An unknown name gives an empty filter, unlike Effect::None with its zero-duration
    // text.
    for (const char* name : {"", "Wipe up" /* another language's name */, "balayage vers le haut" /* case counts */}) {
        const TransitionEffect none = named(name, 2.0);
        EXPECT_EQ(none.filter, "") << name;
        EXPECT_FALSE(none.motion) << name;
    }
    // The filters always carry a point, whatever the user's decimal separator.
    EXPECT_EQ(effect(Effect::WipeUp, 1.5), "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=1, Duration=1.5,)");
    EXPECT_EQ(effect(Effect::Dissolve, 0.25), "progid:DXImageTransform.Microsoft.RandomDissolve(Duration=0.25,)");
    // A motion carries its duration in the dur attribute of its closing element, which is the last
    // line written, and not in the returned filter.
    effect(Effect::FlyInFromLeft, 1.5);
    EXPECT_THAT(g.lists.Html.lines().back(), HasSubstr(" dur=\"1.5\" "));
    // Only a motion declares the box; a filter after it does not.
    EXPECT_TRUE(last.motion);
    // Run straight after a motion to show that the flag belongs to each result and does not stick.
    effect(Effect::Fade, 1.0);
    EXPECT_FALSE(last.motion);
}

TEST_F(EffectsTest, CrossingFromTheRightWritesItsWholeScript) {
    // A motion still returns a filter, here with no duration and ending in a semicolon where
    // Effect::None ends in a blank. The movement itself is in the lines written to the page.
    EXPECT_EQ(effect(Effect::CrossFromRight, 2.0), "revealTrans(duration=0);");
    EXPECT_TRUE(last.motion);
    // The script works out the place (exgauche4, exhaut4), then a start that depends on full
    // screen, then replaces that start with the place when ie5 is true. The order matters, because
    // path4 is built from whatever gauche4 and haut4 hold at the end. pathfin4 runs from the place
    // to the place, so it describes an element at rest.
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
    EXPECT_EQ(last.left, 100); // the crossing from the right keeps the box
    EXPECT_EQ(last.top, 50);
}

// Only one coordinate depends on full screen here, so each branch is a single statement and the
// other coordinate is set once beforehand. The crossings set both in each branch and need the
// braces.
TEST_F(EffectsTest, StraightFlyInsWriteTheirChoiceWithoutBraces) {
    effect(Effect::FlyInFromLeft, 1.0);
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
    // Without this the indexes below would still point into the script of the fly-in from the
    // left.
    g.lists.Html.clear();
    effect(Effect::FlyInFromBottom, 1.0);
    // The axes swap for a vertical fly-in: the horizontal start is fixed at index 4, while indexes
    // 8 and 10 hold the vertical start for full screen and for the page inside its margins.
    EXPECT_EQ(g.lists.Html[4], "var gauche4=100*coefl;");
    EXPECT_EQ(g.lists.Html[8], "var haut4=ecranh;");
    EXPECT_EQ(g.lists.Html[10], "var haut4=-tabhaut+ecranh;");
}

TEST_F(EffectsTest, MotionOpeningsAndSecondLinesByKind) {
    // The opening is compared as a prefix of the last line, and its blanks count, since they
    // differ between crossings, curves and the free path. The other text is the first statement of
    // the full-screen branch.
    struct Case {
        Effect effect;
        const char* opening;
        const char* fullScreenFirst;
    };
    const Case cases[] = {
        {Effect::CrossFromLeft, R"(<t:ANIMATEMOTION  origin="parent"  fill="hold" id="v4")", "var gauche4=-largeur4;"},
        {Effect::CrossFromBottom, R"(<t:ANIMATEMOTION  origin="parent"  fill="hold" id="v4")", "var gauche4=exgauche4;"},
        {Effect::CrossFromTop, R"(<t:ANIMATEMOTION  origin="parent"  fill="hold" id="v4")", "var gauche4=exgauche4;"},
        {Effect::CurveFromTopLeft, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=-largeur4;"},
        {Effect::CurveFromTopRight, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=ecranl;"},
        {Effect::CurveFromBottomLeft, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=-largeur4;"},
        {Effect::CurveFromBottomRight, R"(<t:ANIMATEMOTION origin="parent" fill="hold" id="v4")", "var gauche4=ecranl;"},
    };
    for (const Case& k : cases) {
        g.lists.Html.clear();
        // The box is set again for every case, so that no expected number depends on the effect
        // that ran before.
        r.Left = 100;
        r.Top = 50;
        effect(k.effect, 2.0);
        // Index 8 is the line after the full-screen test and its opening brace. The vertical
        // crossings keep the horizontal place there, hence exgauche4.
        EXPECT_EQ(g.lists.Html[8], k.fullScreenFirst) << EffectText(g.ws.language, k.effect);
        EXPECT_THAT(g.lists.Html.lines().back(), ::testing::StartsWith(k.opening)) << EffectText(g.ws.language, k.effect);
    }
    g.lists.Html.clear();
    // The free path is read as number pairs from the FontStyle field, so this text is one point,
    // (10, 20).
    r.FontStyle = "10 20";
    effect(Effect::FreePath, 2.0);
    EXPECT_THAT(g.lists.Html.lines().back(),
                ::testing::StartsWith(R"(<t:ANIMATEMOTION    origin="parent" fill="hold" id="v4")"));
    EXPECT_EQ(g.lists.Html[1], "var gauche4=100*coefl;"); // no arretanim, no full-screen choice
}

TEST_F(EffectsTest, FourMotionsMoveTheBoxToTheirStart) {
    struct Case {
        Effect effect;
        int left, top;
    };
    // The four that change the box put it just outside the page: -200 is minus the width, -100
    // minus the height and 640 the page width. The crossing from the left changes only the left
    // edge and the one from the top only the top edge; the other eight leave (100, 50).
    for (const Case k : {Case{Effect::CrossFromRight, 100, 50}, Case{Effect::CrossFromLeft, -200, 50}, Case{Effect::CrossFromBottom, 100, 50}, Case{Effect::CrossFromTop, 100, -100},
                         Case{Effect::CurveFromTopLeft, -200, -100}, Case{Effect::CurveFromTopRight, 640, -100}, Case{Effect::CurveFromBottomLeft, 100, 50}, Case{Effect::CurveFromBottomRight, 100, 50},
                         Case{Effect::FlyInFromLeft, 100, 50}, Case{Effect::FlyInFromRight, 100, 50}, Case{Effect::FlyInFromTop, 100, 50}, Case{Effect::FlyInFromBottom, 100, 50}}) {
        r.Left = 100;
        r.Top = 50;
        effect(k.effect, 1.0);
        EXPECT_EQ(last.left, k.left) << EffectText(g.ws.language, k.effect);
        EXPECT_EQ(last.top, k.top) << EffectText(g.ws.language, k.effect);
    }
}

TEST(CurvePaths, PointsOneByOne) {
    // Box (100, 50) 200 x 100 on a 640 x 480 page.
    EXPECT_THAT(CurvePoints(Effect::CurveFromTopLeft, 100, 50, 200, 100, 640, 480, 3.0),
                ElementsAre(CurvePoint{-149, -53}, CurvePoint{-101, -17}, CurvePoint{-50, 12}, CurvePoint{1, 34},
                            CurvePoint{49, 46}, CurvePoint{100, 50})); // 17, 33, 50, 67, 83, 100 %
    // Twice the duration gives the number of steps, here 3. At 33 % the point lies between the
    // corner (640, 480) and the box: x = 100 * 0.33 + 640 * 0.67 = 461.8, rounded to 462, and y
    // follows the parabola whose vertex is the box.
    EXPECT_THAT(CurvePoints(Effect::CurveFromBottomRight, 100, 50, 200, 100, 640, 480, 1.5),
                ElementsAre(CurvePoint{462, 243}, CurvePoint{284, 100}, CurvePoint{100, 50})); // 33, 66, 100 %
    // 1.2 s: the curve from the bottom left truncates to 2 steps (50 and 100 %), the one from
    // the top left rounds to 2 (42 and 83 %).
    EXPECT_EQ(CurvePoints(Effect::CurveFromBottomLeft, 100, 50, 200, 100, 640, 480, 1.2).size(), 2u);
    // With the step count truncated first, the last step is a full 100 %, so the curve ends
    // exactly on the box.
    EXPECT_EQ(CurvePoints(Effect::CurveFromBottomLeft, 100, 50, 200, 100, 640, 480, 1.2).back(), (CurvePoint{100, 50}));
    // Here the shares come from the unrounded 2.4 steps: 1 / 2.4 is 42 % and 2 / 2.4 is 83 %. The
    // last point therefore stops short of the box, and the path line closes the gap by adding the
    // place after the points.
    const auto p274 = CurvePoints(Effect::CurveFromTopLeft, 100, 50, 200, 100, 640, 480, 1.2);
    ASSERT_EQ(p274.size(), 2u);
    EXPECT_EQ(p274[0].x, 100 * 42 / 100 - 200 * 58 / 100); // 42 - 116 = -74
    EXPECT_EQ(p274[1].x, 49);                               // 83 - 34
    // From the top-right corner to a box at (100, 60): k = -(60 + 100) / 540^2.
    const auto p275 = CurvePoints(Effect::CurveFromTopRight, 100, 60, 200, 100, 640, 480, 1.0);
    ASSERT_EQ(p275.size(), 2u);
    EXPECT_EQ(p275[0], (CurvePoint{370, 20})); // 50 %: x = 540 * 0.5 + 100, y = -160/291600 * 270^2 + 60
    EXPECT_EQ(p275[1], (CurvePoint{100, 60}));
    EXPECT_TRUE(CurvePoints(Effect::CurveFromTopLeft, 100, 50, 200, 100, 640, 480, 0.2).empty()); // Round(0.4) = 0
    // A negative duration gives no steps, so the result is an empty list.
    EXPECT_TRUE(CurvePoints(Effect::CurveFromBottomLeft, 100, 50, 200, 100, 640, 480, -1.0).empty());
}

TEST(CurvePaths, LineHoldsEveryPointThenThePlace) {
    // Half a second makes one step at 100 %, so the only point is the box itself, (100, 50).
    // Points are written as products with coefl and coefh, so they scale in the browser as the
    // place does.
    EXPECT_EQ(CurvePathLine(Effect::CurveFromBottomLeft, "4", 100, 50, 200, 100, 640, 480, 0.5),
              R"(var path4="M "+gauche4+" "+ haut4+" L"+" "+String(100*coefl)+" "+String(50*coefh) +" "+exgauche4+" "+exhaut4;)");
    // With no points the line still joins the start to the place, so the path stays complete.
    EXPECT_EQ(CurvePathLine(Effect::CurveFromBottomLeft, "4", 100, 50, 200, 100, 640, 480, 0.0),
              R"(var path4="M "+gauche4+" "+ haut4+" L"+" "+exgauche4+" "+exhaut4;)");
}

TEST(CurvePaths, StartAboveThePlaceGivesAStraightDefinedPath) {
    // Left = -Width puts the top-left start straight above the place: (L + W)^2 is 0.
    const auto up = CurvePoints(Effect::CurveFromTopLeft, -200, 50, 200, 100, 640, 480, 2.0);
    // With no horizontal distance the height moves in equal shares from -100 to 50. Four steps of
    // 37.5 give -62.5, -25, 12.5 and 50, and the halves round to the even number.
    EXPECT_THAT(up, ElementsAre(CurvePoint{-200, -62}, CurvePoint{-200, -25}, CurvePoint{-200, 12}, CurvePoint{-200, 50}));
    // Left = PageWidth does the same for the right-hand corners.
    const auto down = CurvePoints(Effect::CurveFromBottomRight, 640, 50, 200, 100, 640, 480, 1.0);
    // The same from the bottom: two steps from 480 to 50, with 265 half way.
    EXPECT_THAT(down, ElementsAre(CurvePoint{640, 265}, CurvePoint{640, 50}));
    for (Effect curve : {Effect::CurveFromTopLeft, Effect::CurveFromTopRight, Effect::CurveFromBottomLeft,
                         Effect::CurveFromBottomRight}) {
        const int left = curve == Effect::CurveFromBottomRight ? 640 : -200;
        const std::string line = CurvePathLine(curve, "4", left, 50, 200, 100, 640, 480, 2.0);
        // A division by zero would show up in the text as nan or inf, and neither occurs in the
        // names the line is made of.
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
    // A damaged duration stays bounded.
    EXPECT_TRUE(CurvePoints(Effect::CurveFromTopLeft, 100, 50, 200, 100, 640, 480, std::numeric_limits<double>::infinity()).empty());
    // At two steps a second this duration would ask for two million million points, so the count
    // has to be capped before the list is filled.
    EXPECT_LE(CurvePoints(Effect::CurveFromTopLeft, 100, 50, 200, 100, 640, 480, 1e12).size(), 10000u);
}

TEST(FreePaths, NumbersCopiedAndOddTextsStayValid) {
    // The first pair follows the M, later pairs follow the L, and the place always closes the
    // path. The last two arguments do not show up when the text holds a usable point.
    EXPECT_EQ(FreePathLine("4", "10 20 30 40", 0, 0),
              R"(var path4="M "+String(parseInt(10*coefl))+" "+String(parseInt(20*coefh))+" L "+String(parseInt(30 * coefl))+" "+String(parseInt(40 * coefh))+" "+exgauche4+" "+ exhaut4;)");
    const std::string onePoint =
        R"(var path4="M "+String(parseInt(10*coefl))+" "+String(parseInt(20*coefh))+" L "+exgauche4+" "+ exhaut4;)";
    EXPECT_EQ(FreePathLine("4", "10 20", 0, 0), onePoint);
    EXPECT_EQ(FreePathLine("4", "10 20 30", 0, 0), onePoint);      // an x without its y
    EXPECT_EQ(FreePathLine("4", "10  20 ", 0, 0), onePoint);       // doubled and trailing blanks
    EXPECT_EQ(FreePathLine("4", "10 20 x); alert(1", 0, 0), onePoint); // the path ends at a non-number
    // With no usable point the path starts at the left and top passed in, here 7 and 9.
    EXPECT_EQ(FreePathLine("4", "", 7, 9),
              R"(var path4="M "+String(parseInt(7*coefl))+" "+String(parseInt(9*coefh))+" L "+exgauche4+" "+ exhaut4;)");
    // A decimal comma must become a point, as it would otherwise split the argument of parseInt in
    // two.
    EXPECT_THAT(FreePathLine("4", "1,5 2", 0, 0), HasSubstr("parseInt(1.5*coefl)"));
    // Only the first 80 characters count, and a number cut there is left out.
    std::string longPath;
    // 19 times four characters make 76, and "99 " brings it to 79, so the cut at 80 leaves only
    // the "1" of 123456. Up to there the text holds 20 numbers, which are ten whole pairs.
    for (int i = 0; i < 19; ++i) longPath += "100 ";
    longPath += "99 123456 7"; // characters 80 and 81 fall inside 123456
    const std::string line = FreePathLine("4", longPath, 0, 0);
    EXPECT_EQ(line.find("123"), std::string::npos);
    EXPECT_THAT(line, ::testing::EndsWith(R"(+" "+exgauche4+" "+ exhaut4;)"));
}

TEST_F(EffectsTest, LongTextTakesItsFreePathFromTheHoverField) {
    // For row 61 the path comes from HoverPicture. The two fields hold different numbers, so a 5
    // in the output proves which one was read; FontStyle would have given 1.
    r.Row = 61;
    r.HoverPicture = "5 6";
    r.FontStyle = "1 2";
    effect(Effect::FreePath, 1.0);
    EXPECT_THAT(g.lists.Html.lines(), ::testing::Contains(HasSubstr("String(parseInt(5*coefl))")));
}

TEST_F(EffectsTest, EveryMotionScriptParses) {
    // A missing node fails the test and does not skip it, so the scripts cannot go unchecked
    // unnoticed.
    if (nodeProgram().empty()) GTEST_FAIL() << "node is not installed";
    std::string all = "var coefl=1, coefh=1, fullscreen=0, ecranl=800, ecranh=600, tabgauche=80, tabhaut=60, "
                      "tablargeur=640, tabhauteur=480, ie55=true, ie5=true;\n";
    std::string paths;
    // An odd count of numbers on purpose: the final 50 has no y and must drop out of the free
    // path.
    r.FontStyle = "10 20 30 40 50";
    int motions = 0;
    for (Effect e : KnownEffects()) {
        if (!IsMotion(e)) continue;
        ++motions;
        g.lists.Html.clear();
        r.Left = 100;
        r.Top = 50;
        effect(e, 2.5);
        std::string script;
        // Only the statements are kept, since the script tags and the animation element are markup
        // that node cannot parse.
        for (const std::string& line : g.lists.Html.lines())
            if (line != "<script>" && line != "</script>" && !line.starts_with("<t:")) script += line + "\n";
        // Each script is parsed on its own first, so a syntax error is reported under the name of
        // its motion and not somewhere in the joined text.
        EXPECT_EQ(nodeCheck(script, "motion " + EffectText(g.ws.language, e)), "");
        // Every script declares the same names, all ending in 4. The function around each keeps
        // them apart, so a script that failed to set path4 could not pass by printing the one
        // before it.
        all += "(function(){\n" + script + "console.log(path4);\n})();\n";
    }
    // Run in a browser's full-screen stage, every path is a list of finite numbers.
    const std::string out = nodeRun(all);
    EXPECT_EQ(out.find("NaN"), std::string::npos) << out;
    EXPECT_EQ(out.find("undefined"), std::string::npos) << out;
    // Four crossings, four curves, four fly-ins and the free path. The fixed count catches a
    // motion that drops out of KnownEffects() or IsMotion(), which the loop alone would pass over
    // in silence.
    EXPECT_EQ(motions, 13);
    // One printed line for each motion shows that every script ran to its end.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), motions) << out;
}

} // namespace
} // namespace stelvane::testing
