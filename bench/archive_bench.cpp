// Save and open speed: packing the page files of a project of 100 or 1000 pages of 30
// elements (3000 and 30000 elements) into its archive, and unpacking the archive into a
// fresh work folder, each beside a copy of the same archive bytes measured in the same
// run ("ratio"). Beside it, "files_ratio" compares with the plain file work the step
// cannot do without: for a pack, reading every play file and writing the archive's bytes;
// for an unpack, reading the archive and writing the play and action files' bytes.
//
//   build-release/bench/archive_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "platform/paths.h"
#include "support/benchproject.h"
#include "workspace/storage/archive.h"


namespace {

using namespace stelvane;
using namespace stelvane::bench;

BenchProject& project(int pages) {
    return SharedForRun<BenchProject>(pages);
}

bool isPlayFile(const fs::path& file) {
    return file.extension() == ".JOU";
}

// The lower bound: the archive's bytes copied to a new file.
double copySeconds(const fs::path& archive, const fs::path& to) {
    const auto start = std::chrono::steady_clock::now();
    fs::copy_file(archive, to, fs::copy_options::overwrite_existing);
    const double seconds = secondsSince(start);
    fs::remove(to);
    return seconds;
}

void reportFileWork(benchmark::State& state, double measured, double files) {
    state.counters["files_ratio"] = files > 0 ? measured / files : 0.0;
    state.counters["files_ms"] = files / double(state.iterations()) * 1000.0;
}

void BM_Pack(benchmark::State& state) {
    BenchProject& p = project(int(state.range(0)));
    const fs::path archive = p.root() / "saved.KTB";
    const FileSet plays = FileSet::read(p.workFolder(), isPlayFile);
    double measured = 0, bound = 0, files = 0;
    for (auto _ : state) {
        fs::remove(archive);
        auto start = std::chrono::steady_clock::now();
        if (!PackProjectArchive(p.ws(), toWindowsPath(archive), p.ws().folders.workFolder()))
            state.SkipWithError("not packed");
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        bound += copySeconds(archive, p.root() / "copy.KTB");

        const std::string bytes = FileSet::readFile(archive);
        start = std::chrono::steady_clock::now();
        std::size_t read = 0;
        for (const auto& [name, data] : plays.files)
            read += FileSet::readFile(p.workFolder() / name).size();
        writeFile(p.root() / "plain.KTB", bytes);
        files += secondsSince(start);
        benchmark::DoNotOptimize(read);
        fs::remove(p.root() / "plain.KTB");
    }
    reportRatio(state, measured, bound);
    reportFileWork(state, measured, files);
    state.counters["elements"] = double(p.pages() * 30);
    state.counters["archive_bytes"] = double(fs::file_size(archive));
}
BENCHMARK(BM_Pack)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Unpack(benchmark::State& state) {
    BenchProject& p = project(int(state.range(0)));
    const fs::path archive = p.root() / "opened.KTB";
    PackProjectArchive(p.ws(), toWindowsPath(archive), p.ws().folders.workFolder());
    const fs::path folder = p.root() / "Opened";
    fs::create_directories(folder);
    UnpackProjectArchive(p.ws(), toWindowsPath(archive), toWindowsPath(folder));
    const FileSet unpacked = FileSet::read(folder);
    double measured = 0, bound = 0, files = 0;
    for (auto _ : state) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto start = std::chrono::steady_clock::now();
        if (!UnpackProjectArchive(p.ws(), toWindowsPath(archive), toWindowsPath(folder)))
            state.SkipWithError("not unpacked");
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        bound += copySeconds(archive, p.root() / "copy.KTB");

        const fs::path plain = p.root() / "PlainOpened";
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FileSet::readThrough(archive));
        unpacked.writeInto(plain);
        files += secondsSince(start);
        fs::remove_all(plain);
    }
    fs::remove_all(folder);
    reportRatio(state, measured, bound);
    reportFileWork(state, measured, files);
    state.counters["elements"] = double(p.pages() * 30);
    state.counters["archive_bytes"] = double(fs::file_size(archive));
}
BENCHMARK(BM_Unpack)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
