// The output of the click zone rows 50 to 59: an invisible box filled by an empty table,
// which runs the element's action when clicked (or once it has appeared) and goes to a
// page at a column when the mouse passes over it. A zone's colours stay out of the page.
#include "generator/actions.h"
#include "generator/elementaction.h"
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"

namespace stelvane {

ElementTiming EmitClickZoneElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const std::string id = ElementIdText(r);
    const std::string& q = g.ScriptQuote();
    const ElementAction action = BuildElementAction(g, e, kActionOnClick);
    BoxAttributes box;
    box.click = action.click;
    // Only a page at a column is offered on hover; other values do nothing.
    if (e.values().hoverAction == HoverAction::GoToPage)
        box.mouseOver =
            " onmouseover=" + q +
            HoverPageScript(g, kActionOnClick, g.pageFileName(std::to_string(r.HoverParam1)),
                            r.HoverParam2) +
            q;

    EmitElementDivOpen(g, r, id, box);
    AddEmptyTableLines(g.lists.Html, id);
    EmitElementDivClose(g);
    QueueAppearTimer(g, id, "apparzone");
    // A zone shows nothing of its own: the column's time stays as it was.
    ElementTiming timing;
    timing.endAction = action.atEnd;
    return timing;
}

} // namespace stelvane
