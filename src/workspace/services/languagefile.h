// The interface texts: lang\<language>.asc in the program folder, one text a line as
// "<number>,<text>", loaded whole into LanguageTexts.
#pragma once

#include <string>

namespace stelvane {

class Workspace;

std::string LanguageFilePath(const Workspace& ws);
// Loads the file of LanguageName into LanguageTexts; false, with LanguageTexts empty, when there is
// none. FileError when it exists but cannot be read.
bool LoadLanguageTexts(Workspace& ws);

} // namespace stelvane
