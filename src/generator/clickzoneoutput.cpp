// The output of the click zone rows 50 to 59: an invisible box filled by an empty table,
// which runs the element's action when clicked (or once it has appeared) and goes to a
// page at a column when the mouse passes over it. A zone's colours stay out of the page.
#include "generator/actions.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"

namespace stelvane {

void EmitClickZoneElement(GenerationContext& g) {
    const std::string id = g.elementId();
    const ElementRecord& r = g.record();
    const std::string& q = g.ScriptQuote();
    g.FilterStyle.clear();
    g.MouseOverAttribute.clear();
    BuildClickAction(g, kActionOnClick);
    // Only a page at a column is offered on hover; other values do nothing.
    if (r.HoverAction == 1)
        g.MouseOverAttribute =
            " onmouseover=" + q +
            HoverPageScript(g, kActionOnClick, g.pageFileName(std::to_string(r.HoverParam1)),
                            r.HoverParam2) +
            q;
    BuildEndAction(g);

    g.PositionDeclared = false;
    EmitElementDivOpen(g, id);
    AddEmptyTableLines(g.lists.Html, id);
    EmitElementDivClose(g);
    QueueAppearTimer(g, id, "apparzone");
    EmitEndActionTimer(g);
}

} // namespace stelvane
