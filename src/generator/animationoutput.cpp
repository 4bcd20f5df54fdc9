#include "generator/animationoutput.h"
#include "workspace/workspace.h"
#include "workspace/document/elementchoices.h"

#include "generator/actions.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/pictureoutput.h"
#include "generator/timeline.h"
#include "workspace/document/freepath.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/document/textformats.h"
#include "workspace/document/kindfields.h"

namespace stelvane {
namespace {

std::string replaceId(std::string text, const std::string& id) {
    for (std::size_t p = text.find('#'); p != std::string::npos; p = text.find('#', p + id.size()))
        text.replace(p, 1, id);
    return text;
}

// Lines with "#" standing for the element id.
void addLines(std::vector<std::string>& out, const std::string& id,
              std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        out.push_back(replaceId(line, id));
}

// The middle point's line on the edge: at the screen's edge in full screen, else at the
// stage's.
void addEdgeLine(std::vector<std::string>& out, const std::string& id, const char* onScreen,
                 const char* inStage) {
    addLines(out, id, {"if (fullscreen == 1)", "{", onScreen, "}", "else", "{", inStage, "}"});
}

void addMiddlePoint(std::vector<std::string>& out, const std::string& id, MotionMode mode) {
    switch (mode) {
    case MotionMode::TopEdge:
        addLines(out, id, {"var dgauche#=exgauche#+(gauche#-exgauche#)/2;", "var dhaut#=0;"});
        break;
    case MotionMode::BottomEdge:
        addLines(out, id, {"var dgauche#=exgauche#+(gauche#-exgauche#)/2;"});
        addEdgeLine(out, id, "var dhaut#=ecranh-hauteur#;", "var dhaut#=tabhauteur-hauteur#;");
        break;
    case MotionMode::RightEdge:
        addLines(out, id, {"var dhaut#=exhaut#+(haut#-exhaut#)/2;"});
        addEdgeLine(out, id, "var dgauche#=ecranl-largeur#;", "var dgauche#=tablargeur-largeur#;");
        break;
    case MotionMode::LeftEdge:
        addLines(out, id, {"var dhaut#=exhaut#+(haut#-exhaut#)/2;"});
        addEdgeLine(out, id, "var dgauche#=0;", "var dgauche#=0;");
        break;
    default:
        break;
    }
}

std::string pathLine(const Element& e, const std::string& id) {
    const ElementRecord& r = e.record();
    const std::string start = replaceId("var path#=\"M \"+gauche#+\" \"+ haut#+\" L \"+", id);
    const std::string arrival = replaceId("exgauche#+\" \"+ exhaut#;", id);
    const AnimationFields animation{r};
    switch (e.values().motion) {
    case MotionMode::TopEdge:
    case MotionMode::BottomEdge:
    case MotionMode::RightEdge:
    case MotionMode::LeftEdge:
        return start + replaceId("dgauche#+\" \"+ dhaut#+\" \"+ ", id) + arrival;
    case MotionMode::FreePath:
        return start + FreePathPoints(animation.freePath()) + arrival;
    default:
        if (ArrivalLeft(r) == r.Left && ArrivalTop(r) == r.Top) return "var path" + id + "= null;";
        return start + arrival;
    }
}

void writePicture(GenerationContext& g, const Element& e, const std::string& id, BoxAttributes box) {
    const ElementRecord& r = e.record();
    WorkList& html = g.lists.Html;
    const std::string& q = g.ScriptQuote();
    const std::string found = LocateMediaFile(g.ws.folders, r.Content);
    if (found.empty()) {
        ReportMissingMedia(g, r, r.Content);
        EmitElementDivOpen(g, r, id, box);
        html.add("<img alt=\"\" >");
        return;
    }
    const std::string url = AddressInWrite(FoundMediaAddress(g, r, found), q);
    // A mode without filter (Normal among them) keeps the box's style as it is: an empty
    // or unended filter would swallow the position that follows it.
    if (std::string filter = AppearanceFilter(e); !filter.empty()) {
        if (filter.back() != ';') filter += ';';
        box.filter = "filter:" + filter;
    }
    box.positionDeclared = true; // the box variables are declared above
    EmitElementDivOpen(g, r, id, box);
    ++g.MediaCount;
    html.add("<script>");
    // "height:" (not "height="), so that browsers keep the box's height, as for a picture.
    html.add(
        "document.write(" + q +
        "<img GALLERYIMG=\"no\" onError=\"imageError(this)\"  onload=\"chargement();\" src=\"" +
        url + "\" style=\"width:" + q + "+largeur" + id + "+" + q + "px; height:" + q + "+hauteur" +
        id + "+" + q + "px;\" >" + q + ");");
    html.add("</script>");
}

} // namespace

int ArrivalLeft(const ElementRecord& r) {
    return ArrivalFields{r}.arrivalPoint().x;
}
int ArrivalTop(const ElementRecord& r) {
    return ArrivalFields{r}.arrivalPoint().y;
}

std::string FreePathPoints(const std::string& path) {
    constexpr std::size_t kRead = 250;
    std::string text = path.substr(0, kRead);
    if (path.size() > kRead && path[kRead] != ' ') {
        // A number cut by the limit is left out.
        const std::size_t lastBlank = text.rfind(' ');
        text.erase(lastBlank == std::string::npos ? 0 : lastBlank);
    }
    const std::vector<int> numbers = ReadFreePath(text).numbers;
    std::string points;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        points += "String(parseInt(" + std::to_string(numbers[i]) +
                  " * coefl))+\" \"+String(parseInt(" + std::to_string(numbers[i + 1]) +
                  " * coefh))+\" \"+";
    return points;
}

std::vector<std::string> AnimationPathScript(const Element& e, const std::string& id) {
    const ElementRecord& r = e.record();
    std::vector<std::string> out = {
        "<script>",
        "var arretanim" + id + "=0;",
        "var exgauche" + id + "=" + std::to_string(ArrivalLeft(r)) + "*coefl;",
        "var exhaut" + id + "=" + std::to_string(ArrivalTop(r)) + "*coefh;",
    };
    const std::vector<std::string> box = MovingBoxVariableLines(r, id);
    out.insert(out.end(), box.begin(), box.end());
    addLines(out, id,
             {"var pathfin#=\"M \"+exgauche#+\" \"+exhaut#+\" L \"+exgauche#+\" \"+ exhaut#;"});
    addMiddlePoint(out, id, e.values().motion);
    out.push_back(pathLine(e, id));
    // The path is made from the start in every browser, and the box waits there in the
    // stage (which is itself placed at the stage's offset) until the motion moves it: the
    // timed motion tag or, where the browser has none, the shared script. Internet
    // Explorer 5 has neither and shows the box at its arrival.
    addLines(out, id,
             {"if (ie5 == true)", "{", "var gauche#=exgauche# ;", "var haut#=exhaut# ;", "}",
              "</script>"});
    return out;
}

std::string AnimationMotionTag(const Element& e, const std::string& id) {
    const ElementRecord& r = e.record();
    std::string duration = PointDecimalText(ScriptNumber(r.Duration));
    if (duration.empty()) duration = std::string("0");
    const AnimationFields animation{r};
    const SpeedProfile profile = e.values().pace;
    const char* speed = profile == SpeedProfile::SpeedUp    ? "accelerate=\"1\""
                        : profile == SpeedProfile::SlowDown ? "decelerate=\"1\""
                                                            : "accelerate=\"0\"";
    return "<t:ANIMATEMOTION origin=\"parent\"  fill=\"hold\" id=\"v" + id +
           "\" targetElement=\"o" + id + "\"  path=\"null\" dur=\"" + duration + "\" " + speed +
           " repeatCount=\"" + std::to_string(animation.repeats()) + "\" />";
}

std::vector<std::string> ChaserScript(const ElementRecord& r, const std::string& id,
                                      const std::string& catchAction) {
    std::vector<std::string> out = {
        "<script>",
        "var animvitesse" + id + "=\"" + ScriptNumber(r.Duration * 1000.0) + "\";",
        // The action is a statement that the shared script runs from this string.
        "var animaction" + id + "=\"" + EscapeScriptText(catchAction, "\"") + "\";",
    };
    const std::vector<std::string> box = MovingBoxVariableLines(r, id);
    out.insert(out.end(), box.begin(), box.end());
    // The box sits in the stage: the stage's offset is not added.
    out.push_back("</script>");
    return out;
}

ElementTiming EmitAnimationElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    const bool chaser = e.values().motion == MotionMode::Chaser;
    const ElementAction action = BuildElementAction(g, e, kActionOnClick);
    BoxAttributes box;
    box.filter = "filter:revealTrans(duration=0);";
    box.click = action.click;

    WorkList& html = g.lists.Html;
    if (chaser) {
        // Run when the chaser catches the character, not at a time.
        html.addLines(ChaserScript(r, id, action.atEnd));
    } else {
        html.addLines(AnimationPathScript(e, id));
        html.add(AnimationMotionTag(e, id));
    }
    writePicture(g, e, id, box);
    EmitElementDivClose(g);

    QueueMovingAppearTimer(g, id, !chaser);
    const std::string ms = std::to_string(g.RunningMs);
    WorkList& queue = g.lists.ColumnQueue;
    if (chaser) {
        queue.add("setTimeout(\"bougeattaquant(" + id + ", animvitesse" + id + ");\"," + ms + ");");
    } else {
        queue.add("setTimeout(\"arretanim" + id + "=1;\"," + ms + ");");
        queue.add("setTimeout(\"animmotion(" + id + ",path" + id + ");\"," + ms + ");");
    }
    return chaser ? ShownFor(0.0) : ShownFor(r.Duration, action.atEnd);
}

} // namespace stelvane
