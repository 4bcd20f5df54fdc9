#include "generator/effects.h"
#include "workspace/storedchoice.h"

#include "generator/helpers.h"
#include "workspace/textformats.h"

#include <cmath>
#include <initializer_list>

namespace stelvane {
namespace {

// The order in which the effect name is compared with the interface texts: the first
// equal text decides.
std::vector<int> effectComparisonOrder() {
    std::vector<int> order = {220, 221, 222, 223, 225, 224};
    for (int n = 229; n <= 246; ++n) order.push_back(n);
    for (int n : {226, 227, 228}) order.push_back(n);
    for (int n = 247; n <= 279; ++n) order.push_back(n);
    for (int n : {296, 297, 298}) order.push_back(n);
    return order;
}

// Filter kinds: the text with "<d>" where the duration goes. The texts are the ones the
// pages have always carried, irregular commas and all.
const char* filterTemplate(int kind) {
    switch (kind) {
    case 221: return "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=1, Duration=<d>,)";
    case 222: return "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=1, Duration=<d>,)";
    case 223: return "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=1, Duration=<d>,)";
    case 224: return "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=1, Duration=<d>,)";
    case 225: return "progid:DXImageTransform.Microsoft.RandomDissolve(Duration=<d>,)";
    case 226: return "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, Duration=<d>,)";
    case 227: return "progid:DXImageTransform.Microsoft.RandomBars(orientation=horizontal duration=<d>,)";
    case 228: return "progid:DXImageTransform.Microsoft.RandomBars(orientation=vertical duration=<d>,)";
    case 229: return "progid:DXImageTransform.Microsoft.Strips(motion=leftup, Duration=<d>,)";
    case 230: return "progid:DXImageTransform.Microsoft.Strips(motion=rightdown, Duration=<d>,)";
    case 231: return "progid:DXImageTransform.Microsoft.Strips(motion=rightup, Duration=<d>,)";
    case 232: return "progid:DXImageTransform.Microsoft.Strips(motion=leftdown, Duration=<d>,)";
    case 233: return "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=in duration=<d>,);";
    case 234: return "progid:DXImageTransform.Microsoft.Barn(orientation=vertical, motion=out duration=<d>,);";
    case 235: return "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=in duration=<d>,)";
    case 236: return "progid:DXImageTransform.Microsoft.Barn(orientation=horizontal, motion=out duration=<d>,)";
    case 237: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=out duration=<d>,)";
    case 238: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=SQUARE, motion=in duration=<d>,)";
    case 239: return "progid:DXImageTransform.Microsoft.Blinds(direction=up, bands=10, Duration=<d>,)";
    case 240: return "progid:DXImageTransform.Microsoft.Blinds(direction=down, bands=10, Duration=<d>,)";
    case 241: return "progid:DXImageTransform.Microsoft.Blinds(direction=left, bands=10, Duration=<d>,)";
    case 242: return "progid:DXImageTransform.Microsoft.Blinds(direction=right, bands=10, Duration=<d>,)";
    case 243: return "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=HIDE, Duration=<d>,)";
    case 244: return "progid:DXImageTransform.Microsoft.Stretch(stretchStyle=SPIN) Duration=<d>,)";
    case 245:
        return "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=0, motion= reverse, "
               "Duration=<d>,)";
    case 246:
        return "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, motion= reverse, "
               "Duration=<d>,)";
    case 247:
    case 251: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=out duration=<d>,)";
    case 248: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE, motion=in duration=<d>,)";
    case 249: return "progid:DXImageTransform.Microsoft.Spiral(gridSizeX=10 gridSizeY=10 duration=<d>,)";
    case 250: return "progid:DXImageTransform.Microsoft.Zigzag(gridSizeX=10 gridSizeY=10 Duration=<d>,)";
    case 252: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=PLUS, motion=out duration=<d>,)";
    case 253: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=in duration=<d>,)";
    case 254: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=DIAMOND motion=out duration=<d>,)";
    case 255: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=STAR, motion=out duration=<d>,)";
    case 256: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=in duration=<d>,)";
    case 257: return "progid:DXImageTransform.Microsoft.Iris(irisstyle=CROSS, motion=out duration=<d>,)";
    case 258: return "progid:DXImageTransform.Microsoft.GradientWipe(gradientSize=1.0, wipestyle=1, Duration=<d>,)";
    case 262: return "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=CLOCK Duration=<d>,)";
    case 263: return "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=RADIAL Duration=<d>,)";
    case 264: return "progid:DXImageTransform.Microsoft.RadialWipe(wipeStyle=WEDGE Duration=<d>,)";
    case 265: return "progid:DXImageTransform.Microsoft.Wheel(spokes=10 Duration=<d>,)";
    case 271: return "progid:DXImageTransform.Microsoft.CheckerBoard(direction=right  duration=<d>,)";
    case 272: return "progid:DXImageTransform.Microsoft.CheckerBoard(direction=left  duration=<d>,)";
    case 273: return "progid:DXImageTransform.Microsoft.Pixelate(Duration=<d>,)";
    case 298: return "progid:DXImageTransform.Microsoft.Fade(duration=<d>,)";
    default: return nullptr;
    }
}

