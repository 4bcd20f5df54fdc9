// The storyboard of a busy page: a thumbnail for each element of a page with an element in
// every cell of 50 columns (pictures from ten files, texts, long texts from ten files,
// captions), beside a lower bound measured in the same run ("ratio"): the ten pictures
// decoded once and every element drawn once at thumbnail size. "/5" is the same page cut
// to its first 5 columns, so that the two figures show how the time grows with the number
// of elements. A run that shows any message (an element that does not draw) fails.
//
//   build-release/bench/storyboard_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include "platform/jpegcodec.h"
#include "rendering/storyboard.h"
#include "support/benchproject.h"
#include "support/fixtures.h"
#include "support/fullpage.h"
#include "workspace/storage/pagefiles.h"

#include <map>
#include <optional>
#include <QPainter>
#include <string>

namespace {

using namespace stelvane;
using namespace stelvane::bench;
using stelvane::testing::WorkspaceFixture;

constexpr int kPictures = 10, kLongTexts = 10;
constexpr int kPictureWidth = 320, kPictureHeight = 240;

std::string pictureName(int k) {
    return std::string("p").append(std::to_string(k)).append(".jpg");
}
std::string longTextName(int k) {
    return std::string("t").append(std::to_string(k)).append(".txt");
}

// A photograph-like picture, one of ten.
QImage scene(int k) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x + 25 * k) & 255, (y * 2 + k) & 255, (x + y) & 255));
    return image;
}

std::string longText(int k) {
    std::string text;
    for (int line = 0; line < 20; ++line)
        text.append("Ligne ").append(std::to_string(line)).append(" du texte ")
            .append(std::to_string(k)).append("\r\n");
    return text;
}

// Each element's fields as its dialog stores them: pictures and long texts name one of
// the ten files, the panorama keeps its picture's natural size, the arrival rows their
// arrival point, the texts, keyword index and long texts their font.
std::vector<ElementRecord> busyPage(int columns, const std::string& folder) {
    std::vector<ElementRecord> page;
    for (ElementRecord r : stelvane::testing::FullPageElements(columns)) {
        if (r.Row >= 3 && r.Row <= 29)
            r.Content = folder + "\\" + pictureName((r.Row * 7 + r.Column) % kPictures);
        if (r.Row == 61) r.Content = folder + "\\" + longTextName(r.Column % kLongTexts);
        if (r.Row == 3) r.Left = r.Top = 0, r.Width = 640, r.Height = 480;
        r.Width = std::max(r.Width, 40), r.Height = std::max(r.Height, 30);
        if (r.Row == 25)
            r.FontStyle = std::to_string(kPictureWidth), r.ActionParam2 = std::to_string(kPictureHeight);
        if (hasArrivalPoint(r.kind()))
            r.FontName = std::to_string(r.Left), r.FontStyle = std::to_string(r.Top);
        if (r.Row >= 30 && r.Row <= 49)
            r.FontName = "Arial,normal,12", r.AppearMode = "centre,0,1,1";
        if (r.Row == 60 || r.Row == 61) r.FontName = "Arial", r.FontSize = 12;
        page.push_back(r);
    }
    return page;
}

struct BusyStoryboard {
    WorkspaceFixture f;
    Workspace& ws = f.ws;
    std::vector<ElementRecord> records;
    std::map<std::string, std::string> files; // stored path, bytes

    explicit BusyStoryboard(int columns)
        : records(busyPage(columns, f.program.folder().substr(2))) {
        ws.folders.CurrentMediaRoot = "C:";
        ws.project.PageWidth = 640;
        ws.project.PageHeight = 480;
        const auto add = [&](const std::string& name, const std::string& bytes) {
            f.program.writeFile(name, bytes);
            files[f.program.path(name).substr(2)] = bytes;
        };
        for (int k = 0; k < kPictures; ++k)
            add(pictureName(k), EncodeJpeg(scene(k), 85));
        for (int k = 0; k < kLongTexts; ++k)
            add(longTextName(k), longText(k));
        ws.editor.CurrentPage = 1;
        stelvane::testing::writeElements(ws.folders.actionFilePath(1), records);
        OpenPageForEditing(ws, 1);
        WritePlayFile(ws, 1);
        ws.files.store.actions().close();
    }
    // The first message the storyboard showed, if any.
    std::optional<std::string> message() const {
        const auto& shown = f.prompts.shown();
        if (shown.empty()) return std::nullopt;
        return shown.front().text;
    }
};

// The lower bound: every picture decoded and every long text read once, then every
// element drawn once at the thumbnail's scale, a picture scaled into its box, a text
// written into it.
double boundSeconds(BusyStoryboard& s, QSize thumbnail) {
    const auto start = std::chrono::steady_clock::now();
    std::map<std::string, QImage> decoded;
    std::map<std::string, QString> texts;
    for (const auto& [name, bytes] : s.files) {
        if (name.ends_with(".jpg"))
            decoded[name] = DecodeJpeg(bytes);
        else
            texts[name] = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    }
    QImage canvas(thumbnail, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    const double sx = double(thumbnail.width()) / s.ws.project.PageWidth,
                 sy = double(thumbnail.height()) / s.ws.project.PageHeight;
    std::vector<QImage> thumbnails;
    for (const ElementRecord& r : s.records) {
        const QRect box(int(r.Left * sx), int(r.Top * sy), std::max(1, int(r.Width * sx)),
                        std::max(1, int(r.Height * sy)));
        QPainter painter(&canvas);
        if (const auto picture = decoded.find(r.Content); picture != decoded.end()) {
            painter.drawImage(box.topLeft(),
                              picture->second.scaled(box.size(), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation));
        } else if (r.Row != 1 && !(r.Row >= 50 && r.Row <= 59)) {
            QFont font("Arial");
            font.setPixelSize(std::max(1, int(12 * sy)));
            painter.setFont(font);
            const auto text = texts.find(r.Content);
            painter.drawText(box, Qt::TextWordWrap,
                             text != texts.end() ? text->second : QString::fromStdString(r.Content));
        }
        painter.end();
        thumbnails.push_back(canvas);
    }
    benchmark::DoNotOptimize(thumbnails.data());
    return secondsSince(start);
}

void BM_Storyboard(benchmark::State& state) {
    BusyStoryboard s(int(state.range(0)));
    const QSize thumbnail = StoryboardThumbnailSize(s.ws.project.PageWidth, s.ws.project.PageHeight);
    double measured = 0, bound = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto built = ComposeStoryboard(s.ws);
        const double seconds = secondsSince(start);
        if (!built) state.SkipWithError("no storyboard");
        if (const auto message = s.message()) {
            state.SkipWithError(("a message was shown: " + *message).c_str());
            break;
        }
        items = built ? built->size() : 0;
        state.SetIterationTime(seconds);
        measured += seconds;
        bound += boundSeconds(s, thumbnail);
    }
    reportRatio(state, measured, bound);
    state.counters["elements"] = double(s.records.size());
    state.counters["items"] = double(items);
}
BENCHMARK(BM_Storyboard)->Arg(50)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
