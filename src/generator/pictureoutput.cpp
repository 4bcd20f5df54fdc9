#include "generator/pictureoutput.h"
#include "workspace/workspace.h"
#include "workspace/elementchoices.h"
#include "workspace/storedchoice.h"

#include "generator/actions.h"
#include "generator/effects.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"
#include "platform/paths.h"
#include "workspace/mediaroots.h"
#include "workspace/pagetable.h"
#include "workspace/prompts.h"
#include "workspace/kindfields.h"

#include <cstdio>

namespace stelvane {
namespace {

// A system colour (high bit set, its index in the low byte) as the classic Windows look
// paints it: the pages have no other way to know it.
std::int32_t systemColourValue(std::int32_t colour) {
    static constexpr std::int32_t classic[] = {
        rgb(212, 208, 200), rgb(58, 110, 165), rgb(10, 36, 106),   rgb(128, 128, 128), rgb(212, 208, 200),
        rgb(255, 255, 255), rgb(0, 0, 0),      rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(255, 255, 255),
        rgb(212, 208, 200), rgb(212, 208, 200), rgb(128, 128, 128), rgb(10, 36, 106),  rgb(255, 255, 255),
        rgb(212, 208, 200), rgb(128, 128, 128), rgb(128, 128, 128), rgb(0, 0, 0),      rgb(212, 208, 200),
        rgb(255, 255, 255), rgb(64, 64, 64),    rgb(212, 208, 200), rgb(0, 0, 0),      rgb(255, 255, 225)};
    const std::size_t index = std::size_t(colour & 0xFF);
    return index < std::size(classic) ? classic[index] : 0;
}

bool isHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

void hoverAttributes(GenerationContext& g, const std::string& id, bool withPicture) {
    const ElementRecord& r = g.record();
    const std::string& q = g.ScriptQuote();
    const std::string swap = "i" + id + ".src=photos[" + id + "];";
    auto mouseOut = [&](const std::string& text) {
        if (g.MouseOutAttribute.empty()) g.MouseOutAttribute = " onmouseout=" + q;
        g.MouseOutAttribute += text;
    };
    switch (r.HoverAction) {
    case 1: {
        const std::string page = g.pageFileName(std::to_string(r.HoverParam1));
        g.MouseOverAttribute = " onmouseover=" + q + HoverPageScript(g, kActionOnClick, page, r.HoverParam2) +
                               (withPicture ? " " + swap + " " : "");
        break;
    }
    case 2:
    case 3: {
        const HoverScroll scroll = LongTextHoverScroll(r);
        g.MouseOverAttribute = " onmouseover=" + q + (withPicture ? swap + " " : "") + scroll.over;
        mouseOut(scroll.out);
        break;
    }
    default:
        if (withPicture) g.MouseOverAttribute = " onmouseover=" + q + swap;
        break;
    }
}

void writeHoverPicture(GenerationContext& g, const std::string& id, bool pictureFile) {
    const ElementRecord& r = g.record();
    WorkList& html = g.lists.Html;
    const std::string& q = g.ScriptQuote();
    html.add(" <script>");
    if (const std::string found = LocateMediaFile(g.ws.folders, r.HoverPicture); !found.empty()) {
        html.add("photos[" + id + "]= \"" + EscapeScriptText(FoundMediaAddress(g, found), "\"") + "\";");
    } else {
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::HoverPictureNotFound) + " " +
                                   shownPath(r.HoverPicture) + " " + g.ws.language.text(Text::MissingRow) +
                                   " " + std::to_string(r.Row) + " " +
                                   g.ws.language.text(Text::MissingColumn) + " " + std::to_string(r.Column));
        html.add("photos[" + id + "]= \"\";");
    }
    html.add("imgover[" + id + "]=new Image()");
    html.add("imgover[" + id + "].src=photos[" + id + "]");
    if (r.RestoreOnExit == 1 && pictureFile) {
        std::string own;
        if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) own = FoundMediaAddress(g, found);
        html.add("photos2[" + id + "]= \"" + EscapeScriptText(own, "\"") + "\";");
        html.add("imgexit[" + id + "]=new Image()");
        html.add("imgexit[" + id + "].src=photos2[" + id + "]");
        g.MouseOutAttribute = " onmouseout=" + q + "i" + id + ".src=photos2[" + id + "];";
    }
    html.add(" </script>");
    hoverAttributes(g, id, true);
}

