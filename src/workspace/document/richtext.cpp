/*
 * Turns RTF bytes into paragraphs of formatted runs in one pass from left to right. Parser::run
 * takes a byte at a time: braces save and restore the formatting state, a backslash goes through
 * control, which hands lettered words to apply, and other bytes except line ends go to text, which
 * appends them to the last paragraph. The font and colour tables have their own loops, and later
 * \f and \cf words look their results up, so a table must come before the text that uses it. Every
 * reading method advances the shared position at_. RichTextLines keeps only the text of the
 * result.
 */
#include "workspace/document/richtext.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace stelvane {

namespace {

struct State {
    RichTextRun format;
    bool skip = false;   // inside a group whose text is not shown
    int unicodeSkip = 1; // characters that stand in after a \u
};

// Windows-1252 for the code points outside Latin-1 that it holds.
int toCp1252(long code) {
    static const std::map<long, int> extra{
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
        {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
        {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
        {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
        {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
        {0x017E, 0x9E}, {0x0178, 0x9F}};
    if (code < 0) code += 65536; // \u takes a signed 16-bit value
    if (code < 0x80 || (code >= 0xA0 && code < 0x100)) return static_cast<int>(code);
    auto it = extra.find(code);
    return it == extra.end() ? '?' : it->second;
}

// Serves one run over one input. It holds only a view, so the bytes must outlive it; the
// paragraphs it returns own their text.
class Parser {
public:
    explicit Parser(std::string_view bytes) : in_(bytes) {}

    std::vector<RichTextParagraph> run() {
        // text, paragraph and the alignment words use paragraphs_.back(), so one paragraph must
        // exist before the first byte is read. Empty input therefore gives one empty paragraph.
        paragraphs_.emplace_back();
        while (at_ < in_.size()) {
            const char c = in_[at_++];
            if (c == '{') {
                // The current state stays in force as well as being saved: a group starts with the
                // formatting around it, and a group inside a skipped one is skipped too.
                stack_.push_back(state_);
                continue;
            }
            if (c == '}') {
                // A closing brace with no open group is ignored, which keeps a damaged file from
                // popping an empty stack.
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                continue;
            }
            if (c == '\\') {
                control();
                continue;
            }
            // Line ends in the file only wrap the source; breaks in the text come from control
            // words.
            if (c == '\r' || c == '\n') continue;
            text(c);
        }
        // A \par ends a paragraph and also opens the next, so a text closing with \par leaves an
        // empty one behind. Only one is removed: "a\par\par" gives "a" and one blank paragraph.
        if (paragraphs_.back().runs.empty() && paragraphs_.size() > 1) paragraphs_.pop_back();
        return paragraphs_;
    }

private:
    // Called with at_ just after the backslash. A control is either one symbol that is not a
    // letter, handled here, or a run of letters with an optional number, passed on to apply.
    void control() {
        if (at_ >= in_.size()) return;
        const char c = in_[at_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            // Two hex digits give one byte, taken as Windows-1252 without conversion: \'e9 appends
            // 0xE9.
            if (c == '\'' && at_ + 2 <= in_.size()) {
                text(static_cast<char>(
                    std::strtol(std::string(in_.substr(at_, 2)).c_str(), nullptr, 16)));
                at_ += 2;
            } else if (c == '*') {
                state_.skip = true; // an optional destination this reader does not know
            } else if (c == '~') {
                text('\xa0');
            } else if (c == '\\' || c == '{' || c == '}') {
                text(c);
            } else if (c == '\r' || c == '\n') {
                paragraph();
            }
            return;
        }
        std::string word;
        while (at_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[at_])))
            word += in_[at_++];
        std::optional<long> value;
        // The number may start with a minus sign. With no number, value stays empty, which apply
        // tells apart from 0.
        const size_t digits = at_;
        if (at_ < in_.size() &&
            (in_[at_] == '-' || std::isdigit(static_cast<unsigned char>(in_[at_]))))
            ++at_;
        while (at_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[at_])))
            ++at_;
        if (at_ > digits)
            value = std::strtol(std::string(in_.substr(digits, at_ - digits)).c_str(), nullptr, 10);
        // One space after a control word ends it and is not text; a second space would be. In "\b0
        // x" the text is "x".
        if (at_ < in_.size() && in_[at_] == ' ') ++at_;
        apply(word, value);
    }

    // A word found in no branch has no effect, and the text after it is still read.
    void apply(const std::string& word, std::optional<long> value) {
        RichTextRun& f = state_.format;
        // A switch word without a number turns its format on: \b and \b1 set bold, \b0 clears it.
        const bool on = !value || *value != 0;
        static const char* skipped[] = {
            "fonttbl",      "colortbl",  "stylesheet", "info",      "pict",
            "object",       "header",    "footer",     "headerl",   "headerr",
            "footerl",      "footerr",   "fldinst",    "themedata", "colorschememapping",
            "latentstyles", "datastore", "xmlnstbl",   "listtable", "listoverridetable",
            "rsidtbl",      "generator", "mmathPr",    "pgdsctbl"};
        // The tables are read at once, up to and including their closing brace. The other words
        // set skip, which lasts until the group closes and the saved state returns.
        for (const char* name : skipped) {
            if (word == name) {
                if (word == "fonttbl")
                    readFontTable();
                else if (word == "colortbl")
                    readColourTable();
                else
                    state_.skip = true;
                return;
            }
        }
        // Alignment is kept in the paragraph and not in state_, so it holds for the whole current
        // paragraph, even for text already read.
        if (word == "par")
            paragraph();
        else if (word == "line")
            text('\n');
        else if (word == "tab")
            text('\t');
        else if (word == "pard")
            paragraphs_.back().alignment = RichTextAlignment::Left;
        else if (word == "ql")
            paragraphs_.back().alignment = RichTextAlignment::Left;
        else if (word == "qr")
            paragraphs_.back().alignment = RichTextAlignment::Right;
        else if (word == "qc")
            paragraphs_.back().alignment = RichTextAlignment::Centre;
        else if (word == "qj")
            paragraphs_.back().alignment = RichTextAlignment::Justify;
        else if (word == "plain")
            f = RichTextRun{};
        else if (word == "b")
            f.bold = on;
        else if (word == "i")
            f.italic = on;
        else if (word == "ul")
            f.underline = on;
        else if (word == "ulnone")
            f.underline = false;
        else if (word == "strike")
            f.strikeOut = on;
        else if (word == "fs" && value && *value > 0)
            f.halfPoints = static_cast<int>(*value);
        else if (word == "f" && value)
            f.fontName = fonts_.count(*value) ? fonts_[*value] : "";
        else if (word == "cf" && value) {
            // Entry 0 and numbers beyond the table both go back to the default text colour. With
            // two entries, \cf1 is the last that picks a colour.
            if (*value > 0 && static_cast<size_t>(*value) < colours_.size())
                f.colour = colours_[static_cast<size_t>(*value)];
            else
                f.colour.reset();
        } else if (word == "uc" && value)
            state_.unicodeSkip = static_cast<int>(*value);
        else if (word == "u" && value) {
            text(static_cast<char>(toCp1252(*value)));
            skipFallback(state_.unicodeSkip);
        } else if (word == "emdash")
            text('\x97');
        else if (word == "endash")
            text('\x96');
        else if (word == "bullet")
            text('\x95');
        else if (word == "lquote")
            text('\x91');
        else if (word == "rquote")
            text('\x92');
        else if (word == "ldblquote")
            text('\x93');
        else if (word == "rdblquote")
            text('\x94');
    }

    // The characters written after \u for readers that do not know it.
    void skipFallback(int count) {
        while (count-- > 0 && at_ < in_.size()) {
            // An escape such as \'80 counts as one character though it takes four bytes. A brace
            // or any other control ends the skipping early, so that the group structure stays
            // intact.
            if (in_[at_] == '\\' && at_ + 3 < in_.size() && in_[at_ + 1] == '\'')
                at_ += 4;
            else if (in_[at_] == '{' || in_[at_] == '}' || in_[at_] == '\\')
                return;
            else
                ++at_;
        }
    }

    // {\fonttbl{\f0\fnil Arial;}{\f1 Times;}}: the table runs to the close of its group.
    void readFontTable() {
        // Counts the groups opened inside the table. The brace that opened the table itself was
        // pushed by run, so the closing brace met at depth 0 must pop that state here.
        int depth = 0;
        long number = -1;
        std::string name;
        bool inName = false;
        while (at_ < in_.size()) {
            const char c = in_[at_++];
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (depth == 0) {
                    if (!stack_.empty()) {
                        state_ = stack_.back();
                        stack_.pop_back();
                    }
                    return;
                }
                --depth;
            } else if (c == '\\') {
                std::string word;
                while (at_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[at_])))
                    word += in_[at_++];
                const size_t digits = at_;
                while (at_ < in_.size() &&
                       (std::isdigit(static_cast<unsigned char>(in_[at_])) || in_[at_] == '-'))
                    ++at_;
                // In "{\f0\fnil Arial;}" the \f0 sets number 0 and starts the name, \fnil is
                // passed over with its space, and the semicolon stores "Arial" under 0.
                if (word == "f" && at_ > digits) {
                    number = std::strtol(std::string(in_.substr(digits, at_ - digits)).c_str(),
                                         nullptr, 10);
                    name.clear();
                    inName = true;
                } else if (word.empty() && at_ < in_.size()) {
                    ++at_; // \* and other symbols
                }
                if (at_ < in_.size() && in_[at_] == ' ') ++at_;
            } else if (c == ';') {
                if (inName && number >= 0) fonts_[number] = trim(name);
                inName = false;
            } else if (inName && c != '\r' && c != '\n') {
                name += c;
            }
        }
    }

    // {\colortbl;\red255\green0\blue0;}: entry 0 is the default colour.
    void readColourTable() {
        int r = 0, g = 0, b = 0;
        bool any = false;
        while (at_ < in_.size()) {
            const char c = in_[at_++];
            if (c == '}') {
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                return;
            }
            if (c == ';') {
                // The semicolon ends an entry, and its place in the list is the number \cf uses.
                // In "{\colortbl;\red255\green0\blue0;}" the first semicolon adds entry 0 and the
                // second adds 255 as entry 1, in the byte order of rgb in records.h.
                colours_.push_back(any ? (r | (g << 8) | (b << 16)) : 0);
                r = g = b = 0;
                any = false;
            } else if (c == '\\') {
                std::string word;
                while (at_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[at_])))
                    word += in_[at_++];
                const size_t digits = at_;
                while (at_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[at_])))
                    ++at_;
                const int v = at_ > digits
                                  ? std::atoi(std::string(in_.substr(digits, at_ - digits)).c_str())
                                  : 0;
                if (word == "red")
                    r = v, any = true;
                else if (word == "green")
                    g = v, any = true;
                else if (word == "blue")
                    b = v, any = true;
                if (at_ < in_.size() && in_[at_] == ' ') ++at_;
            }
        }
    }

    static std::string trim(std::string s) {
        while (!s.empty() && s.front() == ' ')
            s.erase(s.begin());
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }

    void paragraph() {
        if (state_.skip) return;
        // Copied by value, since emplace_back may move the paragraphs and leave a reference
        // dangling.
        const RichTextAlignment alignment = paragraphs_.back().alignment;
        paragraphs_.emplace_back();
        paragraphs_.back().alignment = alignment; // \par keeps the paragraph's formatting
    }

    void text(char c) {
        if (state_.skip) return;
        std::vector<RichTextRun>& runs = paragraphs_.back().runs;
        const RichTextRun& f = state_.format;
        // A run grows for as long as the format stays the same, so control words that change
        // nothing do not split it.
        if (runs.empty() || !sameFormat(runs.back(), f)) {
            runs.push_back(f);
            runs.back().text.clear();
        }
        runs.back().text += c;
    }

    // Compares all of a run but its text. A format field added to RichTextRun must be added here
    // too, or text that differs only in it would join the run before.
    static bool sameFormat(const RichTextRun& a, const RichTextRun& b) {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
               a.strikeOut == b.strikeOut && a.fontName == b.fontName &&
               a.halfPoints == b.halfPoints && a.colour == b.colour;
    }

    std::string_view in_;
    size_t at_ = 0;
    State state_;
    std::vector<State> stack_;
    std::map<long, std::string> fonts_;
    std::vector<std::int32_t> colours_;
    std::vector<RichTextParagraph> paragraphs_;
};

} // namespace

bool IsRichText(std::string_view bytes) {
    // Input shorter than five bytes gives a shorter piece and compares unequal.
    return bytes.substr(0, 5) == "{\\rtf";
}

std::vector<RichTextParagraph> ReadRichText(std::string_view bytes) {
    return Parser(bytes).run();
}

// A \line inside a paragraph stays in its string as a newline character; an empty paragraph gives
// an empty string.
std::vector<std::string> RichTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (const RichTextParagraph& paragraph : ReadRichText(bytes)) {
        std::string line;
        for (const RichTextRun& run : paragraph.runs) line += run.text;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace stelvane
