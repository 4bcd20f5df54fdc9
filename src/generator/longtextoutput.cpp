/*
 * Puts a document into a box of the generated page, as scrolled text, as inserted HTML or as an
 * inline frame. EmitLongTextElement first sets up the transition effect, then lets the family of
 * the record's content choose between webPage and textDocument. Both open the element's box
 * themselves and leave its closing to EmitLongTextElement, which then queues the appear timer.
 * Scrolled content stands between ScrollBoxOpening and closeScrollBox, which must stay paired
 * because the second closes the tags that the first leaves open.
 */
#include "generator/longtextoutput.h"
#include "workspace/workspace.h"

#include "generator/effects.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/textoutput.h"
#include "generator/timeline.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "workspace/document/longtextfamily.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/prompts.h"
#include "workspace/document/richtext.h"
#include "platform/paths.h"
#include "workspace/document/kindfields.h"

namespace stelvane {
namespace {

// A plain or HTML file's lines for the page, whether the file is UTF-8 or Windows-1252.
std::vector<std::string> fileLines(const std::string& path) {
    // The views point into this string, so it needs a name that lives until the return copies them
    // into strings; splitting the temporary directly would leave them dangling.
    const std::string markup = textFileAsCp1252Markup(readWholeFile(path));
    const std::vector<std::string_view> views = splitTextLines(markup);
    return {views.begin(), views.end()};
}

// The lines of a found text file: a plain text file's own lines, a rich text file's
// paragraphs; any other file gives none.
std::vector<std::string> documentLines(LongTextFamily family, const std::string& path) {
    if (family == LongTextFamily::PlainText) return fileLines(path);
    if (family == LongTextFamily::RichText) return RichTextLines(readWholeFile(path));
    return {};
}

// The two arrows under the box that scroll it while the mouse is over them. In
// publication their pictures are copied into the site's images folder once.
void scrollArrows(GenerationContext& g, const std::string& id) {
    const std::string& q = g.ScriptQuote();
    std::string up, down;
    if (g.Mode == GenerationMode::Publish) {
        const std::string buttons = g.ws.folders.ProgramFolder + "\\boutons\\";
        const std::string& images = g.Publish.PublishImagesFolder;
        // The copy is skipped when the site's images folder is not set or already holds the
        // picture, so several long texts share one pair of arrows.
        for (const char* name : {"up", "down"}) {
            const std::string target = images + "\\zato-" + name + ".gif";
            if (!images.empty() && !fileExists(target))
                copyFile(buttons + name + ".gif", target, true);
        }
        up = "images/zato-up.gif";
        down = "images/zato-down.gif";
    } else {
        up = LocalFileUrl(g.ws.folders.ProgramFolder + "\\boutons\\up.gif");
        down = LocalFileUrl(g.ws.folders.ProgramFolder + "\\boutons\\down.gif");
    }
    WorkList& html = g.lists.Html;
    html.add("<div align=\"center\">");
    // The flag is set before the scrolling function is called and cleared when the mouse leaves;
    // each arrow has its own flag, so leaving one does not touch the other's.
    html.add("<a href=\"#\" onMouseover=\"surflechehaut=1; moveup(" + q + id + q +
             ");\" onMouseout=\"surflechehaut=0;\"><img GALLERYIMG=\"no\" src=\"" + HtmlText(up) +
             "\" border=0></a>  <a href=\"#\" onMouseover=\"surflechebas=1; movedown(" + q + id +
             q + "); \" onMouseout=\"surflechebas=0;\"><img GALLERYIMG=\"no\" src=\"" +
             HtmlText(down) + "\" border=0></a>");
    html.add("</div>");
}

void closeScrollBox(GenerationContext& g, const ElementRecord& r, const std::string& id) {
    // Closes in reverse order what ScrollBoxOpening opened: the layer, the ilayer, then the
    // content and container divs. The arrows come after these, outside the container, whose hidden
    // overflow would otherwise clip them, but still inside the element's box.
    g.lists.Html.addLines({"</layer>", "</ilayer>", "</div></div>"});
    if (LongTextFields{r}.scrollArrows() == 1) scrollArrows(g, id);
}

void textDocument(GenerationContext& g, const Element& e, const std::string& id, LongTextFamily family,
                  BoxAttributes box) {
    const ElementRecord& r = e.record();
    const std::string& q = g.ScriptQuote();
    const LongTextFields longText{r};
    const TextLook look = FontLook(r.FontName, e.values().fontStyle, r.FontSize);
    g.lists.Css.add(FontRuleOpening(".text" + id, longText.textColour(), look) +
                    " text-align: " + AlignmentWord(e.values().alignment) + "; }");
    // Must name the same class as the rule added just above: for id 12 both say text12.
    box.classAttribute = " class=text" + id + " ";
    EmitElementDivOpen(g, r, id, box);
    WorkList& html = g.lists.Html;
    html.addLines(ScrollBoxOpening(id, q));
    // The span scales the text by the page's coefh, so 0.8 gives 80%. It is opened by script to
    // read that variable, but closed as plain HTML after the last line.
    html.addLines({"<script>",
                   "document.write(" + q + "<span  style=\"font-size:" + q +
                       "+String(parseInt(coefh*100))+" + q + "%;\">" + q + ");",
                   "</script>"});
    // A file found nowhere gives an empty box, without a message. A text file's lines are
    // markup written as the file holds them, as a text element's lines are: a stored
    // "<b>" or "&eacute;" keeps its meaning.
    if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty())
        for (const std::string& line : documentLines(family, found))
            EmitTextLine(g, line, "$var", "\"+var");
    html.add("</span>");
    closeScrollBox(g, r, id);
}

void webPage(GenerationContext& g, const Element& e, const std::string& id, LongTextFamily family,
             BoxAttributes box) {
    const ElementRecord& r = e.record();
    const std::string& q = g.ScriptQuote();
    const LongTextFields longText{r};
    box.classAttribute = " align=\"" + AlignmentWord(e.values().alignment) + "\" ";
    EmitElementDivOpen(g, r, id, box);
    WorkList& html = g.lists.Html;
    // Tested before the family, so while this flag is set no frame is written, whatever the
    // content is. A file that is not found leaves the box empty without a message, unlike the
    // framed case below.
    if (longText.isHtml() != 0) {
        // The author's own page, inserted as it is into the scrolled box.
        if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) {
            html.addLines(ScrollBoxOpening(id, q));
            html.addLines(fileLines(found));
            closeScrollBox(g, r, id);
        }
        return;
    }
    std::string address;
    if (family == LongTextFamily::WebAddress) {
        // A web address is taken from the record as typed, without a media lookup; PathToUrl turns
        // its backslashes and cuts it after 250 characters.
        address = PathToUrl(r.Content);
    } else if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) {
        address = FoundMediaAddress(g, r, found);
    } else {
        // The user is told, and an empty frame takes the document's place. Returning here is fine
        // for the page's structure, since the caller closes the element's box on every path.
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::DocumentNotFound) + " " + shownPath(r.Content));
        html.add("<iframe src=\"\"></iframe>");
        return;
    }
    // The frame takes its size from the box variables, so this script must come after
    // EmitElementDivOpen. The address sits in an attribute inside a script string, which is why it
    // goes through AddressInWrite rather than HtmlText.
    html.addLines({"<script>",
                   "document.write(" + q + "<iframe src=\"" + AddressInWrite(address, q) +
                       "\" width=" + q + "+largeur" + id + "+" + q + " height=" + q + "+hauteur" +
                       id + "+" + q + "></iframe>" + q + ");",
                   "</script>"});
}

} // namespace

