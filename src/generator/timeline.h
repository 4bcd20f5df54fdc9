// The column timeline of a generated page: one script function GoToCOL<c> per column
// with the timers that make the column's elements appear, the chain timer to the next
// column, DispChgt that cancels everything pending on a jump, and Retablissement that
// shows again what stays visible up to a column. The driver opens it, hands it every
// record before the record's output and what the output returned after it
// (EndElementTiming), and closes it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "generator/generationcontext.h"

namespace stelvane {

void OpenTimeline(GenerationContext& g);
void HandleTimelineElement(GenerationContext& g, const Element& e);
// Steps 1 to 3 of the closing: the last column, then DispChgt into the page script.
void CloseTimelineColumns(GenerationContext& g);
// Step 4: Retablissement into the page script (after the page body has been finished).
void CloseTimelineRestore(GenerationContext& g);

// What an element's output returns for the column timeline: how long the element
// shows, how it holds its column, and what runs when its display is over.
struct ElementTiming {
    // The pause the element holds its column for (seconds, 0 for none) when it takes
    // part in the column's pause; none when it does not.
    std::optional<double> columnPause;
    // How long the element shows (seconds): the next column waits for the longest of
    // its column. None when the element leaves the column's time as it was.
    std::optional<double> shown;
    std::string endAction; // the statement run once the display is over; empty for none
    // A media element's end action waits for the clip, not for its shown time; the
    // column then keeps the element's shown time as it is.
    std::optional<double> endActionAfter;
    // How long (ms) a sound played to its end holds the column's clock for the
    // elements after it.
    long long holdsClockMs = 0;
};

// The timing of an element shown for `seconds`, which takes no part in its column's pause.
inline ElementTiming ShownFor(double seconds, std::string endAction = {}) {
    ElementTiming timing;
    timing.shown = seconds;
    timing.endAction = std::move(endAction);
    return timing;
}
// The same timing, taking part in the column's pause with `pause` seconds.
inline ElementTiming WithPause(ElementTiming timing, double pause) {
    timing.columnPause = pause;
    return timing;
}

// Ends the record's place in its column with what its output returned: the column's
// pause and time, and the timer that runs the end action.
void EndElementTiming(GenerationContext& g, const ElementRecord& r, const ElementTiming& timing);

} // namespace stelvane