void writePictureFile(GenerationContext& g, const std::string& id, std::string& suffix) {
    ElementRecord& r = g.record();
    WorkList& html = g.lists.Html;
    const std::string& q = g.ScriptQuote();
    const std::string found = LocateMediaFile(g.ws.folders, r.Content);
    if (found.empty()) {
        EmitElementDivOpen(g, id);
        ReportMissingMedia(g, r.Content);
        html.add("<img alt=\"\" >");
        EmitElementDivClose(g);
        QueueMovingAppearTimer(g, id, g.PositionDeclared);
        return;
    }
    const std::string url = AddressInWrite(FoundMediaAddress(g, found), q);

    std::string alt;
    if (g.Publish.OptimWeb) {
        alt = NormalizeKeywordText(g, withoutExtension(fileNameOf(found)));
        const std::string status = "window.status=" + q + alt + q + "; return true;";
        html.add("<script>");
        html.add("var textstatusin" + id + " = \"" + EscapeScriptText(status, "\"") + "\";");
        html.add("var textstatusout" + id + " = \"" + EscapeScriptText(g.StatusText, "\"") + "\";");
        html.add("</script>");
    }

    if (const std::string filter = AppearanceFilter(g, r.AppearMode); !filter.empty()) {
        if (g.FilterStyle.empty() || g.FilterStyle == "filter:revealTrans(duration=0) ") {
            g.FilterStyle.clear();
            suffix = "filter:";
        }
        suffix += filter;
    }
    g.FilterStyle += " " + suffix;

    EmitElementDivOpen(g, id);
    ++g.MediaCount;
    // "height:" (not "height="), so that browsers keep the height.
    html.add("<script>");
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
    QueueMovingAppearTimer(g, id, g.PositionDeclared);
}

void writeGradient(GenerationContext& g, const std::string& id) {
    const PictureFields picture{g.record()};
    WorkList& html = g.lists.Html;
    g.FilterStyle.clear();
    g.PositionDeclared = false;
    EmitElementDivOpen(g, id);
    g.FilterStyle = "progid:DXImageTransform.Microsoft.Gradient(GradientType=" + std::to_string(GradientType(g, picture.gradientKind())) +
                    ",StartColorStr=#" + ColourDigits(picture.colour()) + ",EndColorStr=#" + ColourDigits(picture.gradientEnd()) + ");";
    html.add("&nbsp;");
    html.add("<script>");
    html.add("var effetfond" + id + "=\"" + g.FilterStyle + "\";");
    html.add("</script>");
    EmitElementDivClose(g);
    QueueAppearCall(g, id,
                    "appardegrad(" + id + ",effetfond" + id + ",\\\"" + ColourDigits(picture.colour()) +
                        "\\\");");
}

void writePlainColour(GenerationContext& g, const std::string& id) {
    WorkList& html = g.lists.Html;
    g.ExtraStyle = "background-color:#" + ColourDigits(PictureFields{g.record()}.colour()) + ";";
    g.FilterStyle += "; ";
    EmitElementDivOpen(g, id);
    AddEmptyTableLines(html, id);
    EmitElementDivClose(g);
    QueueMovingAppearTimer(g, id, g.PositionDeclared);
}

} // namespace

std::string ColourDigits(std::int32_t colour) {
    if (colour < 0) colour = systemColourValue(colour);
    return HtmlColour(colour).substr(1);
}

int GradientType(const GenerationContext& g, const std::string& gradientKind) {
    return GradientKindOf(g.ws.language, gradientKind) == GradientKind::LeftToRight ? 1 : 0;
}

std::string AppearanceFilter(const GenerationContext& g, const std::string& appearMode) {
    if (appearMode.empty()) return {};
    // Only a well-formed colour goes into the page's style.
    if (appearMode[0] == '#')
        return isHexColour(appearMode) ? "progid:DXImageTransform.Microsoft.Chroma(Color=" + appearMode + ");" : "";
    switch (AppearanceModeOf(g.ws.language, appearMode)) {
    case AppearanceMode::WhiteTransparent: return "progid:DXImageTransform.Microsoft.Chroma(Color=#FFFFFF);";
    case AppearanceMode::BlackTransparent: return "progid:DXImageTransform.Microsoft.Chroma(Color=#000000);";
    case AppearanceMode::GradualFade:
        return "progid:DXImageTransform.Microsoft.Alpha( Opacity=50, FinishOpacity=0, Style=0, StartX=0,  FinishX=100, "
               "StartY=0, FinishY=100);";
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
    case AppearanceMode::Normal:
    case AppearanceMode::CornerColourTransparent: // stored as its colour
    case AppearanceMode::Unknown: break;
    }
    return {};
}

void EmitImageElement(GenerationContext& g) {
    const std::string id = g.elementId();
    UpdateColumnDelay(g);
    g.ElementTime = g.record().Duration;

    g.FilterStyle = "filter:" + EmitTransitionEffect(g, g.record().Effect, id, g.record().Duration);
    if (g.PositionDeclared) g.FilterStyle.clear();
    std::string suffix = ";";

    const ElementRecord& r = g.record();
    BuildClickAction(g, kActionOnClick);
    BuildEndAction(g);
    g.MouseOverAttribute.clear();
    g.MouseOutAttribute.clear();

    const ContentChoice choice = ContentChoiceOf(g.ws.language, r.Content);
    const bool colour = choice == ContentChoice::PlainColour || choice == ContentChoice::Gradient;
    if (!r.HoverPicture.empty()) writeHoverPicture(g, id, !colour);
    else hoverAttributes(g, id, false);
    if (!g.MouseOverAttribute.empty()) g.MouseOverAttribute += g.ScriptQuote();
    if (!g.MouseOutAttribute.empty()) g.MouseOutAttribute += g.ScriptQuote();

    if (choice == ContentChoice::Gradient) writeGradient(g, id);
    else if (choice == ContentChoice::PlainColour) writePlainColour(g, id);
    else writePictureFile(g, id, suffix);
    EmitEndActionTimer(g);
}

} // namespace stelvane