bool isMotion(int kind) {
    return (kind >= 266 && kind <= 270) || (kind >= 274 && kind <= 279) || kind == 296 || kind == 297;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

// A whole number kept within what a page can use, so that no product overflows.
long long roundedPixels(double value) {
    constexpr double limit = 1e15;
    if (!std::isfinite(value)) return 0;
    const double r = std::nearbyint(value); // to nearest, halves to the even neighbour
    return (long long)(r > limit ? limit : r < -limit ? -limit : r);
}

// More points than this add nothing a viewer could see; the cap keeps a damaged duration
// from filling memory.
constexpr long long kMaxCurveSteps = 10000;

class MotionWriter {
public:
    MotionWriter(GenerationContext& g, const std::string& id) : html_(g.lists.Html), id_(id) {
        const ElementRecord& r = g.record();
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

    void choiceWithBraces(std::initializer_list<std::string> full, std::initializer_list<std::string> window) {
        lines({"if (fullscreen == 1)", "{"});
        lines(full);
        lines({"}", "else", "{"});
        lines(window);
        line("}");
    }
    void choice(const std::string& full, const std::string& window) {
        lines({"if (fullscreen == 1)", full, "else", window});
    }

    void motionLine(const std::string& opening, const std::string& durationPoint) {
        line(opening + "#\" targetElement=\"o#\"  path=\"null\" dur=\"" + durationPoint +
             "\" accelerate=\"0\" repeatCount=\"0\" />");
    }

private:
    WorkList& html_;
    std::string id_;
    std::string L_, T_, W_, H_;
};

const char* const kOpening266 = "<t:ANIMATEMOTION  origin=\"parent\" fill=\"hold\" id=\"v";
const char* const kOpening267 = "<t:ANIMATEMOTION  origin=\"parent\"  fill=\"hold\" id=\"v";
const char* const kOpening270 = "<t:ANIMATEMOTION    origin=\"parent\" fill=\"hold\" id=\"v";
const char* const kOpeningOther = "<t:ANIMATEMOTION origin=\"parent\" fill=\"hold\" id=\"v";

const char* const kPathCross =
    "var path#=\"M \"+gauche#+\" \"+ haut#+\" L \"+ gauche#+\" \"+dhaut#+\" \"+exgauche#+\" \"+exhaut#;";
const char* const kPathStraight = "var path#=\"M \"+gauche#+\" \"+ haut#+\" L \"+exgauche#+\" \"+exhaut#;";

// Three-point crossings: across the page, then to the element's place.
void writeCrossing(MotionWriter& w, int kind) {
    w.openingWithBox();
    switch (kind) {
    case 266: w.choiceWithBraces({"var gauche#=ecranl;", "var haut#=exhaut#;"}, {"var gauche#=-tabgauche+ecranl;", "var haut#=exhaut#;"}); break;
    case 267:
        w.choiceWithBraces({"var gauche#=-largeur#;", "var dgauche#=ecranl-largeur#;", "var haut#=exhaut#;"},
                           {"var gauche#=-tabgauche-largeur#;", "var dgauche#=tablargeur-largeur#;", "var haut#=exhaut#;"});
        break;
    case 268:
        w.choiceWithBraces({"var gauche#=exgauche#;", "var dhaut#=0;", "var haut#=ecranh;"},
                           {"var gauche#=exgauche#;", "var dhaut#=0;", "var haut#=ecranh-tabhaut;"});
        break;
    default: // 269
        w.choiceWithBraces({"var gauche#=exgauche#;", "var dhaut#=ecranh-hauteur#;", "var haut#=-hauteur#;"},
                           {"var gauche#=exgauche#;", "var dhaut#=tabhauteur-hauteur#;", "var haut#=-hauteur#;"});
        break;
    }
    w.B5();
    w.PF();
    if (kind == 266)
        w.line("var path#=\"M \"+gauche#+\" \"+ haut#+\" L 0 \"+haut#+\" \"+exgauche#+\" \"+exhaut#;");
    else if (kind == 267)
        w.line("var path#=\"M \"+gauche#+\" \"+ haut#+\" L \"+ dgauche#+\" \"+haut#+\" \"+exgauche#+\" \"+exhaut#;");
    else
        w.line(kPathCross);
    w.SE();
}

void writeCurve(MotionWriter& w, GenerationContext& g, int kind, const std::string& id, double duration) {
    w.openingWithBox();
    switch (kind) {
    case 274: w.choiceWithBraces({"var gauche#=-largeur#;", "var haut#=-hauteur#;"}, {"var gauche#=-tabgauche-largeur#;", "var haut#=-tabhaut-hauteur#;"}); break;
    case 275: w.choiceWithBraces({"var gauche#=ecranl;", "var haut#=-hauteur#;"}, {"var gauche#=-tabgauche+ecranl;", "var haut#=-tabhaut-hauteur#;"}); break;
    case 276: w.choiceWithBraces({"var gauche#=-largeur#;", "var haut#=ecranh;"}, {"var gauche#=-tabgauche-largeur#;", "var haut#=ecranh-tabhaut;"}); break;
    default: w.choiceWithBraces({"var gauche#=ecranl;", "var haut#=ecranh;"}, {"var gauche#=ecranl -tabgauche;", "var haut#=ecranh-tabhaut;"}); break;
    }
    w.B5();
    w.PF();
    const ElementRecord& r = g.record();
    g.lists.Html.add(CurvePathLine(kind, id, r.Left, r.Top, r.Width, r.Height, g.ws.PageWidth, g.ws.PageHeight, duration));
    w.SE();
}

void writeStraight(MotionWriter& w, int kind) {
    w.S1();
    w.S2();
    w.XL();
    w.XT();
    if (kind == 278 || kind == 279) w.HT();
    else w.GL();
    w.WL();
    w.HH();
    switch (kind) {
    case 278: w.choice("var gauche#=-largeur#;", "var gauche#=-tabgauche-largeur#;"); break;
    case 279: w.choice("var gauche#=ecranl;", "var gauche#=-tabgauche+ecranl;"); break;
    case 296: w.choice("var haut#=-hauteur#;", "var haut#=-tabhaut-hauteur#;"); break;
    default: w.choice("var haut#=ecranh;", "var haut#=-tabhaut+ecranh;"); break;
    }
    w.B5();
    w.line(kPathStraight);
    w.PF();
    w.SE();
}

void writeFreePath(MotionWriter& w, GenerationContext& g, const std::string& id) {
    const ElementRecord& r = g.record();
    w.S1();
    w.GL();
    w.HT();
    w.XL();
    w.XT();
    w.WL();
    w.HH();
    w.PF();
    w.B5();
    g.lists.Html.add(FreePathLine(id, r.kind() == ElementKind::LongText ? r.HoverPicture : r.FontStyle, r.Left, r.Top));
    w.SE();
}

// Four motions start the box where the motion starts, for the rest of the element's output.
void applyBoxChange(GenerationContext& g, int kind) {
    ElementRecord& r = g.record();
    switch (kind) {
    case 267: r.Left = -r.Width; break;
    case 269: r.Top = -r.Height; break;
    case 274:
        r.Left = -r.Width;
        r.Top = -r.Height;
        break;
    case 275:
        r.Left = g.ws.PageWidth;
        r.Top = -r.Height;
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
            separator = true;
            c = '.';
        } else return false;
    }
    return digits;
}

} // namespace

