/*
 * Reads and rewrites the project's page table, and works out from it the page numbers, titles and
 * unique .html names that the pages generate under. Lookups start from a whole read of the table
 * filtered to its live pages, either fresh or through a cached snapshot tied to the table's change
 * stamp. File names pass two stages: cleaning makes one name valid by itself, then a set of taken
 * names adds a numbered suffix where two pages clash. The page commands at the end also change the
 * files of the current page, so they close its action file first and open a page again afterwards.
 */
#include "workspace/storage/pagetable.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/services/prompts.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace stelvane {
namespace {

constexpr const char* kHtml = ".html";

// Reads records 1 to the end.
std::vector<PageRecord> readAllPageRecords(Workspace& ws) {
    EnsurePageTableOpen(ws);
    return ws.files.store.table().all();
}

// Writes the records to pages.bis from record 1, copies it over PAGES.TAE and reopens the
// table at record 0.
void rewritePageTable(Workspace& ws, const std::vector<PageRecord>& records) {
    ws.files.store.table().replace(ws.folders.workFile("pages.bis"), records);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The folded letter of a Windows-1252 character of a file name, 0 when it is dropped.
char foldFileNameChar(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(char(c)) || c == '-' || c == '.') return char(c);
    if (c == ' ') return '-';
    if (c == '@' || (c >= 0xE0 && c <= 0xE6)) return 'a';
    if ((c >= 0xC1 && c <= 0xC4) || c == 0xC6) return 'A';
    if (c >= 0xE8 && c <= 0xEB) return 'e';
    if (c >= 0xC8 && c <= 0xCB) return 'E';
    if (c >= 0xEC && c <= 0xEF) return 'i';
    if (c >= 0xCC && c <= 0xCF) return 'I';
    if (c >= 0xF2 && c <= 0xF6) return 'o';
    if (c >= 0xD2 && c <= 0xD6) return 'O';
    if (c >= 0xF9 && c <= 0xFC) return 'u';
    if (c >= 0xD9 && c <= 0xDC) return 'U';
    if (c == 0xFD || c == 0xFF) return 'y';
    if (c == 0xDD) return 'Y';
    if (c == 0xE7) return 'c';
    if (c == 0xF1) return 'n';
    return 0;
}

// "<stem><suffix>.html" within a page record: the stem is cut so that the suffix and the
// extension are kept, and a cut stem loses its trailing dots (no ".." may appear).
std::string withHtml(std::string stem, const std::string& suffix = {}) {
    // The suffix is paid for out of the stem's room, so a numbered variant of a name at full
    // length still fits the record and stays distinct.
    const std::size_t room = kPageFileNameCapacity - std::char_traits<char>::length(kHtml) - suffix.size();
    if (stem.size() > room) stem.resize(room);
    while (!stem.empty() && stem.back() == '.') stem.pop_back();
    return stem + suffix + kHtml;
}

// The name a stored record generates under: its own when it is clean, else the cleaned
// form (a table from an older project may hold anything).
std::string ownGeneratedName(const PageRecord& page) {
    if (IsCleanPageFileName(page.FileName)) return page.FileName;
    return CleanPageFileName(page.FileName, page.PageNumber).name;
}

// The page file names taken so far, compared ignoring case, with the numbered variant to
// try first for each name: names are only ever added, so a variant found taken stays
// taken, and a table of many pages of one name costs one look per page.
class TakenNames {
public:
    void add(const std::string& name) { names_.insert(caseKey(name)); }

    // `name`, or the first of its numbered variants that is not taken.
    CleanedFileName firstFreeVariant(const std::string& name, int pageNumber) {
        // The name returned is not marked as taken here; a caller that hands out several names
        // must add each one before asking for the next.
        if (!taken(name)) return {name, false};
        const std::string stem = withoutExtension(name);
        const std::string suffix = "-" + std::to_string(pageNumber);
        int& next = nextVariant_[caseKey(stem) + '\n' + suffix];
        // A new entry starts at 0, which max lifts to 1, the variant with the page number alone.
        // For page 7 and a taken index.html the tries are index-7.html, index-7-2.html,
        // index-7-3.html and so on.
        for (int k = std::max(next, 1);; ++k) {
            const std::string candidate = withHtml(stem, k == 1 ? suffix : suffix + "-" + std::to_string(k));
            if (!taken(candidate)) {
                // Stores the number found, not the one after it, because the caller may never add
                // this name; if it does, the next search finds it taken and moves on by one.
                next = k;
                return {candidate, true};
            }
        }
    }

private:
    bool taken(const std::string& name) const { return names_.count(caseKey(name)) > 0; }

