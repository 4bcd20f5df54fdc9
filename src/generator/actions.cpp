#include "generator/actions.h"
#include "workspace/workspace.h"
#include "workspace/document/actionkinds.h"

#include "generator/helpers.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/document/linkaddress.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "platform/paths.h"

#include <cstdio>
#include <optional>

namespace stelvane {
namespace {


// A text inside an attribute value delimited by `quote`: the quote, "&" and "<" as
// character references, which the browser turns back before the handler runs.
std::string attributeText(const std::string& text, const std::string& quote) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (quote.size() == 1 && c == quote[0]) out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
        else out += c;
    }
    return out;
}

// An e-mail address sits in an unquoted attribute: whatever could end the attribute or
// the script string is percent-encoded, which a mailto address allows.
std::string mailAddress(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`' || c == 0x7F) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        } else {
            out += ch;
        }
    }
    return out;
}

class ActionWriter {
public:
    ActionWriter(const GenerationContext& g, int context) : context_(context), q_(g.ScriptQuote()) {}

    // Quote of the script strings inside the handler, as written in its context.
    std::string dq() const { return context_ == kActionOnClickInDqWrite ? "\\\"" : "\""; }
    // Opening and closing of a wrapped handler.
    std::string wrap() const {
        if (context_ == kActionStatement) return {};
        if (context_ == kActionOnClickInWrite) return "\\" + q_;
        return q_;
    }
    // A handler written as a double-quoted attribute (the kinds whose body carries its
    // own quotes); a statement needs none.
    std::string quoted(const std::string& code) const {
        if (context_ == kActionStatement) return code;
        return dq() + code + dq();
    }
    // An author value inside a script string of the handler, escaped for every layer
    // around it: the script string, the attribute, and the document.write string.
    std::string value(const std::string& text) const {
        std::string v = EscapeScriptText(text, "\"");
        if (context_ == kActionStatement) return v;
        v = attributeText(v, q_);
        if (context_ == kActionOnClickInWrite) return EscapeScriptText(v, q_);
        if (context_ == kActionOnClickInDqWrite) return EscapeScriptText(v, "\"");
        return v;
    }
    // The script quote inside the handler's code where the code is itself a string.
    std::string innerQuote() const { return context_ == kActionOnClickInWrite ? "\\" + q_ : q_; }

    // The background and the five variables go through the shared script's zato_carry, so
    // that an & or a # in one (a picture's address, a typed answer) cannot cut the address
    // and shift or drop the others. Every quote of the code is the context's own, so that
    // the fields are read when the click runs and not when a document.write string holding
    // the handler is written.
    std::string pageLink(const std::string& page, const std::string& column) const {
        const std::string d = dq();
        // Appended into one text: it is written for every page link of every click.
        std::string link;
        link.reserve(400 + page.size());
        link.append("window.location.href =").append(d).append(value(page)).append("?a=").append(d)
            .append("+zato_carry(formfond.a.value)+").append(d).append("&b=").append(d)
            .append("+zato_carry(formfond.b.value)+").append(d).append("&c=").append(d)
            .append("+zato_carry(formfond.c.value)+").append(d).append("&d=").append(value(column))
            .append("&e=").append(d).append("+zato_carry(fvar.va1.value)+").append(d).append("&f=").append(d)
            .append("+zato_carry(fvar.va2.value)+").append(d).append("&g=").append(d)
            .append("+zato_carry(fvar.va3.value)+").append(d).append("&h=").append(d)
            .append("+zato_carry(fvar.va4.value)+").append(d).append("&i=").append(d)
            .append("+zato_carry(fvar.va5.value)");
        return link;
    }

private:
    int context_;
    std::string q_;
};

} // namespace

std::optional<int> ActionNumber(const GenerationContext& g, const ElementRecord& r, const std::string& text) {
    try {
        return ParseWholeNumber(text);
    } catch (const ConversionError&) {
        const Workspace& ws = g.ws;
        ws.prompts.ShowMessageOk(ws.language.text(Text::ActionNotWrittenPage) + " " +
                                 std::to_string(g.PageNumber) + ", " +
                                 ws.language.text(Text::ActionColumn) + " " + std::to_string(r.Column) +
                                 ", " + ws.language.text(Text::ActionRow) + " " + std::to_string(r.Row) +
                                 " : '" + text + "' " + ws.language.text(Text::NotWholeNumber));
        return std::nullopt;
    }
}

namespace {

// The element id of grid row `row` in the column the parameter names.
std::optional<std::string> idInColumn(const GenerationContext& g, const ElementRecord& r, const std::string& column,
                                      int row) {
    const auto n = ActionNumber(g, r, column);
    if (!n) return std::nullopt;
    return std::to_string(ElementId(*n, row));
}

// The address of a link action: one that would run as script or open inline content
// leads nowhere instead.
std::string linkAddress(const std::string& address) { return IsScriptAddress(address) ? std::string() : address; }

// The document of the kinds that open a document or a file: found as written or under a media root, copied into
// the site in publication. Its address, or nothing when it is found nowhere.
std::optional<std::string> documentAddress(GenerationContext& g, const std::string& file, bool toTexts) {
    std::string found;
    if (!file.empty() && fileExists(file)) found = file;
    else if (!file.empty()) found = LocateMediaFile(g.ws.folders, file);
    if (found.empty()) {
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::FileWord) + " " + shownPath(file) + " " +
                                   g.ws.language.text(Text::NotFoundEnd));
        return std::nullopt;
    }
    if (g.Mode == GenerationMode::Publish) return PathToUrl(CopyImageOrTextToSite(g, found, toTexts));
    return LocalFileUrl(found);
}

} // namespace

bool HasAction(const Element& e) {
    return !e.record().ActionKind.empty() && e.values().action.kind != ActionKind::None;
}

std::string BuildActionScript(GenerationContext& g, const Element& e, int context) {
    std::string text = context == kActionStatement ? "" : " onclick=";
    const ActionChoice& action = e.values().action;
    const ActionKind kind = action.kind;
    if (kind == ActionKind::Unknown || kind == ActionKind::None) return text;

    const ElementRecord& r = e.record();
    const ActionWriter w(g, context);
    const std::string& p1 = action.param1;
    const std::string& p2 = action.param2;
    const std::string open = w.wrap();
    const std::string d = w.dq();
    const bool publish = g.Mode == GenerationMode::Publish;
    auto wrapped = [&](const std::string& body) { text += open + body + open; };

    switch (kind) {
    case ActionKind::Page:
    case ActionKind::PageAndColumn:
    case ActionKind::PrintThenPage: {
        const auto target = ActionNumber(g, r, p1);
        const auto column = kind == ActionKind::PageAndColumn ? ActionNumber(g, r, p2) : std::optional<int>(1);
        if (!target || !column) break;
        const std::string page = g.pageFileName(std::to_string(*target));
        wrapped((kind == ActionKind::PrintThenPage ? "window.print(); " : "") + w.pageLink(page, std::to_string(*column)));
        if (publish) EmitPageLink(g, std::to_string(*target));
        break;
    }
    case ActionKind::Column: {
        const auto column = ActionNumber(g, r, p1);
        if (!column) break;
        const std::string go = "GoToCOL" + std::to_string(*column) + "(1);";
        if (context == kActionOnClick) text += open + " if (finjouer == true) " + go + open;
        else if (context == kActionStatement) text += " if (finjouer == true) " + go;
        else if (context == kActionOnClickInWrite) text += open + " " + go + open;
        else text += "\\" + g.ScriptQuote() + " if (finjouer == true) " + go + "\\" + g.ScriptQuote();
        break;
    }
    case ActionKind::OpenLink: wrapped("window.open(" + d + w.value(PathToUrl(linkAddress(p1))) + d + "); "); break;
    case ActionKind::AddressSameWindow:
    case ActionKind::AddressNewWindow:
    case ActionKind::AddressSmallWindow: {
        // The address keeps the form the author typed; in a document.write string its
        // quotes are escaped like those of every other address.
        const std::string target = kind == ActionKind::AddressSameWindow ? d + "_self" + d
                                   : kind == ActionKind::AddressNewWindow ? d + "_blank" + d
                                                 : d + "_blank" + d + "," + d +
                                                       "width=500, height=500, left=0, top=0, location=no,resizable=yes,"
                                                       "scrollbars=yes,toolbar=no" + d;
        const std::string address = linkAddress(p1);
        wrapped("window.open(" + d + w.value(address) + d + "," + target + "); ");
        if (publish && !address.empty())
            g.PageLinkList.add("<a href=\"" + HtmlText(address) + "\">" + HtmlText(address) + "</a><br>");
        break;
    }
    case ActionKind::PrintPage: text += "window.print(); "; break;
    case ActionKind::PlayVideo:
    case ActionKind::PlaySound:
        if (const auto id = idInColumn(g, r, p1, kind == ActionKind::PlayVideo ? 2 : 1))
            text += (kind == ActionKind::PlayVideo ? "apparvideo(" : "apparson(") + *id + "); ";
        break;
    case ActionKind::StopVideo:
    case ActionKind::StopSound:
        if (const auto id = idInColumn(g, r, p1, kind == ActionKind::StopVideo ? 2 : 1))
            // Through the shared script's guarded call: a browser whose media has no
            // timed element to end does nothing instead of failing the click.
            text += "zato_mediaCall(document.getElementById(" + d + "t" + *id + d + ")," + d + "endElement" + d + "); ";
        break;
    case ActionKind::Quit: text += " sortie(); "; break;
    case ActionKind::OpenDocument:
    case ActionKind::OpenFile: {
        const auto address = documentAddress(g, p1, kind == ActionKind::OpenFile);
        if (!address) break;
        wrapped("window.open(" + d + w.value(*address) + d + "); ");
        if (publish) g.PageLinkList.add("<a href=\"" + HtmlText(*address) + "\"></a><br>");
        break;
    }
    case ActionKind::SendMail: text += "parent.location=" + d + "mailto:" + w.value(mailAddress(p1)) + d; break;
    case ActionKind::PreviousPage: text += w.quoted("history.go(-1);"); break;
    case ActionKind::NextPage: text += w.quoted("history.go(1);"); break;
    case ActionKind::ScrollLongTextUp:
    case ActionKind::ScrollLongTextDown: {
        const auto column = ActionNumber(g, r, p1);
        if (!column) break;
        const std::string n = std::to_string(ElementId(*column, kLongTextRow));
        const std::string iq = w.innerQuote();
        text += w.quoted(kind == ActionKind::ScrollLongTextUp ? "surflechehaut=1; moveup(" + iq + n + iq + ");"
                                     : "surflechebas=1; movedown(" + iq + n + iq + ");");
        break;
    }
    // Only the old browser has favourites to add to; elsewhere the click does nothing
    // rather than stopping the page's script.
    case ActionKind::AddToFavourites:
        text += w.quoted("if (window.external && window.external.AddFavorite) "
                         "window.external.AddFavorite(location.href, document.title);");
        break;
    default: break;
    }
    return text;
}

std::string HoverPageScript(const GenerationContext& g, int context, const std::string& pageFile, int column) {
    const ActionWriter w(g, context);
    const std::string d = w.dq();
    return "TraiteMOimage(" + d + w.value(pageFile) + d + "," + d + std::to_string(column) + d + ");";
}

std::string PageJumpStatement(const GenerationContext& g, const std::string& pageFile, const std::string& column) {
    return ActionWriter(g, kActionStatement).pageLink(pageFile, column);
}

} // namespace stelvane
