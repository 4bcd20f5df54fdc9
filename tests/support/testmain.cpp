// Every test executable runs with a QApplication on the offscreen platform, so forms can
// be created and driven without a display.
#include "platform/files.h"
#include "platform/mediaplayer.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Leak reports at exit would be the toolkit's one-time allocations, not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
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
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0); // for the programs the tests start
    // A program folder whose language line is not set takes the desktop's language: the
    // tests speak to the French interface, whatever the machine's locale (the choice by
    // locale is tested with variables of its own).
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FileFaultReset);
    return RUN_ALL_TESTS();
}
