// Metafile pictures in current browsers. No current browser decodes a Windows metafile
// (WMF, EMF), which the old browser drew itself: beside the address a page gives such a
// picture, the generator writes a PNG rendering of it, and the shared script shows that
// rendering in the picture's place (zato_metafileRendering makes the same address from the
// page's one). The page itself still names the metafile, for the old browser.
//   publication: the site copy's name followed by "_.png" (images/plan.wmf_.png), which no
//                site copy can have, as site names hold no "_";
//   preview:     the page names the author's file where it lies, and nothing is written
//                there: the rendering goes under the output folder's "metafiles" folder at
//                the file's own path (/home/a/plan.wmf: metafiles/home/a/plan.wmf_.png).
#pragma once

#include "generator/generationcontext.h"

#include <string>

namespace stelvane {

// Writes the rendering of the metafile the record's page reaches as `mediaUrl` (the site
// copy in publication, the found file in preview), at its natural size or, to
// stay crisp, scaled up to cover the size the page shows it at (a panorama's stored
// picture size, the box of the others; a background, which tiles, at its natural size).
// A metafile that cannot be read gets none, so the page tells the visitor the picture
// failed, as for a missing file.
void WriteMetafileRendering(GenerationContext& g, const ElementRecord& r, const std::string& mediaUrl);

} // namespace stelvane
