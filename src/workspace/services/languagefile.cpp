/*
 * Names the current language's text file under the program folder and refills the workspace's
 * interface texts from it.
 */
#include "workspace/services/languagefile.h"

#include "platform/files.h"
#include "workspace/document/storedchoice.h"
#include "workspace/workspace.h"

namespace stelvane {

std::string LanguageFilePath(const Workspace& ws) {
    return ws.folders.ProgramFolder + "\\lang\\" + ws.language.Name + ".asc";
}

bool LoadLanguageTexts(Workspace& ws) {
    ws.language.Texts.clear();
    const std::string path = LanguageFilePath(ws);
    const bool found = fileExists(path);
    if (found) ws.language.Texts = readTextLines(path);
    // Reached with or without a file for the current language.
    LoadShippedLanguageTexts(ws);
    return found;
}

} // namespace stelvane
