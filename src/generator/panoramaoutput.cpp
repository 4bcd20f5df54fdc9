/*
 * Writes a panorama as a marquee that scrolls a picture inside the element's box. MarqueeOpening
 * builds the opening tag and EmitPanoramaElement places it, mostly through document.write, because
 * the sizes depend on the scale factors coefl and coefh that the page frame's script computes in
 * the browser. Without a picture an empty marquee takes its place.
 */
#include "generator/panoramaoutput.h"
#include "workspace/workspace.h"

#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"
#include "workspace/document/effecttable.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/document/kindfields.h"

namespace stelvane {

namespace {

// The marquee scrolls the way its wipe goes; any other effect scrolls left, the marquee's
// own way.
const char* marqueeDirection(Effect effect) {
    switch (effect) {
    case Effect::WipeUp: return "up";
    case Effect::WipeRight: return "right";
    case Effect::WipeDown: return "down";
    default: return "left";
    }
}

} // namespace

// The result is a fragment for a script string delimited by the same ScriptQuote, not finished
// markup: each quote closes or reopens that string around a variable. For id 12 the width part
// becomes largeur12 joined between two pieces of text.
std::string MarqueeOpening(const GenerationContext& g, const Element& e, const std::string& id) {
    const PanoramaFields panorama{e.record()};
    // The panorama stores its direction as an effect.
    const std::string direction = marqueeDirection(e.values().effect);
    const std::string& q = g.ScriptQuote();
    // With a full tour the picture leaves the box and starts again; otherwise it moves back and
    // forth within it.
    return "<marquee style=\"width:" + q + "+largeur" + id + "+" + q + "px; height:" + q + "+hauteur" + id + "+" +
           q + "px;\" scrolldelay=\"" +
           std::to_string(panorama.scrollDelay()) + "\" scrollamount=\"" + std::to_string(panorama.scrollStep()) +
           "\" loop=\"" + std::to_string(panorama.passes()) + "\" direction=\"" + direction +
           "\"  behavior=\"" + (panorama.fullTour() == kYes ? "scroll" : "alternate") + "\" >";
}

ElementTiming EmitPanoramaElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    const std::string& q = g.ScriptQuote();
    WorkList& html = g.lists.Html;
    BoxAttributes box;
    box.filter = "filter:revealTrans(duration=0);";

    const std::string marquee = MarqueeOpening(g, e, id);
    if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) {
        const std::string url = AddressInWrite(FoundMediaAddress(g, r, found), q);
        // Counted only when a file was found, because only that picture calls chargement() on
        // loading. Counting a missing one would promise a load that never comes.
        ++g.MediaCount;
        EmitElementDivOpen(g, r, id, box);
        html.add("<script>");
        // The stored picture size: only a number reaches the script.
        const PanoramaFields panorama{r};
        // Declared before the document.write that reads it. A stored width of 1600 with coefl at
        // 1.28 shows at 2048 pixels.
        html.add("var dlargeur" + id + "=" + ScriptNumberOfText(panorama.naturalWidth()) + "*coefl;");
        html.add("var dhauteur" + id + "=" + ScriptNumberOfText(panorama.naturalHeight()) + "*coefh;");
        html.add("document.write(" + q + marquee + q + ");");
        html.add("document.write(" + q + "<img GALLERYIMG=\"no\" id=i" + id +
                 " onError=\"imageError(this)\"  onload=\"chargement();\" src=\"" + url +
                 "\" style=\"width:" + q + "+dlargeur" + id + "+" + q + "px; height:" + q +
                 "+dhauteur" + id + "+" + q + "px;\" >" + q + ");");
        html.add("</script>");
        html.add("</marquee>");
        // Current browsers start a marquee's picture outside its box; the shared script
        // scrolls it from the part the editor shows.
        html.addLines({"<script>", "zato_panorama(" + id + ");", "</script>"});
    } else {
        // The element's block is written even without a picture, so the timer queued below still
        // has its target.
        EmitElementDivOpen(g, r, id, box);
        ReportMissingMedia(g, r, r.Content);
        html.add("<marquee>");
        html.add("<img alt=\"\" >");
        html.add("</marquee>");
    }
    EmitElementDivClose(g);

    QueueAppearTimer(g, id, "apparone");
    return ShownFor(0.0);
}

} // namespace stelvane
