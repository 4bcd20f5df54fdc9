/*
 * Writes a drop-down list of the project's keywords into the page, with the script function that
 * takes the viewer to the chosen keyword's page and column. EmitKeywordListElement adds the style
 * rule, opens the element's box, reads the keyword list from disk and puts the lines of
 * KeywordIndexHtml between the box's opening and closing. The element id ties the pieces together:
 * the style class, the script function, the form and the size variables declared when the box is
 * opened all end in it.
 */
#include "generator/keywordindexoutput.h"

#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/pictureoutput.h"
#include "generator/timeline.h"
#include "platform/files.h"
#include "platform/recordfile.h"
#include "workspace/storage/pagetable.h"
#include "workspace/document/kindfields.h"

namespace stelvane {

std::optional<std::vector<KeywordTarget>> ReadKeywordTargets(const GenerationContext& g) {
    const std::string path = g.ws.folders.keywordListPath();
    if (!fileExists(path)) return std::nullopt;
    // A file of its own: the dialogs' shared list keeps its cursor and buffer.
    RecordFile file(KeywordRecord::Size);
    file.open(path);
    const long n = file.count();
    // Record 0 is not read as a keyword, so a count of 1 means an empty list; with a count of 4
    // the loop below reads records 1 to 3.
    if (n <= 1) return std::nullopt;
    std::vector<KeywordTarget> targets;
    KeywordRecord::Bytes bytes{};
    for (long k = 1; k < n; ++k) {
        file.seek(k);
        file.read(bytes);
        const KeywordRecord entry = KeywordRecord::decode(bytes);
        if (!entry.isLive()) continue;
        // Only whole numbers reach the page's script: the page as the generated file name
        // of a live page, the column as a column of the grid.
        const std::optional<int> page = IntegerFromText(entry.TargetPage);
        if (!page || !g.livePage(*page)) continue;
        const std::string pageFile = g.pageFileName(std::to_string(*page));
        if (pageFile.empty()) continue;
        const std::optional<int> column = IntegerFromText(entry.TargetColumn);
        targets.push_back({entry.Keyword, pageFile,
                           column && *column >= 1 && *column <= kLastColumn ? *column : 1});
    }
    // Can be empty when no record passed the tests: the caller then still writes a list holding
    // just its prompt, whereas nullopt leaves the box without a list.
    return targets;
}

std::string KeywordIndexStyleRule(const std::string& id, std::int32_t colour,
                                  const TextLook& look) {
    return FontRuleOpening(".text" + id, colour, look) + " text-align: ; }";
}

std::vector<std::string> KeywordIndexHtml(const std::string& id,
                                          const std::vector<KeywordTarget>& targets,
                                          const std::string& q, bool french, std::int32_t background) {
    std::vector<std::string> out = {"<SCRIPT>", "function motcle" + id + "(f){",
                                    "var number = f.selectedIndex;"};
    // The prompt is entry 0 of the list, so targets[0] answers to selectedIndex 1 and targets[2]
    // to 3. The option loop below must keep this same order, or a keyword would lead to another
    // one's page.
    for (std::size_t j = 0; j < targets.size(); ++j) {
        out.push_back("if (number == " + std::to_string(j + 1) + ")");
        out.push_back("{");
        // The file name stands in a literal with double quotes whatever q is, hence the fixed
        // quote given to the escaping.
        out.push_back("TraiteMOimage(\"" + EscapeScriptText(targets[j].pageFile, "\"") + "\",\"" +
                      std::to_string(targets[j].column) + "\");");
        out.push_back("}");
    }
    out.push_back("}");
    out.push_back("</script>");
    out.push_back("<form name=\"f" + id + "\">");
    out.push_back("<script>");
    // Written by script because the size and font depend on page variables: q ends the string
    // before such a variable and starts it again after. With coefh at 0.8 the font size becomes
    // 80%.
    out.push_back("document.write(" + q + "<SELECT name=t" + id + " onchange=\"motcle" + id +
                  "(this);\" class=text" + id + " style=\"font-size:" + q +
                  "+String(parseInt(coefh*100))+" + q + "%; background-color:#" + ColourDigits(background) + "; width:" + q +
                  "+largeur" + id + "+" + q + "px; height:" + q + "+hauteur" + id + "+" + q +
                  "px\">" + q + ");");
    out.push_back("</script>");
    out.push_back(french ? "<option selected>-- Choix --</option>"
                         : "<option selected>-- Select --</option>");
    for (const KeywordTarget& t : targets)
        out.push_back("<option>" + HtmlText(t.keyword) + "</option>");
    out.push_back("</SELECT>");
    out.push_back("</FORM>");
    return out;
}

ElementTiming EmitKeywordListElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    g.lists.Css.add(
        KeywordIndexStyleRule(id, KeywordIndexFields{r}.textColour(),
                              FontLook(r.FontName, e.values().fontStyle, r.FontSize)));
    BoxAttributes box;
    box.filter = "filter : revealTrans(duration=0);";
    box.classAttribute = " class=text" + id + " ";
    EmitElementDivOpen(g, r, id, box);
    if (const auto targets = ReadKeywordTargets(g))
        g.lists.Html.addLines(KeywordIndexHtml(id, *targets, g.ScriptQuote(), g.french(),
                                               KeywordIndexFields{r}.backgroundColour()));
    EmitElementDivClose(g);
    QueueAppearTimer(g, id, "apparone");
    return ShownFor(r.Duration);
}

} // namespace stelvane