std::string EffectDurationText(double seconds) { return ScriptNumber(seconds); }

std::string EmitTransitionEffect(GenerationContext& g, const std::string& effectName, const std::string& id,
                                 double duration) {
    g.PositionDeclared = false;
    // An empty name chooses nothing, even where a language file leaves an effect text empty.
    if (effectName.empty()) return {};
    auto [known, added] = g.EffectKinds.try_emplace(effectName, 0);
    if (added) known->second = StoredChoiceNumber(g.ws, effectName, effectComparisonOrder());
    const int kind = known->second;
    if (kind == 0 || kind == 259 || kind == 260 || kind == 261) return {};
    if (kind == 220) return "revealTrans(duration=0) ";
    if (const char* filter = filterTemplate(kind)) return replaceAll(filter, "<d>", EffectDurationText(duration));
    if (!isMotion(kind)) return {};

    g.PositionDeclared = true;
    MotionWriter w(g, id);
    std::string durationPoint = PointDecimalText(EffectDurationText(duration));
    if (durationPoint.empty()) durationPoint = "0";
    if (kind >= 266 && kind <= 269) {
        writeCrossing(w, kind);
        w.motionLine(kind == 266 ? kOpening266 : kOpening267, durationPoint);
    } else if (kind == 270) {
        writeFreePath(w, g, id);
        w.motionLine(kOpening270, durationPoint);
    } else if (kind >= 274 && kind <= 277) {
        writeCurve(w, g, kind, id, duration);
        w.motionLine(kOpeningOther, durationPoint);
    } else {
        writeStraight(w, kind);
        w.motionLine(kOpeningOther, durationPoint);
    }
    applyBoxChange(g, kind);
    return "revealTrans(duration=0);";
}

