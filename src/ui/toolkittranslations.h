// The toolkit's own texts (the buttons and labels of the standard file, colour, font and
// print dialogs) in the interface language, from the translations the system ships.
#pragma once

#include <string>

namespace stelvane {

// The toolkit's translation name of an interface language ("FRENCH" -> "fr"); empty for
// English, the toolkit's own language.
std::string ToolkitLanguageOf(const std::string& languageName);
// Makes the toolkit speak the interface language, replacing the one installed before (its
// texts, and its default locale);
// false when the system holds no translation for it (the toolkit then speaks English).
bool InstallToolkitTranslations(const std::string& languageName);

} // namespace stelvane
