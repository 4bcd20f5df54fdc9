// Generation speed: publishing every page of a project of 100 or 1000 pages of 30
// elements (a background, pictures shared between pages and click zones) into a fresh
// site folder, and the first preview of 1000 pages into the work folder, each beside the
// plain writes of the same files measured in the same run ("ratio"); and the full preview
// again over an existing preview of 1000 and 10000 pages (after the page dialog's OK, a
// keyword list change, the project settings or a media copy every page is made again)
// beside the first preview into an empty work folder, in the same run ("ratio").
//
//   build-release/bench/generate_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "support/benchproject.h"

#include <unistd.h>


namespace {

using namespace stelvane::bench;

BenchProject& project(int pages) {
    return SharedForRun<BenchProject>(pages);
}

void BM_Publish(benchmark::State& state) {
    BenchProject& p = project(int(state.range(0)));
    const fs::path sample = p.root() / "Sample";
    p.publish(sample);
    const FileSet plain = FileSet::read(sample);
    fs::remove_all(sample);
    double measured = 0, bound = 0;
    int run = 0;
    for (auto _ : state) {
        const fs::path site = p.root() / ("Site" + std::to_string(++run));
        auto start = std::chrono::steady_clock::now();
        p.publish(site);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        fs::remove_all(site);

        const fs::path copy = p.root() / ("Plain" + std::to_string(run));
        for (const char* sub : {"sounds", "videos", "images", "texts"})
            fs::create_directories(copy / sub);
        start = std::chrono::steady_clock::now();
        plain.writeInto(copy);
        bound += secondsSince(start);
        fs::remove_all(copy);
    }
    reportRatio(state, measured, bound);
    state.counters["pages_per_second"] =
        benchmark::Counter(double(p.pages()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["site_bytes"] = double(plain.bytes);
}
BENCHMARK(BM_Publish)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstPreview(benchmark::State& state) {
    BenchProject& p = project(int(state.range(0)));
    p.preview();
    const FileSet plain = FileSet::read(p.workFolder(), IsPreviewOutput);
    p.removePreviewOutputs();
    double measured = 0, bound = 0;
    int run = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        p.preview();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        p.removePreviewOutputs();

        const fs::path copy = p.root() / ("PlainPreview" + std::to_string(++run));
        start = std::chrono::steady_clock::now();
        plain.writeInto(copy);
        bound += secondsSince(start);
        fs::remove_all(copy);
    }
    reportRatio(state, measured, bound);
    state.counters["site_bytes"] = double(plain.bytes);
}
BENCHMARK(BM_FirstPreview)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullPreviewAgain(benchmark::State& state) {
    BenchProject& p = project(int(state.range(0)));
    double measured = 0, bound = 0;
    for (auto _ : state) {
        // Each starts with nothing left to write back, so that neither pays for the
        // other's files (or for the removal) reaching the disk.
        p.removePreviewOutputs();
        ::sync();
        auto start = std::chrono::steady_clock::now();
        p.preview();
        bound += secondsSince(start);
        ::sync();
        start = std::chrono::steady_clock::now();
        p.preview();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        measured += seconds;
    }
    p.removePreviewOutputs();
    reportRatio(state, measured, bound);
}
BENCHMARK(BM_FullPreviewAgain)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