    std::unordered_set<std::string> names_;
    std::unordered_map<std::string, int> nextVariant_;
};

} // namespace

// Does nothing on an open table, so any reader may call it first; a project without a table file
// gets an empty one.
void EnsurePageTableOpen(Workspace& ws) {
    auto& table = ws.files.store.table();
    if (table.isOpen()) return;
    const std::string path = ws.folders.pageTablePath();
    if (fileExists(path))
        table.open(path);
    else
        table.create(path);
}

std::vector<LivePage> LivePages(Workspace& ws) {
    std::vector<LivePage> pages;
    // Counts deleted records too, so that each page carries its real position in the file: with
    // record 2 deleted, the pages of records 1 and 3 come back as 1 and 3. Later reads and writes
    // by record number depend on this.
    long k = 1;
    for (PageRecord& p : readAllPageRecords(ws)) {
        if (p.isLive()) pages.push_back({k, std::move(p)});
        ++k;
    }
    return pages;
}

// The pointer leads into this table's own list, so it is valid only as long as the caller holds
// the table.
const PageRecord* LivePageTable::find(int number) const {
    const auto found = index.find(number);
    return found == index.end() ? nullptr : &pages[found->second].page;
}

const std::string& LivePageTable::fileName(int number) const {
    // Gives the returned reference something lasting to point at when the number is unknown.
    static const std::string none;
    const auto found = fileNames.find(number);
    return found == fileNames.end() ? none : found->second;
}

// Returns a shared snapshot that is rebuilt only when the table's change stamp differs from the
// one it was read at. A caller still holding an older snapshot keeps it intact, since a rebuild
// replaces the cached pointer and not the contents. A closed table gives an empty snapshot, which
// is not cached and does not open the file.
std::shared_ptr<const LivePageTable> ReadLivePageTable(Workspace& ws) {
    auto& table = ws.files.store.table();
    if (!table.isOpen()) return std::make_shared<const LivePageTable>();
    std::shared_ptr<const LivePageTable>& kept = ws.files.LivePageTableCache;
    if (kept && kept->stamp == table.changeStamp()) return kept;

    auto read = std::make_shared<LivePageTable>();
    read->pages = LivePages(ws);
    // The index maps a page number to its place in the list, not to its record number; emplace
    // keeps the first page if a number occurs twice.
    for (std::size_t k = 0; k < read->pages.size(); ++k) read->index.emplace(read->pages[k].page.PageNumber, k);
    read->names = GeneratedPageFileNames(read->pages);
    for (const auto& [number, name] : read->names) read->fileNames[number] = name;
    read->stamp = table.changeStamp();
    kept = std::move(read);
    return kept;
}

bool PageNumberUsed(Workspace& ws, int number) { return FindLivePageRecord(ws, number) >= 0; }

long FindLivePageRecord(Workspace& ws, int number) {
    for (const LivePage& p : LivePages(ws))
        if (p.page.PageNumber == number) return p.record;
    return -1;
}

int FirstFreePageNumber(Workspace& ws) {
    // Over the whole table, in whatever order its pages are: a number one pass would
    // only find free in a sorted table may be in use further on.
    std::unordered_set<int> used;
    for (const PageRecord& p : readAllPageRecords(ws))
        if (p.isLive()) used.insert(p.PageNumber);
    // With pages 1, 2 and 4 in use the result is 3; without a gap it is one past the highest.
    int number = 1;
    while (used.count(number) > 0)
        ++number;
    return number;
}

long PageAppendPosition(Workspace& ws) {
    EnsurePageTableOpen(ws);
    // The count includes record 0, so it is also the number of the first record past the end:
    // records 0 to 5 give 6. An empty file counts 0 and is lifted to 1, since record 0 never
    // carries data.
    return std::max(ws.files.store.table().count(), 1L);
}

// Moves the live pages up over the deleted ones, so record numbers fetched before this call no
// longer hold.
void CompactPagesFile(Workspace& ws) {
    std::vector<PageRecord> live;
    for (LivePage& p : LivePages(ws)) live.push_back(std::move(p.page));
    rewritePageTable(ws, live);
}

