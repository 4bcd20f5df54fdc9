/*
 * Turns an element's transition effect into what the page needs to play it. EmitTransitionEffect
 * sorts the effect by family: an ignored one leaves the box at its place, a filter one gives back
 * only a text, and the motion families write a script and a motion element into the page's HTML
 * list through MotionWriter. The script declares the box, its start and its place, then the path
 * between them, which CurvePathLine builds for curves from CurvePoints and FreePathLine builds
 * from the record's list of numbers. The start position in the result lets AtMotionStart give the
 * caller a record moved to it.
 */
#include "generator/effects.h"
#include "workspace/workspace.h"

#include "generator/helpers.h"
#include "workspace/document/textformats.h"

#include <cmath>
#include <initializer_list>

namespace stelvane {
namespace {

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty text is found at every position and the loop
// would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

// A whole number kept within what a page can use, so that no product overflows.
long long roundedPixels(double value) {
    constexpr double limit = 1e15;
    // Tested before the limits, because a NaN fails both comparisons below and would reach the
    // cast, whose result is then undefined.
    if (!std::isfinite(value)) return 0;
    const double r = std::nearbyint(value); // to nearest, halves to the even neighbour
    return (long long)(r > limit ? limit : r < -limit ? -limit : r);
}

// More points than this add nothing a viewer could see; the cap keeps a damaged duration
// from filling memory.
constexpr long long kMaxCurveSteps = 10000;

// Writes the script lines of one element's motion into the page's HTML list. The order of calls
// matters: XL and XT come before B5 and PF, which read exgauche# and exhaut#; WL and HH come
// before a start computed from largeur# or hauteur#; and B5 comes after the start is set, since it
// overwrites gauche# and haut# with the place.
class MotionWriter {
public:
    MotionWriter(GenerationContext& g, const ElementRecord& r, const std::string& id) : html_(g.lists.Html), id_(id) {
        L_ = std::to_string(r.Left);
        T_ = std::to_string(r.Top);
        W_ = std::to_string(r.Width);
        H_ = std::to_string(r.Height);
    }

    // A line with "#" standing for the element id.
    void line(const std::string& text) { html_.add(replaceAll(text, "#", id_)); }
    void lines(std::initializer_list<std::string> texts) {
        for (const std::string& t : texts) line(t);
    }

    void S1() { line("<script>"); }
    void S2() { line("var arretanim#=0;"); }
    // exgauche# and exhaut# hold the element's place, where the paths end; gauche# and haut# hold
    // the start. The record's pixels are multiplied by coefl across and coefh down when the page
    // runs, not here.
    void XL() { line("var exgauche#=" + L_ + "*coefl;"); }
    void XT() { line("var exhaut#=" + T_ + "*coefh;"); }
    void WL() { line("var largeur#=" + W_ + "*coefl;"); }
    void HH() { line("var hauteur#=" + H_ + "*coefh;"); }
    void GL() { line("var gauche#=" + L_ + "*coefl;"); }
    void HT() { line("var haut#=" + T_ + "*coefh;"); }
    // Internet Explorer 5.0 has no timed motion: there the element starts at its place.
    // Every other browser starts it where the motion starts, as 5.5 does, and the shared
    // script moves it along the path.
    void B5() { lines({"if (ie5 == true)", "{", "var gauche#=exgauche# ;", "var haut#=exhaut# ;", "}"}); }
    // This path leads from the element's place to the same point, so it holds the end position
    // without any movement.
    void PF() { line("var pathfin#=\"M \"+exgauche#+\" \"+exhaut#+\" L \"+exgauche#+\" \"+ exhaut#;"); }
    void SE() { line("</script>"); }
    // The opening of the crossings and curves: S1, S2, XL, XT, WL, HH.
    void openingWithBox() {
        S1();
        S2();
        XL();
        XT();
        WL();
        HH();
    }

    // Writes one group of script statements for full screen and another for the window. A `var`
    // inside the braces stays visible after them, so the path line written later can read what
    // either branch declared.
    void choiceWithBraces(std::initializer_list<std::string> full, std::initializer_list<std::string> window) {
        lines({"if (fullscreen == 1)", "{"});
        lines(full);
        lines({"}", "else", "{"});
        lines(window);
        line("}");
    }
    // Without braces each branch holds exactly one statement; a second one would break the
    // if/else, so several statements need choiceWithBraces.
    void choice(const std::string& full, const std::string& window) {
        lines({"if (fullscreen == 1)", full, "else", window});
    }

