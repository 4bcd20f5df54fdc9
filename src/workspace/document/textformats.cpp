/*
 * Converts between a list of lines and one comma text, rewrites decimal separators and parses
 * whole integers. The writer quotes whatever would end or split an unquoted item in the reader,
 * using the same isBlankOrControl test, so a written list reads back unchanged. The two must
 * change together.
 */
#include "workspace/document/textformats.h"

#include <charconv>
#include <utility>

#include "platform/errors.h"

namespace stelvane {
namespace {

// The cast keeps bytes from 0x80 up, as in UTF-8 letters, from turning negative where char is
// signed and so counting as blanks.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool needsQuotes(const std::string& line) {
    for (char c : line)
        if (isBlankOrControl(c) || c == '"' || c == ',') return true;
    return false;
}

} // namespace

std::string writeCommaText(const std::vector<std::string>& lines) {
    // Without this case one empty line would be written as an empty text, which reads back as no
    // lines at all.
    if (lines.size() == 1 && lines[0].empty()) return "\"\"";
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& line = lines[i];
        if (!needsQuotes(line)) {
            out += line;
            continue;
        }
        out += '"';
        for (char c : line) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::vector<std::string> readCommaText(std::string_view s) {
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = s.size();
    auto skipBlanks = [&] {
        while (i < n && isBlankOrControl(s[i])) ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string item;
        if (s[i] == '"') {
            ++i;
            while (i < n) {
                if (s[i] == '"') {
                    // A doubled quote stands for one quote inside the item, a single one closes
                    // it: "a""b" in quotes gives a"b.
                    if (i + 1 < n && s[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += s[i++];
            }
        } else {
            while (i < n && !isBlankOrControl(s[i]) && s[i] != ',') item += s[i++];
        }
        items.push_back(item);
        skipBlanks();
        if (i < n && s[i] == ',') {
            // A comma as the very last character still announces an item: "a," gives "a" and an
            // empty one, though the loop ends here.
            if (i + 1 == n) items.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

std::string CommaTextItem(std::string_view text, std::size_t index) {
    std::vector<std::string> items = readCommaText(text);
    return index < items.size() ? std::move(items[index]) : std::string();
}

std::string CommaDecimalText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}

std::string PointDecimalText(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Characters past the eleventh are dropped, not rounded. A foreign character ends the scan
        // too, so "12,5px" gives "12.5".
        if (out.size() >= 11) break;
        if (c >= '0' && c <= '9')
            out += c;
        else if (c == ',' || c == '.')
            out += '.';
        else
            break;
    }
    return out;
}

std::optional<int> IntegerFromText(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading "-" but no "+", so the plus is stepped over first.
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: ec catches no digits and values beyond int, ptr catches trailing
    // characters as in "12a".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

int ParseWholeNumber(std::string_view text) {
    const std::optional<int> value = IntegerFromText(std::string(text));
    if (!value) throw ConversionError(Fault::IntegerValue, std::string(text));
    return *value;
}

} // namespace stelvane
