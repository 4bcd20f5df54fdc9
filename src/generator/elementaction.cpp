#include "generator/elementaction.h"

#include "generator/actions.h"

namespace stelvane {

void BuildClickAction(GenerationContext& g, int context) {
    g.ClickAttribute.clear();
    const ElementRecord& r = g.record();
    if (HasAction(g, r) && r.AfterClick == kYes) BuildActionScript(g, context, g.GenerationMode);
}

bool BuildEndAction(GenerationContext& g) {
    g.EndActionScript.clear();
    const ElementRecord& r = g.record();
    const bool ends = HasAction(g, r) && r.AfterClick == kNo;
    if (ends) BuildActionScript(g, kActionStatement, g.GenerationMode);
    return ends;
}

} // namespace stelvane
