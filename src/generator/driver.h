// The page generator's entry: turns every page of the rebuild list into an HTML page, a
// style sheet <n>.css and a page script <n>.js in the output folder, after writing the
// shared script zato.js there. The preview command of the main window calls it on the
// work folder (Preview), the publish run on the site folder (Publish).
#pragma once

#include <string>
#include <vector>

#include "generator/generationcontext.h"

namespace stelvane {

// The caller fills the rebuild list (RebuildList) first; with no current page (CurrentPage
// 0) nothing is made. On return the list is empty. The run reads each page's play file on
// its own: CurrentPage and the open page files (their records and cursors) are never
// touched.
//
// An error (file input/output) ends the run and is raised to the caller; files already
// saved stay, and the rebuild list keeps exactly the pages still to make (the failing
// page first), so the caller can go on from there.
//
// The report tells the caller what the pages keep that it should tell the user at the end.
struct GenerationReport {
    // The videos whose pages keep the original that current browsers do not play (their
    // conversion stopped, refused or failed), as shown to the user, in the order met.
    std::vector<std::string> videosKeptOriginal;
};
GenerationReport GenerateProjectPages(Workspace& ws, const std::string& OutputFolder, GenerationProgress& progress,
                                      GenerationMode mode, GeneratorLists& lists, const PublishSettings& publish = {});

// The page file name of a page in a mode: "<n>.html" in the preview by number, else its own file name.
std::string PageOutputFileName(GenerationMode mode, int page, const std::string& fileName);

} // namespace stelvane
