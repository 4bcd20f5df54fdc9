/*
 * Writes the page lines of a picture element and returns the time it takes on the timeline.
 * EmitImageElement drives the work: it emits the transition, builds the click action, lets the
 * hover helpers fill one BoxAttributes, closes the attributes they left open, then hands the box
 * to the writer for a picture file, a plain colour or a gradient. Each writer opens the div, adds
 * its content, closes it and queues the call that makes the element appear. Lines are appended to
 * g.lists.Html, so the order of the calls is the order in the page.
 */
#include "generator/pictureoutput.h"
#include "workspace/workspace.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"

#include "generator/actions.h"
#include "generator/effects.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"
#include "platform/paths.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/document/kindfields.h"

#include <cstdio>

namespace stelvane {
namespace {

// A system colour (high bit set, its index in the low byte) as the classic Windows look
// paints it: the pages have no other way to know it.
std::int32_t systemColourValue(std::int32_t colour) {
    // Indexed by the Windows system colour number, 0 to 24, so the order of the entries must not
    // change.
    static constexpr std::int32_t classic[] = {
        rgb(212, 208, 200), rgb(58, 110, 165), rgb(10, 36, 106),   rgb(128, 128, 128), rgb(212, 208, 200),
        rgb(255, 255, 255), rgb(0, 0, 0),      rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(255, 255, 255),
        rgb(212, 208, 200), rgb(212, 208, 200), rgb(128, 128, 128), rgb(10, 36, 106),  rgb(255, 255, 255),
        rgb(212, 208, 200), rgb(128, 128, 128), rgb(128, 128, 128), rgb(0, 0, 0),      rgb(212, 208, 200),
        rgb(255, 255, 255), rgb(64, 64, 64),    rgb(212, 208, 200), rgb(0, 0, 0),      rgb(255, 255, 225)};
    // The high bit is masked off with the rest: 0x8000000F gives index 15 and rgb(212, 208, 200).
    // An index of 25 or more falls back to 0, black.
    const std::size_t index = std::size_t(colour & 0xFF);
    return index < std::size(classic) ? classic[index] : 0;
}

// Accepts exactly "#" and six hexadecimal digits of either case: "#FF00aa" passes, "#FFF" and
// "#12345G" do not. AppearanceFilter relies on this before it copies stored text into a style.
bool isHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// The mouse-over and mouse-out attributes of the record's hover action, into the box's.
void hoverAttributes(GenerationContext& g, const Element& e, const std::string& id, bool withPicture,
                     BoxAttributes& box) {
    const ElementRecord& r = e.record();
    const std::string& q = g.ScriptQuote();
    // The img that writePictureFile emits has "i" and the element's id as its own id. For element
    // 7 the swap reads i7.src=photos[7]; and it needs the photos entry that writeHoverPicture
    // fills.
    const std::string swap = "i" + id + ".src=photos[" + id + "];";
    // Opens the attribute only when it is still empty: writeHoverPicture may have put the
    // restoring of the picture there already, and the new text then goes behind it. The closing
    // quote is left to EmitImageElement.
    auto mouseOut = [&](const std::string& text) {
        if (box.mouseOut.empty()) box.mouseOut = " onmouseout=" + q;
        box.mouseOut += text;
    };
    switch (e.values().hoverAction) {
    case HoverAction::GoToPage: {
        const std::string page = g.pageFileName(std::to_string(r.HoverParam1));
        box.mouseOver = " onmouseover=" + q + HoverPageScript(g, kActionOnClick, page, r.HoverParam2) +
                               (withPicture ? " " + swap + " " : "");
        break;
    }
    case HoverAction::ScrollUp:
    case HoverAction::ScrollDown: {
        const HoverScroll scroll = LongTextHoverScroll(e);
        box.mouseOver = " onmouseover=" + q + (withPicture ? swap + " " : "") + scroll.over;
        mouseOut(scroll.out);
        break;
    }
    // With no action the hover picture alone needs a handler. With neither, mouseOver stays empty,
    // which later tells EmitImageElement that there is no quote to close.
    case HoverAction::None:
    case HoverAction::Unknown:
        if (withPicture) box.mouseOver = " onmouseover=" + q + swap;
        break;
    }
}

// Gives the picture's address to a new Image() in the page, so that the browser fetches it before
// the first hover, then has hoverAttributes write the handlers. `pictureFile` is false for a
// colour or gradient box, which has no picture of its own to go back to.
void writeHoverPicture(GenerationContext& g, const Element& e, const std::string& id, bool pictureFile,
                       BoxAttributes& box) {
    const ElementRecord& r = e.record();
    WorkList& html = g.lists.Html;
    const std::string& q = g.ScriptQuote();
    const std::string found = LocateMediaFile(g.ws.folders, r.HoverPicture);
    if (found.empty()) {
        // No address rather than an empty one, which would empty the picture on hover:
        // the element keeps its own picture and its hover action.
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::HoverPictureNotFound) + " " +
                                   shownPath(r.HoverPicture) + " " + g.ws.language.text(Text::MissingRow) +
                                   " " + std::to_string(r.Row) + " " +
                                   g.ws.language.text(Text::MissingColumn) + " " + std::to_string(r.Column));
        hoverAttributes(g, e, id, false, box);
        return;
    }
    html.add(" <script>");
    html.add("photos[" + id + "]= \"" + EscapeScriptText(FoundMediaAddress(g, r, found), "\"") + "\";");
    html.add("imgover[" + id + "]=new Image()");
    html.add("imgover[" + id + "].src=photos[" + id + "]");
    // Going back on exit needs a second address, that of the element's own picture, kept in
    // photos2 and preloaded in the same way as the hover picture.
    if (r.RestoreOnExit == 1 && pictureFile) {
        std::string own;
        if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) own = FoundMediaAddress(g, r, found);
        html.add("photos2[" + id + "]= \"" + EscapeScriptText(own, "\"") + "\";");
        html.add("imgexit[" + id + "]=new Image()");
        html.add("imgexit[" + id + "].src=photos2[" + id + "]");
        // This assigns rather than appends, so it has to come before hoverAttributes: a scroll
        // action adds its text behind the restoring, and in the other order that text would be
        // lost.
        box.mouseOut = " onmouseout=" + q + "i" + id + ".src=photos2[" + id + "];";
    }
    html.add(" </script>");
    hoverAttributes(g, e, id, true, box);
}