// Drops the deleted records as well as sorting; pages with equal numbers keep their order. Record
// numbers fetched earlier no longer hold.
void SortPagesFile(Workspace& ws) {
    std::vector<PageRecord> live;
    for (LivePage& p : LivePages(ws)) live.push_back(std::move(p.page));
    std::stable_sort(live.begin(), live.end(),
                     [](const PageRecord& a, const PageRecord& b) { return a.PageNumber < b.PageNumber; });
    rewritePageTable(ws, live);
}

// Moves the page's files and makes the new number current; the page table's record is not touched
// here. A file that does not exist is passed over, and the current page changes only once both
// renames are through.
void RenumberPageFiles(Workspace& ws, int oldNumber, int newNumber) {
    ws.files.store.actions().close();
    for (const auto& [from, to] : {std::pair{ws.folders.actionFilePath(oldNumber), ws.folders.actionFilePath(newNumber)},
                                   std::pair{ws.folders.playFilePath(oldNumber), ws.folders.playFilePath(newNumber)}}) {
        if (fileExists(from) && !renameFile(from, to)) throw FileError(Fault::CannotRenamePageFile, from);
    }
    ws.editor.CurrentPage = newNumber;
    OpenActionFile(ws);
}

std::string GetPageName(Workspace& ws, int number) {
    for (const LivePage& p : LivePages(ws))
        if (p.page.PageNumber == number) return p.page.Title;
    return {};
}

// Table order decides who keeps a shared name: if pages 3 and 8 are both index.html, in that
// order, page 3 keeps it and page 8 becomes index-8.html. Reordering the table can therefore
// change generated names.
std::vector<std::pair<int, std::string>> GeneratedPageFileNames(const std::vector<LivePage>& pages) {
    std::vector<std::pair<int, std::string>> names;
    TakenNames taken;
    for (const LivePage& p : pages) {
        const std::string name = taken.firstFreeVariant(ownGeneratedName(p.page), p.page.PageNumber).name;
        taken.add(name);
        names.emplace_back(p.page.PageNumber, name);
    }
    return names;
}

std::string GetPageFileName(Workspace& ws, const std::string& numberText, GenerationMode mode) {
    const std::optional<int> number = IntegerFromText(numberText);
    if (!number) return {};
    if (mode == GenerationMode::PreviewByNumber) return std::to_string(*number) + kHtml;
    // The snapshot below is empty for a closed table, so the table must be opened first. That also
    // ensures the snapshot is the cached one, and the cache keeps it alive while the loop walks
    // its names.
    EnsurePageTableOpen(ws);
    for (const auto& [page, name] : ReadLivePageTable(ws)->names)
        if (page == *number) return name;
    return {};
}

// Unlike page names, media names keep their extension, leading dots and double dots; only dots at
// the end go. "My photo.jpg" becomes "My-photo.jpg", and a name with nothing left becomes "file".
CleanedFileName CleanMediaFileName(std::string_view name) {
    CleanedFileName result;
    const std::string_view walked = name.substr(0, 255);
    for (const char ch : walked) {
        const char folded = foldFileNameChar(static_cast<unsigned char>(ch));
        if (folded != ch || folded == 0) result.changed = true;
        if (folded != 0) result.name.push_back(folded);
    }
    while (!result.name.empty() && result.name.back() == '.') {
        result.name.pop_back();
        result.changed = true;
    }
    if (result.name.empty()) {
        result.name = "file";
        result.changed = true;
    }
    return result;
}

CleanedFileName CleanPageFileName(const std::string& typed, int pageNumber) {
    // An empty entry asks for the default name, so it does not count as changed.
    if (typed.empty()) return {std::to_string(pageNumber) + kHtml, false};

    CleanedFileName result;
    std::string& name = result.name;
    const std::size_t walked = std::min<std::size_t>(typed.size(), 255);
    for (std::size_t i = 0; i < walked; ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        const char folded = foldFileNameChar(c);
        // A dropped character is a change too, the NUL byte included.
        if (folded != char(c) || folded == 0) result.changed = true;
        if (folded == 0) continue;
        // A dot may neither start the name nor follow another: no hidden file, no "..".
        if (folded == '.' && (name.empty() || name.back() == '.')) {
            result.changed = true;
            continue;
        }
        name.push_back(folded);
    }
    if (typed.size() > walked) result.changed = true;

    // The extension is compared ignoring case, so Index.HTML stays as typed, while "my page.htm"
    // has become my-page.htm by now and ends as my-page.html.
    if (upperCase(extensionOf(name)) != ".HTML") {
        name = withoutExtension(name) + kHtml;
        result.changed = true;
    }
    // Never only an extension, and never so long that the record would cut the extension.
    const std::string extension = extensionOf(name);
    std::string stem = withoutExtension(name);
    const std::size_t room = kPageFileNameCapacity - extension.size();
    if (stem.size() > room) {
        stem.resize(room);
        while (!stem.empty() && stem.back() == '.') stem.pop_back();
        result.changed = true;
    }
    if (stem.empty()) {
        stem = std::to_string(pageNumber);
        result.changed = true;
    }
    name = stem + extension;
    return result;
}

