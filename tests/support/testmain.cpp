// Every test executable runs with a QApplication on the offscreen platform, so forms can
// be created and driven without a display.
#include "platform/files.h"
#include "platform/mediaplayer.h"
#include "platform/modules.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

// Leak reports at exit would be the toolkit's one-time allocations, not ours.
// Chromium, inside the long text preview's browser, frees some of its own objects through a
// base of another size: not our fault to report.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:new_delete_type_mismatch=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// A test that arms a file fault and fails before the step is reached must not pass its
// fault on to the next test, nor an audio output it assumed.
class FileFaultReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        stelvane::clearFileFaults();
        stelvane::assumeAudioOutput(std::nullopt);
        stelvane::clearMediaFaults();
    }
};

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("STELVANE_SOURCE_DIR", STELVANE_SOURCE_DIR, 0);
    setenv("STELVANE_PROGRAM_DIR", STELVANE_PROGRAM_DIR, 0);
    // For the programs the tests start, with what the test run set.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "detect_leaks=0";
    if (asan.find("new_delete_type_mismatch") == std::string::npos) asan += ":new_delete_type_mismatch=0";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    // The long text preview's browser (Chromium) ends the process when its sandbox cannot
    // start, as it cannot for root: CI runs the tests as root.
    if (::geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // A program folder whose language line is not set takes the desktop's language: the
    // tests speak to the French interface, whatever the machine's locale (the choice by
    // locale is tested with variables of its own).
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);

    // As the program, with no shared GL context made at the start: the long text preview
    // makes it when it loads its browser.
    QApplication app(argc, argv);
    // The modules (browser, media) are built beside the build's program.
    stelvane::SetModuleFolder(STELVANE_PROGRAM_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FileFaultReset);
    return RUN_ALL_TESTS();
}
