// The one recognition of a stored choice. A dialog stores an element's choices (its
// effect, appearance mode, action kind, font style, marker, alignment, the media options
// and the gradient kind) as the interface text it showed, in the language of the moment;
// a project made under one language is read under any other. So a stored text is taken
// for text number n when it is text n of the interface language or of any language file
// the program ships (lang\*.asc), and the bytes themselves are left as they were stored.
// Every comparison of a stored choice with an interface text goes through here.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace stelvane {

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
int StoredChoiceNumber(const Workspace& ws, std::string_view stored, std::span<const int> candidates,
                       ChoiceMatch match = ChoiceMatch::Exact);
inline int StoredChoiceNumber(const Workspace& ws, std::string_view stored, std::initializer_list<int> candidates,
                              ChoiceMatch match = ChoiceMatch::Exact) {
    return StoredChoiceNumber(ws, stored, std::span<const int>(candidates.begin(), candidates.size()), match);
}
// `stored` is interface text n in the interface language or in a shipped language.
bool IsStoredChoice(const Workspace& ws, std::string_view stored, int n);

// What an element's content holds when it is a choice rather than a file or words: a
// plain colour or a gradient (the background and the pictures), a disappear marker (any
// row), the background's own disappear marker, or the sound's stop.
enum class ContentChoice { None, PlainColour, Gradient, Disappear, BackgroundDisappear, SoundStop };
ContentChoice ContentChoiceOf(const Workspace& ws, std::string_view content);
// The text a dialog stores for the choice: its text in the interface language.
std::string ContentChoiceText(const Workspace& ws, ContentChoice choice);

} // namespace stelvane
