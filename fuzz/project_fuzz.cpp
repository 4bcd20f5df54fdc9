// A whole project: its four files are the input's parts (project file, settings, archive,
// keywords). It is opened, saved under another name and reopened; a project that was
// saved must open again with the same pages holding the same elements.
#include "fuzzsupport.h"
#include "platform/files.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectfiles.h"

#include <cstdlib>
#include <map>

using namespace stelvane;
using namespace stelvane::fuzz;

namespace {

// The elements of every live page, by page number, as the work folder holds them.
std::map<int, std::string> pageContents(Workspace& ws) {
    std::map<int, std::string> pages;
    if (!ws.files.store.table().isOpen()) return pages;
    for (const LivePage& p : LivePages(ws)) {
        const std::string play = ws.folders.playFilePath(p.page.PageNumber);
        pages[p.page.PageNumber] = fileExists(play) ? readWholeFile(play) : std::string();
    }
    return pages;
}

// What a restart leaves: no project open, an empty work folder.
void closeProject(Workspace& ws) {
    ws.files.store.actions().close();
    ws.files.store.play().close();
    ws.files.store.table().close();
    ws.files.Keywords.close();
    for (const std::string& name : listFiles(ws.folders.workFolder()))
        deleteFile(ws.folders.workFile(name));
    ws.editor.CurrentPage = 0;
    ws.project.FileName = ws.language.text(Text::UntitledProject);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto split = splitParts(data, size, 4);
    Session s;
    Workspace& ws = s.ws;
    if (!openEveryPage(s, writeProject(s, "p", {split[0], split[1], split[2], split[3]}))) return 0;
    const std::string copy = s.projectPath("q.KTV");
    if (!SaveProjectAs(ws, copy, false)) return 0;
    const auto saved = pageContents(ws);
    closeProject(ws);
    if (!OpenProject(ws, copy)) std::abort(); // a project just saved always opens
    if (pageContents(ws) != saved) std::abort();
    return 0;
}
