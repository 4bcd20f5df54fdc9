// The page table PAGES.TAE of the open project: lookups, the first free page number,
// compaction and sorting, renumbering a page's files, the web-safe file names of the
// generated pages, and the main window's delete, copy and paste page commands (the page
// clipboard page.cop lives in the program folder so it outlives a project and a restart).
//
// A live page is a record whose title is not exactly one blank. Readers walk the table
// from record 1 through the page store (workspace/storage/pagestore).
#pragma once

#include "workspace/services/generationmode.h"
#include "workspace/document/textformats.h" // IntegerFromText
#include "workspace/workspace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

namespace stelvane {

// The largest file name a page record holds.
constexpr std::size_t kPageFileNameCapacity = 100;

// Opens PAGES.TAE when it is not open, creating it empty when it is missing.
void EnsurePageTableOpen(Workspace& ws);
// The live pages in record order, with their record numbers.
struct LivePage {
    long record = 0;
    PageRecord page;
};
std::vector<LivePage> LivePages(Workspace& ws);

// The live pages with the file name each is generated under (GeneratedPageFileNames), as
// the open table holds them. It is read once and shared while the table stays unchanged
// (its change stamp), so that the preview after one edit of a project of ten thousand
// pages does not read and name them all again. A closed table gives no pages.
struct LivePageTable {
    std::vector<LivePage> pages;
    // Where a number appears more than once (a damaged table), its first live page.
    const PageRecord* find(int number) const;
    // The file name the page is generated under: where a number appears more than once,
    // the last of its pages' names, as the generator has always written it; empty when
    // no live page has the number.
    const std::string& fileName(int number) const;

    std::uint64_t stamp = 0; // the table's change stamp when it was read
    std::unordered_map<int, std::size_t> index; // number -> first of `pages` with it
    std::vector<std::pair<int, std::string>> names; // GeneratedPageFileNames(pages)
    std::unordered_map<int, std::string> fileNames; // number -> the last of its names
};
std::shared_ptr<const LivePageTable> ReadLivePageTable(Workspace& ws);

bool PageNumberUsed(Workspace& ws, int number);
// The smallest number no live page carries, sorted table or not.
int FirstFreePageNumber(Workspace& ws);
// The record number of the live page `number`, or -1.
long FindLivePageRecord(Workspace& ws, int number);
// Where a new page is appended: after the last record, and never on record 0.
long PageAppendPosition(Workspace& ws);

// Both rewrite the table through pages.bis and reopen it at record 0. Sorting keeps only
// the live pages, so it never loses a page to a deleted record with the same number.
void CompactPagesFile(Workspace& ws);
void SortPagesFile(Workspace& ws);

// Renames <old>.ACT and <old>.JOU to the new number, makes it the current page and
// reopens its action file.
void RenumberPageFiles(Workspace& ws, int oldNumber, int newNumber);

std::string GetPageName(Workspace& ws, int number);
// The preview by number names pages by number; the other modes by the page's own file name, made
// bare and unique among the project's pages (see GeneratedPageFileName), or the empty
// text when no live page has that number.
std::string GetPageFileName(Workspace& ws, const std::string& numberText, GenerationMode mode);

// The web-safe file name of a page: accented letters folded, blanks made "-", anything
// else that is not a letter, digit, "-" or "." dropped, always ending in ".html". It is
// always a bare file name: no folder separators, no "..", no leading dot, never only an
// extension (the page number stands in), at most kPageFileNameCapacity characters with
// its extension kept. An empty text gives the page number followed by ".html".
struct CleanedFileName {
    std::string name;
    bool changed = false;
};
CleanedFileName CleanPageFileName(const std::string& typed, int pageNumber);
// The web-safe name of a media file, the one cleaning of publishing and the media copy:
// its first 255 characters with accented letters folded, blanks made "-", anything else
// that is not a letter, digit, "-" or "." dropped (line ends, ":*?<>|" ...), and no dot at
// its end, which Windows would not keep. A name left with nothing but dots is "file".
CleanedFileName CleanMediaFileName(std::string_view name);
// True when CleanPageFileName would keep the name as it is.
bool IsCleanPageFileName(const std::string& name);
// `name` when no other live page (any record but `ownRecord`) generates under it, letter
// case ignored as the Windows file system does; otherwise the first free variant
// "<stem>-<number>.html", "<stem>-<number>-2.html", ...
CleanedFileName UniquePageFileName(Workspace& ws, const std::string& name, int pageNumber, long ownRecord);
// The file name each live page (LivePages, in table order) is generated under.
std::vector<std::pair<int, std::string>> GeneratedPageFileNames(const std::vector<LivePage>& pages);

// The page clipboard in the program folder.
std::string PageClipboardPath(const ProgramFolders& folders);

// Main window commands. Each works on the data of the workspace (grid, page choices,
// page files); the main window repaints its controls afterwards.
// Delete page: asks interface text 94, deletes the current page and opens the
// first remaining page. True when the page was deleted.
bool DeletePageCommand(Workspace& ws);
// Copy page: copies the current page's action file to page.cop. True when the copy was
// made: the main window then enables Paste page.
bool CopyPageCommand(Workspace& ws);
// Paste page: replaces every element of the current page by the page clipboard.
// Without a current page it shows interface text 60 and runs `newPageCommand`. True when
// the page was replaced.
bool PastePageCommand(Workspace& ws, const std::function<void()>& newPageCommand);

} // namespace stelvane
