#include "generator/soundoutput.h"

#include "generator/actions.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"
#include "workspace/mediaroots.h"
#include "workspace/prompts.h"

#include <algorithm>
#include <climits>

namespace stelvane {

std::vector<std::string> SoundPageLines(const std::string& id, const std::string& url,
                                        const std::string& q, const SoundForm& form) {
    std::string opening = "<T:AUDIO  onmediacomplete=\"chargement();\" ";
    if (form.muted) opening += "mute=\"true\" ";
    if (form.loop) opening += "repeatcount=\"100000\" ";
    opening += "id=\"t";
    const std::string address = AddressInWrite(url, q);
    return {"<script>",
            "if (ie55)",
            "{",
            "totmedia = totmedia + 1;",
            "var typevideo" + id + " = 0;",
            "document.write(" + q + opening + id + "\" src=\"" + address + "\" clipbegin=\"" +
                std::to_string(form.clipBegin) + "ms\" clipend=\"" + std::to_string(form.clipEnd) +
                "ms\" >" + q + ");",
            "}",
            "else",
            "{",
            "var typevideo" + id + " = 1;",
            "document.write(" + q + "<EMBED id=\"t" + id + "\" controller=false   src=\\\"" +
                address + "\\\" ></embed>" + q + ");",
            "}",
            "</script>"};
}

void EmitSoundElement(GenerationContext& g) {
    const std::string id = g.elementId();
    const ElementRecord& r = g.record();
    g.ElementTime = 0;
    const bool waits = r.FontName == g.ws.GetLangText(381);
    const bool byAction = r.FontName == g.ws.GetLangText(382);
    // A stretch that ends before it starts plays nothing and moves no timer back.
    const long long stretchMs = std::max(0LL, (long long)r.Colour2 - r.Colour1);

    g.FilterStyle.clear();
    g.EndActionScript.clear();
    const bool endAction = HasAction(g, r) && r.AfterClick == kNo;
    if (endAction) BuildActionScript(g, kActionStatement, g.GenerationMode);

    if (const std::string found = LocateMediaFile(g.ws, r.Content); !found.empty()) {
        const SoundForm form{r.Duration != 0, byAction, r.Colour1, r.Colour2};
        for (std::string& line :
             SoundPageLines(id, FoundMediaAddress(g, found), g.ScriptQuote(), form))
            g.lists.Html.add(std::move(line));
    } else {
        g.ws.prompts.ShowMessageOk(g.ws.GetLangText(43) + " " + r.Content + " " +
                                   g.ws.GetLangText(44));
        g.lists.Html.add("<T:AUDIO id=\"t" + id + "\" src=\"\" />");
    }

    if (!byAction) {
        DeclareTimerVar(g, "temp" + id);
        g.lists.ColumnQueue.add("temp" + id + " = setTimeout(\"apparson(" + id + ");\"," +
                                std::to_string(g.RunningMs) + ");");
    }
    if (endAction) g.ElementTime = stretchMs / 1000.0;
    EmitEndActionTimer(g);
    g.ElementTime = 0;
    if (waits) g.RunningMs = int(std::min<long long>(g.RunningMs + stretchMs, INT_MAX));
}

} // namespace stelvane
