// Opening a saved project of 1000 pages of 30 elements: while another project of 1000
// pages is open ("over_open"), and into an empty work folder ("into_empty"), beside the
// plain file work an open cannot do without, measured in the same run: reading the
// archive and writing the same page files ("plain"). The counters give the two ratios
// over_open / into_empty and into_empty / plain. The previous project's files are set
// aside by the open and removed in the background; each iteration waits for that removal
// outside the clock, so one open's removal does not slow the next measurement.
//
//   build-release/bench/projectopen_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "platform/files.h"
#include "workspace/workspace.h"
#include "platform/paths.h"
#include "support/benchproject.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"


namespace {

using namespace stelvane;
using namespace stelvane::bench;

void BM_OpenProject(benchmark::State& state) {
    BenchProject p(int(state.range(0)));
    Workspace& ws = p.ws();
    const std::string first = toWindowsPath(p.root() / "first.KTV");
    const std::string second = toWindowsPath(p.root() / "second.KTV");
    SaveProjectSettings(ws);
    // The template a new untitled project starts from, between the two opens.
    writeTextLines(ProjectTemplatePath(ws.folders), ws.settings.ProjectLines);
    if (!SaveProjectAs(ws, first, false) || !SaveProjectAs(ws, second, false)) {
        state.SkipWithError("not saved");
        return;
    }
    if (!OpenProject(ws, first)) {
        state.SkipWithError("not opened");
        return;
    }
    const FileSet pages = FileSet::read(toNativePath(ws.folders.workFolder()));
    const fs::path archive = toNativePath(ProjectStemOf(second) + ".KTB");
    const fs::path plain = p.root() / "plain";
    double overOpen = 0, intoEmpty = 0, plainWork = 0;
    for (auto _ : state) {
        // The first project is open: the second opens over it.
        waitForFolderRemovals();
        auto start = std::chrono::steady_clock::now();
        if (!OpenProject(ws, second)) state.SkipWithError("not opened");
        const double over = secondsSince(start);
        overOpen += over;

        StartUntitledProject(ws);
        waitForFolderRemovals();
        start = std::chrono::steady_clock::now();
        if (!OpenProject(ws, first)) state.SkipWithError("not opened");
        intoEmpty += secondsSince(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FileSet::readThrough(archive));
        pages.writeInto(plain);
        plainWork += secondsSince(start);
        state.SetIterationTime(over);
        fs::remove_all(plain);
    }
    waitForFolderRemovals();
    const double n = double(state.iterations());
    state.counters["over_open_ms"] = overOpen / n * 1000.0;
    state.counters["into_empty_ms"] = intoEmpty / n * 1000.0;
    state.counters["plain_ms"] = plainWork / n * 1000.0;
    state.counters["over_open_ratio"] = intoEmpty > 0 ? overOpen / intoEmpty : 0.0;
    state.counters["into_empty_ratio"] = plainWork > 0 ? intoEmpty / plainWork : 0.0;
}
BENCHMARK(BM_OpenProject)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
