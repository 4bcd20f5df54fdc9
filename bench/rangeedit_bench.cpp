// The Edit commands on a busy page: every command over a range of cells of a page with an
// element in each of its 3100 cells, beside one load and one save of that page's two files
// measured in the same run ("ratio"): the action file read and decoded, both files encoded
// and written. "Delete310Cells" and "DeleteAll" show how the time grows with the number
// of cells on one page; "DeleteAll/5" runs on a page of 5 full columns (310 elements), how
// it grows with the page.
//
//   build-release/bench/rangeedit_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include "platform/paths.h"
#include "workspace/workspace.h"
#include "platform/recordfile.h"
#include "support/benchproject.h"
#include "support/fixtures.h"
#include "support/fullpage.h"
#include "workspace/editing/clipboard.h"
#include "workspace/storage/pagefiles.h"

#include <functional>

namespace {

using namespace stelvane;
using namespace stelvane::bench;
using stelvane::testing::WorkspaceFixture;

constexpr CellRange kAll{1, 1, kLastColumn, kLastRow};
constexpr CellRange column(int c) {
    return {c, 1, c, kLastRow};
}

// A page of `columns` full columns on a workspace that asks nothing.
struct BusyPage {
    WorkspaceFixture f;
    Workspace& ws = f.ws;
    std::vector<ElementRecord> records;

    explicit BusyPage(int columns) : records(stelvane::testing::FullPageElements(columns)) {
        ws.editor.CurrentPage = 1;
        restore();
    }
    // The page as it was before the command, with its play file written.
    void restore() {
        ws.files.store.actions().close();
        ClearPageGrid(ws.editor);
        stelvane::testing::writeElements(ws.folders.actionFilePath(1), records);
        OpenPageForEditing(ws, 1);
        WritePlayFile(ws, 1);
        ws.clipboard.Lines.clear();
        ws.clipboard.PasteEnabled = false;
    }
};

// The lower bound, taken on the page before the command: the action file's records read
// and decoded, then encoded and written as the action and the play file, each with one
// open, write and close.
double loadAndSaveSeconds(Workspace& ws) {
    const auto start = std::chrono::steady_clock::now();
    RecordStore<ElementRecord> actionFile;
    actionFile.file.open(ws.folders.actionFilePath(1));
    const std::vector<ElementRecord> records = actionFile.readAll();
    actionFile.file.close();
    std::string bytes(ElementRecord::Size, '\0');
    bytes.reserve((records.size() + 1) * ElementRecord::Size);
    for (const ElementRecord& r : records) {
        const auto encoded = r.encode();
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    writeFile(resolvePath(ws.folders.workFile("bound.ACT")).native, bytes);
    writeFile(resolvePath(ws.folders.workFile("bound.JOU")).native, bytes);
    return secondsSince(start);
}

struct Command {
    const char* name;
    int columns;
    std::function<void(Workspace&)> run;
};

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"CopyAll", kLastColumn,
         [](Workspace& ws) { CopyCells(ws, kAll, EditSender::Copy); }},
        {"CutAll", kLastColumn, [](Workspace& ws) { CopyCells(ws, kAll, EditSender::Cut); }},
        {"DeleteOneColumn", kLastColumn,
         [](Workspace& ws) { DeleteCells(ws, column(3), EditSender::DeleteColumn); }},
        {"Delete310Cells", kLastColumn,
         [](Workspace& ws) {
             DeleteCells(ws, {1, 1, 5, kLastRow}, EditSender::Delete);
         }},
        {"Delete248Cells", kLastColumn,
         [](Workspace& ws) {
             DeleteCells(ws, {2, 1, 5, kLastRow}, EditSender::Delete);
         }},
        {"DeleteAll", kLastColumn,
         [](Workspace& ws) {
             DeleteCells(ws, SelectionMadeBy(ws.editor, EditSender::SelectAll),
                             EditSender::Delete);
         }},
        {"DeleteAll/5", 5,
         [](Workspace& ws) {
             DeleteCells(ws, SelectionMadeBy(ws.editor, EditSender::SelectAll),
                             EditSender::Delete);
         }},
        {"PasteOneColumn", kLastColumn,
         [](Workspace& ws) {
             CopyCells(ws, column(3), EditSender::Copy);
             PasteCells(ws, column(7), EditSender::Paste);
         }},
        {"PasteSpecialAll", kLastColumn,
         [](Workspace& ws) {
             CopyCells(ws, column(3), EditSender::Copy);
             ws.clipboard.PasteSpecial = true;
             ws.clipboard.PasteSpecialOptions = {true, true, true};
             PasteCells(ws, kAll, EditSender::PasteSpecial);
         }},
        {"InsertColumnAt1", kLastColumn,
         [](Workspace& ws) { CopyCells(ws, column(1), EditSender::InsertColumn); }},
        {"RemoveColumn1", kLastColumn,
         [](Workspace& ws) { CopyCells(ws, column(1), EditSender::RemoveColumn); }},
    };
    return list;
}

void BM_RangeCommand(benchmark::State& state) {
    const Command& command = commands()[std::size_t(state.range(0))];
    state.SetLabel(command.name);
    BusyPage page(command.columns);
    double measured = 0, bound = 0;
    for (auto _ : state) {
        page.restore();
        bound += loadAndSaveSeconds(page.ws);
        const auto start = std::chrono::steady_clock::now();
        command.run(page.ws);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        measured += seconds;
    }
    reportRatio(state, measured, bound);
    state.counters["cells"] = double(command.columns * kLastRow);
}
BENCHMARK(BM_RangeCommand)->DenseRange(0, 10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
