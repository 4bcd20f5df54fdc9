// The toolkit's colour names as settings and element records write them ("clWhite"):
// the standard colours, then the system colours with their classic Windows values.
#pragma once

#include <cstdint>
#include <span>

namespace stelvane {

struct NamedColour {
    const char* name;
    std::int32_t colour;
};

// The standard colours, the names a colour is written with.
std::span<const NamedColour> StandardColourNames();
// The standard colours followed by the system colours, the names a page may be read with.
std::span<const NamedColour> ToolkitColourNames();

} // namespace stelvane
