// The action of an element, built where its output needs it: the click attribute when
// the action waits for a click, the statement run at the end of the element's display
// when it does not.
#pragma once

#include <string>

#include "generator/generationcontext.h"

namespace stelvane {

struct ElementAction {
    std::string click;      // " onclick=" and its script, when the action waits for a click
    bool runsAtEnd = false; // the action runs at the end of the display, not on a click
    std::string atEnd;      // that statement (empty for an action kind that writes none)
};

// The element's action, its click attribute built in `clickContext` (an
// ActionScriptContext of a click). An element's action waits for a click, runs at the
// end or never runs (ActionMoment), so at most one of the two is built.
ElementAction BuildElementAction(GenerationContext& g, const Element& e, int clickContext);
// Only the action that runs at the end of the display, for the elements never clicked.
ElementAction BuildEndAction(GenerationContext& g, const Element& e);

} // namespace stelvane
