// The column timeline of a generated page: one script function GoToCOL<c> per column
// with the timers that make the column's elements appear, the chain timer to the next
// column, DispChgt that cancels everything pending on a jump, and Retablissement that
// shows again what stays visible up to a column. The driver opens it, hands it every
// record before the record's output, and closes it; the outputs call UpdateColumnDelay
// and end with EmitEndActionTimer.
#pragma once

#include <string>

#include "generator/generationcontext.h"

namespace stelvane {

void OpenTimeline(GenerationContext& g);
void HandleTimelineRecord(GenerationContext& g, const ElementRecord& r);
// Steps 1 to 3 of the closing: the last column, then DispChgt into the page script.
void CloseTimelineColumns(GenerationContext& g);
// Step 4: Retablissement into the page script (after the page body has been finished).
void CloseTimelineRestore(GenerationContext& g);

void UpdateColumnDelay(GenerationContext& g, const ElementRecord& r);
// Ends the record's output: the timer that runs `endAction` (a statement, empty for none)
// once the element's display is over.
void EmitEndActionTimer(GenerationContext& g, const ElementRecord& r, const std::string& endAction);

} // namespace stelvane