std::vector<CurvePoint> CurvePoints(int kind, int left, int top, int width, int height, int pageWidth, int pageHeight,
                                    double duration) {
    const long long L = left, T = top, W = width, H = height, PW = pageWidth, PH = pageHeight;
    const bool fromLeft = kind == 274 || kind == 276;
    const long long base = fromLeft ? L + W : PW - L;                   // x distance start -> place
    const long long rise = kind <= 275 ? -(T + H) : PH - T;             // y distance start -> place, negated
    const double startY = double(kind <= 275 ? -H : PH);

    std::vector<CurvePoint> points;
    if (!std::isfinite(duration)) return points;
    const double twice = 2.0 * duration;
    long long n = 0;
    if (kind == 274) n = (long long)std::nearbyint(std::min(twice, double(kMaxCurveSteps)));
    else n = (long long)std::trunc(std::min(twice, double(kMaxCurveSteps)));
    if (n <= 0) return points;

    const double k = base == 0 ? 0.0 : double(rise) / (double(base) * double(base));
    const double m = -2.0 * k * double(L);
    const double c = k * double(L) * double(L) + double(T);
    for (long long i = 1; i <= n; ++i) {
        long long p;
        if (kind == 274) p = (long long)std::nearbyint(100.0 * double(i) / twice);
        else if (kind == 275) p = (long long)std::trunc(100.0 * double(i) / twice);
        else p = 100 * i / n;
        const double x = fromLeft ? double(L * p) / 100.0 - double(W * (100 - p)) / 100.0
                                  : double((PW - L) * (100 - p)) / 100.0 + double(L);
        // A start straight above or below the place has no parabola through it: the box
        // then moves straight to its place.
        const double y = base == 0 ? startY + (double(T) - startY) * double(p) / 100.0 : k * x * x + m * x + c;
        points.push_back({roundedPixels(x), roundedPixels(y)});
    }
    return points;
}

std::string CurvePathLine(int kind, const std::string& id, int left, int top, int width, int height, int pageWidth,
                          int pageHeight, double duration) {
    std::string line = "var path" + id + "=\"M \"+gauche" + id + "+\" \"+ haut" + id + "+\" L\"";
    for (const CurvePoint& pt : CurvePoints(kind, left, top, width, height, pageWidth, pageHeight, duration))
        line += "+\" \"+String(" + std::to_string(pt.x) + "*coefl)+\" \"+String(" + std::to_string(pt.y) + "*coefh) ";
    line += "+\" \"+exgauche" + id + "+\" \"+exhaut" + id + ";";
    return line;
}

std::string FreePathLine(const std::string& id, const std::string& points, int left, int top) {
    // Only the first 80 characters count; a number cut by that limit is left out.
    constexpr std::size_t kRead = 80;
    std::string text = points.substr(0, kRead);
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
        if (!plainNumber(token)) break;  // the path ends at anything that is not a number
        numbers.push_back(token);
    }
    if (numbers.size() % 2 != 0) numbers.pop_back(); // an x without its y

    // Without a first point the box starts at its own place.
    const std::string x0 = numbers.empty() ? std::to_string(left) : numbers[0];
    const std::string y0 = numbers.empty() ? std::to_string(top) : numbers[1];
    std::string rest;
    for (std::size_t i = 2; i + 1 < numbers.size(); i += 2)
        rest += "String(parseInt(" + numbers[i] + " * coefl))+\" \"+String(parseInt(" + numbers[i + 1] +
                " * coefh))+\" \"+";
    return "var path" + id + "=\"M \"+String(parseInt(" + x0 + "*coefl))+\" \"+String(parseInt(" + y0 +
           "*coefh))+\" L \"+" + rest + "exgauche" + id + "+\" \"+ exhaut" + id + ";";
}

} // namespace stelvane
