// The free path of an animation: the points it passes through on its way to the arrival
// point, kept as whole numbers separated by blanks, x and y of each point in turn, in page
// pixels. The dialog refuses any other text; the page output takes only the whole numbers,
// so nothing else ever reaches a page's script.
#pragma once

#include <string_view>
#include <vector>

namespace stelvane {

struct FreePath {
    std::vector<int> numbers; // x0 y0 x1 y1 ...: the leading whole numbers, in pairs
    bool whole = true;        // the text held nothing else and no x without its y
};

FreePath ReadFreePath(std::string_view text);

} // namespace stelvane
