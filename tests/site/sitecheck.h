// The whole-site check of tests/browser/site-check.js run on a generated site: the
// manifest of what each page must show and when, written from the project's play files,
// and the problems the browser found.
#pragma once

#include "workspace/services/generationmode.h"
#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace stelvane::testing {

struct SiteProblem {
    std::string page;
    std::string kind; // "script error", "missing file", "outside the site", "not played",
                      // "never visible", "visible after its marker", "variables not passed",
                      // "alert", "background not shown", "sound visible", "picture error"
    std::string detail;
};

// A page that went, by itself or by a click, to another address.
struct SiteLeave {
    std::string page;
    std::string to; // the whole address
};

struct SiteReport {
    std::vector<SiteProblem> problems;
    std::vector<SiteLeave> left;
};

struct SiteCheckRequest {
    std::string folder;                // Windows form
    bool served = true;                // false: the pages by their file URLs (the preview)
    std::vector<std::string> external; // addresses outside the site linked on purpose
    std::vector<std::string> roots;    // folders beside the site whose files pages may use
    std::vector<std::string> pages;    // the page files to check; empty: every page
    std::string engine = "chromium";   // "chromium", "firefox" or "webkit" (tests/browser/engines.js)
};

// The manifest of the project's live pages: each page's output file, its last column, the
// elements with a box, each with its column and the column of the row's next disappear
// marker, its sounds and what its last background shows.
std::string SiteManifest(Workspace& ws, GenerationMode mode, const SiteCheckRequest& request);

// Runs the browser over the site; fails the test when the check itself could not run.
SiteReport CheckSite(Workspace& ws, GenerationMode mode, const SiteCheckRequest& request);
// The same over a site and a manifest that a test wrote itself.
SiteReport CheckSite(const std::string& manifest, const SiteCheckRequest& request);

std::string Describe(const std::vector<SiteProblem>& problems);

} // namespace stelvane::testing
