// The WebM copy of a one-minute 640x480 AVI (Motion JPEG with PCM sound, GStreamer's moving
// test pattern), made through ConvertToWebm as a publication makes it, beside the lower
// bound of the same run: the file only decoded (gst-launch-1.0 to a fakesink, unsynchronised).
// Counters: the median wall times of five runs of each (`ours_ms`, `decode_ms`), their
// `ratio`, and `copy_MB`, the size of the copy.
//   build-test/bench/videoconversion_bench
#include "platform/webmconversion.h"
#include "support/benchtiming.h"
#include "support/mediafiles.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

using namespace stelvane;
using namespace stelvane::bench;

namespace {

constexpr int kFrames = 25 * 60;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double wallOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return seconds(std::chrono::steady_clock::now() - start);
}

void BM_WebmCopyOfAOneMinuteAvi(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path source = dir.filePath("film.avi").toStdString();
    const std::filesystem::path copy = dir.filePath("film.avi_.webm").toStdString();
    if (!testing::MakeTestVideo(source.string(), 640, 480, kFrames, {-1, true, nullptr})) {
        state.SkipWithError("gst-launch-1.0 with GStreamer's good plugins is needed");
        return;
    }
    std::vector<double> decode, ours;
    for (int i = 0; i < 5; ++i)
        decode.push_back(wallOf([&] {
            QProcess::execute("gst-launch-1.0", {"-q", "filesrc", "location=" + QString::fromStdString(source.string()),
                                                  "!", "decodebin", "!", "fakesink", "sync=false"});
        }));
    bool converted = true;
    for (auto _ : state) {
        std::filesystem::remove(copy);
        ours.push_back(wallOf([&] {
            converted = ConvertToWebm(source, copy, [](double) { return true; }) == ConversionOutcome::Done && converted;
        }));
    }
    if (!converted) {
        state.SkipWithError("the conversion failed");
        return;
    }
    state.counters["ours_ms"] = median(ours) * 1000;
    state.counters["decode_ms"] = median(decode) * 1000;
    state.counters["ratio"] = median(ours) / median(decode);
    state.counters["copy_MB"] = double(std::filesystem::file_size(copy)) / 1e6;
    state.counters["source_MB"] = double(std::filesystem::file_size(source)) / 1e6;
}
BENCHMARK(BM_WebmCopyOfAOneMinuteAvi)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
