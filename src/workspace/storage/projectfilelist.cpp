/*
 * Builds a text listing of the files a project uses, starting with its own files and then walking
 * the live pages in table order. Each page's elements are read from its play file, and the paths
 * they name pass through one filter that drops empty entries and, in the distinct list, repeats.
 */
#include "workspace/storage/projectfilelist.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "workspace/document/actionkinds.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "platform/paths.h"

#include <algorithm>

namespace stelvane {

std::string ProjectFileStem(const LoadedProject& project) {
    const std::string& name = project.FileName;
    // Cuts four characters whatever they are, so "site.ktv" gives "site"; a name of four
    // characters or fewer is returned whole.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

TextList ListProjectFiles(Workspace& ws, FileListKind kind) {
    TextList lines;
    // Tested first because EnsurePageTableOpen would create a missing table.
    if (!fileExists(ws.folders.pageTablePath())) return lines;
    EnsurePageTableOpen(ws);
    const std::string stem = ProjectFileStem(ws.project);
    lines.push_back(ws.project.FileName);
    lines.push_back(asSpelled(stem + ".ktb"));
    lines.push_back(asSpelled(stem + ".ini"));
    if (fileExists(stem + ".ktg")) lines.push_back(asSpelled(stem + ".ktg"));
    lines.push_back(" ");

    const bool distinct = kind == FileListKind::Distinct;
    auto add = [&](const std::string& line) {
        if (line.empty()) return; // an action without its file names none
        // The search is an exact comparison over all lines so far, the project's own files
        // included, so spellings differing in letter case both stay.
        if (!distinct || std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    };
    auto addMedia = [&](const std::string& stored) {
        // Only stored paths starting with a backslash are looked up; others are skipped without a
        // message.
        if (stored.empty() || stored.front() != '\\') return;
        const std::string found = FindOnMediaRoots(ws.folders, stored, DriveScan::Yes);
        if (found.empty())
            ws.prompts.ShowMessageOk(ws.language.text(Text::FileWord) + " " + shownPath(stored) + " " +
                                     ws.language.text(Text::NotFoundEnd));
        else
            add(found);
    };
    for (const LivePage& p : LivePages(ws)) {
        const int n = p.page.PageNumber;
        // A page without a play file gets neither separator nor heading.
        if (!fileExists(ws.folders.playFilePath(n))) continue;
        PageStoreFile<ElementRecord> play;
        play.open(ws.folders.playFilePath(n));
        const std::vector<ElementRecord> records = play.all();
        play.close();
        lines.push_back(" ");
        if (!distinct)
            lines.push_back("--------" + ws.language.text(Text::PageSpaced) + std::to_string(n) + "    " +
                            p.page.Title + " --------");
        for (const ElementRecord& r : records) {
            const ActionKind action = ActionKindOf(ws.language, r.ActionKind);
            if (action == ActionKind::OpenLink || action == ActionKind::PlayVideo || action == ActionKind::PrintThenPage) {
                // Action files are listed as written, neither searched for nor reported missing,
                // even for elements outside the grid.
                add(r.ActionParam1);
                if (action == ActionKind::PrintThenPage) add(r.ActionParam2);
            }
            if (isGridCell(r.Column, r.Row) && namesFile(r.kind())) {
                addMedia(r.Content);
                addMedia(r.HoverPicture);
            }
        }
    }
    return lines;
}

} // namespace stelvane
