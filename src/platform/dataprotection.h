// Per-user protection of secrets kept in settings files (the FTP password): the value is
// sealed with a key only the current user can read, kept in a key file of mode 0600
// under $XDG_CONFIG_HOME/stelvane. A sealed value is one line of text starting with a
// marker; a value without the marker is an old clear-text one and reads as itself.
#pragma once

#include <optional>
#include <string>

namespace stelvane {

// The marker that starts every protected value.
inline constexpr const char* kProtectedMarker = "{SV1}";

bool IsProtectedText(const std::string& stored);

// Seals the bytes; creates the user's key on first use. FileError when the key cannot be
// made or read.
std::string ProtectText(const std::string& plain);

// The clear bytes of a stored value. A value without the marker is returned as it
// stands; a marked value that does not open (damaged, or sealed with another key) gives
// nothing.
std::optional<std::string> UnprotectText(const std::string& stored);

// The key file's path ($XDG_CONFIG_HOME, else ~/.config, + "/stelvane/secret.key").
std::string ProtectionKeyPath();

} // namespace stelvane
