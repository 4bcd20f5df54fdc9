// A 12-megapixel JPEG decoded and encoded again through our codec layer (one JpegCodec for
// the run, whose buffers serve every iteration), beside the same
// work done by libjpeg-turbo's own tools (djpeg | cjpeg, from libjpeg-turbo-progs) at the
// same quality in the same run. Counters: `ratio`, our best wall time over the pipe's (the
// pipe runs its decoder and its encoder at once, on two processors); `cpu_ratio`, the
// processor time of our decode and encode over that of the two tools together, the same
// work done one step after the other.
#include "platform/jpegcodec.h"
#include "support/benchtiming.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <QImage>
#include <QTemporaryDir>
#include <string>

using namespace stelvane;
using namespace stelvane::bench;

namespace {

constexpr int kWidth = 4000, kHeight = 3000, kQuality = 90;

// A photograph-like picture: smooth gradients with fine detail, so that the coder works
// as it does on real pictures.
QImage scene() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = int((noise >> 16) & 31);
            line[x] = qRgb((x * 255 / kWidth + n) & 255, (y * 255 / kHeight + n) & 255,
                           ((x + y) / 30 + n) & 255);
        }
    }
    return image;
}

struct Files {
    QTemporaryDir dir;
    std::string input, output;
    Files() {
        input = dir.filePath("in.jpg").toStdString();
        output = dir.filePath("out.jpg").toStdString();
        const std::string bytes = EncodeJpeg(scene(), kQuality);
        std::ofstream(input, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
};

Files& files() {
    static Files f;
    return f;
}

void decodeAndEncodeOnce() {
    std::ifstream in(files().input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // One codec for the run, as the slideshow keeps one for its pictures.
    static JpegCodec codec;
    const std::string& encoded = codec.encode(codec.decode(bytes), kQuality);
    std::ofstream(files().output, std::ios::binary | std::ios::trunc)
        .write(encoded.data(), std::streamsize(encoded.size()));
}

bool referenceOnce() {
    const std::string command = "djpeg '" + files().input + "' | cjpeg -quality " +
                                std::to_string(kQuality) + " > '" + files().output + "'";
    return std::system(command.c_str()) == 0;
}

// Best of a few runs of the reference tools: the lower bound for the same work.
Timing referenceTiming() {
    Timing best;
    for (int i = 0; i < 5; ++i) {
        bool ran = false;
        TimeOnce(best, childrenCpuSeconds, [&] { ran = referenceOnce(); });
        if (!ran) return Timing{0, 0};
    }
    return best;
}

void BM_JpegDecodeAndEncode12Mp(benchmark::State& state) {
    files();
    const Timing reference = referenceTiming();
    if (reference.wall == 0) {
        state.SkipWithError("djpeg and cjpeg are not installed (libjpeg-turbo-progs)");
        return;
    }
    Timing ours;
    for (auto _ : state)
        TimeOnce(ours, ownCpuSeconds, decodeAndEncodeOnce);
    ReportAgainst(state, ours, reference, "pipe");
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_JpegDecodeAndEncode12Mp)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
