// The mending, at open, of a project whose page table and archive disagree, so that no
// element of the archive is lost without a word: records of the table without a page
// number are dropped, a number the table lists twice is given a free number for each later
// record (with the later runs of that page's elements, as the packing of such a table
// wrote them), elements of a page numbered 0 or below go to a page of a free number, and
// the runs of one page are reported joined. What could not be kept is reported: blank
// records of the archive, and the elements it lacks of those its last save counted.
#pragma once

#include <string>
#include <vector>

namespace stelvane {

struct ArchiveContents;
class Workspace;

// Mends the open page table and the page files unpacked into the work folder from an
// archive of `contents`. `archivePages` (the unpack's list) becomes the numbers the pages
// of elements now carry, for RestorePagesOfArchive. `savedElements` is the count the last
// save wrote beside the archive (-1: not known, an older project). The details of the
// open's notice, in the interface language; none for a sound project, which is left byte
// for byte.
std::vector<std::string> MendPagesOfArchive(Workspace& ws, const ArchiveContents& contents,
                                            std::vector<int>& archivePages, long savedElements);

} // namespace stelvane
