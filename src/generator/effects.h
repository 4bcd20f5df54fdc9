// Transition effects of the element outputs: the effect that the author chose (decoded
// from its stored interface text with the element) becomes either the filter text of the
// element's outer box, played by the shared script when the element appears, or a motion:
// a script with the box's path and a timed motion element written into the page, which
// moves the box along that path.
#pragma once

#include <string>
#include <vector>

#include "generator/generationcontext.h"
#include "workspace/document/effecttable.h"

namespace stelvane {

// What a transition effect gives the rest of the element's output.
struct TransitionEffect {
    std::string filter;   // the filter text for the outer box o<id>, possibly empty
    bool motion = false;  // a motion script was written: it has declared the box variables
    int left = 0, top = 0; // where the box starts: four motions move it to their start
};

// `effect` for the record's box: a filter, or a motion whose lines are written into the
// page; nothing for an effect of none or of no family (Effect::Unknown).
TransitionEffect EmitTransitionEffect(GenerationContext& g, const ElementRecord& r, Effect effect,
                                      const std::string& id, double duration);
// The record with its box where the effect starts it.
ElementRecord AtMotionStart(const ElementRecord& r, const TransitionEffect& effect);

// The duration as the filters carry it: the shortest decimal text, no fraction for a
// whole number, always with "." (a comma would end the filter's argument).
std::string EffectDurationText(double seconds);

// The path line of a curve effect (`curve` one of the four of EffectFamily::Curve): a
// parabola from the start corner whose vertex is the element's place.
std::string CurvePathLine(Effect curve, const std::string& id, int left, int top, int width, int height, int pageWidth,
                          int pageHeight, double duration);

// The points (page pixels) that CurvePathLine writes, for checking them one by one.
struct CurvePoint {
    long long x;
    long long y;
    bool operator==(const CurvePoint&) const = default;
};
std::vector<CurvePoint> CurvePoints(Effect curve, int left, int top, int width, int height, int pageWidth, int pageHeight,
                                    double duration);

// The path line of the free path effect from the record's list of numbers
// "x0 y0 x1 y1 ..." in page pixels.
std::string FreePathLine(const std::string& id, const std::string& points, int left, int top);

} // namespace stelvane
