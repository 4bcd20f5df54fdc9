// The page action and play files: the input's two parts are page 1's .ACT and .JOU in the
// work folder. The page is opened into the grid, its cells looked up, a marker moved, and
// its play file refreshed and rewritten as the element dialogs do.
#include "fuzzsupport.h"
#include "workspace/editing/celllookup.h"
#include "workspace/storage/pagefiles.h"

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto split = splitParts(data, size, 2);
    Session s;
    Workspace& ws = s.ws;
    writePageTable(ws.folders.pageTablePath(), {{1, "one"}});
    ws.files.store.table().open(ws.folders.pageTablePath());
    s.write(ws.folders.actionFilePath(1), split[0]);
    s.write(ws.folders.playFilePath(1), split[1]);
    ws.editor.CurrentPage = 1;
    OpenPageForEditing(ws, 1);
    FindCellRecord(ws.files.store.actions(), 1, 4);
    FindPlayRecordAtCell(ws, 50, 62);
    ws.editor.CurrentColumn = 1;
    ws.editor.CurrentRow = 4;
    GetCellElementFile(ws);
    UpdateNextDisappearRectInActionFile(ws, 4, 1, 1, 2, 3, 4);
    UpdateNextDisappearRectInPlayFile(ws, 4, 1, 1, 2, 3, 4);
    RefreshPlayFile(ws);
    WritePlayFile(ws, 1);
    return 0;
}
