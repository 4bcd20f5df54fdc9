#include "generator/soundoutput.h"
#include "workspace/workspace.h"
#include "workspace/document/elementchoices.h"

#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/document/kindfields.h"

#include <algorithm>

namespace stelvane {

std::vector<std::string> SoundPageLines(const std::string& id, const std::string& url,
                                        const std::string& q, const SoundForm& form) {
    std::string opening = "<T:AUDIO  onmediacomplete=\"chargement();\" ";
    if (form.muted) opening += "mute=\"true\" ";
    if (form.loop) opening += "repeatcount=\"100000\" ";
    opening += "id=\"t";
    const std::string address = AddressInWrite(url, q);
    const std::string clip = "clipbegin=\"" + std::to_string(form.clipBegin) + "ms\" clipend=\"" +
                             std::to_string(form.clipEnd) + "ms\"";
    // Other browsers get an audio element without controls, which shows nothing; the
    // shared script plays its clip as the timed element would (a muted sound waits for
    // its action there too, since no timer starts it).
    return TimedMediaScript(
        id, "document.write(" + q + opening + id + "\" src=\"" + address + "\" " + clip + " >" + q + ");",
        "document.write(" + q + "<audio id=\"t" + id + "\" src=\"" + address + "\" " + clip +
            (form.loop ? " repeatcount=\"100000\"" : "") + " preload=\"auto\"></audio>" + q + ");");
}

ElementTiming EmitSoundElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    const MediaFields media{r};
    const MediaStart start = e.values().mediaStart;
    const bool waits = start == MediaStart::WaitForEnd;
    const bool byAction = start == MediaStart::ByAction;
    // A stretch that ends before it starts plays nothing and moves no timer back.
    const long long stretchMs = std::max(0LL, (long long)media.clipEnd() - media.clipStart());

    const ElementAction action = BuildEndAction(g, e);

    if (const std::string found = LocateMediaFile(g.ws.folders, r.Content); !found.empty()) {
        const SoundForm form{SoundFields{r}.playsInLoop(), byAction, media.clipStart(), media.clipEnd()};
        g.lists.Html.addLines(
            SoundPageLines(id, FoundMediaAddress(g, r, found), g.ScriptQuote(), form));
    } else {
        ReportMissingMedia(g, r, r.Content);
        g.lists.Html.add("<T:AUDIO id=\"t" + id + "\" src=\"\" />");
    }

    if (!byAction) QueueAppearTimer(g, id, "apparson");
    // The end action runs once the stretch has played; the next column does not wait.
    ElementTiming timing = ShownFor(0.0, action.atEnd);
    timing.endActionAfter = action.runsAtEnd ? stretchMs / 1000.0 : 0.0;
    if (waits) timing.holdsClockMs = stretchMs;
    return timing;
}

} // namespace stelvane
