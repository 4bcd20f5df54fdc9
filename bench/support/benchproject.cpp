/*
 * Builds a throwaway project on disk, runs the page generator on it, and supplies the plain file
 * reads and writes that the results are timed against. A BenchProject fills its folder and
 * workspace when constructed; publish and preview then both queue page numbers in the workspace's
 * RebuildList and hand the same lists_ to the generator. Its destructor closes the stores before
 * deleting the folder. Objects shared by a whole run are registered for release and destroyed when
 * ReleaseRunObjects is called.
 */
#include "support/benchproject.h"

#include "generator/driver.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/sampleproject.h"

#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <stdexcept>
#include <unistd.h>

namespace stelvane::bench {

// Throwing ends the run at the first message, so a figure is not reported for work that stopped to
// complain.
int SilentPrompts::ShowMessageOk(const std::string& text) {
    throw std::runtime_error("unexpected message: " + text);
}
void SilentPrompts::plainMessage(const std::string& text) {
    throw std::runtime_error("unexpected notice: " + text);
}

void writeFile(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // A short write counts as a failure, since there is no loop to finish it. Empty `bytes`
    // succeed, as 0 written equals 0 asked.
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (fd >= 0) ::close(fd);
    if (!written) throw std::runtime_error("cannot write " + file.string());
}

FileSet FileSet::read(const fs::path& folder, bool (*keep)(const fs::path&)) {
    FileSet set;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || (keep && !keep(entry.path()))) continue;
        std::string data = readFile(entry.path());
        set.bytes += (long long)data.size();
        // Paths are kept relative to `folder` so that writeInto can recreate the tree under
        // another root.
        set.files.emplace_back(fs::relative(entry.path(), folder), std::move(data));
    }
    return set;
}

std::string FileSet::readFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    struct stat info {};
    // The buffer gets its full size up front, so a file is normally filled by a single read; the
    // loop only serves reads that return less.
    std::string data(::fstat(fd, &info) == 0 ? std::size_t(info.st_size) : 0, '\0');
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
    // Cuts off the zero bytes left when the file ended, or a read failed, before the size fstat
    // gave.
    data.resize(done);
    return data;
}

std::size_t FileSet::readThrough(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    // Static, so its memory is touched for the first time only once per process. A file of 150000
    // bytes passes through it as 65536, 65536 and 18928. Calls share it, so they must not overlap
    // on several threads.
    static std::vector<char> buffer(std::size_t(1) << 16);
    std::size_t done = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
        done += std::size_t(n);
    ::close(fd);
    return done;
}

void FileSet::writeInto(const fs::path& folder) const {
    // Each folder is made once, then each file written plainly.
    fs::create_directories(folder);
    // insert reports true only for a folder's first file, so ten files in images/ cost one
    // create_directories call. Files at the top have no parent path and skip this.
    std::set<fs::path> made;
    for (const auto& [name, data] : files)
        if (name.has_parent_path() && made.insert(name.parent_path()).second)
            fs::create_directories(folder / name.parent_path());
    for (const auto& [name, data] : files)
        writeFile(folder / name, data);
}

