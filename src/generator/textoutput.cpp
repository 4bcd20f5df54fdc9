/*
 * Turns one text element into style rules, page lines and script timers. EmitTextElement does the
 * work that touches the generation context: it resolves the transition effect first, then the
 * click action, the look and the mouse-over page, and collects the results in a TextBoxPlan.
 * TextElementHtml makes the page lines from that plan and the look, without access to the context.
 * The ids and class names must agree across the style rules, the boxes and the timers: "<id>"
 * marks the text, "<id>000" its shadow box and "<id>omb" the shadow's class.
 */
#include "generator/textoutput.h"
#include "workspace/workspace.h"
#include "workspace/document/elementchoices.h"

#include "generator/actions.h"
#include "generator/effects.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/pictureoutput.h"
#include "generator/timeline.h"
#include "workspace/document/textformats.h"
#include "workspace/document/kindfields.h"

#include <optional>

namespace stelvane {
namespace {

// An index past the end gives an empty text, so a record with a short font or layout list still
// reads without a check at each call.
std::string item(const std::vector<std::string>& items, std::size_t i) {
    return i < items.size() ? items[i] : "";
}

// A font name as the first family of the rule: as it stands when it is a plain name,
// else a quoted style string, so that no name can end the declaration or the rule.
std::string fontFamily(const std::string& name) {
    // Bytes from 0x80 up count as plain, so accented letters do not force quoting. A comma,
    // semicolon, brace, quote or backslash does.
    bool plain = !name.empty();
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!(c >= 0x80 || c == ' ' || c == '-' || c == '_' || (c >= '0' && c <= '9') ||
              (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            plain = false;
    }
    // An empty name is returned as it is, not as a pair of quotes.
    if (plain || name.empty()) return name;
    std::string quoted = "\"";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Control characters are dropped rather than escaped, since a raw line break would end a
        // quoted style string. For example, a name made of A, a double quote and B comes out as
        // "A\"B".
        if (c < 0x20) continue;
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += ch;
    }
    return quoted + "\"";
}

// Writes the lines of one text copy and closes the boxes around it. The caller must have opened
// exactly two divs, the positioned outer one and the hidden inner one, because the two closing
// tags at the end belong to them. The span is opened from script as its size depends on coefh: at
// 1.25 it becomes 125%, which scales the point size given by the style rule.
void textLines(const ElementRecord& r, const std::string& q, std::vector<std::string>& out) {
    out.push_back("<script>");
    out.push_back("document.write(" + q + "<span  style=\"font-size:" + q +
                  "+String(parseInt(coefh*100))+" + q + "%;\">" + q + ");");
    out.push_back("</script>");
    for (const std::string& line : readCommaText(r.Content))
        for (std::string& l : TextLineHtml(line, "$var", "\"+var"))
            out.push_back(std::move(l));
    out.push_back("</span>");
    out.push_back("</div>");
    out.push_back("</div>");
}

} // namespace

TextLook FontLook(const std::string& name, FontStyle style, int size) {
    TextLook look;
    look.fontFamily = fontFamily(name);
    if (style != FontStyle::Unknown) {
        const FontFaces faces = FacesOf(style);
        look.weight = faces.bold ? "bold" : "normal";
        look.style = faces.italic ? "italic" : "normal";
        // The style takes one decoration: a strike-out hides the underline.
        look.decoration = faces.strikeOut ? "line-through" : faces.underline ? "underline" : "";
    }
    look.size = size;
    return look;
}

std::string AlignmentWord(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left: return "left";
    case TextAlignment::Right: return "right";
    case TextAlignment::Centred: return "center";
    default: return "justify";
    }
}

// Items 0 and 2 of the font list are the name and the size, and items 1 to 3 of the layout list
// the spacing and the two shadow offsets. The font style and the alignment come from the element's
// decoded values, not from these lists. Text that gives no number counts as 0, so a damaged shadow
// offset means no shift in that direction.
TextLook ReadTextLook(const Element& e) {
    const TextFields textElement{e.record()};
    const std::vector<std::string> font = readCommaText(textElement.font());
    const std::vector<std::string> layout = readCommaText(textElement.layout());
    TextLook look = FontLook(item(font, 0), e.values().fontStyle, IntegerFromText(item(font, 2)).value_or(0));
    look.align = AlignmentWord(e.values().alignment);
    look.spacing = IntegerFromText(item(layout, 1)).value_or(0);
    look.shadowX = IntegerFromText(item(layout, 2)).value_or(0);
    look.shadowY = IntegerFromText(item(layout, 3)).value_or(0);
    return look;
}

