// A reader of rich text (RTF) for the long texts: the subset word processors and rich
// edit controls write for plain formatted prose (paragraphs and their alignment, bold,
// italic, underline, strike-out, font, size and colour, special characters), read into
// paragraphs of runs that the long text's display and its page output both use. Groups
// the subset does not cover (pictures, objects, style sheets, document information,
// fields' instructions) are skipped with their content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stelvane {

struct RichTextRun {
    std::string text; // Windows-1252
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string fontName;               // empty: the document's default
    int halfPoints = 24;                // the size in half points
    std::optional<std::int32_t> colour; // none: the default text colour
};

enum class RichTextAlignment { Left, Right, Centre, Justify };

struct RichTextParagraph {
    RichTextAlignment alignment = RichTextAlignment::Left;
    std::vector<RichTextRun> runs;
};

// True when the bytes start as a rich text file does ("{\rtf").
bool IsRichText(std::string_view bytes);

// The paragraphs of a rich text. Text outside the subset is dropped; a damaged file gives
// what could be read up to the damage.
std::vector<RichTextParagraph> ReadRichText(std::string_view bytes);

// The paragraphs of a rich text as plain lines, one a paragraph, as a rich edit gives
// them.
std::vector<std::string> RichTextLines(std::string_view bytes);

} // namespace stelvane
