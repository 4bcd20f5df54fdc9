// Videos and Flash movies in current browsers.
//
// A video in a format that no current browser plays (AVI, Windows Media, MPEG-1 and -2,
// old QuickTime; decided from what the file holds) gets a WebM copy, and the page's
// branch for current browsers plays that copy; the old browser's branch keeps the
// original. The copy is named so that no site file can have its name:
//   publication: the site copy's name followed by "_.webm" (videos/film.avi_.webm), as
//                site names hold no "_";
//   preview:     under the output folder's "webm" folder at the author's file's own path
//                (/home/a/film.avi: webm/home/a/film.avi_.webm), kept from one preview to
//                the next while the author's file keeps its size and time.
// A conversion shows its progress through the run's progress and lets the window
// events through; a file that does not convert is told about by name, and the page
// keeps the original.
//
// Flash movies play through Ruffle, shipped in the program folder's "ruffle" folder:
// copied into a site's "ruffle" folder once one of its pages holds a movie, reached from
// the program folder in the preview.
#pragma once

#include "generator/generationcontext.h"

#include <string>

namespace stelvane {

// The address under which current browsers play the video of the record that the page
// reaches as `mediaUrl` (a FoundMediaUrl: the site copy in publication, the found file in
// preview): its WebM copy when it needs one and has one, else `address`, the page's
// address of the original.
std::string CurrentBrowserVideoAddress(GenerationContext& g, const ElementRecord& r, const std::string& mediaUrl,
                                       const std::string& address);

// The folder address (ending in "/") from which the page loads Ruffle; empty when the
// program folder has none, or it could not be copied into the site.
std::string FlashPlayerAddress(GenerationContext& g);

} // namespace stelvane
