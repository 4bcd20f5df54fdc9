#include "generator/timeline.h"

#include <algorithm>
#include <climits>

#include "generator/helpers.h"
#include "workspace/document/kindfields.h"

namespace stelvane {
namespace {

void openColumnFunction(WorkList& script, int column, bool selectionFirst) {
    script.add("function GoToCOL" + std::to_string(column) + "(n){");
    if (selectionFirst) {
        script.add("var seln=n;");
        script.add("finjouer = false;");
    } else {
        script.add("finjouer = false;");
        script.add("var seln=n;");
    }
    script.add("if (seln == 1)");
    script.add("{");
    script.add("DispChgt();");
    script.add("}");
}

void endOfPlay(WorkList& script) {
    script.add("finjouer = true;");
    script.add("document.body.style.cursor = \"\";");
    script.add("}");
}

void updateColumnPause(GenerationContext::ColumnTiming& column, double pause) {
    column.shownBefore = column.shown;
    column.pauseBefore = column.pause;
    if (pause == 0.0) return;
    column.pause = pause < column.pauseBefore ? column.pauseBefore : pause;
}

// Within its column an element never shortens the time the next column waits for.
double longestOfColumn(const GenerationContext& g, const ElementRecord& r, double shown) {
    const double before = g.Timing.shownBefore;
    return r.Column == g.PreviousColumn && shown < before ? before : shown;
}

// The timer that runs `endAction` (a statement, empty for none) `after` seconds past the
// column's start and pause.
void queueEndAction(GenerationContext& g, const ElementRecord& r, double after, const std::string& endAction) {
    if (endAction.empty()) return;
    const long long ms = std::min<long long>(
        (long long)g.RunningMs + Milliseconds(after) + Milliseconds(g.Timing.pause), INT_MAX);
    const std::string timer = "tempactdir" + ElementIdText(r);
    const std::string& q = g.ScriptQuote();
    DeclareTimerVar(g, timer);
    // The action's text becomes a string of the timer call: escaped so that its value
    // is the action itself whatever quotes or backslashes the author's values hold.
    g.lists.ColumnQueue.add(timer + " = setTimeout(" + q + "finjouer = true;" + q + "," + std::to_string(ms) + ");");
    g.lists.ColumnQueue.add(timer + " = setTimeout(" + q + EscapeScriptText(endAction, q) + q + "," +
                            std::to_string(ms) + ");");
}

void openRestoreBlock(WorkList& restore, int column) {
    restore.add("}");
    restore.add("if (nsel >=" + std::to_string(column) + ")");
    restore.add("{");
}

} // namespace

void OpenTimeline(GenerationContext& g) {
    g.lists.DispChgt.add("function DispChgt(){");
    openColumnFunction(g.lists.Script, 1, false);
    WorkList& restore = g.lists.Restore;
    restore.add("function Retablissement(n){");
    restore.add("var nsel=n;");
    restore.add("DisparTout();");
    restore.add("if (nsel >= 1)");
    restore.add("{");
}

void HandleTimelineElement(GenerationContext& g, const Element& e) {
    const ElementRecord& r = e.record();
    const ElementValues& v = e.values();
    GeneratorLists& l = g.lists;
    const int c = r.Column;
    const std::string id = ElementIdText(r);

    if (c > g.PreviousColumn + 1) {
        // A skipped column ends the automatic play; later columns are reached by jumps.
        g.RunningMs = 0;
        g.Timing.pause = g.Timing.pauseBefore = 0.0;
        l.Script.addAll(l.ColumnQueue);
        endOfPlay(l.Script);
        openColumnFunction(l.Script, c, false);
        openRestoreBlock(l.Restore, c);
        l.ColumnQueue.clear();
    } else if (c != g.PreviousColumn) {
        // Browsers take a delay above 2^31 - 1 ms as none at all.
        g.RunningMs = int(std::min<long long>((long long)g.RunningMs + Milliseconds(g.Timing.shown) +
                                                  Milliseconds(g.Timing.pause),
                                              INT_MAX));
        l.Script.addAll(l.ColumnQueue);
        const std::string chain = "tempc" + std::to_string(c);
        DeclareTimerVar(g, chain);
        l.Script.add(chain + "=setTimeout(\"GoToCOL" + std::to_string(c) + "(0);\", " + std::to_string(g.RunningMs) + ");");
        l.Script.add("}");
        g.Timing.pause = g.Timing.pauseBefore = 0.0;
        g.RunningMs = 0;
        openColumnFunction(l.Script, c, true);
        openRestoreBlock(l.Restore, c);
        l.ColumnQueue.clear();
    }

    if ((v.inBackground || v.kind == ElementKind::Background) && !v.isBoxMarker())
        l.Restore.add("apparvite(" + id + ");");

    // A sound that leaves on a change of column is stopped at a jump.
    const bool playingSound = v.kind == ElementKind::Sound && v.contentChoice != ContentChoice::SoundStop;
    if (playingSound && MediaFields{r}.leavesOnChange() == 1.0) l.DispChgt.add("disparvideo(" + id + ");");
    if (v.kind != ElementKind::Video) {
        if (v.autoHide) {
            l.DispChgt.add("disparvite(" + id + ");");
            l.DispChgt.add("disparvite(" + id + "000);");
        }
    } else if (MediaFields{r}.leavesOnChange() == 1.0) {
        // A video leaves on a change by its own flag, not by the vanish switch.
        l.DispChgt.add("disparvite(" + id + ");");
    }
}

void CloseTimelineColumns(GenerationContext& g) {
    GeneratorLists& l = g.lists;
    l.Script.addAll(l.ColumnQueue);
    endOfPlay(l.Script);
    l.Script.addAll(l.DispChgt);
    l.Script.add("}");
}

void CloseTimelineRestore(GenerationContext& g) {
    GeneratorLists& l = g.lists;
    l.Restore.add("}");
    l.Restore.add("}");
    l.Script.addAll(l.Restore);
}

void EndElementTiming(GenerationContext& g, const ElementRecord& r, const ElementTiming& timing) {
    GenerationContext::ColumnTiming& column = g.Timing;
    if (timing.columnPause) updateColumnPause(column, *timing.columnPause);
    if (timing.shown) column.shown = *timing.shown;
    if (timing.endActionAfter) {
        queueEndAction(g, r, longestOfColumn(g, r, *timing.endActionAfter), timing.endAction);
    } else {
        column.shown = longestOfColumn(g, r, column.shown);
        queueEndAction(g, r, column.shown, timing.endAction);
    }
    g.PreviousColumn = r.Column;
    if (timing.holdsClockMs != 0) g.RunningMs = int(std::min<long long>(g.RunningMs + timing.holdsClockMs, INT_MAX));
}

} // namespace stelvane
