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

// The record's action, its click attribute built in `clickContext` (an
// ActionScriptContext of a click). A record's action either waits for a click or runs at
// the end, so at most one of the two is built.
ElementAction BuildElementAction(GenerationContext& g, const ElementRecord& r, int clickContext);
// Only the action that runs at the end of the display, for the elements never clicked.
ElementAction BuildEndAction(GenerationContext& g, const ElementRecord& r);

} // namespace stelvane