std::string FontRuleOpening(const std::string& selector, std::int32_t colour, const TextLook& look) {
    return selector + " { color: #" + ColourDigits(colour) +
           "; font-size: " + std::to_string(look.size) + "pt; font-family: " + look.fontFamily +
           ", Tahoma, Verdana, Helvetica; font-weight: " + look.weight +
           "; font-style: " + look.style + "; text-decoration: " + look.decoration + ";";
}

std::string TextStyleRule(const std::string& selector, std::int32_t colour, const TextLook& look) {
    // The editor never breaks an author's line, and its box is measured in whole pixels
    // where browsers measure fractions: a line that fits there must not wrap on the page.
    return FontRuleOpening(selector, colour, look) + " text-align: " + look.align +
           "; word-spacing: " + std::to_string(look.spacing) + "; white-space: nowrap; }";
}

// The shadow's boxes are written before the main ones. Both are absolutely placed and no z-index
// is written here, so the later box, the text itself, is painted over its shadow. The strings hold
// bare double quotes, so they rely on the script quote being another character.
std::vector<std::string> TextElementHtml(const Element& e, const TextLook& look, const TextBoxPlan& plan) {
    const ElementRecord& r = e.record();
    const std::string& id = plan.id;
    const std::string& q = plan.quote;
    std::vector<std::string> out;
    // With a motion these variables exist already, and writing them again would assign them a
    // second time.
    if (!plan.positionDeclared) {
        out.push_back("<script>");
        for (std::string& line : BoxVariableLines(r, id))
            out.push_back(std::move(line));
        out.push_back("</script>");
    }

    // The shadow's place is the text's place plus the scaled offsets. For a moving text it starts
    // from the exgauche and exhaut variables instead of gauche and haut. An offset of 3 at a coefl
    // of 1.5 gives 4.5, which parseInt cuts to 4 pixels.
    if (look.hasShadow()) {
        const std::string from = plan.positionDeclared ? "ex" : "";
        out.push_back("<script>");
        out.push_back("var ogauche" + id + "=" + from + "gauche" + id + "+parseInt(" +
                      std::to_string(look.shadowX) + " * coefl);");
        out.push_back("var ohaut" + id + "=" + from + "haut" + id + "+parseInt(" +
                      std::to_string(look.shadowY) + " * coefh);");
        out.push_back("document.write(" + q + "<div id=\"o" + id + "000\" style=\"" +
                      plan.filterStyle + " position: absolute; left:" + q + "+ogauche" + id + "+" +
                      q + "px; top:" + q + "+ohaut" + id + "+" + q + "px; width:" + q + "+largeur" +
                      id + "+" + q + "px; height:" + q + "+hauteur" + id + "+" + q + "px;\">" + q +
                      ");");
        out.push_back("</script>");
        // The inner box needs no script value, so it is plain HTML. Its class must match the "omb"
        // rule that EmitTextElement adds for texts with a shadow.
        out.push_back("<div id=\"" + id + "000\" style=\"visibility: hidden;\" class=\"text" + id +
                      "omb\" >");
        textLines(r, q, out);
    }

    out.push_back("<script>");
    out.push_back("document.write(" + q + "<div id=\"o" + id + "\" style=\"" + plan.filterStyle +
                  " position: absolute; left:" + q + "+gauche" + id + "+" + q + "px; top:" + q +
                  "+haut" + id + "+" + q + "px; width:" + q + "+largeur" + id + "+" + q +
                  "px;  height:" + q + "+hauteur" + id + "+" + q + "px;\">" + q + ");");
    out.push_back("</script>");

    // Mouse-over texts, written inside the document.write string below.
    const std::string eq = "\\" + q;
    std::string over, outText;
    // Opens the onmouseout attribute at its first use and only appends after that, so the end of a
    // scroll and the colour reset share one attribute. Browsers ignore a second attribute of the
    // same name. The closing quote is added further down, once no more text can follow.
    auto mouseOut = [&](const std::string& text) {
        if (outText.empty()) outText = " onmouseout=" + eq;
        outText += text;
    };
    switch (e.values().hoverAction) {
    case HoverAction::GoToPage:
        over = plan.hoverPageScript;
        break;
    case HoverAction::ScrollUp:
    case HoverAction::ScrollDown: {
        const HoverScroll scroll = LongTextHoverScroll(e);
        over = scroll.over;
        mouseOut(scroll.out);
        break;
    }
    case HoverAction::None:
    case HoverAction::Unknown:
        break;
    }

    const TextFields textElement{r};
    // Without a value here the text keeps its colour under the mouse and the second branch below
    // is taken.
    const std::optional<std::int32_t> hover =
        textElement.hoverColour().empty() ? std::nullopt : ToolkitColour(textElement.hoverColour());
    // The style attribute is left open on purpose, so that each branch can add the pointer cursor
    // before closing it.
    const std::string open = "document.write(" + q + "<div id=\"" + id + "\" class=\"text" + id +
                             "\" style=\"visibility: hidden; ";
    out.push_back("<script>");
    if (hover) {
        // The reset to the normal colour follows the scroll's own leaving text, if there is one,
        // in the same handler.
        if (r.RestoreOnExit == 1)
            mouseOut("TraiteMO(" + id + ",\"" + ColourDigits(textElement.textColour()) + "\"); ");
        if (!outText.empty()) outText += eq;
        // A text with a mouse-over colour gets the pointer cursor even when plan.pointer is false.
        // The colour change runs before the mouse-over action.
        out.push_back(open + "cursor:pointer; \" onmouseover=" + eq + "TraiteMO(" + id + ",\"" +
                      ColourDigits(*hover) + "\"); " + over + eq + outText + plan.clickAttribute +
                      ">" + q + ");");
    } else {
        if (!outText.empty()) outText += eq;
        // EmitTextElement sets the pointer flag for every mouse-over action but None, so no
        // mouse-over or mouse-out text is lost in the plain case.
        if (plan.pointer)
            out.push_back(open + "cursor:pointer; \" onmouseover=" + eq + over + eq + outText +
                          plan.clickAttribute + ">" + q + ");");
        else
            out.push_back(open + "\"" + plan.clickAttribute + ">" + q + ");");
    }
    out.push_back("</script>");
    textLines(r, q, out);
    return out;
}

