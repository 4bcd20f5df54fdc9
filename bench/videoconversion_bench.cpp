// The WebM copy of a one-minute 640x480 AVI (Motion JPEG with PCM sound, GStreamer's moving
// test pattern; STELVANE_BENCH_VIDEO_SECONDS sets another length), each figure the median
// of five runs:
//   BM_WebmCopyOfAOneMinuteAvi: ConvertToWebm as a publication makes the copy, beside the
//     lower bound of the same run, the same GStreamer pipeline (the same elements and
//     encoder settings) run alone by gst-launch-1.0: `ours_ms`, `pipeline_ms`, their
//     `ratio_to_pipeline`, and `decode_ms`, the file only decoded.
//   BM_SecondPublicationOfTheSameVideo: what a publication does for the video (read what
//     the file holds, take its kept copy or make it, copy it into the site): the first
//     publication, which converts, and the later ones: `first_ms`, `later_ms` and
//     `later_to_first`.
//   BM_EncoderSpeedAtTheSamePictureBudget: the pipeline at cpu-used 4 and at 8 (the one
//     the program uses), same bit rate: their times and the PSNR of the brightness of every
//     frame of the copy against the original's (`psnr4_db`, `psnr8_db`), and of the middle
//     frame (`middle_psnr4_db`, `middle_psnr8_db`).
//   build-rel/bench/videoconversion_bench
#include "platform/webmconversion.h"
#include "support/benchtiming.h"
#include "support/mediafiles.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>
#include <vector>

using namespace stelvane;
using namespace stelvane::bench;

