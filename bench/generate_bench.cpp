// Publishing speed: a project of 100 pages, each with a background, pictures and click
// zones (30 elements), generated in publication mode into a fresh site folder, beside the
// time plain file writes take for the same bytes.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "generator/driver.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace stelvane;
namespace fs = std::filesystem;

constexpr int kPages = 100;
constexpr int kPictures = 20; // distinct picture files the pages share

// A publication asks nothing; a prompt here would be a fault of the project below.
class SilentPrompts : public Prompts {
public:
    int ShowMessageOk(const std::string& text) override { throw std::runtime_error("unexpected message: " + text); }
    int AskYesNoCancel(const std::string&) override { return mrCancel; }
    int AskOkCancel(const std::string&, bool) override { return mrCancel; }
    void plainMessage(const std::string& text) override { throw std::runtime_error("unexpected notice: " + text); }
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<std::int32_t> chooseColour(std::int32_t, std::vector<std::int32_t>&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    int runModal(QDialog&) override { return mrCancel; }
    bool openInBrowser(const std::string&) override { return false; }
    bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
};

// The build's program folder (bin/ beside bench/) holds the language files and the
// shared script template.
fs::path builtProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin"; }

ElementRecord element(int row, int column, std::string content) {
    ElementRecord r;
    r.Row = row;
    r.Column = column;
    r.Content = std::move(content);
    r.AfterClick = "non";
    r.Left = (row * 23) % 500;
    r.Top = (row * 17) % 400;
    r.Width = 80;
    r.Height = 60;
    r.Duration = 0.5;
    return r;
}

class Project {
public:
    Project() : root_(fs::temp_directory_path() / ("stelvane-bench-" + std::to_string(getpid()))), ws_(prepare(), prompts_) {
        ws_.LanguageName = "FRENCH";
        ws_.MemoLang = readTextLines(ws_.ProgramFolder + "\\lang\\FRENCH.asc");
        ws_.Memo2 = std::vector<std::string>(24, "$");
        ws_.Memo2[1] = "640";
        ws_.Memo2[2] = "480";
        ws_.Memo2[3] = "1";
        ws_.Memo2[5] = "3";
        ws_.Memo2[10] = "page1.html";
        ws_.Memo2[11] = "non";
        ws_.Memo2[14] = "oui";
        ws_.Memo2[15] = "clWhite";
        ws_.CurrentMediaRoot = toWindowsPath(root_ / "media");
        for (int k = 0; k < kPictures; ++k) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(k * 17 % 360, 200, 200));
            image.save(QString::fromStdString((root_ / "media" / "images" / ("photo" + std::to_string(k) + ".png")).string()),
                       "PNG");
        }
        writePages();
    }
    ~Project() {
        ws_.PageTable.file.close();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // One publication into a fresh site folder; the bytes it wrote.
    long long publish(const fs::path& site) {
        PublishSettings settings;
        settings.PublishSoundsFolder = makeFolder(site / "sounds");
        settings.PublishVideosFolder = makeFolder(site / "videos");
        settings.PublishImagesFolder = makeFolder(site / "images");
        settings.PublishTextsFolder = makeFolder(site / "texts");
        ws_.MemoPages.clear();
        for (int n = 1; n <= kPages; ++n) ws_.MemoPages.push_back(std::to_string(n));
        NoProgress progress;
        GenerateProjectPages(ws_, toWindowsPath(site), progress, 4, lists_, settings);
        long long bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(site))
            if (entry.is_regular_file()) bytes += (long long)entry.file_size();
        return bytes;
    }

    const fs::path& root() const { return root_; }

