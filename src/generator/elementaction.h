// The action of the element being generated, built where its output needs it: the click
// attribute when the action waits for a click, the statement run at the end of the
// element's display when it does not.
#pragma once

#include "generator/generationcontext.h"

namespace stelvane {

// ClickAttribute emptied, then built in `context` (an ActionScriptContext of a click) when
// the element's action waits for a click.
void BuildClickAction(GenerationContext& g, int context);
// EndActionScript emptied, then built when the element's action runs at the end of its
// display; whether it does.
bool BuildEndAction(GenerationContext& g);

} // namespace stelvane
