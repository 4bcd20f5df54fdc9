// Windows-1252, the code page of every text the system stores: record files, language
// files, settings and generated pages. The core keeps texts as Windows-1252 bytes in
// std::string; these conversions are used only at the edges (forms, file names).
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace stelvane {

QString fromCp1252(std::string_view bytes);
// No byte above 0x7F: the text reads the same in Windows-1252 and UTF-8.
bool isAscii(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string toCp1252(const QString& text);

std::string cp1252ToUtf8(std::string_view bytes);
std::string utf8ToCp1252(std::string_view utf8);
// Nothing when a character is outside Windows-1252: for names, which must never stand
// for another file.
std::optional<std::string> toCp1252Exactly(const QString& text);
std::optional<std::string> utf8ToCp1252Exactly(std::string_view utf8);

} // namespace stelvane
