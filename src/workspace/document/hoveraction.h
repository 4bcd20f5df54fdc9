// What an element does while the mouse is over it. The record stores the index of its
// dialog's hover choice (ElementRecord::HoverAction) with the choice's two numbers
// (HoverParam1, HoverParam2); HoverActionOf is the one reading of that index.
#pragma once

#include <cstdint>

namespace stelvane {

enum class HoverAction {
    None,
    GoToPage,   // to page HoverParam1 at column HoverParam2
    ScrollUp,   // scrolls the long text box of column HoverParam1
    ScrollDown,
    Unknown,    // an index no dialog writes (a damaged or foreign file): does nothing
};

constexpr HoverAction HoverActionOf(std::int32_t stored) {
    switch (stored) {
    case 0: return HoverAction::None;
    case 1: return HoverAction::GoToPage;
    case 2: return HoverAction::ScrollUp;
    case 3: return HoverAction::ScrollDown;
    default: return HoverAction::Unknown;
    }
}

} // namespace stelvane
