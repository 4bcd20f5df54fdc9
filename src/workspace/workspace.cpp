/*
 * Starts a workspace on its work folder with the editor's rows sized to the project's page, looks
 * up interface texts by number, and tests contents for markers through ContentChoiceOf.
 */
#include "workspace/workspace.h"

#include "workspace/document/storedchoice.h"

namespace stelvane {

Workspace::Workspace(std::string programFolder, Prompts& p) : prompts(p) {
    folders.ProgramFolder = std::move(programFolder);
    project.Stem = folders.workFolder();
    // Read from the member, because the parameter has already been moved from.
    project.Folder = folders.ProgramFolder;
    editor.Rows.reset(project.PageWidth, project.PageHeight);
}

std::string InterfaceLanguage::text(Text t) const {
    const int n = int(t);
    if (n < 0 || n >= int(Texts.size())) return {};
    const std::string& line = Texts[n];
    // Only the first comma splits, so a text may hold commas: "7,Yes, all" gives "Yes, all". A
    // line without one gives an empty text, like a number outside the table.
    const auto comma = line.find(',');
    return comma == std::string::npos ? std::string() : line.substr(comma + 1);
}

bool IsDisappearMarker(const InterfaceLanguage& language, const std::string& content) {
    const ContentChoice choice = ContentChoiceOf(language, content);
    return choice == ContentChoice::Disappear || choice == ContentChoice::BackgroundDisappear ||
           choice == ContentChoice::SoundStop;
}

bool IsBoxMarker(const InterfaceLanguage& language, const std::string& content) {
    const ContentChoice choice = ContentChoiceOf(language, content);
    return choice == ContentChoice::Disappear || choice == ContentChoice::BackgroundDisappear;
}

} // namespace stelvane