bool IsCleanPageFileName(const std::string& name) {
    if (name.empty()) return false;
    // The page number only fills in for an empty stem, which also sets the changed flag, so 0
    // cannot affect the answer.
    const CleanedFileName cleaned = CleanPageFileName(name, 0);
    return !cleaned.changed && cleaned.name == name;
}

// Leaves out the page's own record, as otherwise a page saved again under its present name would
// clash with itself. The changed flag tells only whether a numbered variant was needed.
CleanedFileName UniquePageFileName(Workspace& ws, const std::string& name, int pageNumber, long ownRecord) {
    TakenNames taken;
    for (const LivePage& p : LivePages(ws))
        if (p.record != ownRecord) taken.add(ownGeneratedName(p.page));
    return taken.firstFreeVariant(name, pageNumber);
}

std::string PageClipboardPath(const ProgramFolders& folders) { return folders.ProgramFolder + "\\page.cop"; }

bool DeletePageCommand(Workspace& ws) {
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpen));
        return false;
    }
    if (ws.prompts.AskYesNoCancel(ws.language.text(Text::DeletePageQuestion)) != mrYes) return false;

    const int page = ws.editor.CurrentPage;
    ws.project.Modified = true;
    ws.files.store.actions().close();
    deleteFile(ws.folders.actionFilePath(page));
    deleteFile(ws.folders.playFilePath(page));

    const long record = FindLivePageRecord(ws, page);
    if (record >= 0) {
        PageRecord deleted = ws.files.store.table().at(record);
        // The record stays in place with a blank title, so the other pages keep their record
        // numbers.
        deleted.Title = " ";
        ws.files.store.table().put(record, deleted);
        std::erase(ws.files.RebuildList, page);
    } else {
        ws.prompts.ShowMessageOk(ws.language.text(Text::PageNotInList));
    }

    ClearPageGrid(ws.editor);
    // Selects the first live page and makes it current; its files still have to be opened, which
    // the next step does if there is a page.
    FillPageCombo(ws, -100);
    if (ws.editor.CurrentPage != 0) ChoosePageFromCombo(ws, ws.editor.PageChoiceList.selected);
    return record >= 0;
}

bool CopyPageCommand(Workspace& ws) {
    if (ws.editor.CurrentPage == 0) return false;
    const std::string actionPath = ws.folders.actionFilePath(ws.editor.CurrentPage);
    if (!fileExists(actionPath)) return false;
    ws.files.store.actions().close();
    const bool copied = copyFile(actionPath, PageClipboardPath(ws.folders), false);
    // Reopened whether or not the copy worked, because the page is still being edited.
    ws.files.store.actions().open(actionPath);
    return copied;
}

bool PastePageCommand(Workspace& ws, const std::function<void()>& newPageCommand) {
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
        if (newPageCommand) newPageCommand();
        return false;
    }
    const std::string clipboard = PageClipboardPath(ws.folders);
    if (!fileExists(clipboard)) return false;
    const std::string actionPath = ws.folders.actionFilePath(ws.editor.CurrentPage);
    ws.files.store.actions().close();
    const bool copied = copyFile(clipboard, actionPath, false);
    // Reopens the page whatever the copy did, so the grid shows what the file holds.
    ClearPageGrid(ws.editor);
    OpenPageForEditing(ws, ws.editor.CurrentPage);
    if (!copied) throw FileError(Fault::CannotPastePage, actionPath);
    // The play file is derived from the pasted elements in grid order, so this has to follow the
    // reopening that loads the grid.
    WritePlayFile(ws, ws.editor.CurrentPage);
    return true;
}

} // namespace stelvane