// Takes the box by value, since the appearance filter is worked into it here and the caller's copy
// stays as it was.
void writePictureFile(GenerationContext& g, const Element& e, const std::string& id, BoxAttributes box) {
    const ElementRecord& r = e.record();
    WorkList& html = g.lists.Html;
    const std::string& q = g.ScriptQuote();
    const std::string found = LocateMediaFile(g.ws.folders, r.Content);
    // A missing file still gets its div, an empty img and its appear timer, so the element keeps
    // its place in the page and on the timeline while the user is told of the loss.
    if (found.empty()) {
        EmitElementDivOpen(g, r, id, box);
        ReportMissingMedia(g, r, r.Content);
        html.add("<img alt=\"\" >");
        EmitElementDivClose(g);
        QueueMovingAppearTimer(g, id, box.positionDeclared);
        return;
    }
    // The address ends up inside a document.write string delimited by `q`, so it is prepared for
    // that quote on top of being a page address.
    const std::string url = AddressInWrite(FoundMediaAddress(g, r, found), q);

    std::string alt;
    // With optimisation on, the alternative text comes from the file's name without its extension.
    // Otherwise `alt` stays empty and the img is written without that attribute.
    if (g.Publish.OptimWeb) {
        alt = NormalizeKeywordText(g, withoutExtension(fileNameOf(found)));
        // This is handler code held as text: the page keeps it in a variable, and document.write
        // later splices it into the img's onmouseover. It is therefore escaped once more for the
        // double-quoted variable below.
        const std::string status = "window.status=" + q + alt + q + "; return true;";
        html.add("<script>");
        html.add("var textstatusin" + id + " = \"" + EscapeScriptText(status, "\"") + "\";");
        html.add("var textstatusout" + id + " = \"" + EscapeScriptText(g.StatusText, "\"") + "\";");
        html.add("</script>");
    }

    std::string suffix = ";";
    if (const std::string filter = AppearanceFilter(e); !filter.empty()) {
        // A reveal of zero duration shows nothing, so it is dropped and the appearance opens the
        // filter property itself. White transparency then gives "
        // filter:progid:DXImageTransform.Microsoft.Chroma(Color=#FFFFFF);". The comparison is on
        // the exact text, trailing blank included, so it depends on how the transition's filter is
        // spelled.
        if (box.filter.empty() || box.filter == "filter:revealTrans(duration=0) ") {
            box.filter.clear();
            suffix = "filter:";
        }
        suffix += filter;
    }
    box.filter += " " + suffix;

    EmitElementDivOpen(g, r, id, box);
    // Counted only when the file was found. The img written below calls chargement() once loaded,
    // while the empty img of a missing file has no such call.
    ++g.MediaCount;
    // "height:" (not "height="), so that browsers keep the height.
    html.add("<script>");
    // The img goes through document.write because its size is known only to the page: the string
    // is interrupted to join in the variables largeur and hauteur of this id. The two branches
    // differ in the status handlers and the alternative text.
    if (g.Publish.OptimWeb)
        html.add({"document.write(", q, "<img GALLERYIMG=\"no\" onError=\"imageError(this)\"  onmouseover=\"", q,
                  "+textstatusin", id, "+", q, "\" onmouseout=\"", q, "+textstatusout", id, "+", q, "\" alt=\"", alt,
                  "\" id=i", id, " onload=\"chargement();\" src=\"", url, "\" style=\"width:", q, "+largeur", id, "+", q,
                  "px; height:", q, "+hauteur", id, "+", q, "px;\" >", q, ");"});
    else
        html.add({"document.write(", q, "<img GALLERYIMG=\"no\" onError=\"imageError(this)\"  id=i", id,
                  " onload=\"chargement();\" src=\"", url, "\" style=\"width:", q, "+largeur", id, "+", q,
                  "px; height:", q, "+hauteur", id, "+", q, "px;\" >", q, ");"});
    html.add("</script>");
    EmitElementDivClose(g);
    QueueMovingAppearTimer(g, id, box.positionDeclared);
}

