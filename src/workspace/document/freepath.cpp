#include "workspace/document/freepath.h"

#include <charconv>

namespace stelvane {
namespace {

bool wholeNumber(std::string_view token, int& value) {
    const char* first = token.data();
    const char* last = first + token.size();
    if (first != last && *first == '-' && token.size() == 1) return false;
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

} // namespace

FreePath ReadFreePath(std::string_view text) {
    FreePath path;
    for (std::size_t p = 0; p < text.size();) {
        if (text[p] == ' ') {
            ++p;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', p), text.size());
        int value = 0;
        if (!wholeNumber(text.substr(p, end - p), value)) {
            // The path ends at the first thing that is not a whole number.
            path.whole = false;
            break;
        }
        path.numbers.push_back(value);
        p = end;
    }
    if (path.numbers.size() % 2 != 0) {
        path.numbers.pop_back(); // an x without its y
        path.whole = false;
    }
    return path;
}

} // namespace stelvane
