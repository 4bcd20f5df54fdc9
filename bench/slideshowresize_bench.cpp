// The slideshow's reduced copies: 20 JPEG pictures of 12 megapixels (4000 x 3000) each
// made a reduced JPEG copy at the copies' quality, beside libjpeg-turbo's own tools doing
// the same in the same run (`djpeg -scale 2/8 | cjpeg -quality 75`, from
// libjpeg-turbo-progs, one pipe a picture).
//
// Two page sizes: 1000 x 750, which is the decoder's scale 2/8 itself, so both sides do
// the same work; and 640 x 480, where ours decodes at the same scale and then stretches to
// the page (the tools' copy stays at 1000 x 750). Counters: `ratio`, our best wall time for
// the 20 copies over the tools'; `cpu_ratio`, our processor time over the tools'.
//
//   build/bench/slideshowresize_bench
#include "platform/jpegcodec.h"
#include "platform/paths.h"
#include "support/benchtiming.h"
#include "workspace/editing/slideshowbuilder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

using namespace stelvane;
using namespace stelvane::bench;

namespace {

constexpr int kWidth = 4000, kHeight = 3000, kPictures = 20, kSourceQuality = 90;

// A photograph-like picture: smooth gradients with fine detail.
QImage scene(int seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::uint32_t noise = 12345u + std::uint32_t(seed);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = int((noise >> 16) & 31);
            line[x] = qRgb((x * 255 / kWidth + n + seed * 9) & 255, (y * 255 / kHeight + n) & 255,
                           ((x + y) / 30 + n) & 255);
        }
    }
    return image;
}

struct Pictures {
    QTemporaryDir dir;
    std::vector<std::string> native;
    std::string copies, toolCopies;
    Pictures() {
        for (int i = 0; i < kPictures; ++i) {
            native.push_back(dir.filePath(QString("picture%1.jpg").arg(i)).toStdString());
            // Pictures differ only in their seed; encoding one takes a while, so a few are
            // written and the rest are copies of them.
            if (i < 4) {
                const std::string bytes = EncodeJpeg(scene(i), kSourceQuality);
                std::ofstream(native.back(), std::ios::binary)
                    .write(bytes.data(), std::streamsize(bytes.size()));
            } else {
                std::filesystem::copy_file(native[std::size_t(i % 4)], native.back());
            }
        }
        copies = dir.filePath("copies").toStdString();
        toolCopies = dir.filePath("tools").toStdString();
        std::filesystem::create_directories(toolCopies);
    }
};

Pictures& pictures() {
    static Pictures p;
    return p;
}

bool toolsOnce() {
    std::string command;
    for (std::size_t i = 0; i < pictures().native.size(); ++i)
        command += "djpeg -scale 2/8 '" + pictures().native[i] + "' | cjpeg -quality " +
                   std::to_string(kSlideshowCopyQuality) + " > '" + pictures().toolCopies +
                   "/copy" + std::to_string(i) + ".jpg' && ";
    command += "true";
    return std::system(command.c_str()) == 0;
}

Timing toolsTiming() {
    Timing best;
    for (int run = 0; run < 3; ++run) {
        bool ran = false;
        TimeOnce(best, childrenCpuSeconds, [&] { ran = toolsOnce(); });
        if (!ran) return Timing{0, 0};
    }
    return best;
}

void oursOnce(int width, int height) {
    std::filesystem::remove_all(pictures().copies); // every run makes its copies under "-1"
    const std::string target = toWindowsPath(pictures().copies);
    for (const std::string& source : pictures().native) {
        const std::string windows = toWindowsPath(source);
        if (ResizeJpegCopy(windows, width, height, fileNameOf(windows), target).empty())
            std::abort();
    }
}

void BM_SlideshowReducedCopies(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    pictures();
    const Timing tools = toolsTiming();
    if (tools.wall == 0) {
        state.SkipWithError("djpeg and cjpeg are not installed (libjpeg-turbo-progs)");
        return;
    }
    Timing ours;
    for (auto _ : state)
        TimeOnce(ours, ownCpuSeconds, [&] { oursOnce(width, height); });
    ReportAgainst(state, ours, tools, "tools");
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_SlideshowReducedCopies)
    ->Args({1000, 750})
    ->Args({640, 480})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