private:
    std::string prepare() {
        fs::remove_all(root_);
        fs::create_directories(root_ / "program" / "base");
        fs::create_directories(root_ / "program" / "lang");
        fs::create_directories(root_ / "program" / "generator");
        fs::create_directories(root_ / "media" / "images");
        const fs::path built = builtProgramFolder();
        fs::copy_file(built / "lang" / "FRENCH.asc", root_ / "program" / "lang" / "FRENCH.asc");
        fs::copy_file(built / "generator" / "zato.js", root_ / "program" / "generator" / "zato.js");
        return toWindowsPath(root_ / "program");
    }

    static std::string makeFolder(const fs::path& folder) {
        fs::create_directories(folder);
        return toWindowsPath(folder);
    }

    void writePages() {
        auto& table = ws_.PageTable;
        table.file.create(ws_.pageTablePath());
        const std::string plain = ws_.GetLangText(120);
        const std::string clickPage = ws_.GetLangText(281);
        const std::string fade = ws_.GetLangText(298);
        for (int n = 1; n <= kPages; ++n) {
            PageRecord p;
            p.PageNumber = n;
            p.Title = "Page " + std::to_string(n);
            p.FileName = "page" + std::to_string(n) + ".html";
            p.Description = "Description de la page " + std::to_string(n);
            p.Author = "Auteur";
            table.writeAt(n, p);

            // Column 1: a background and 14 pictures; column 2: 5 pictures and 10 click zones.
            std::vector<ElementRecord> elements;
            ElementRecord background = element(3, 1, plain);
            background.Colour1 = 0x3080C0;
            background.Effect = fade;
            elements.push_back(background);
            for (int k = 0; k < 19; ++k) {
                ElementRecord picture = element(4 + k, k < 14 ? 1 : 2,
                                                "\\images\\photo" + std::to_string((n + k) % kPictures) + ".png");
                picture.Effect = fade;
                if (k % 3 == 0) {
                    picture.ActionKind = clickPage;
                    picture.ActionParam1 = std::to_string(n % kPages + 1);
                    picture.AfterClick = "oui";
                }
                elements.push_back(picture);
            }
            for (int k = 0; k < 10; ++k) {
                ElementRecord zone = element(50 + k, 2, "zone");
                zone.ActionKind = clickPage;
                zone.ActionParam1 = std::to_string((n + k) % kPages + 1);
                zone.AfterClick = "oui";
                elements.push_back(zone);
            }
            // The play file holds the elements in grid order: column by column, row by row.
            std::stable_sort(elements.begin(), elements.end(), [](const ElementRecord& a, const ElementRecord& b) {
                return a.Column != b.Column ? a.Column < b.Column : a.Row < b.Row;
            });
            RecordStore<ElementRecord> play;
            play.file.create(ws_.playFilePath(n));
            long k = 1;
            for (const ElementRecord& r : elements) play.writeAt(k++, r);
            play.file.close();
        }
        table.readAt(1);
        ws_.CurrentPage = 1;
    }

    fs::path root_;
    SilentPrompts prompts_;
    Workspace ws_;
    GeneratorLists lists_;
};

Project& project() {
    static Project p;
    return p;
}

void BM_PublishProject(benchmark::State& state) {
    Project& p = project();
    int run = 0;
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path site = p.root() / ("Site" + std::to_string(++run));
        state.ResumeTiming();
        bytes = p.publish(site);
        state.PauseTiming();
        fs::remove_all(site);
        state.ResumeTiming();
    }
    state.counters["pages_per_second"] = benchmark::Counter(double(kPages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["site_bytes"] = double(bytes);
    state.SetBytesProcessed(bytes * (long long)state.iterations());
}
BENCHMARK(BM_PublishProject)->Unit(benchmark::kMillisecond);

// The same files written with plain writes: the floor that generation adds to.
void BM_PlainWritesOfTheSameBytes(benchmark::State& state) {
    Project& p = project();
    const fs::path sample = p.root() / "Sample";
    p.publish(sample);
    std::vector<std::pair<fs::path, std::string>> files;
    long long bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sample))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += (long long)data.size();
            files.emplace_back(fs::relative(entry.path(), sample), std::move(data));
        }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path site = p.root() / ("Plain" + std::to_string(++run));
        for (const char* sub : {"sounds", "videos", "images", "texts"}) fs::create_directories(site / sub);
        state.ResumeTiming();
        for (const auto& [name, data] : files) {
            std::ofstream out(site / name, std::ios::binary | std::ios::trunc);
            out.write(data.data(), std::streamsize(data.size()));
        }
        state.PauseTiming();
        fs::remove_all(site);
        state.ResumeTiming();
    }
    fs::remove_all(sample);
    state.counters["pages_per_second"] = benchmark::Counter(double(kPages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["site_bytes"] = double(bytes);
    state.SetBytesProcessed(bytes * (long long)state.iterations());
}
BENCHMARK(BM_PlainWritesOfTheSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

// The generator finds its templates beside the executable, which the application object
// knows.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
