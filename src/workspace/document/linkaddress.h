// The addresses a link action may hold. A link action runs as a navigation only: an
// address that a browser would run as script or open as inline content is refused when
// typed and written as an empty link when a stored project holds one.
#pragma once

#include <string>
#include <string_view>

namespace stelvane {

struct InterfaceLanguage;

// The action kind (its interface text) opens an address: a link, or a web address in this,
// a new or a small window.
bool IsLinkActionKind(const InterfaceLanguage& language, const std::string& kind);

// The address runs as script or inline content ("javascript:", "vbscript:", "data:"), read
// as a browser reads it: blanks and control characters before it skipped, tabs and line
// breaks inside it dropped, letters in either case.
bool IsScriptAddress(std::string_view address);

} // namespace stelvane
