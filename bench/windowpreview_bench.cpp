// What the user waits for in the program itself: the preview and the publication of a big
// project run through the main window and the publication's progress dialog (offscreen),
// each beside the generation of the same pages without a window, measured in the same run
// on the same workspace ("ratio"); and the preview after one edit of a 10000-page project
// beside the same preview of a 100-page one ("ratio" again: the cost of an edit's preview
// must not grow with the project).
//
//   build-release/bench/windowpreview_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include "app/programlaunchers.h"
#include "workspace/workspace.h"
#include "generator/driver.h"
#include "generator/publication.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/benchproject.h"
#include "ui/mainwindow.h"
#include "ui/publishprogress.h"
#include "workspace/storage/pagefiles.h"

#include <QCoreApplication>

namespace {

using namespace stelvane;
using namespace stelvane::bench;

// The window's browser opens without a word. A publication tells where it made its site
// folder: that message is taken as read, any other is a fault of the run.
class WindowPrompts : public SilentPrompts {
public:
    bool openInBrowser(const std::string&) override { return true; }
    int ShowMessageOk(const std::string& text) override {
        if (!siteFolder.empty() && text.find(siteFolder) != std::string::npos) return mrOk;
        return SilentPrompts::ShowMessageOk(text);
    }
    std::string siteFolder; // the shown path of the publication's folder
};

// The sample project of `pages` pages open in a shown main window, page 1 in its grid.
class WindowProject {
public:
    explicit WindowProject(int pages) : pages_(pages), root_(BenchRoot("window", pages)) {
        const std::string program = PrepareBenchProgramFolder(root_);
        window_ = std::make_unique<MainWindow>(program, prompts_, QStringList{"stelvane"});
        window_->startUp();
        window_->setLaunchers(launchers_);
        WriteBenchProject(ws(), root_, pages);
        OpenPageForEditing(ws(), 1);
        window_->RefreshViews();
        window_->show();
        QCoreApplication::processEvents();
    }
    ~WindowProject() {
        window_.reset();
        waitForFolderRemovals();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    int pages() const { return pages_; }
    WindowPrompts& prompts() { return prompts_; }
    Workspace& ws() { return window_->ws(); }
    MainWindow& window() { return *window_; }
    const fs::path& root() const { return root_; }
    fs::path workFolder() { return toNativePath(ws().folders.workFolder()); }

    void removePreviewOutputs() {
        for (const auto& entry : fs::directory_iterator(workFolder()))
            if (entry.is_regular_file() && IsPreviewOutput(entry.path())) fs::remove(entry.path());
    }
    // The same pages generated without the window: the lower bound of its preview.
    void generate(const std::string& folder, GenerationMode mode, const PublishSettings& publish = {}) {
        ListAllPagesForBuild(ws().files);
        NoProgress progress;
        GeneratorLists lists;
        GenerateProjectPages(ws(), folder, progress, mode, lists, publish);
    }

private:
    int pages_;
    fs::path root_;
    WindowPrompts prompts_;
    ProgramLaunchers launchers_;
    std::unique_ptr<MainWindow> window_;
};

WindowProject& project(int pages) {
    return SharedForRun<WindowProject>(pages);
}

template <class Run>
double timed(Run&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return secondsSince(start);
}

void BM_WindowFirstPreview(benchmark::State& state) {
    WindowProject& p = project(int(state.range(0)));
    double measured = 0, bound = 0;
    int run = 0;
    for (auto _ : state) {
        // The two take turns at going first: a run just after the other's files were
        // removed pays for that removal's writes to the disk.
        const auto throughWindow = [&] {
            p.removePreviewOutputs();
            p.ws().editor.LastRunMode = -1; // as after opening: every page is made
            const double seconds = timed([&] { p.window().preview(); });
            state.SetIterationTime(seconds);
            measured += seconds;
        };
        const auto withoutWindow = [&] {
            p.removePreviewOutputs();
            bound += timed([&] { p.generate(p.ws().folders.workFolder(), GenerationMode::Preview); });
        };
        if (++run % 2) {
            throughWindow();
            withoutWindow();
        } else {
            withoutWindow();
            throughWindow();
        }
    }
    reportRatio(state, measured, bound);
}
BENCHMARK(BM_WindowFirstPreview)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// A publication without upload: the site folder with its four media folders.
Publication sitePublication(const fs::path& site) {
    Publication publication;
    for (auto [target, sub] : {std::pair{&publication.generation.PublishSoundsFolder, "sounds"},
                               {&publication.generation.PublishVideosFolder, "videos"},
                               {&publication.generation.PublishImagesFolder, "images"},
                               {&publication.generation.PublishTextsFolder, "texts"}}) {
        fs::create_directories(site / sub);
        *target = toWindowsPath(site / sub);
    }
    publication.PublishFolder = toWindowsPath(site);
    publication.PublishSiteName = site.filename().string();
    return publication;
}

void BM_DialogPublication(benchmark::State& state) {
    WindowProject& p = project(int(state.range(0)));
    double measured = 0, bound = 0;
    int run = 0;
    for (auto _ : state) {
        ++run;
        const auto throughDialog = [&] {
            const fs::path site = p.root() / ("Site" + std::to_string(run));
            Publication publication = sitePublication(site);
            p.prompts().siteFolder = shownPath(publication.PublishFolder);
            PublishProgress dialog(p.ws(), publication, &p.window());
            dialog.show();
            QCoreApplication::processEvents();
            const double seconds = timed([&] { dialog.startRun(); });
            state.SetIterationTime(seconds);
            measured += seconds;
            fs::remove_all(site);
        };
        const auto withoutDialog = [&] {
            const fs::path plain = p.root() / ("Plain" + std::to_string(run));
            const Publication same = sitePublication(plain);
            bound += timed([&] { p.generate(same.PublishFolder, GenerationMode::Publish, same.generation); });
            fs::remove_all(plain);
        };
        if (run % 2) {
            throughDialog();
            withoutDialog();
        } else {
            withoutDialog();
            throughDialog();
        }
    }
    reportRatio(state, measured, bound);
}
BENCHMARK(BM_DialogPublication)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The preview after an edit of page 1: only that page is made again.
double previewAfterOneEdit(WindowProject& p) {
    p.ws().files.RebuildList.clear();
    MarkCurrentPageDirty(p.ws());
    return timed([&] { p.window().preview(); });
}

void BM_PreviewAfterOneEdit(benchmark::State& state) {
    WindowProject& big = project(int(state.range(0)));
    WindowProject& small = project(100);
    for (WindowProject* p : {&big, &small}) {
        p->ws().editor.LastRunMode = -1;
        p->window().preview(); // the first preview of the session
    }
    double measured = 0, bound = 0;
    for (auto _ : state) {
        const double seconds = previewAfterOneEdit(big);
        state.SetIterationTime(seconds);
        measured += seconds;
        bound += previewAfterOneEdit(small);
    }
    reportRatio(state, measured, bound);
}
BENCHMARK(BM_PreviewAfterOneEdit)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
