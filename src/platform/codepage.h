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

// A text file written anywhere: UTF-8 when its bytes are valid UTF-8 (a leading byte
// order mark dropped), else Windows-1252, the old system's own files. Linux editors write
// UTF-8, which read as Windows-1252 would show every accent as two wrong letters.
QString decodeTextFile(std::string_view bytes);
// Markup for a page written in Windows-1252: a character the code page cannot hold is
// written as an HTML character reference ("&#8594;"), which the browser shows as typed.
std::string toCp1252Markup(const QString& text);
// The text markup written by toCp1252Markup stands for: its references to characters
// outside Windows-1252 read as those characters, everything else as it is, so that
// toCp1252Markup(fromCp1252Markup(b)) == b.
QString fromCp1252Markup(std::string_view bytes);
// A text file's bytes as Windows-1252 markup: the two above in turn. Bytes that are no
// UTF-8 are returned as they are.
std::string textFileAsCp1252Markup(std::string_view bytes);

} // namespace stelvane
