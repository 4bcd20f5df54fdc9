/*
 * Decides which action kinds open an address and whether an address would run as script, reading
 * its scheme character by character up to the first colon.
 */
#include "workspace/document/linkaddress.h"
#include "workspace/document/actionkinds.h"

#include "workspace/services/interfacelanguage.h"

#include <cctype>

namespace stelvane {

bool IsLinkActionKind(const InterfaceLanguage& language, const std::string& kind) {
    switch (ActionKindOf(language, kind)) {
    case ActionKind::OpenLink:
    case ActionKind::AddressSameWindow:
    case ActionKind::AddressNewWindow:
    case ActionKind::AddressSmallWindow: return true;
    default: return false;
    }
}

bool IsScriptAddress(std::string_view address) {
    // The scheme as the browser's address parser finds it.
    std::string scheme;
    bool started = false;
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (!started && c <= ' ') continue;
        // Dropped even between letters, so "java", a tab, "script:" still gives "javascript".
        if (c == '\t' || c == '\r' || c == '\n') continue;
        started = true;
        if (c == ':') return scheme == "javascript" || scheme == "vbscript" || scheme == "data";
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
        scheme += static_cast<char>(std::tolower(c));
        // "javascript", at 10 letters, is the longest scheme looked for, so an eleventh character
        // already rules out all three.
        if (scheme.size() > 10) return false;
    }
    return false; // no scheme: a relative address
}

} // namespace stelvane
