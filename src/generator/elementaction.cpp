/*
 * Builds an element's action either as a click attribute or as a statement for the end of its
 * display: BuildElementAction handles the click and leaves the other cases to BuildEndAction,
 * whose result stays empty unless the action runs at the end.
 */
#include "generator/elementaction.h"

#include "generator/actions.h"

namespace stelvane {

ElementAction BuildEndAction(GenerationContext& g, const Element& e) {
    ElementAction action;
    action.runsAtEnd = HasAction(e) && e.values().actionMoment == ActionMoment::AtEnd;
    if (action.runsAtEnd) action.atEnd = BuildActionScript(g, e, kActionStatement);
    return action;
}

ElementAction BuildElementAction(GenerationContext& g, const Element& e, int clickContext) {
    if (!HasAction(e) || e.values().actionMoment != ActionMoment::OnClick) return BuildEndAction(g, e);
    ElementAction action;
    action.click = BuildActionScript(g, e, clickContext);
    return action;
}

} // namespace stelvane