// The box declares its own variables, from `r`'s box.
void writeGradient(GenerationContext& g, const ElementRecord& r, GradientKind kind, const std::string& id,
                   BoxAttributes box) {
    const PictureFields picture{r};
    WorkList& html = g.lists.Html;
    // The transition's filter is dropped, because the shared script receives the gradient as a
    // filter text of its own. The position is marked as not declared even after a motion, so that
    // opening the div declares it from `r`, which the caller has already moved to the motion's
    // start.
    box.filter.clear();
    box.positionDeclared = false;
    EmitElementDivOpen(g, r, id, box);
    const std::string filter = "progid:DXImageTransform.Microsoft.Gradient(GradientType=" + std::to_string(GradientType(kind)) +
                    ",StartColorStr=#" + ColourDigits(picture.colour()) + ",EndColorStr=#" + ColourDigits(picture.gradientEnd()) + ");";
    html.add("&nbsp;");
    html.add("<script>");
    html.add("var effetfond" + id + "=\"" + filter + "\";");
    html.add("</script>");
    EmitElementDivClose(g);
    // The filter is passed by the name of its page variable, the start colour as a literal. The
    // literal's quotes carry a backslash so that they hold inside a double-quoted script string.
    QueueAppearCall(g, id,
                    "appardegrad(" + id + ",effetfond" + id + ",\\\"" + ColourDigits(picture.colour()) +
                        "\\\");");
}

void writePlainColour(GenerationContext& g, const ElementRecord& r, const std::string& id, BoxAttributes box) {
    WorkList& html = g.lists.Html;
    box.extraStyle = "background-color:#" + ColourDigits(PictureFields{r}.colour()) + ";";
    // The semicolon ends the filter declaration, so that style text after it starts a new one.
    box.filter += "; ";
    EmitElementDivOpen(g, r, id, box);
    AddEmptyTableLines(html, id);
    EmitElementDivClose(g);
    QueueMovingAppearTimer(g, id, box.positionDeclared);
}

} // namespace

// A negative value is a system colour and is resolved first; any other is taken as it is. The "#"
// is cut off because some callers need the digits behind their own prefix, as the gradient filter
// does: 0x8000000F ends as D4D0C8.
std::string ColourDigits(std::int32_t colour) {
    if (colour < 0) colour = systemColourValue(colour);
    return HtmlColour(colour).substr(1);
}

int GradientType(GradientKind kind) { return kind == GradientKind::LeftToRight ? 1 : 0; }

