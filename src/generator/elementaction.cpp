#include "generator/elementaction.h"

#include "generator/actions.h"

namespace stelvane {

ElementAction BuildEndAction(GenerationContext& g, const ElementRecord& r) {
    ElementAction action;
    action.runsAtEnd = HasAction(g, r) && r.AfterClick == kNo;
    if (action.runsAtEnd) action.atEnd = BuildActionScript(g, r, kActionStatement);
    return action;
}

ElementAction BuildElementAction(GenerationContext& g, const ElementRecord& r, int clickContext) {
    if (!HasAction(g, r) || r.AfterClick != kYes) return BuildEndAction(g, r);
    ElementAction action;
    action.click = BuildActionScript(g, r, clickContext);
    return action;
}

} // namespace stelvane
