/*
 * Writes a character that the reader moves with keys or mouse: first a script block with its
 * speed, start, arrival and arrival action, then its picture in a box, then the timers that show
 * it and attach its handlers. The order matters because the picture's markup reads size variables
 * declared in that script block. The perso variables carry no element id, so a page has a single
 * set of them.
 */
#include "generator/characteroutput.h"
#include "workspace/workspace.h"

#include "generator/actions.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/document/kindfields.h"

namespace stelvane {

// The arrival action is stored as text in persoaction instead of being timed. Start and arrival
// are both scaled by coefl across and coefh down, so they stay comparable: a Left of 120 gives
// persodepartx=120*coefl.
std::vector<std::string> CharacterVariableLines(const ElementRecord& r, const std::string& id,
                                                const std::string& arrivalAction) {
    const std::string left = std::to_string(r.Left), top = std::to_string(r.Top);
    // The box, its start and its arrival are all places in the stage, whose table is itself
    // placed at the stage's offset: no offset is added to them.
    const ArrivalFields arrival{r};
    std::vector<std::string> lines = {
        "var persospeed = " + ScriptNumber(CharacterFields{r}.speed()) + ";", "var persoact = " + id + ";",
        // The arrival is kept as typed: only a number reaches the script.
        "var persoarriveex=" + ScriptNumberOfText(arrival.arrivalLeft()) + "*coefl;",
        "var persoarriveey=" + ScriptNumberOfText(arrival.arrivalTop()) + "*coefh;"};
    const std::vector<std::string> box = MovingBoxVariableLines(r, id);
    lines.insert(lines.end(), box.begin(), box.end());
    lines.insert(lines.end(),
                 {"var persodepartx=" + left + "*coefl;", "var persodeparty=" + top + "*coefh;",
                  "var dragautoriser=false;", "var zperso,xperso,yperso;", "var fini=false;",
                  "var debutcombat=false;",
                  // The statement holds quotes of its own: the string must give it back whole.
                  "var persoaction = \"" + EscapeScriptText(arrivalAction, "\"") + "\";"});
    return lines;
}

// Each line opens a quoted string that "at" closes: with 1500 ms the key line is
// setTimeout("document.onkeydown = PersoOnKeyDown;",1500);. Only a flag equal to 1 attaches
// anything, and the three mouse handlers go together. Each assignment replaces the handler the
// document had for that event.
std::vector<std::string> CharacterHandlerTimers(const ElementRecord& r, int ms) {
    const std::string at = "\"," + std::to_string(ms) + ");";
    std::vector<std::string> lines;
    const CharacterFields character{r};
    if (character.arrowKeys() == 1) lines.push_back("setTimeout(\"document.onkeydown = PersoOnKeyDown;" + at);
    if (character.mouseDrag() == 1) {
        lines.push_back("setTimeout(\"document.onmousedown=persodebutdrags;" + at);
        lines.push_back("setTimeout(\"document.onmouseup=persofindrags;" + at);
        lines.push_back("setTimeout(\"document.onmousemove=moveperso;" + at);
    }
    return lines;
}

ElementTiming EmitCharacterElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    const std::string& q = g.ScriptQuote();
    WorkList& html = g.lists.Html;
    const ElementAction action = BuildElementAction(g, e, kActionOnClick);
    BoxAttributes box;
    box.filter = "filter:revealTrans(duration=0);";
    box.click = action.click;

    // The action runs on arrival, never at a time.
    html.add("<script>");
    html.addLines(CharacterVariableLines(r, id, action.atEnd));
    html.add("</script>");

    if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) {
        const std::string url = AddressInWrite(FoundMediaAddress(g, r, found), q);
        box.positionDeclared = true;
        EmitElementDivOpen(g, r, id, box);
        // Counted only when an image that calls chargement() on load is written; the empty image
        // of a missing picture has no such call and is not counted.
        ++g.MediaCount;
        // "height:" (not "height="), so that browsers keep the height, as for a picture.
        const std::string size = "style=\"width:" + q + "+largeur" + id + "+" + q +
                                 "px; height:" + q + "+hauteur" + id + "+" + q + "px;";
        html.add("<script>");
        // The size text leaves its style attribute open, so this branch can add the cursor before
        // closing it. It also leaves and re-enters the written string around each variable: for id
        // 12 and a single quote it starts style="width:'+largeur12+'px.
        if (CharacterFields{r}.mouseDrag() == 1) {
            html.add("document.write(" + q +
                     "<img GALLERYIMG=\"no\" class=persoDiv onError=\"imageError(this)\" "
                     "onload=\"chargement();\" src=\"" +
                     url + "\" " + size + " cursor:pointer;\" >" + q + ");");
            g.lists.Css.add(".persoDiv{position:relative;cursor:pointer;}");
        } else {
            html.add("document.write(" + q +
                     "<img GALLERYIMG=\"no\" onError=\"imageError(this)\"  "
                     "onload=\"chargement();\" src=\"" +
                     url + "\" " + size + "\" >" + q + ");");
        }
        html.add("</script>");
    } else {
        ReportMissingMedia(g, r, r.Content);
        EmitElementDivOpen(g, r, id, box);
        html.add("<img alt=\"\" />");
    }
    EmitElementDivClose(g);

    QueueAppearTimer(g, id, "apparone");
    g.lists.ColumnQueue.addLines(CharacterHandlerTimers(r, g.RunningMs));
    // No end action is passed on: it already sits in persoaction, and giving it here too would
    // also tie it to a time.
    return ShownFor(0.0);
}

} // namespace stelvane
