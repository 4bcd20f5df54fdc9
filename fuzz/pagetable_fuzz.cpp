// The page table: the input is PAGES.TAE of the work folder. Its pages are listed, named,
// chosen, sorted, compacted, and the current one deleted, as the page commands do.
#include "fuzzsupport.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    Workspace& ws = s.ws;
    s.write(ws.folders.pageTablePath(), std::string(reinterpret_cast<const char*>(data), size));
    EnsurePageTableOpen(ws);
    FirstFreePageNumber(ws);
    for (const auto& [number, name] : GeneratedPageFileNames(LivePages(ws))) {
        GetPageFileName(ws, std::to_string(number), GenerationMode::Preview);
        GetPageName(ws, number);
        UniquePageFileName(ws, name, number, -1);
    }
    FillPageCombo(ws, -100);
    if (ws.editor.CurrentPage != 0) OpenPageForEditing(ws, ws.editor.CurrentPage);
    SortPagesFile(ws);
    CompactPagesFile(ws);
    FillPageCombo(ws, -100);
    if (ws.editor.CurrentPage != 0) DeletePageCommand(ws);
    return 0;
}
