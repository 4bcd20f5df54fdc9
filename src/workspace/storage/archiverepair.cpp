#include "workspace/storage/archiverepair.h"

#include "platform/files.h"
#include "platform/recordfile.h"
#include "workspace/storage/archive.h"
#include "workspace/storage/pagetable.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <map>
#include <set>

namespace stelvane {
namespace {

// "2, 3" for a list of numbers.
std::string numberList(const std::vector<int>& numbers) {
    std::string list;
    for (const int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

// The whole records of a page's play file (the action file holds the same bytes after an
// unpack), without record 0.
std::vector<std::uint8_t> pageRecords(Workspace& ws, int page) {
    const std::string path = ws.folders.playFilePath(page);
    if (!fileExists(path)) return {};
    RecordFile file(ElementRecord::Size);
    file.open(path);
    std::vector<std::uint8_t> bytes(std::size_t(std::max(0L, file.count() - 1)) * ElementRecord::Size);
    file.seek(1);
    file.readRecords(bytes);
    file.close();
    return bytes;
}

// Writes a page's play file and its identical action file; none when there is no element.
void writePage(Workspace& ws, int page, std::span<const std::uint8_t> records) {
    for (const std::string& path : {ws.folders.playFilePath(page), ws.folders.actionFilePath(page)}) {
        if (records.empty()) {
            deleteFile(path);
            continue;
        }
        RecordFile file(ElementRecord::Size);
        file.create(path);
        file.seek(1);
        file.writeRecords(records);
    }
}

// Numbers no live page of the table and no page of the archive carries, smallest first.
class FreeNumbers {
public:
    FreeNumbers(Workspace& ws, const ArchiveContents& contents) {
        for (long k = 1; k < ws.files.store.table().count(); ++k)
            if (const PageRecord& p = ws.files.store.table().at(k); p.isLive()) used_.insert(p.PageNumber);
        for (const auto& run : contents.runs) used_.insert(run.page);
    }
    int take() {
        while (used_.count(next_) > 0) ++next_;
        used_.insert(next_);
        return next_;
    }

private:
    std::set<int> used_;
    int next_ = 1;
};

// "2 becomes page 7, 2 becomes page 8".
std::string movedList(const InterfaceLanguage& language, const std::vector<std::pair<int, int>>& moved) {
    std::string list;
    for (const auto& [from, to] : moved)
        list += (list.empty() ? "" : ", ") + std::to_string(from) + language.text(Text::BecomesPage) + std::to_string(to);
    return list;
}

// The live pages of the table after the last one the archive has elements of, in table
// order: where a cut archive lost its end.
std::vector<int> pagesAfterArchiveEnd(Workspace& ws, const std::vector<int>& archivePages) {
    std::vector<int> live;
    for (long k = 1; k < ws.files.store.table().count(); ++k)
        if (const PageRecord& p = ws.files.store.table().at(k); p.isLive()) live.push_back(p.PageNumber);
    auto archived = [&](int n) { return std::find(archivePages.begin(), archivePages.end(), n) != archivePages.end(); };
    const auto last = std::find_if(live.rbegin(), live.rend(), archived);
    if (last == live.rend()) return {};
    return {last.base(), live.end()};
}

} // namespace

std::vector<std::string> MendPagesOfArchive(Workspace& ws, const ArchiveContents& contents,
                                            std::vector<int>& archivePages, long savedElements) {
    const InterfaceLanguage& language = ws.language;
    auto& table = ws.files.store.table();
    std::vector<std::string> details;
    const std::vector<int> trailing = pagesAfterArchiveEnd(ws, archivePages);

    // Records without a page number (a zeroed table) are no pages: dropped.
    int dropped = 0;
    for (long k = 1; k < table.count(); ++k) {
        PageRecord page = table.at(k);
        if (!page.isLive() || page.PageNumber > 0) continue;
        page.Title = " ";
        table.put(k, page);
        ++dropped;
    }
    FreeNumbers free(ws, contents);
    // A number listed again: each later record takes a free number; the k-th run of that
    // page's elements goes with the k-th record, the runs beyond the last with it.
    std::map<int, std::vector<int>> targets;
    std::vector<std::pair<int, int>> renumbered;
    for (long k = 1; k < table.count(); ++k) {
        PageRecord page = table.at(k);
        if (!page.isLive()) continue;
        auto& numbers = targets[page.PageNumber];
        if (!numbers.empty()) {
            const int number = free.take();
            renumbered.emplace_back(page.PageNumber, number);
            page.PageNumber = number;
            table.put(k, page);
        }
        numbers.push_back(page.PageNumber);
    }
    std::map<int, std::vector<long>> runsOf;
    for (const auto& run : contents.runs) runsOf[run.page].push_back(run.elements);
    std::vector<int> joined;
    std::vector<std::pair<int, int>> numberless;
    for (const auto& [page, runs] : runsOf) {
        if (page <= 0) {
            // Elements of no page the table can hold: a page of their own.
            const int number = free.take();
            writePage(ws, number, pageRecords(ws, page));
            writePage(ws, page, {});
            std::replace(archivePages.begin(), archivePages.end(), page, number);
            numberless.emplace_back(page, number);
            continue;
        }
        const std::vector<int>& to = targets[page];
        if (to.size() <= 1) {
            if (runs.size() > 1) joined.push_back(page);
            continue;
        }
        const std::vector<std::uint8_t> records = pageRecords(ws, page);
        std::size_t at = 0;
        for (std::size_t r = 0; r < to.size(); ++r) {
            long elements = 0;
            for (std::size_t run = r; run < runs.size() && (run == r || r + 1 == to.size()); ++run) elements += runs[run];
            const std::size_t bytes = std::min(std::size_t(elements) * ElementRecord::Size, records.size() - at);
            writePage(ws, to[r], std::span(records).subspan(at, bytes));
            if (bytes > 0 && r > 0) archivePages.push_back(to[r]);
            at += bytes;
        }
    }
    if (dropped > 0) {
        CompactPagesFile(ws);
        details.push_back(language.text(Text::NumberlessRecordsDropped) + std::to_string(dropped) +
                          language.text(Text::SentenceEnd));
    }
    if (!renumbered.empty())
        details.push_back(language.text(Text::PagesListedTwiceRenumbered) + movedList(language, renumbered) +
                          language.text(Text::SentenceEnd));
    if (!numberless.empty())
        details.push_back(language.text(Text::NumberlessPageElementsMoved) + movedList(language, numberless) +
                          language.text(Text::SentenceEnd));
    if (!joined.empty())
        details.push_back(language.text(Text::SplitPageRunsJoined) + numberList(joined) +
                          language.text(Text::SentenceEnd));
    if (contents.blankRecords > 0)
        details.push_back(language.text(Text::BlankArchiveRecords) + std::to_string(contents.blankRecords) +
                          language.text(Text::BlankArchiveRecordsLost));
    // Fewer elements than the last save packed: cut, on a record boundary or in zeros. A
    // cut in a record or a zeroed tail has the cut pages named by the open itself.
    if (contents.wholeRecords && savedElements > contents.elements()) {
        details.push_back(language.text(Text::ArchiveLacks) + std::to_string(savedElements - contents.elements()) +
                          language.text(Text::ArchiveLacksElementsLost));
        if (contents.blankRecords == 0 && !trailing.empty())
            details.push_back(language.text(Text::ArchiveCutOffPagesLost) + numberList(trailing) +
                              language.text(Text::SentenceEnd));
    }
    return details;
}

} // namespace stelvane
