#include "workspace/workspace.h"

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
    if (content.empty()) return false;
    return IsBoxMarker(ws, content) || content == ws.GetLangText(124);
}

bool IsBoxMarker(const Workspace& ws, const std::string& content) {
    return content == ws.GetLangText(122) || content == ws.GetLangText(123);
}

} // namespace stelvane