    // The opening ends inside the id attribute, which the element id completes: for id 12 it reads
    // id="v12". The path is written as "null" here; the real one is in the script variable path#.
    void motionLine(const std::string& opening, const std::string& durationPoint) {
        line(opening + "#\" targetElement=\"o#\"  path=\"null\" dur=\"" + durationPoint +
             "\" accelerate=\"0\" repeatCount=\"0\" />");
    }

private:
    WorkList& html_;
    std::string id_;
    std::string L_, T_, W_, H_;
};

// The motion element's openings, spaced as the pages have always carried them: the
// crossing from the right, the other crossings, the free path, and the curves and straights.
const char* const kOpeningCrossFromRight = "<t:ANIMATEMOTION  origin=\"parent\" fill=\"hold\" id=\"v";
const char* const kOpeningOtherCrossings = "<t:ANIMATEMOTION  origin=\"parent\"  fill=\"hold\" id=\"v";
const char* const kOpeningFreePath = "<t:ANIMATEMOTION    origin=\"parent\" fill=\"hold\" id=\"v";
const char* const kOpeningOther = "<t:ANIMATEMOTION origin=\"parent\" fill=\"hold\" id=\"v";

// Reads dhaut#, the height where the box turns back, which only the two vertical crossings
// declare.
const char* const kPathCross =
    "var path#=\"M \"+gauche#+\" \"+ haut#+\" L \"+ gauche#+\" \"+dhaut#+\" \"+exgauche#+\" \"+exhaut#;";
const char* const kPathStraight = "var path#=\"M \"+gauche#+\" \"+ haut#+\" L \"+exgauche#+\" \"+exhaut#;";

// Three-point crossings: across the page, then to the element's place.
void writeCrossing(MotionWriter& w, Effect effect) {
    w.openingWithBox();
    switch (effect) {
    case Effect::CrossFromRight: w.choiceWithBraces({"var gauche#=ecranl;", "var haut#=exhaut#;"}, {"var gauche#=-tabgauche+ecranl;", "var haut#=exhaut#;"}); break;
    case Effect::CrossFromLeft:
        w.choiceWithBraces({"var gauche#=-largeur#;", "var dgauche#=ecranl-largeur#;", "var haut#=exhaut#;"},
                           {"var gauche#=-tabgauche-largeur#;", "var dgauche#=tablargeur-largeur#;", "var haut#=exhaut#;"});
        break;
    case Effect::CrossFromBottom:
        w.choiceWithBraces({"var gauche#=exgauche#;", "var dhaut#=0;", "var haut#=ecranh;"},
                           {"var gauche#=exgauche#;", "var dhaut#=0;", "var haut#=ecranh-tabhaut;"});
        break;
    default: // from the top
        w.choiceWithBraces({"var gauche#=exgauche#;", "var dhaut#=ecranh-hauteur#;", "var haut#=-hauteur#;"},
                           {"var gauche#=exgauche#;", "var dhaut#=tabhauteur-hauteur#;", "var haut#=-hauteur#;"});
        break;
    }
    w.B5();
    w.PF();
    // From the right the box runs to x 0 and back to its place, so it needs no variable for the
    // turning point. From the left it turns at dgauche#, with its right edge on the far side; the
    // vertical crossings turn at dhaut#.
    if (effect == Effect::CrossFromRight)
        w.line("var path#=\"M \"+gauche#+\" \"+ haut#+\" L 0 \"+haut#+\" \"+exgauche#+\" \"+exhaut#;");
    else if (effect == Effect::CrossFromLeft)
        w.line("var path#=\"M \"+gauche#+\" \"+ haut#+\" L \"+ dgauche#+\" \"+haut#+\" \"+exgauche#+\" \"+exhaut#;");
    else
        w.line(kPathCross);
    w.SE();
}

void writeCurve(MotionWriter& w, GenerationContext& g, const ElementRecord& r, Effect effect, const std::string& id,
                double duration) {
    w.openingWithBox();
    switch (effect) {
    case Effect::CurveFromTopLeft: w.choiceWithBraces({"var gauche#=-largeur#;", "var haut#=-hauteur#;"}, {"var gauche#=-tabgauche-largeur#;", "var haut#=-tabhaut-hauteur#;"}); break;
    case Effect::CurveFromTopRight: w.choiceWithBraces({"var gauche#=ecranl;", "var haut#=-hauteur#;"}, {"var gauche#=-tabgauche+ecranl;", "var haut#=-tabhaut-hauteur#;"}); break;
    case Effect::CurveFromBottomLeft: w.choiceWithBraces({"var gauche#=-largeur#;", "var haut#=ecranh;"}, {"var gauche#=-tabgauche-largeur#;", "var haut#=ecranh-tabhaut;"}); break;
    default: w.choiceWithBraces({"var gauche#=ecranl;", "var haut#=ecranh;"}, {"var gauche#=ecranl -tabgauche;", "var haut#=ecranh-tabhaut;"}); break;
    }
    w.B5();
    w.PF();
    g.lists.Html.add(CurvePathLine(effect, id, r.Left, r.Top, r.Width, r.Height, g.ws.project.PageWidth, g.ws.project.PageHeight, duration));
    w.SE();
}

void writeStraight(MotionWriter& w, Effect effect) {
    w.S1();
    w.S2();
    w.XL();
    w.XT();
    // A horizontal motion keeps the element's own top as haut# and gets gauche# from the choice
    // below; a vertical one does the reverse. Either way both are declared before the path reads
    // them.
    if (effect == Effect::FlyInFromLeft || effect == Effect::FlyInFromRight) w.HT();
    else w.GL();
    w.WL();
    w.HH();
    switch (effect) {
    case Effect::FlyInFromLeft: w.choice("var gauche#=-largeur#;", "var gauche#=-tabgauche-largeur#;"); break;
    case Effect::FlyInFromRight: w.choice("var gauche#=ecranl;", "var gauche#=-tabgauche+ecranl;"); break;
    case Effect::FlyInFromTop: w.choice("var haut#=-hauteur#;", "var haut#=-tabhaut-hauteur#;"); break;
    default: w.choice("var haut#=ecranh;", "var haut#=-tabhaut+ecranh;"); break;
    }
    w.B5();
    w.line(kPathStraight);
    w.PF();
    w.SE();
}

// Here gauche# and haut# are the element's own place and the path takes its start from the list of
// numbers instead, so neither a start choice nor the S2 line is written.
void writeFreePath(MotionWriter& w, GenerationContext& g, const ElementRecord& r, const std::string& id) {
    w.S1();
    w.GL();
    w.HT();
    w.XL();
    w.XT();
    w.WL();
    w.HH();
    w.PF();
    w.B5();
    // A long text keeps its list of path numbers in HoverPicture, the other kinds in FontStyle.
    g.lists.Html.add(FreePathLine(id, r.kind() == ElementKind::LongText ? r.HoverPicture : r.FontStyle, r.Left, r.Top));
    w.SE();
}

// Four motions start the box where the motion starts, for the rest of the element's output.
void moveToMotionStart(TransitionEffect& moved, const ElementRecord& r, Effect effect, int pageWidth) {
    // These are unscaled page pixels, unlike the script's values: a box 200 wide that crosses from
    // the left gets left -200. Other motions keep the record's place.
    switch (effect) {
    case Effect::CrossFromLeft: moved.left = -r.Width; break;
    case Effect::CrossFromTop: moved.top = -r.Height; break;
    case Effect::CurveFromTopLeft:
        moved.left = -r.Width;
        moved.top = -r.Height;
        break;
    case Effect::CurveFromTopRight:
        moved.left = pageWidth;
        moved.top = -r.Height;
        break;
    default: break;
    }
}

// A number of the free path: digits with an optional sign and fraction ("," or "."), so
// that what lands in the script is always a number.
bool plainNumber(std::string& token) {
    std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
    bool digits = false, separator = false;
    for (; i < token.size(); ++i) {
        char& c = token[i];
        if (c >= '0' && c <= '9') digits = true;
        else if ((c == '.' || c == ',') && !separator) {
            // The comma is changed in the caller's own string, so "3,5" is stored as "3.5". Left
            // as it was, parseInt in the script would take it as a separator between two
            // arguments.
            separator = true;
            c = '.';
        } else return false;
    }
    // A sign or a separator alone is refused, while "-,5" passes as "-.5".
    return digits;
}

} // namespace

std::string EffectDurationText(double seconds) { return ScriptNumber(seconds); }

TransitionEffect EmitTransitionEffect(GenerationContext& g, const ElementRecord& r, Effect effect,
                                      const std::string& id, double duration) {
    TransitionEffect result;
    // The record's place is the default start, so AtMotionStart also works for a filter or an
    // ignored effect and then changes nothing.
    result.left = r.Left;
    result.top = r.Top;
    const EffectFamily family = FamilyOf(effect);
    if (family == EffectFamily::Ignored) return result;
    if (family == EffectFamily::Filter) {
        result.filter = replaceAll(FilterTemplate(effect), "<d>", EffectDurationText(duration));
        return result;
    }

    result.motion = true;
    MotionWriter w(g, r, id);
    std::string durationPoint = PointDecimalText(EffectDurationText(duration));
    if (durationPoint.empty()) durationPoint = "0";
    switch (family) {
    case EffectFamily::Crossing:
        writeCrossing(w, effect);
        w.motionLine(effect == Effect::CrossFromRight ? kOpeningCrossFromRight : kOpeningOtherCrossings, durationPoint);
        break;
    case EffectFamily::FreePath:
        writeFreePath(w, g, r, id);
        w.motionLine(kOpeningFreePath, durationPoint);
        break;
    case EffectFamily::Curve:
        writeCurve(w, g, r, effect, id, duration);
        w.motionLine(kOpeningOther, durationPoint);
        break;
    default: // the straight motions
        writeStraight(w, effect);
        w.motionLine(kOpeningOther, durationPoint);
        break;
    }
    // Done after the script is written: the script's variables come from the unmoved record, and
    // only the caller's later output uses the moved start.
    moveToMotionStart(result, r, effect, g.ws.project.PageWidth);
    result.filter = "revealTrans(duration=0);";
    return result;
}

// Works on a copy, so the page's own record keeps the place where the motion must end.
ElementRecord AtMotionStart(const ElementRecord& r, const TransitionEffect& effect) {
    ElementRecord moved = r;
    moved.Left = effect.left;
    moved.Top = effect.top;
    return moved;
}

std::vector<CurvePoint> CurvePoints(Effect curve, int left, int top, int width, int height, int pageWidth, int pageHeight,
                                    double duration) {
    // Widened to 64 bits so that the sums and the products with percentages below do not overflow
    // an int.
    const long long L = left, T = top, W = width, H = height, PW = pageWidth, PH = pageHeight;
    const bool fromLeft = curve == Effect::CurveFromTopLeft || curve == Effect::CurveFromBottomLeft;
    const bool fromTop = curve == Effect::CurveFromTopLeft || curve == Effect::CurveFromTopRight;
    // The parabola is y = k(x - L)² + T, with k = rise / base², so its vertex is the place and it
    // passes through the start corner. For a 100 by 50 box at 300,200 coming from the top left,
    // base is 400, rise is -250 and k is -0.0015625; at x = -100 this gives y = -50, the start.
    const long long base = fromLeft ? L + W : PW - L;       // x distance start -> place
    const long long rise = fromTop ? -(T + H) : PH - T;     // y distance start -> place, negated
    const double startY = double(fromTop ? -H : PH);

    std::vector<CurvePoint> points;
    if (!std::isfinite(duration)) return points;
    const double twice = 2.0 * duration;
    long long n = 0;
    // Two points for each second of duration. The top left curve rounds the count and the others
    // cut it: 1.3 seconds give 2.6, so 3 points there and 2 elsewhere. The cap is applied before
    // the cast, which could not hold a huge value.
    if (curve == Effect::CurveFromTopLeft) n = (long long)std::nearbyint(std::min(twice, double(kMaxCurveSteps)));
    else n = (long long)std::trunc(std::min(twice, double(kMaxCurveSteps)));
    // A very short effect has no points between; CurvePathLine then leads straight from the start
    // to the place.
    if (n <= 0) return points;

    const double k = base == 0 ? 0.0 : double(rise) / (double(base) * double(base));
    const double m = -2.0 * k * double(L);
    const double c = k * double(L) * double(L) + double(T);
    for (long long i = 1; i <= n; ++i) {
        // p is the percentage of the x distance covered. The bottom curves divide by the count in
        // whole numbers, so 3 points give 33, 66 and 100.
        long long p;
        if (curve == Effect::CurveFromTopLeft) p = (long long)std::nearbyint(100.0 * double(i) / twice);
        else if (curve == Effect::CurveFromTopRight) p = (long long)std::trunc(100.0 * double(i) / twice);
        else p = 100 * i / n;
        // With the box above and 2 seconds, the first of 4 points has p = 25: x is 75 - 75 = 0 and
        // y is 59.375, stored as 59.
        const double x = fromLeft ? double(L * p) / 100.0 - double(W * (100 - p)) / 100.0
                                  : double((PW - L) * (100 - p)) / 100.0 + double(L);
        // A start straight above or below the place has no parabola through it: the box
        // then moves straight to its place.
        const double y = base == 0 ? startY + (double(T) - startY) * double(p) / 100.0 : k * x * x + m * x + c;
        points.push_back({roundedPixels(x), roundedPixels(y)});
    }
    return points;
}

std::string CurvePathLine(Effect curve, const std::string& id, int left, int top, int width, int height, int pageWidth,
                          int pageHeight, double duration) {
    std::string line = "var path" + id + "=\"M \"+gauche" + id + "+\" \"+ haut" + id + "+\" L\"";
    for (const CurvePoint& pt : CurvePoints(curve, left, top, width, height, pageWidth, pageHeight, duration))
        line += "+\" \"+String(" + std::to_string(pt.x) + "*coefl)+\" \"+String(" + std::to_string(pt.y) + "*coefh) ";
    // The place is added after the points, so the path ends there even when the last point falls
    // short of it, and the expression stays complete when there are none.
    line += "+\" \"+exgauche" + id + "+\" \"+exhaut" + id + ";";
    return line;
}

std::string FreePathLine(const std::string& id, const std::string& points, int left, int top) {
    // Only the first 80 characters count; a number cut by that limit is left out.
    constexpr std::size_t kRead = 80;
    std::string text = points.substr(0, kRead);
    // A blank right after the limit means that the last number is whole and stays. Otherwise the
    // text is cut back to its last blank, or emptied when it has none.
    if (points.size() > kRead && points[kRead] != ' ') {
        const std::size_t lastBlank = text.rfind(' ');
        text.erase(lastBlank == std::string::npos ? 0 : lastBlank);
    }
    std::vector<std::string> numbers;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t end = std::min(text.find(' ', p), text.size());
        std::string token = text.substr(p, end - p);
        p = end + 1;
        if (token.empty()) continue; // doubled or trailing blanks
        // The numbers read before that point are kept: "10 20 x 30" still gives the start 10,20.
        if (!plainNumber(token)) break;  // the path ends at anything that is not a number
        numbers.push_back(token);
    }
    if (numbers.size() % 2 != 0) numbers.pop_back(); // an x without its y

    // Without a first point the box starts at its own place.
    const std::string x0 = numbers.empty() ? std::to_string(left) : numbers[0];
    // The count is even by now, so a first number guarantees a second.
    const std::string y0 = numbers.empty() ? std::to_string(top) : numbers[1];
    std::string rest;
    // The first pair is the start, so the stops begin at the second: "10 20 30 40 50" loses the
    // 50, starts at 10,20 and passes through 30,40 before the element's place.
    for (std::size_t i = 2; i + 1 < numbers.size(); i += 2)
        rest += "String(parseInt(" + numbers[i] + " * coefl))+\" \"+String(parseInt(" + numbers[i + 1] +
                " * coefh))+\" \"+";
    return "var path" + id + "=\"M \"+String(parseInt(" + x0 + "*coefl))+\" \"+String(parseInt(" + y0 +
           "*coefh))+\" L \"+" + rest + "exgauche" + id + "+\" \"+ exhaut" + id + ";";
}

} // namespace stelvane