namespace {

constexpr int kWidth = 640, kHeight = 480;
// A minute of video; STELVANE_BENCH_VIDEO_SECONDS asks for another length (a shorter one
// on a machine too loaded for five runs of each).
int filmFrames() {
    const char* asked = std::getenv("STELVANE_BENCH_VIDEO_SECONDS");
    const int seconds = asked ? std::atoi(asked) : 0;
    return 25 * (seconds > 0 ? seconds : 60);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double wallOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return seconds(std::chrono::steady_clock::now() - start);
}

struct Film {
    QTemporaryDir dir;
    std::filesystem::path source = dir.filePath("film.avi").toStdString();
    bool made = testing::MakeTestVideo(source.string(), kWidth, kHeight, filmFrames(), {-1, true, nullptr});
    std::filesystem::path file(const char* name) const { return dir.filePath(name).toStdString(); }
};

// The conversion's pipeline as gst-launch-1.0 runs it, with the program's encoder
// settings but `cpuUsed`.
bool runPipeline(const std::filesystem::path& source, const std::filesystem::path& copy, int cpuUsed) {
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    const int bitrate = std::clamp(kWidth * kHeight * 3, 256000, 4000000);
    const QString line =
        QString("filesrc location=%1 ! decodebin name=d "
                "d. ! queue ! videoconvert ! vp8enc deadline=1 cpu-used=%2 threads=%3 target-bitrate=%4 "
                "keyframe-max-dist=60 ! queue ! m. "
                "d. ! queue ! audioconvert ! audioresample ! vorbisenc ! queue ! m. "
                "webmmux name=m ! filesink location=%5")
            .arg(QString::fromStdString(source.string()))
            .arg(cpuUsed)
            .arg(threads)
            .arg(bitrate)
            .arg(QString::fromStdString(copy.string()));
    return QProcess::execute("gst-launch-1.0", QStringList{"-q"} + line.split(' ', Qt::SkipEmptyParts)) == 0;
}

void BM_WebmCopyOfAOneMinuteAvi(benchmark::State& state) {
    Film film;
    if (!film.made) {
        state.SkipWithError("gst-launch-1.0 with GStreamer's good plugins is needed");
        return;
    }
    const std::filesystem::path copy = film.file("film.avi_.webm"), alone = film.file("alone.webm");
    std::vector<double> decode, pipeline, ours;
    bool converted = true;
    for (auto _ : state) {
        decode.push_back(wallOf([&] {
            QProcess::execute("gst-launch-1.0", {"-q", "filesrc", "location=" + QString::fromStdString(film.source.string()),
                                                  "!", "decodebin", "!", "fakesink", "sync=false"});
        }));
        pipeline.push_back(wallOf([&] { converted = runPipeline(film.source, alone, 8) && converted; }));
        std::filesystem::remove(copy);
        ours.push_back(wallOf([&] {
            converted = ConvertToWebm(film.source, copy, [](double) { return true; }) == ConversionOutcome::Done &&
                        converted;
        }));
    }
    if (!converted) {
        state.SkipWithError("the conversion failed");
        return;
    }
    state.counters["ours_ms"] = median(ours) * 1000;
    state.counters["pipeline_ms"] = median(pipeline) * 1000;
    state.counters["decode_ms"] = median(decode) * 1000;
    state.counters["ratio_to_pipeline"] = median(ours) / median(pipeline);
    state.counters["copy_MB"] = double(std::filesystem::file_size(copy)) / 1e6;
    state.counters["pipeline_copy_MB"] = double(std::filesystem::file_size(alone)) / 1e6;
}
BENCHMARK(BM_WebmCopyOfAOneMinuteAvi)->Unit(benchmark::kMillisecond)->Iterations(5);

// A publication's work for one video, into a fresh site: false when it has no copy.
bool publishVideo(const std::filesystem::path& kept, const std::filesystem::path& source,
                  const std::filesystem::path& site) {
    if (BrowsersPlay(ReadMediaContents(source))) return false;
    const KeptWebmCopy copy = KeptWebmCopyOf(kept, source, [](double) { return true; });
    if (copy.outcome != ConversionOutcome::Done) return false;
    std::filesystem::create_directories(site);
    std::error_code ec;
    return std::filesystem::copy_file(copy.file, site / "film.avi_.webm", ec);
}

void BM_SecondPublicationOfTheSameVideo(benchmark::State& state) {
    Film film;
    if (!film.made) {
        state.SkipWithError("gst-launch-1.0 with GStreamer's good plugins is needed");
        return;
    }
    std::vector<double> first, later;
    bool published = true;
    int run = 0;
    for (auto _ : state) {
        // Each first publication starts without a kept copy.
        const std::filesystem::path kept = film.file(("kept" + std::to_string(run)).c_str());
        first.push_back(wallOf([&] {
            published = publishVideo(kept, film.source, film.file(("site-a" + std::to_string(run)).c_str())) &&
                        published;
        }));
        later.push_back(wallOf([&] {
            published = publishVideo(kept, film.source, film.file(("site-b" + std::to_string(run)).c_str())) &&
                        published;
        }));
        ++run;
    }
    if (!published) {
        state.SkipWithError("a publication made no copy");
        return;
    }
    state.counters["first_ms"] = median(first) * 1000;
    state.counters["later_ms"] = median(later) * 1000;
    state.counters["later_to_first"] = median(later) / median(first);
}
BENCHMARK(BM_SecondPublicationOfTheSameVideo)->Unit(benchmark::kMillisecond)->Iterations(5);

// The brightness planes of a video's frames, decoded one by one by gst-launch-1.0.
class Frames {
public:
    explicit Frames(const std::filesystem::path& file) {
        const std::string line = "gst-launch-1.0 -q filesrc location='" + file.string() +
                                 "' ! decodebin ! videoconvert ! video/x-raw,format=GRAY8 ! fdsink fd=1";
        pipe_ = popen(line.c_str(), "r");
    }
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;
    ~Frames() {
        if (pipe_) pclose(pipe_);
    }
    bool next(std::vector<unsigned char>& frame) {
        frame.resize(std::size_t(kWidth) * kHeight);
        return pipe_ && std::fread(frame.data(), 1, frame.size(), pipe_) == frame.size();
    }

private:
    FILE* pipe_ = nullptr;
};

struct Psnr {
    double all = 0, middle = 0;
    int frames = 0;
};

double psnrOf(double meanSquaredError) { return 10 * std::log10(255.0 * 255.0 / std::max(meanSquaredError, 1e-9)); }

Psnr psnr(const std::filesystem::path& original, const std::filesystem::path& copy) {
    Frames a(original), b(copy);
    std::vector<unsigned char> fa, fb;
    double total = 0;
    Psnr result;
    while (a.next(fa) && b.next(fb)) {
        double sum = 0;
        for (std::size_t i = 0; i < fa.size(); ++i) {
            const double d = double(fa[i]) - double(fb[i]);
            sum += d * d;
        }
        const double mse = sum / double(fa.size());
        total += mse;
        if (result.frames == filmFrames() / 2) result.middle = psnrOf(mse);
        ++result.frames;
    }
    result.all = result.frames ? psnrOf(total / result.frames) : 0;
    return result;
}

void BM_EncoderSpeedAtTheSamePictureBudget(benchmark::State& state) {
    Film film;
    if (!film.made) {
        state.SkipWithError("gst-launch-1.0 with GStreamer's good plugins is needed");
        return;
    }
    const std::filesystem::path copy4 = film.file("cpu4.webm"), copy8 = film.file("cpu8.webm");
    std::vector<double> wall4, wall8;
    bool encoded = true;
    for (auto _ : state) {
        wall4.push_back(wallOf([&] { encoded = runPipeline(film.source, copy4, 4) && encoded; }));
        wall8.push_back(wallOf([&] { encoded = runPipeline(film.source, copy8, 8) && encoded; }));
    }
    if (!encoded) {
        state.SkipWithError("the pipeline failed");
        return;
    }
    const Psnr p4 = psnr(film.source, copy4), p8 = psnr(film.source, copy8);
    state.counters["cpu4_ms"] = median(wall4) * 1000;
    state.counters["cpu8_ms"] = median(wall8) * 1000;
    state.counters["cpu8_to_cpu4"] = median(wall8) / median(wall4);
    state.counters["psnr4_db"] = p4.all;
    state.counters["psnr8_db"] = p8.all;
    state.counters["middle_psnr4_db"] = p4.middle;
    state.counters["middle_psnr8_db"] = p8.middle;
    state.counters["frames_compared"] = std::min(p4.frames, p8.frames);
    state.counters["cpu4_MB"] = double(std::filesystem::file_size(copy4)) / 1e6;
    state.counters["cpu8_MB"] = double(std::filesystem::file_size(copy8)) / 1e6;
}
BENCHMARK(BM_EncoderSpeedAtTheSamePictureBudget)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
