// The one main of every benchmark program. The application object is there because the
// generator finds its templates beside the executable, which that object knows, and the
// storyboard draws texts and stand-in controls, which need a GUI application; without a
// display the benchmarks draw offscreen.
#include "platform/modules.h"
#include "support/benchproject.h"

#include <benchmark/benchmark.h>
#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The modules (browser, media) are built beside the build's program.
    stelvane::SetModuleFolder(STELVANE_PROGRAM_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stelvane::bench::ReleaseRunObjects();
    return 0;
}
