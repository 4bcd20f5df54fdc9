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
    LoadShippedLanguageTexts(ws);
    const std::string path = LanguageFilePath(ws);
    if (!fileExists(path)) return false;
    ws.LanguageTexts = readTextLines(path);
    return true;
}

} // namespace stelvane
