#include "platform/webmconversion.h"
#include "support/fixtures.h"
#include "support/mediafiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace stelvane;
using namespace stelvane::testing;
using ::testing::ElementsAre;

namespace {

std::filesystem::path madeVideo(const TempProgramFolder& folder, const std::string& name, int frames = 25) {
    const std::filesystem::path file = folder.nativePath(name);
    EXPECT_TRUE(MakeTestVideo(file.string(), 160, 120, frames, {0xC82878, true}))
        << "gst-launch-1.0 with GStreamer's good, bad, ugly and libav plugins is needed (scripts/install-deps.sh --tests)";
    return file;
}

// What a file holds decides, not its name: a Windows Media file named ".mp4" is converted,
// an MP4 of H.264 named ".avi" is played as it is.
TEST(WebmConversion, WhatTheFileHoldsDecidesWhetherBrowsersPlayIt) {
    TempProgramFolder folder;
    struct Case {
        const char* made;
        const char* named;
        const char* container;
        const char* video;
        const char* audio;
        bool plays;
    };
    const Case cases[] = {
        {"a.avi", "a.avi", "video/x-msvideo", "image/jpeg", "audio/x-raw", false},
        {"w.wmv", "w.mp4", "video/x-ms-asf", "video/x-wmv", nullptr, false},
        {"m.webm", "m.webm", "video/webm", "video/x-vp8", "audio/x-vorbis", true},
        {"h.mp4", "h.avi", "video/quicktime", "video/x-h264", "audio/mpeg,4", true},
        // Ogg is no sign: no current browser plays Theora any more.
        {"t.ogv", "t.ogv", "video/ogg", "video/x-theora", "audio/x-vorbis", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::filesystem::path made = madeVideo(folder, c.made, 10);
        const std::filesystem::path named = folder.nativePath(std::string("named-") + c.named);
        std::filesystem::rename(made, named);
        const MediaContents contents = ReadMediaContents(named);
        EXPECT_TRUE(contents.readable);
        EXPECT_EQ(contents.container, c.container);
        EXPECT_THAT(contents.videoCodecs, ElementsAre(c.video));
        if (c.audio) {
            EXPECT_THAT(contents.audioCodecs, ElementsAre(c.audio));
        } else {
            EXPECT_TRUE(contents.audioCodecs.empty());
        }
        EXPECT_EQ(contents.width, 160);
        EXPECT_EQ(contents.height, 120);
        EXPECT_EQ(BrowsersPlay(contents), c.plays);
    }
}

TEST(WebmConversion, TheCopyKeepsThePictureSizeAndTheLengthAndShowsItsProgress) {
    TempProgramFolder folder;
    for (const char* name : {"film.avi", "film.wmv", "film.ogv"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path source = madeVideo(folder, name, 50);
        const std::filesystem::path copy = folder.nativePath(std::string("copies/") + name + "_.webm");
        std::vector<double> shares;
        ASSERT_EQ(ConvertToWebm(source, copy, [&](double share) { return shares.push_back(share), true; }),
                  ConversionOutcome::Done);
        const MediaContents original = ReadMediaContents(source), converted = ReadMediaContents(copy);
        EXPECT_EQ(converted.container, "video/webm");
        EXPECT_THAT(converted.videoCodecs, ElementsAre("video/x-vp8"));
        EXPECT_EQ(converted.audioCodecs, std::vector<std::string>(original.audioCodecs.size(), "audio/x-vorbis"));
        EXPECT_EQ(converted.width, original.width);
        EXPECT_EQ(converted.height, original.height);
        EXPECT_NEAR(converted.seconds, 2.0, 0.1);
        EXPECT_TRUE(BrowsersPlay(converted));
        // The shares never go back, and none is above the whole.
        for (std::size_t k = 1; k < shares.size(); ++k) {
            if (shares[k - 1] >= 0) {
                EXPECT_GE(shares[k], shares[k - 1]);
            }
        }
        for (double share : shares)
            EXPECT_LE(share, 1.0);
        EXPECT_FALSE(std::filesystem::exists(copy.string() + ".part"));
    }
}

TEST(WebmConversion, ADamagedOrStoppedConversionLeavesNoCopy) {
    TempProgramFolder folder;
    folder.writeFile("notes.avi", "These are notes, not a video.");
    const std::filesystem::path copy = folder.nativePath("notes.avi_.webm");
    EXPECT_FALSE(ReadMediaContents(folder.nativePath("notes.avi")).readable);
    EXPECT_EQ(ConvertToWebm(folder.nativePath("notes.avi"), copy, [](double) { return true; }),
              ConversionOutcome::Failed);
    EXPECT_FALSE(std::filesystem::exists(copy));

    // A file whose frames are cut off after its header.
    const std::filesystem::path film = madeVideo(folder, "film.avi", 50);
    std::filesystem::resize_file(film, 2000);
    const ConversionOutcome cut = ConvertToWebm(film, copy, [](double) { return true; });
    if (cut == ConversionOutcome::Done) {
        EXPECT_TRUE(BrowsersPlay(ReadMediaContents(copy)));
    } else {
        EXPECT_FALSE(std::filesystem::exists(copy));
    }
    std::filesystem::remove(copy);

    const std::filesystem::path whole = madeVideo(folder, "whole.avi", 50);
    // Stopped at its first report, at the start.
    EXPECT_EQ(ConvertToWebm(whole, copy, [](double) { return false; }), ConversionOutcome::Stopped);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(copy.string() + ".part"));
}

// The conversion of the file that the environment names, run by the test below in a
// process of its own (this program again, started for this case alone): its exit status is
// the outcome.
TEST(WebmConversion, DISABLED_ConversionInAChild) {
    const char* source = std::getenv("STELVANE_CONVERSION_SOURCE");
    const char* copy = std::getenv("STELVANE_CONVERSION_COPY");
    ASSERT_TRUE(source && copy);
    std::_Exit(int(ConvertToWebm(source, copy, [](double) { return true; })));
}

// A file claiming pictures no 1080p video needs is refused from its header, before any
// of it is decoded: the conversion, in a child of its own so that its peak is its own,
// stays far below the gigabytes such pictures would take, and leaves no temporary.
TEST(WebmConversion, PicturesBeyondTheBoundsAreRefusedWithinLittleMemory) {
    TempProgramFolder folder;
    struct Case {
        std::uint32_t width, height;
    };
    // 16383 a side is the largest VP8 takes; 8193 by 16 is beyond the side alone, 4096 by
    // 2160 beyond the pixels alone.
    for (const Case c : {Case{16383, 16383}, Case{8193, 16}, Case{4096, 2160}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        folder.writeFile("huge.avi", ClaimingAvi(c.width, c.height));
        const std::filesystem::path source = folder.nativePath("huge.avi");
        const std::filesystem::path copy = folder.nativePath("copies/huge.avi_.webm");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("STELVANE_CONVERSION_SOURCE", source.c_str(), 1);
            setenv("STELVANE_CONVERSION_COPY", copy.c_str(), 1);
            execl("/proc/self/exe", "test_platform", "--gtest_also_run_disabled_tests",
                  "--gtest_filter=WebmConversion.DISABLED_ConversionInAChild", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        ASSERT_EQ(wait4(child, &status, 0, &usage), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the conversion was killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), int(ConversionOutcome::TooLarge));
        EXPECT_LT(usage.ru_maxrss, 500L * 1024) << "kilobytes at the peak";
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_FALSE(std::filesystem::exists(copy.string() + ".part"));
    }
    EXPECT_TRUE(WithinConversionBounds(1920, 1080));
    EXPECT_TRUE(WithinConversionBounds(8192, 480));
}

// The kept copy is made once and found again while the source keeps its size and time;
// a changed source replaces it; a temporary that a killed run left goes at the next run.
TEST(WebmConversion, AKeptCopyIsMadeOnceAndMadeAgainWhenItsSourceChanges) {
    TempProgramFolder folder;
    const std::filesystem::path source = madeVideo(folder, "film.avi", 25);
    const std::filesystem::path kept = folder.nativePath("kept");
    const auto keep = [&] { return KeptWebmCopyOf(kept, source, [](double) { return true; }); };
    const KeptWebmCopy first = keep();
    ASSERT_EQ(first.outcome, ConversionOutcome::Done);
    EXPECT_TRUE(first.converted);
    EXPECT_TRUE(BrowsersPlay(ReadMediaContents(first.file)));
    const KeptWebmCopy again = keep();
    EXPECT_EQ(again.outcome, ConversionOutcome::Done);
    EXPECT_FALSE(again.converted);
    EXPECT_EQ(again.file, first.file);

    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) + std::chrono::seconds(2));
    const KeptWebmCopy changed = keep();
    EXPECT_TRUE(changed.converted);
    EXPECT_EQ(changed.file, first.file) << "a changed source replaces its own copy";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 2) << "the copy and its stamp";

    const std::filesystem::path killed = kept / "0123456789abcdef_.webm.part";
    folder.writeFile("kept\\0123456789abcdef_.webm.part", "half a copy");
    RemoveWebmTemporaries(kept);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(first.file));
}

} // namespace
