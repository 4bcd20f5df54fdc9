#include "workspace/workspace.h"

#include "workspace/storedchoice.h"

namespace stelvane {

Workspace::Workspace(std::string programFolder, Prompts& p)
    : prompts(p), ProgramFolder(std::move(programFolder)) {
    ProjectStem = ProgramFolder + "\\base";
    ProjectFolder = ProgramFolder;
    Rows.reset(PageWidth, PageHeight);
}

std::string Workspace::GetLangText(int n) const {
    if (n < 0 || n >= int(LanguageTexts.size())) return {};
    const std::string& line = LanguageTexts[n];
    const auto comma = line.find(',');
    return comma == std::string::npos ? std::string() : line.substr(comma + 1);
}

bool IsDisappearMarker(const Workspace& ws, const std::string& content) {
    return StoredChoiceNumber(ws, content, {122, 123, 124}) != 0;
}

bool IsBoxMarker(const Workspace& ws, const std::string& content) {
    return StoredChoiceNumber(ws, content, {122, 123}) != 0;
}

} // namespace stelvane