ElementTiming EmitTextElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);

    TextBoxPlan plan;
    plan.id = id;
    plan.quote = g.ScriptQuote();
    // A motion writes its script here and declares the box variables itself.
    const TransitionEffect effect = EmitTransitionEffect(g, r, e.values().effect, id, r.Duration);
    plan.filterStyle = "filter:" + effect.filter + ";";
    plan.positionDeclared = effect.motion;

    const bool hasAction = HasAction(e);
    const ElementAction action = BuildElementAction(g, e, kActionOnClickInWrite);

    const TextFields textElement{r};
    const TextLook look = ReadTextLook(e);
    g.lists.Css.add(TextStyleRule(".text" + id, textElement.textColour(), look));

    plan.clickAttribute = action.click;
    const HoverAction hover = e.values().hoverAction;
    plan.pointer = hasAction || hover != HoverAction::None;
    if (hover == HoverAction::GoToPage)
        plan.hoverPageScript = HoverPageScript(
            g, kActionOnClickInWrite, g.pageFileName(std::to_string(r.HoverParam1)), r.HoverParam2);

    if (look.hasShadow()) g.lists.Css.add(TextStyleRule(".text" + id + "omb", textElement.shadowColour(), look));
    // These lines must come after the motion script, because with a motion they read variables
    // that script declares.
    g.lists.Html.addLines(TextElementHtml(e, look, plan));

    QueueMovingAppearTimer(g, id, plan.positionDeclared);
    if (look.hasShadow()) {
        // The main text's timer is left to QueueMovingAppearTimer; the shadow has its own. With
        // the column's clock at 2000 ms and a duration of 1.5 s, the shadow of a moving text
        // appears at 3500 ms, that of a still one at 2000 ms.
        DeclareTimerVar(g, "temp" + id + "000");
        // The shadow of a moving text shows once the motion is over.
        const long long shadowMs =
            g.RunningMs + (plan.positionDeclared ? (long long)Milliseconds(r.Duration) : 0LL);
        g.lists.ColumnQueue.add("temp" + id + "000 = setTimeout(\"apparombre(" + id + ");\"," +
                                std::to_string(shadowMs) + ");");
    }
    // The end action is only handed back here; EndElementTiming queues its timer. A wait of 0
    // leaves the column's pause as it was.
    return WithPause(ShownFor(r.Duration, action.atEnd), r.Wait);
}

} // namespace stelvane