// The stored text decides first: empty means no filter, a leading "#" means a transparent colour,
// and a malformed colour gives no filter at all. Only then does the decoded mode choose the text.
std::string AppearanceFilter(const Element& e) {
    const std::string& appearMode = e.record().AppearMode;
    if (appearMode.empty()) return {};
    // Only a well-formed colour goes into the page's style.
    if (appearMode[0] == '#')
        return isHexColour(appearMode) ? "progid:DXImageTransform.Microsoft.Chroma(Color=" + appearMode + ");" : "";
    switch (e.values().appearanceMode) {
    case AppearanceMode::WhiteTransparent: return "progid:DXImageTransform.Microsoft.Chroma(Color=#FFFFFF);";
    case AppearanceMode::BlackTransparent: return "progid:DXImageTransform.Microsoft.Chroma(Color=#000000);";
    case AppearanceMode::GradualFade:
        return "progid:DXImageTransform.Microsoft.Alpha( Opacity=50, FinishOpacity=0, Style=0, StartX=0,  FinishX=100, "
               "StartY=0, FinishY=100);";
    // BasicImage counts its rotation in quarter turns, so 2 is 180 degrees.
    case AppearanceMode::Rotate180:
        return "progid:DXImageTransform.Microsoft.BasicImage(grayscale=0, xray=0, mirror=0, invert=0, opacity=1, rotation=2);";
    case AppearanceMode::Mirror:
        return "progid:DXImageTransform.Microsoft.BasicImage(grayscale=0, xray=0, mirror=1, invert=0, opacity=1, rotation=0);";
    case AppearanceMode::XRay:
        return "progid:DXImageTransform.Microsoft.BasicImage(grayscale=0, xray=1, mirror=0, invert=0, opacity=1, rotation=0);";
    case AppearanceMode::Greyscale:
        return "progid:DXImageTransform.Microsoft.BasicImage(grayscale=1, xray=0, mirror=0, invert=0, opacity=1, rotation=0);";
    case AppearanceMode::Blur: return "progid:DXImageTransform.Microsoft.Blur(PixelRadius=2, MakeShadow=false, ShadowOpacity=0.75);";
    case AppearanceMode::Emboss: return "progid:DXImageTransform.Microsoft.Emboss();";
    case AppearanceMode::Engrave: return "progid:DXImageTransform.Microsoft.Engrave();";
    case AppearanceMode::RedGlow: return "progid:DXImageTransform.Microsoft.Glow(color=red, Strength=5);";
    case AppearanceMode::BlackGlow: return "progid:DXImageTransform.Microsoft.Glow(color=black, Strength=5);";
    case AppearanceMode::WhiteGlow: return "progid:DXImageTransform.Microsoft.Glow(color=white, Strength=5);";
    case AppearanceMode::GreyGlow: return "progid:DXImageTransform.Microsoft.Glow(color=gray, Strength=5);";
    case AppearanceMode::BlueGlow: return "progid:DXImageTransform.Microsoft.Glow(color=blue, Strength=5);";
    case AppearanceMode::GreenGlow: return "progid:DXImageTransform.Microsoft.Glow(color=green, Strength=5);";
    case AppearanceMode::YellowGlow: return "progid:DXImageTransform.Microsoft.Glow(color=yellow, Strength=5);";
    case AppearanceMode::Negative:
        // Without its closing semicolon, as the pages always had it.
        return "progid:DXImageTransform.Microsoft.BasicImage(grayscale=0, xray=0, mirror=0, invert=1, opacity=1, rotation=0)";
    // These add no filter, and writePictureFile then leaves the transition's own filter in place.
    case AppearanceMode::Normal:
    case AppearanceMode::CornerColourTransparent: // stored as its colour
    case AppearanceMode::Unknown: break;
    }
    return {};
}

ElementTiming EmitImageElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const ElementValues& v = e.values();
    const std::string id = ElementIdText(r);
    const TransitionEffect effect = EmitTransitionEffect(g, r, v.effect, id, r.Duration);
    BoxAttributes box;
    // A motion has already declared the box's position variables, so the writers must not do it
    // again. It also brings no filter, and box.filter then stays empty.
    box.positionDeclared = effect.motion;
    if (!effect.motion) box.filter = "filter:" + effect.filter;

    const ElementAction action = BuildElementAction(g, e, kActionOnClick);
    box.click = action.click;

    const ContentChoice choice = v.contentChoice;
    const bool colour = choice == ContentChoice::PlainColour || choice == ContentChoice::Gradient;
    // The hover picture comes with its own call of hoverAttributes, so exactly one of the two
    // paths runs it.
    if (!r.HoverPicture.empty()) writeHoverPicture(g, e, id, !colour, box);
    else hoverAttributes(g, e, id, false, box);
    // The hover helpers leave both attributes open so that several pieces can be joined. They are
    // closed here once, and only if something opened them.
    if (!box.mouseOver.empty()) box.mouseOver += g.ScriptQuote();
    if (!box.mouseOut.empty()) box.mouseOut += g.ScriptQuote();

    // A gradient declares its box where a motion has moved it to.
    if (choice == ContentChoice::Gradient) writeGradient(g, AtMotionStart(r, effect), v.gradientKind, id, box);
    else if (choice == ContentChoice::PlainColour) writePlainColour(g, r, id, box);
    else writePictureFile(g, e, id, box);
    // The time shown takes account of what the action adds at the end, and the element's wait is
    // put on top.
    return WithPause(ShownFor(r.Duration, action.atEnd), r.Wait);
}

} // namespace stelvane
