#include "platform/webmconversion.h"
#include "support/fixtures.h"
#include "support/mediafiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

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
    for (const char* name : {"film.avi", "film.wmv"}) {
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

} // namespace
