// The output of a disappear marker (any row but the background's): at the marker's step
// every element of its row on the page, in any column, is hidden, with what some kinds
// need besides: a video or sound stops, a character and the animations go back to their
// start, the variables box hides its fields, a text hides its shadow.
#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/timeline.h"

namespace stelvane {
namespace {

void hideLines(GenerationContext& g, ElementKind kind, const std::string& e, bool text) {
    WorkList& queue = g.lists.ColumnQueue;
    const std::string ms = std::to_string(g.RunningMs);
    const std::string& q = g.ScriptQuote();
    auto later = [&](const std::string& script) {
        queue.add("setTimeout(\"" + script + "\"," + ms + ");");
    };
    auto timer = [&](const std::string& name, const std::string& script) {
        DeclareTimerVar(g, name);
        queue.add(name + " = setTimeout(\"" + script + "\"," + ms + ");");
    };
    if (kind != ElementKind::Sound)
        timer("tempdest" + e, (kind == ElementKind::ClickZone ? "disparvite(" : "disparone(") + e + ");");
    if (kind == ElementKind::Sound || kind == ElementKind::Video) timer("tempdest" + e, "disparvideo(" + e + ");");
    if (hasArrivalPoint(kind)) {
        // Back to the start point that the element's own script declared.
        later("document.getElementById(" + q + "o" + e + q + ").style.left=gauche" + e + ";");
        later("document.getElementById(" + q + "o" + e + q + ").style.top=haut" + e + ";");
    }
    if (kind == ElementKind::Character) {
        later("fini=false;");
        later("debutcombat=false;");
    }
    if (kind == ElementKind::Variables) {
        for (const char* box : {"ovar", "var"})
            later("document.getElementById(" + q + box + q + ").style.visibility=\\\"hidden\\\";");
        for (int k = 1; k <= 5; ++k)
            later("document.forms.fvar.va" + std::to_string(k) + ".style.visibility=" + q +
                  "hidden" + q + ";");
    }
    if (text) timer("tempdest" + e + "000", "disparone(" + e + "000);");
}

} // namespace

ElementTiming EmitElementRemoval(GenerationContext& g, const Element& marker, const std::vector<Element>& page,
                                 bool text) {
    const int row = marker.record().Row;
    for (const Element& e : page) {
        const ElementRecord& other = e.record();
        if (other.Row != row || other.Content.empty() || e.values().isDisappearMarker() ||
            !isGridCell(other.Column, other.Row))
            continue;
        hideLines(g, kindOfRow(row), ElementIdText(other), text);
    }
    return WithPause({}, marker.record().Wait); // the column's time stays as it was
}

} // namespace stelvane
