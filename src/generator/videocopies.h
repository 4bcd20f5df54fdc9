// Videos and Flash movies in current browsers.
//
// A video in a format that no current browser plays (AVI, Windows Media, MPEG-1 and -2,
// old QuickTime, Ogg Theora; decided from what the file holds) gets a WebM copy, and the
// page's branch for current browsers plays that copy; the old browser's branch keeps the
// original. The copy is made once per file and kept in the program folder's "webm"
// folder (platform/webmconversion: KeptWebmCopyOf); the preview plays it there, a
// publication copies it beside the site's original under a name no site file can have
// (videos/film.avi_.webm, as site names hold no "_").
// A conversion shows its progress through the run's progress and lets the window
// events through; the user may stop it (the next videos still convert). A file that
// does not convert, or whose pictures are too large, is told about by name; its page
// keeps the original, and the run's end names every video so left.
//
// Flash movies play through Ruffle, shipped in the program folder's "ruffle" folder:
// copied into a site's "ruffle" folder once one of its pages holds a movie, reached from
// the program folder in the preview.
#pragma once

#include "generator/generationcontext.h"

#include <string>
#include <vector>

namespace stelvane {

// The address under which current browsers play the video of the record, found as
// `found` (the author's file) and reached by the page as `mediaUrl` (a FoundMediaUrl: the
// site copy in publication, the found file in preview): its WebM copy when it needs one
// and has one, else `address`, the page's address of the original.
std::string CurrentBrowserVideoAddress(GenerationContext& g, const ElementRecord& r, const std::string& found,
                                       const std::string& mediaUrl, const std::string& address);

// The message that ends a run whose pages keep originals that current browsers do not
// play: the videos, one a line.
std::string VideosKeptOriginalMessage(const Workspace& ws, const std::vector<std::string>& videos);

// The folder address (ending in "/") from which the page loads Ruffle; empty when the
// program folder has none, or it could not be copied into the site.
std::string FlashPlayerAddress(GenerationContext& g);

} // namespace stelvane
