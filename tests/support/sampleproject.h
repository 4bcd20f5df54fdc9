// A project shaped like the ones users build, for the benchmarks and the checks that
// optimisations change no output byte: pages of a background, pictures shared between
// pages and click zones (30 elements a page), written as the editor stores them.
#pragma once

#include "workspace/workspace.h"

#include <string>

namespace stelvane::testing {

// The bytes of sample picture k: the same on every machine and for every run, so that the
// outputs that copy them can be compared by digest.
std::string SamplePictureBytes(int k);

// Test media go into a folder of the system's temporary folder only: a root left empty or
// a bare drive would put "\images" at the root of the file system. Throws
// std::invalid_argument for any other folder.
void RequireInsideTemporaryFolder(const std::string& windowsFolder);

// The project settings of a 640 by 480 project with a white background whose first page
// is published as `firstPageFile`.
void SetSampleProjectLines(SettingsLines& settings, const std::string& firstPageFile);

// Writes the page table (records 1 to `pages`) and one play file per page into the
// workspace's work folder, and `pictures` picture files under mediaRoot\images. The
// elements name their background and click action by interface texts 120 and 281, and
// their effect is the fade. Leaves the table open on record 1 and page 1 current.
void WriteSampleProject(Workspace& ws, const std::string& mediaRoot, int pages, int pictures = 20);

} // namespace stelvane::testing