// Leaves four tags open: the container div that clips, the content div that moves inside it, an
// ilayer and a layer. The first three are written by script, as the sizes are known to the page
// alone: for id 12 the width is the value of largeur12 followed by px. The box variables must
// therefore be declared before these lines.
std::vector<std::string> ScrollBoxOpening(const std::string& id, const std::string& q) {
    return {"<SCRIPT>",
            "var speed=3",
            "document.write(" + q + "<div id=\"container" + id +
                "\" style=\"position: relative; width:" + q + "+largeur" + id + "+" + q +
                "px; height:" + q + "+hauteur" + id + "+" + q +
                "px; border:0px solid black; overflow:hidden\">" + q + ");",
            "document.write(" + q + "<div id=\"content" + id +
                "\" style=\"position: relative; left:0; top:0;\">" + q + ");",
            "document.write(" + q + "<ilayer name=\"nscontainer" + id + "\" clip=\"0," + q +
                "+largeur" + id + "+" + q + ",0,0\">" + q + ");",
            "</SCRIPT>",
            "<layer name=\"nscontent" + id + "\" visibility=hidden>"};
}

ElementTiming EmitLongTextElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    // Comes before the box is opened because its result shapes the box: it gives the filter, and
    // its motion flag says that the box variables are declared already. The same flag later picks
    // the timer's function, so that a moving box appears along its path and a still one in place.
    const TransitionEffect effect = EmitTransitionEffect(g, r, e.values().effect, id, r.Duration);
    BoxAttributes box;
    box.filter = "filter:" + effect.filter + ";";
    box.positionDeclared = effect.motion;
    const LongTextFamily family = LongTextFamilyOf(r.Content);
    if (IsWebPage(family))
        webPage(g, e, id, family, box);
    else
        textDocument(g, e, id, family, box);
    EmitElementDivClose(g);
    QueueMovingAppearTimer(g, id, effect.motion);
    return ShownFor(r.Duration);
}

} // namespace stelvane
