// Text forms shared across the workspace: the comma text that keeps a list of lines in
// one record field, and the two decimal-separator rewrites of typed and generated numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stelvane {

// Lines joined with ","; a line holding a blank, a control character, a double quote or a
// comma is quoted, inner quotes doubled. One empty line alone is written as "".
std::string writeCommaText(const std::vector<std::string>& lines);
std::vector<std::string> readCommaText(std::string_view text);
// Item `index` of a comma text (a text's font or layout), empty when the text holds fewer.
std::string CommaTextItem(std::string_view text, std::size_t index);

// Every "." replaced by ",": the second try at converting a typed decimal.
std::string CommaDecimalText(std::string_view text);
// The leading digits and decimal separators of a number, at most 11 characters, with
// the separator written as ".". A "," or a "." both count as the separator, so a number
// keeps its fraction whichever way it was formatted.
std::string PointDecimalText(std::string_view text);

// A whole integer typed or stored as text, with blanks around and an optional sign;
// nothing when the text is not one (the toolkit's conversion error).
std::optional<int> IntegerFromText(const std::string& text);
// The same number; ConversionError with the toolkit's message when the text is not one.
int ParseWholeNumber(std::string_view text);

} // namespace stelvane
