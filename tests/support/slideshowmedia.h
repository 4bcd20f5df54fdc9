// The pictures and videos of the slideshow tests, made by the tests themselves: JPEGs
// through our codec, bitmaps and icons through the toolkit's writers, GIFs through giflib,
// videos through GStreamer's own test source.
#pragma once

#include <QColor>
#include <QImage>
#include <string>
#include <vector>

namespace stelvane::testing {

// A picture of w x h with a gradient and a frame, so that a copy's content can be told.
QImage SlideshowPicture(int w, int h, QColor colour);
// Writes the picture at the native path in the kind its extension names (.jpg, .jpeg,
// .bmp, .ico, .gif); false when it could not.
bool WriteSlideshowPicture(const std::string& nativePath, int w, int h, QColor colour);
// An AVI of w x h with `frames` frames at 25 a second; false when gst-launch-1.0 is
// missing or failed.
bool WriteTestVideo(const std::string& nativePath, int w, int h, int frames);
bool HaveVideoTools();

// A file of a slideshow folder made by a test.
struct SlideshowMediaFile {
    std::string name;
    int w = 0, h = 0;
    bool video = false;
};
// 40 pictures of every kind the slideshow takes, some larger than a page of 640 x 480 and
// some smaller, and two videos of 160 x 120, one in the middle and one last.
std::vector<SlideshowMediaFile> MixedSlideshowFolder();
// Writes the files into the folder (native path); false when one could not be made.
bool WriteSlideshowFolder(const std::string& nativeFolder,
                          const std::vector<SlideshowMediaFile>& files);

// The first value of a JPEG's first quantisation table: 8 for libjpeg's luminance table
// at quality 75; -1 when there is none.
int FirstQuantisationValue(const std::string& jpegBytes);

} // namespace stelvane::testing
