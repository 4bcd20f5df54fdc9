// The slideshow builder without its form: the pictures and videos of a folder become new
// pages of the project, each file a picture or video element with a full-page click zone
// in the same column, chained by their actions so that the show advances on a click or
// after a wait and, when asked, loops back to its first page. Pictures larger than the
// page can be saved as reduced copies in the program folder's `diaporamas` folder.
//
// Every file is opened before anything is written: a picture that does not decode or a
// video that does not open is reported and left out, so that the chain of actions runs
// over the files that are really shown.
#pragma once

#include <cstdint>
#include <QImage>
#include <string>
#include <vector>

namespace stelvane {

class Workspace;

// What the slideshow wizard asks for; read by the builder.
struct SlideshowOptions {
    std::int32_t BackgroundColour = 0; // black
    std::string Title;
    std::string Folder;     // Windows form
    std::string Wait = "0"; // "0": on a click; else seconds
    std::string Effect;
    double Speed = 2.0;
    bool Web = false; // one page per file
    bool Size = true; // pictures larger than the page fitted and copied reduced
    bool Loop = false;
    bool WholePicture = true; // without Size: large pictures fitted all the same
};

// The quality of the reduced JPEG copies: libjpeg's own default.
inline constexpr int kSlideshowCopyQuality = 75;

enum class SlideshowFileKind { Other, Picture, Video };
SlideshowFileKind SlideshowKindOf(const std::string& fileName);
// The folder's pictures and videos, by name, in the order they are shown.
std::vector<std::string> ListSlideshowFiles(const std::string& folder);

// The title made one plain file name for the copies' folder: no folder separator, no
// character a file name cannot hold, no trailing dot or blank, never "." or "..".
std::string SlideshowFolderName(const std::string& title);

// Where a picture of w x h goes on the page: centred, and fitted into the page when it
// is larger and the options say so.
struct SlideshowBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool fitted = false;
    bool operator==(const SlideshowBox&) const = default;
};
SlideshowBox SlideshowPictureBox(int w, int h, int pageWidth, int pageHeight, bool size,
                                 bool wholePicture);

// A copy of the picture at `source` (Windows form) stretched to width x height, saved in
// `targetFolder` (made with its parents when missing) under the first free name
// "<fileName without extension>-<n>.jpg" (".bmp"), n from 1 to 1000. Returns the copy's
// path without its drive; empty when every name is taken. JpegError or FileError when the
// source does not decode or the copy cannot be written.
std::string ResizeJpegCopy(const std::string& source, int width, int height,
                           const std::string& fileName, const std::string& targetFolder);
std::string ResizeBitmapCopy(const std::string& source, int width, int height,
                             const std::string& fileName, const std::string& targetFolder);

// What the builder's form shows while it runs.
class SlideshowProgress {
public:
    virtual ~SlideshowProgress() = default;
    // The folder holds `count` files of the listing.
    virtual void started(int count) { (void)count; }
    // File `index` (from 0) of the listing is being opened: its path as the user reads it,
    // and the picture when it is one that decoded (null otherwise).
    virtual void adding(int index, const std::string& shownPath, const QImage& picture) {
        (void)index, (void)shownPath, (void)picture;
    }
};

// Builds the slideshow into new pages appended to the page table; at the end the first of
// them is the current page and the project is modified. False when a page file could not
// be written (the main window is then closed, as after every such error) or when the
// folder gave nothing to show.
bool BuildSlideshow(Workspace& ws, const SlideshowOptions& options, SlideshowProgress& progress);

} // namespace stelvane
