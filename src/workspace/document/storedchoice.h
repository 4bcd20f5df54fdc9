// The one recognition of a stored choice. A dialog stores an element's choices (its
// effect, appearance mode, action kind, font style, marker, alignment, the media options
// and the gradient kind) as the interface text it showed, in the language of the moment;
// a project made under one language is read under any other. So a stored text is taken
// for text number n when it is text n of the interface language or of any language file
// the program ships (lang\*.asc), and the bytes themselves are left as they were stored.
// Every comparison of a stored choice with an interface text goes through here, mostly
// by way of a decoder that turns the stored text into a named value (ContentChoice below,
// workspace/document/actionkinds, workspace/document/elementchoices).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

// Loads the texts of every language file of the program's lang folder, for the
// recognition (LoadLanguageTexts calls it); the interface language's own texts are always
// recognised, loaded or not.
void LoadShippedLanguageTexts(Workspace& ws);

// How a stored text is matched with an interface text: as it stands (the generator, the
// renderers) or also without regard to letter case (a dialog selecting a stored choice).
enum class ChoiceMatch { Exact, IgnoringCase };

// The first of `candidates` (in their order) that `stored` is: its text in the interface
// language first, then in each shipped language; 0 when it is none of them. An empty
// stored text is never a choice.
int StoredChoiceNumber(const InterfaceLanguage& language, std::string_view stored, std::span<const int> candidates,
                       ChoiceMatch match = ChoiceMatch::Exact);
inline int StoredChoiceNumber(const InterfaceLanguage& language, std::string_view stored,
                              std::initializer_list<int> candidates, ChoiceMatch match = ChoiceMatch::Exact) {
    return StoredChoiceNumber(language, stored, std::span<const int>(candidates.begin(), candidates.size()), match);
}
// `stored` is interface text n in the interface language or in a shipped language.
bool IsStoredChoice(const InterfaceLanguage& language, std::string_view stored, int n);

// A named value of a stored choice and the interface text a dialog stores for it. A
// decoder keeps its choice's values in one table of these (or of rows made from them), in
// the order of the list the dialog offers them in; a value the list no longer offers is
// still read from a stored file.
template <typename Value> struct NamedChoice {
    Value value;
    int text;
    bool offered = true;
};
inline constexpr bool kNotOffered = false;

// The value of the first row of `names` whose text `stored` is (StoredChoiceNumber over
// the table's texts); `unknown` when it is none of them.
template <typename Names, typename Value>
Value StoredChoiceOf(const InterfaceLanguage& language, std::string_view stored, const Names& names, Value unknown) {
    // The tables are arrays: their texts gathered on the stack, as every element's decode runs it.
    std::array<int, std::extent_v<Names>> texts{};
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = names[k].text;
    const int text = StoredChoiceNumber(language, stored, texts);
    for (const auto& n : names)
        if (n.text == text) return n.value;
    return unknown;
}
// The text number of `value` in `names`; 0 for a value the table does not name.
template <typename Names, typename Value> int ChoiceTextNumber(const Names& names, Value value) {
    for (const auto& n : names)
        if (n.value == value) return n.text;
    return 0;
}
// Interface text n in the interface language, as a dialog stores it; empty for 0.
std::string ChoiceText(const InterfaceLanguage& language, int text);
// The texts of the values the dialog's list offers, in its order.
template <typename Names> std::vector<int> OfferedChoiceTexts(const Names& names) {
    std::vector<int> texts;
    for (const auto& n : names)
        if (n.offered) texts.push_back(n.text);
    return texts;
}
// A choice stored as its place in the dialog's list: the value at `index`, `unknown` for
// an index the list does not hold; and the place of a value.
template <typename Names, typename Value> Value ChoiceAtIndex(const Names& names, int index, Value unknown) {
    return index >= 0 && std::size_t(index) < std::size(names) ? names[std::size_t(index)].value : unknown;
}
template <typename Names, typename Value> int ChoiceIndex(const Names& names, Value value) {
    for (std::size_t k = 0; k < std::size(names); ++k)
        if (names[k].value == value) return int(k);
    return -1;
}

// What an element's content holds when it is a choice rather than a file or words: a
// plain colour or a gradient (the background and the pictures), a disappear marker (any
// row), the background's own disappear marker, the sound's stop, or the name a keyword
// index shows in its cell.
enum class ContentChoice { None, PlainColour, Gradient, Disappear, BackgroundDisappear, SoundStop, KeywordIndexName };
ContentChoice ContentChoiceOf(const InterfaceLanguage& language, std::string_view content);
// The text a dialog stores for the choice: its text in the interface language.
std::string ContentChoiceText(const InterfaceLanguage& language, ContentChoice choice);

} // namespace stelvane
