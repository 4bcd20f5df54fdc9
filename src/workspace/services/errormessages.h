// The system's errors as the user reads them: the interface text of the fault in the
// interface language, with its path in the shown form, for the program's message boxes.
#pragma once

#include "platform/errors.h"

#include <exception>
#include <string>

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

// A typed text that is not a number of the kind asked: "'abc' " + the fault's text.
std::string ConversionMessage(const InterfaceLanguage& language, Fault fault, const std::string& typed);
// Any error: a FileError or a ConversionError in the interface language; another error
// by its own message.
std::string ErrorMessage(const InterfaceLanguage& language, const std::exception& error);

} // namespace stelvane
