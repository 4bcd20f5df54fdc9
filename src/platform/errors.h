// The error cases the system raises: file input/output failures and conversions of
// user input. Handlers that can meet one are guarded; the application's last-resort
// handler shows the message instead of ending the program.
#pragma once

#include "platform/paths.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace stelvane {

class FileError : public std::runtime_error {
public:
    // The message names the path as the user sees it; path() keeps it as given.
    FileError(const std::string& what, const std::string& path)
        : std::runtime_error(what + ": " + shownPath(path)), path_(path) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The toolkit's message for a typed text that is not a whole number.
inline std::string IntegerConversionMessage(std::string_view typed) {
    return "'" + std::string(typed) + "' is not a valid integer value";
}

} // namespace stelvane
