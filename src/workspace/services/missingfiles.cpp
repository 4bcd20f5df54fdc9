/*
 * Gathers missing files in the workspace's editor state while a MissingFilesReport lives, and
 * shows them at once otherwise. The depth counter kept there decides between the two: each report
 * raises it when built and lowers it when destroyed, and the one that brings it to zero shows a
 * single message for everything gathered.
 */
#include "workspace/services/missingfiles.h"

#include "platform/paths.h"
#include "workspace/document/elementdescriptions.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace stelvane {

namespace {

// Only the first occurrence is replaced; a text without the mark comes back unchanged.
std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    const auto at = text.find(mark);
    return at == std::string::npos ? text : text.replace(at, mark.size(), by);
}

} // namespace

MissingFilesReport::MissingFilesReport(Workspace& ws) : ws_(ws) { ++ws_.editor.MissingFiles.depth; }

MissingFilesReport::~MissingFilesReport() {
    // An inner report ending takes the depth from 2 to 1 and leaves the gathered files to the
    // outer one.
    if (--ws_.editor.MissingFiles.depth > 0) return;
    std::vector<MissingFile> files;
    // The shared list is emptied before the message box opens, so a report begun while the box is
    // up does not tell these files again.
    files.swap(ws_.editor.MissingFiles.files);
    if (!files.empty()) ws_.prompts.ShowMessageOk(MissingFilesMessage(ws_.language, files));
}

std::string ElementPlace(const InterfaceLanguage& language, int page, int row, int column) {
    std::string text = language.text(Text::MissingFileLine);
    text = replaced(text, "%1", std::to_string(page));
    text = replaced(text, "%2", std::to_string(column));
    // The row's name goes in last, so a "%" mark inside it is never replaced.
    return replaced(text, "%3", language.text(Text(RowNameText(row))));
}

void ReportMissingFile(Workspace& ws, const std::string& content, const std::string& element) {
    if (ws.editor.MissingFiles.depth == 0) {
        ws.prompts.ShowMessageOk(MissingFilesMessage(ws.language, {{content, element.empty()
                                                                        ? std::vector<std::string>{}
                                                                        : std::vector<std::string>{element}}}));
        return;
    }
    auto& files = ws.editor.MissingFiles.files;
    // Paths are compared exactly: two spellings that differ in case make two entries.
    auto file = std::find_if(files.begin(), files.end(),
                             [&](const MissingFile& f) { return f.content == content; });
    // The insertion may move the vector's storage, so the iterator is taken anew from insert.
    if (file == files.end()) file = files.insert(files.end(), MissingFile{content, {}});
    // An element is listed once per file however often it is met; a file reported without an
    // element still keeps its entry.
    if (!element.empty() && std::find(file->elements.begin(), file->elements.end(), element) ==
                                file->elements.end())
        file->elements.push_back(element);
}

std::string MissingFilesMessage(const InterfaceLanguage& language, const std::vector<MissingFile>& files) {
    std::string message;
    for (const MissingFile& file : files) {
        if (!message.empty()) message += "\n";
        message += language.text(Text::TheFile) + " " + shownPath(file.content) + " " +
                   language.text(Text::CannotBeFound);
        for (const std::string& element : file.elements) message += "\n    " + element;
    }
    return message;
}

} // namespace stelvane