namespace {

// The build's program folder (bin/ beside bench/) holds the language files and the
// shared script template.
fs::path builtProgramFolder() {
    // For build/bench/startup_bench the two parent steps give build, hence build/bin, whatever the
    // current directory is.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

} // namespace

bool IsPreviewOutput(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".html" || extension == ".css" || extension == ".js";
}

fs::path BenchRoot(const std::string& kind, int pages) {
    // The process id keeps simultaneous runs apart, and the page count keeps two sizes apart
    // within one run. The same kind and size in one process give the same folder.
    return fs::temp_directory_path() /
           ("stelvane-bench-" + kind + "-" + std::to_string(getpid()) + "-" + std::to_string(pages));
}

std::string PrepareBenchProgramFolder(const fs::path& root) {
    // Whatever already stands at `root` is deleted, so pass only a folder meant to be thrown away.
    fs::remove_all(root);
    fs::create_directories(root / "media" / "images");
    const fs::path program = root / "program";
    fs::create_directories(program);
    // Everything the build ships beside the executable, the executable left out.
    for (const auto& entry : fs::directory_iterator(builtProgramFolder()))
        if (entry.is_directory() || entry.path().filename() != "stelvane")
            fs::copy(entry.path(), program / entry.path().filename(), fs::copy_options::recursive);
    return toWindowsPath(program);
}

void WriteBenchProject(Workspace& ws, const fs::path& root, int pages) {
    testing::SetSampleProjectLines(ws.settings, "page1.html");
    ws.folders.CurrentMediaRoot = toWindowsPath(root / "media");
    createFolders(ws.folders.workFolder());
    testing::WriteSampleProject(ws, ws.folders.CurrentMediaRoot, pages);
}

// The workspace is built from root_ and prompts_, so both must stay declared before ws_ in the
// class.
BenchProject::BenchProject(int pages)
    : pages_(pages), root_(BenchRoot("generation", pages)), ws_(PrepareBenchProgramFolder(root_), prompts_) {
    ws_.language.Name = "FRENCH";
    ws_.language.Texts = readTextLines(ws_.folders.ProgramFolder + "\\lang\\FRENCH.asc");
    WriteBenchProject(ws_, root_, pages);
}

BenchProject::~BenchProject() {
    ws_.files.store.table().close();
    ws_.files.store.play().close();
    waitForFolderRemovals();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path BenchProject::workFolder() const {
    return toNativePath(ws_.folders.workFolder());
}

void BenchProject::publish(const fs::path& site) {
    PublishSettings settings;
    for (auto [target, sub] : {std::pair{&settings.PublishSoundsFolder, "sounds"},
                               {&settings.PublishVideosFolder, "videos"},
                               {&settings.PublishImagesFolder, "images"},
                               {&settings.PublishTextsFolder, "texts"}}) {
        fs::create_directories(site / sub);
        *target = toWindowsPath(site / sub);
    }
    // The list outlives a call, so it is emptied first; three pages always give 1, 2, 3.
    ws_.files.RebuildList.clear();
    for (int n = 1; n <= pages_; ++n)
        ws_.files.RebuildList.push_back(n);
    NoProgress progress;
    GenerateProjectPages(ws_, toWindowsPath(site), progress, GenerationMode::Publish, lists_, settings);
}

void BenchProject::preview() {
    ws_.files.RebuildList.clear();
    for (int n = 1; n <= pages_; ++n)
        ws_.files.RebuildList.push_back(n);
    NoProgress progress;
    GenerateProjectPages(ws_, ws_.folders.workFolder(), progress, GenerationMode::Preview, lists_);
}

void BenchProject::removePreviewOutputs() {
    // Looks only at the top level of the work folder and goes by extension, whoever wrote the
    // file.
    for (const auto& entry : fs::directory_iterator(workFolder()))
        if (entry.is_regular_file() && IsPreviewOutput(entry.path())) fs::remove(entry.path());
}

namespace {
std::vector<std::function<void()>>& releases() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void ReleaseAtRunEnd(std::function<void()> release) {
    releases().push_back(std::move(release));
}

void ReleaseRunObjects() {
    auto& list = releases();
    while (!list.empty()) {
        // Taken off the list before it is called, so a release may itself register another, which
        // then runs next.
        const std::function<void()> release = std::move(list.back());
        list.pop_back();
        release();
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void reportRatio(benchmark::State& state, double measured, double bound) {
    const double n = double(state.iterations());
    // Takes totals, not averages: 3 s measured against 2 s over 4 iterations gives a ratio of 1.5,
    // 750 ms and 500 ms. A zero bound reports 0 instead of dividing.
    state.counters["ratio"] = bound > 0 ? measured / bound : 0.0;
    state.counters["ms"] = measured / n * 1000.0;
    state.counters["bound_ms"] = bound / n * 1000.0;
}

} // namespace stelvane::bench
