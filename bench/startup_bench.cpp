// Start-up: the program, started as a fresh process with a saved project of 100 pages on
// its command line, until its main window is shown with the project open, beside a
// minimal Qt Widgets window built with it, started the same way in the same run
// ("ratio"). Both run on a virtual X display of their own (Xvfb) and tell when their
// window is shown (support/shownmarker.cpp), with the number of shared objects then
// mapped into them ("program_objects", "minimal_objects"). Beside them, the minimal window
// with the shared GL context attribute set ("share_contexts_ratio" over the plain one): what
// that attribute alone costs at a start.
//
//   build-release/bench/startup_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include "app/programrun.h"
#include "platform/paths.h"
#include "support/benchproject.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"

#include <QProcess>

namespace {

using namespace stelvane;
using namespace stelvane::bench;

// The saved project the program opens, made by a workspace of its own (on another program
// folder, removed again), so that no lock or work folder of it is left for the program.
std::string makeSavedProject(const fs::path& folder) {
    const fs::path maker = BenchRoot("startup-maker", 100);
    std::string project = toWindowsPath(folder / "site.KTV");
    {
        SilentPrompts prompts;
        Workspace ws(PrepareBenchProgramFolder(maker), prompts);
        ws.language.Name = "FRENCH";
        ws.language.Texts = readTextLines(ws.folders.ProgramFolder + "\\lang\\FRENCH.asc");
        WriteBenchProject(ws, folder, 100);
        SaveProjectSettings(ws);
        writeTextLines(ProjectTemplatePath(ws.folders), ws.settings.ProjectLines);
        if (!SaveProjectAs(ws, project, false)) project.clear();
        ws.files.store.table().close();
        ws.files.store.play().close();
        ws.files.store.actions().close();
    }
    waitForFolderRemovals();
    fs::remove_all(maker);
    return project;
}

class StartupRuns {
public:
    explicit StartupRuns(int) : root_(BenchRoot("startup", 100)) {
        const std::string program = PrepareBenchProgramFolder(root_);
        fs::create_directories(root_ / "projects");
        project_ = QString::fromStdString(toNativePath(makeSavedProject(root_ / "projects")).string());
        display_ = stelvane::testing::StartVirtualDisplay(xvfb_);
        env_ = folders_.environment(QString::fromStdString(toNativePath(program).string()), "xcb");
        env_.insert("DISPLAY", display_);
    }
    ~StartupRuns() {
        xvfb_.kill();
        xvfb_.waitForFinished(10000);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Why the runs cannot be made here; empty when they can.
    std::string obstacle() const {
        if (display_.isEmpty()) return "no virtual display: Xvfb is not installed (scripts/install-deps.sh --tests)";
        if (project_.isEmpty()) return "the project was not saved";
        return {};
    }

    struct Run {
        double seconds = 0;
        int objects = 0;
        QString size; // the window's, WxH
        std::string failure;
    };
    // Starts `executable` (in the benchmark's own folder) with `arguments`: the seconds
    // until it tells its window is shown.
    Run run(const QString& executable, const QStringList& arguments) {
        QProcess child;
        child.setProcessEnvironment(env_);
        const QString path = QString::fromStdString(
            (fs::read_symlink("/proc/self/exe").parent_path() / executable.toStdString()).string());
        Run result;
        const auto start = std::chrono::steady_clock::now();
        child.start(path, arguments);
        QByteArray out;
        while (!out.contains('\n') && child.state() != QProcess::NotRunning && secondsSince(start) < 120) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        result.seconds = secondsSince(start);
        if (!out.startsWith("shown ")) {
            result.failure = executable.toStdString() + " showed no window: " + child.readAllStandardError().right(400).toStdString();
            child.kill();
        } else {
            const QList<QByteArray> told = out.mid(6).trimmed().split(' ');
            result.objects = told.value(0).toInt();
            result.size = QString::fromLatin1(told.value(1));
        }
        child.waitForFinished(30000);
        return result;
    }
    Run program() {
        Run ours = run("startup_program", {project_});
        if (!ours.size.isEmpty()) programSize_ = ours.size;
        return ours;
    }
    // The minimal window, as large as the program's last one (learnt from a run of the
    // program when none ran yet).
    Run minimal(bool shareContexts) {
        if (programSize_.isEmpty()) program();
        QStringList arguments{"--size", programSize_};
        if (shareContexts) arguments << "--share-contexts";
        return run("minimal_window", arguments);
    }

private:
    fs::path root_;
    QString project_, display_, programSize_;
    QProcess xvfb_;
    stelvane::testing::ProgramUserFolders folders_;
    QProcessEnvironment env_;
};

void BM_StartUp(benchmark::State& state) {
    StartupRuns& runs = SharedForRun<StartupRuns>(100);
    if (const std::string why = runs.obstacle(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    double program = 0, minimal = 0, shared = 0;
    int turn = 0, programObjects = 0, minimalObjects = 0;
    for (auto _ : state) {
        // Each goes first in turn: the one after another may find its libraries warmer.
        StartupRuns::Run ours, plain, withContexts;
        if (++turn % 2) {
            ours = runs.program();
            plain = runs.minimal(false);
        } else {
            plain = runs.minimal(false);
            ours = runs.program();
        }
        withContexts = runs.minimal(true);
        for (const auto* r : {&ours, &plain, &withContexts})
            if (!r->failure.empty()) {
                state.SkipWithError(r->failure.c_str());
                return;
            }
        state.SetIterationTime(ours.seconds);
        program += ours.seconds;
        minimal += plain.seconds;
        shared += withContexts.seconds;
        programObjects = ours.objects;
        minimalObjects = plain.objects;
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = program / n * 1000;
    state.counters["minimal_ms"] = minimal / n * 1000;
    state.counters["ratio"] = program / minimal;
    state.counters["share_contexts_ratio"] = shared / minimal;
    state.counters["program_objects"] = programObjects;
    state.counters["minimal_objects"] = minimalObjects;
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
