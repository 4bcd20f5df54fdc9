// The output of the character row 24: the page's one picture that the viewer moves with
// the arrow keys and, when allowed, drags with the mouse, with its arrival point and the
// action run there. The output declares the character's page variables (the shared
// script's keyboard, drag, arrival and chase handling read them), writes its picture and
// queues the timers that show it and hand the keys and the mouse over. EmitCharacterElement
// itself is declared with the other outputs (elementoutputs.h).
#pragma once

#include "workspace/document/records.h"

#include <string>
#include <vector>

namespace stelvane {

// The script lines (without <script>) that declare the character's variables: speed,
// element id, arrival and start points scaled to the stage, its box, the drag and chase
// state, and `arrivalAction`, the statement run on arrival, as a script string.
std::vector<std::string> CharacterVariableLines(const ElementRecord& r, const std::string& id,
                                                const std::string& arrivalAction);

// The timers that give the arrow keys and the mouse drag (CharacterFields)
// to the shared script at `ms`.
std::vector<std::string> CharacterHandlerTimers(const ElementRecord& r, int ms);

} // namespace stelvane
