/*
 * Fills the workspace's interface texts from the file of the chosen language.
 */
#include "workspace/languagefile.h"

#include "platform/files.h"
#include "workspace/storedchoice.h"
#include "workspace/workspace.h"

namespace stelvane {

std::string LanguageFilePath(const Workspace& ws) {
    return ws.ProgramFolder + "\\lang\\" + ws.LanguageName + ".asc";
}

bool LoadLanguageTexts(Workspace& ws) {
    ws.LanguageTexts.clear();
    const std::string path = LanguageFilePath(ws);
    const bool found = fileExists(path);
    if (found) ws.LanguageTexts = readTextLines(path);
    // Runs after the read and also when no file was found, so it starts from the lines just loaded
    // or from an empty list.
    LoadShippedLanguageTexts(ws);
    return found;
}

} // namespace stelvane
