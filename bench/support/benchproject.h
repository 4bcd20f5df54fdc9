// What the benchmark programs share: a sample project on a temporary program folder with
// a workspace that asks nothing, the outputs the system writes for it, and the lower
// bounds they are measured against (the same bytes written plainly, or copied).
#pragma once

#include "generator/generationcontext.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stelvane::bench {

namespace fs = std::filesystem;

// A run asks nothing; a prompt here would be a fault of the code below.
class SilentPrompts : public Prompts {
public:
    int ShowMessageOk(const std::string& text) override;
    int AskYesNoCancel(const std::string&) override { return mrCancel; }
    int AskOkCancel(const std::string&, bool) override { return mrCancel; }
    void plainMessage(const std::string& text) override;
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::int32_t> chooseColour(std::int32_t, std::vector<std::int32_t>&) override {
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    int runModal(QDialog&) override { return mrCancel; }
    bool openInBrowser(const std::string&) override { return false; }
    bool startProgram(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
};

// Writes `bytes` into `file` with one open, one write and one close: the least a program
// can do to put these bytes there.
void writeFile(const fs::path& file, std::string_view bytes);

// The files of a folder tree held in memory, to be written out again plainly.
struct FileSet {
    std::vector<std::pair<fs::path, std::string>> files; // relative path, bytes
    long long bytes = 0;

    // The regular files under `folder` (those `keep` accepts, by name).
    static FileSet read(const fs::path& folder, bool (*keep)(const fs::path&) = nullptr);
    // One file's bytes, read plainly (one open, one read, one close).
    static std::string readFile(const fs::path& file);
    // Reads a file through one small buffer, as a reader that takes it record by record
    // does, and returns how many bytes it held: a whole archive read into fresh memory
    // would time the first touch of that memory, which no open does.
    static std::size_t readThrough(const fs::path& file);
    // Creates `folder` and its subfolders once each, then writes every file with one
    // open, one write and one close.
    void writeInto(const fs::path& folder) const;
};

// The temporary folder of one benchmark's project, by kind and number of pages.
fs::path BenchRoot(const std::string& kind, int pages);
// A fresh `root` holding a program folder (a copy of the build's, without its executable)
// and an empty media folder; returns the program folder.
std::string PrepareBenchProgramFolder(const fs::path& root);
// The sample project of `pages` pages of 30 elements written into the workspace's work
// folder, with its project settings and its media under `root`; page 1 is current.
void WriteBenchProject(Workspace& ws, const fs::path& root, int pages);

// A project of `pages` pages of 30 elements on its own temporary program folder.
class BenchProject {
public:
    explicit BenchProject(int pages);
    ~BenchProject();
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    int pages() const { return pages_; }
    Workspace& ws() { return ws_; }
    const fs::path& root() const { return root_; }
    fs::path workFolder() const;

    // Publishes every page into a new site folder `site` with its four media folders.
    void publish(const fs::path& site);
    // Previews every page into the work folder, as the first preview after opening does.
    void preview();
    // Removes what a preview wrote into the work folder.
    void removePreviewOutputs();

private:
    int pages_;
    fs::path root_;
    SilentPrompts prompts_;
    Workspace ws_;
    GeneratorLists lists_;
};

// Objects the benchmarks of one run share (a big project made once) are destroyed by main
// after the last benchmark, while the application object still lives: a window must go
// before it, and a static's destructor would run after it. `release` is called then, in
// the reverse order of registration.
void ReleaseAtRunEnd(std::function<void()> release);
// Calls every release registered (main, once the benchmarks have run).
void ReleaseRunObjects();

// The run's one `T` made for `pages` pages (T(pages)), made at first use.
template <class T> T& SharedForRun(int pages) {
    static std::map<int, std::unique_ptr<T>>* kept = nullptr;
    if (!kept) {
        kept = new std::map<int, std::unique_ptr<T>>;
        ReleaseAtRunEnd([] {
            delete kept;
            kept = nullptr;
        });
    }
    auto& p = (*kept)[pages];
    if (!p) p = std::make_unique<T>(pages);
    return *p;
}

// The files a preview writes into the work folder: pages, style sheets and scripts.
bool IsPreviewOutput(const fs::path& file);

double secondsSince(std::chrono::steady_clock::time_point start);

// Reports `measured` seconds of the system's work and `bound` seconds of its lower bound
// over all iterations: the ratio, and both times per iteration in milliseconds.
void reportRatio(benchmark::State& state, double measured, double bound);

} // namespace stelvane::bench
