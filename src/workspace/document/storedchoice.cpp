/*
 * Turns a stored interface text back into its text number, and a number into the text of the
 * current language. A number is a line's place in a language file, so it serves as the common key
 * between languages. StoredChoiceNumber searches the interface language's Texts and then the
 * ShippedTexts that LoadShippedLanguageTexts fills; the content choices map those numbers to named
 * values through one table.
 */
#include "workspace/document/storedchoice.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace stelvane {

namespace {

// Text n of a language file's lines: what follows the first comma of line n.
std::string_view textOf(const TextList& lines, int n) {
    // A missing line and a line without a comma both give an empty text, which matches refuses, so
    // a short language file cannot match by accident.
    if (n < 0 || n >= int(lines.size())) return {};
    const std::string& line = lines[std::size_t(n)];
    const auto comma = line.find(',');
    return comma == std::string::npos ? std::string_view() : std::string_view(line).substr(comma + 1);
}

bool matches(std::string_view stored, std::string_view text, ChoiceMatch match) {
    if (text.empty() || stored.size() != text.size()) return false;
    if (match == ChoiceMatch::Exact) return stored == text;
    return sameText(stored, text);
}

} // namespace

void LoadShippedLanguageTexts(Workspace& ws) {
    // Emptied first, so that loading again does not add each language twice.
    ws.language.ShippedTexts.clear();
    const std::string folder = ws.folders.ProgramFolder + "\\lang";
    for (const std::string& name : listFiles(folder)) {
        if (!sameText(extensionOf(name), ".asc")) continue;
        try {
            ws.language.ShippedTexts.push_back(readTextLines(folder + "\\" + name));
        } catch (const std::exception&) {
            // A language file that cannot be read recognises nothing; the others still do.
        }
    }
}

int StoredChoiceNumber(const InterfaceLanguage& language, std::string_view stored, std::span<const int> candidates,
                       ChoiceMatch match) {
    if (stored.empty()) return 0;
    // The exact pass covers all languages before letter case is ignored, so an exact match in a
    // shipped language wins over a looser one in the interface language.
    for (const ChoiceMatch pass : {ChoiceMatch::Exact, ChoiceMatch::IgnoringCase}) {
        if (pass == ChoiceMatch::IgnoringCase && match == ChoiceMatch::Exact) break;
        for (int n : candidates)
            if (matches(stored, textOf(language.Texts, n), pass)) return n;
        for (const TextList& shipped : language.ShippedTexts)
            for (int n : candidates)
                if (matches(stored, textOf(shipped, n), pass)) return n;
    }
    return 0;
}

bool IsStoredChoice(const InterfaceLanguage& language, std::string_view stored, int n) {
    // Takes n above 0, as 0 is the answer for no match.
    return StoredChoiceNumber(language, stored, {n}) == n;
}

std::string ChoiceText(const InterfaceLanguage& language, int text) {
    // 0 is what ChoiceTextNumber gives for an unnamed value, so it must not fetch text 0.
    return text ? language.text(Text(text)) : std::string();
}

namespace {

// Content equal to text 121 of any loaded language reads as Gradient, and ContentChoiceText writes
// Gradient as text 121 of the current one.
constexpr NamedChoice<ContentChoice> kContentChoices[] = {
    {ContentChoice::PlainColour, 120}, {ContentChoice::Gradient, 121},  {ContentChoice::Disappear, 122},
    {ContentChoice::BackgroundDisappear, 123}, {ContentChoice::SoundStop, 124}, {ContentChoice::KeywordIndexName, 170},
};

} // namespace

ContentChoice ContentChoiceOf(const InterfaceLanguage& language, std::string_view content) {
    return StoredChoiceOf(language, content, kContentChoices, ContentChoice::None);
}

std::string ContentChoiceText(const InterfaceLanguage& language, ContentChoice choice) {
    return ChoiceText(language, ChoiceTextNumber(kContentChoices, choice));
}

} // namespace stelvane
