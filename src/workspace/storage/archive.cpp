#include "workspace/storage/archive.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "workspace/services/busycursor.h"
#include "workspace/services/prompts.h"
#include "workspace/storage/stagedfiles.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

namespace stelvane {
namespace {

// The packed record is the element record with its alignment bytes squeezed out and the
// page number put in after FontSize: runs of element bytes at their packed offsets.
struct Run {
    std::size_t element;
    std::size_t packed;
    std::size_t length;
};
constexpr Run kRuns[] = {
    {0, 0, 390},       // Row .. AppearMode
    {392, 390, 319},   // Left .. ActionParam2
    {712, 709, 360},   // Duration .. FontSize
    {1072, 1073, 262}, // Extra1 .. HoverPicture
    {1336, 1335, 16},  // HoverAction .. RestoreOnExit
};
constexpr std::size_t kPageNumberOffset = 1069;

// Closes a record file on every way out, so a file error leaves none of the shared files
// open.
template <typename File>
struct CloseOnExit {
    File& file;
    ~CloseOnExit() { file.close(); }
};

std::string inFolder(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// Copies `from` to a file of its own; FileError when it cannot.
void copyOrThrow(const std::string& from, const std::string& to) {
    if (!copyFile(from, to, false)) throw FileError(Fault::CannotCopyFile, from);
}

// Where the keyword list goes in a save: a copy of a non-empty MOTS.KTG, otherwise no
// keyword file beside the project, so that a file an earlier save or another project
// left there cannot come back at the next open.
void stageKeywords(const std::string& workFolder, const std::string& keywordFile, StagedFiles& staging) {
    const std::string list = inFolder(workFolder, "MOTS.KTG");
    const long long size = fileSize(list);
    if (size > 0) {
        const std::string temp = staging.stage(keywordFile);
        copyOrThrow(list, temp);
        MakeFileWritable(temp);
        return;
    }
    if (size == 0) {
        MakeFileWritable(list);
        deleteFile(list);
    }
    staging.removeAtCommit(keywordFile);
}

} // namespace

PackedElementRecord::Bytes PackedElementRecord::encode() const {
    const ElementRecord::Bytes element = Element.encode();
    Bytes bytes{};
    for (const Run& run : kRuns) std::memcpy(&bytes[run.packed], &element[run.element], run.length);
    fieldcodec::putInt(bytes, kPageNumberOffset, PageNumber);
    return bytes;
}

PackedElementRecord PackedElementRecord::decode(std::span<const std::uint8_t, Size> bytes) {
    ElementRecord::Bytes element{};
    for (const Run& run : kRuns) std::memcpy(&element[run.element], &bytes[run.packed], run.length);
    return {ElementRecord::decode(element), fieldcodec::getInt(bytes, kPageNumberOffset)};
}

long ArchiveContents::elements() const {
    long n = offGridElements;
    for (const Run& run : runs) n += run.elements;
    return n;
}

long PackedElementCount(long long bytes) {
    return long(std::max(0LL, bytes / static_cast<long long>(PackedElementRecord::Size) - 1));
}

std::string KeywordFileOfArchive(const std::string& archivePath) { return withoutExtension(archivePath) + ".KTG"; }

bool PackProjectArchive(Workspace& ws, const std::string& archivePath, const std::string& workFolder,
                        StagedFiles& staging) {
    BusyCursor busy;
    CaseLookupScope lookup;
    RecordFile archive(PackedElementRecord::Size);
    const std::string temp = staging.stage(archivePath);
    archive.create(temp);

    auto& table = ws.files.store.table();
    auto& playFile = ws.files.store.play();
    CloseOnExit<PageStoreFile<PageRecord>> closeTable{table};
    CloseOnExit<PageStoreFile<ElementRecord>> closePlay{playFile};
    table.open(inFolder(workFolder, "PAGES.TAE"));
    if (table.count() == 0) {
        table.close();
        archive.close();
        ws.editor.CurrentPage = 0;
        ws.prompts.ShowMessageOk(ws.language.text(Text::ArchiveWithoutPage));
        return false;
    }
    // Each page's records are packed in memory and written at once, after a blank record 0.
    archive.seek(1);
    std::vector<std::uint8_t> packedRecords;
    // A damaged table can list one number twice: its page is packed once, or every save
    // would double its elements.
    std::set<int> packedPages;
    for (long k = 1, end = table.count(); k < end; ++k) {
        const PageRecord page = table.at(k);
        if (!page.isLive() || !packedPages.insert(page.PageNumber).second) continue;
        const std::string play = inFolder(workFolder, std::to_string(page.PageNumber) + ".JOU");
        if (!fileExists(play)) continue;
        playFile.open(play);
        const std::vector<ElementRecord> elements = playFile.all();
        playFile.close();
        packedRecords.clear();
        for (const ElementRecord& element : elements) {
            if (!element.isLive()) continue;
            const PackedElementRecord::Bytes packed = PackedElementRecord{element, page.PageNumber}.encode();
            packedRecords.insert(packedRecords.end(), packed.begin(), packed.end());
        }
        archive.writeRecords(packedRecords);
    }
    table.close();
    const long next = archive.position();
    archive.close();
    if (fileSize(temp) != (next == 1 ? 0 : next * static_cast<long long>(PackedElementRecord::Size)))
        throw FileError(Fault::CannotWriteFile, archivePath);

    stageKeywords(workFolder, KeywordFileOfArchive(archivePath), staging);
    return true;
}

bool PackProjectArchive(Workspace& ws, const std::string& archivePath, const std::string& workFolder) {
    StagedFiles staging;
    const bool packed = PackProjectArchive(ws, archivePath, workFolder, staging);
    staging.commit();
    return packed;
}

bool UnpackProjectArchive(Workspace& ws, const std::string& archivePath, const std::string& workFolder,
                          std::vector<int>* pages, ArchiveContents* contents, ActionCopies copies) {
    if (!fileExists(archivePath)) {
        ws.prompts.ShowMessageOk(shownPath(archivePath) + " " + ws.language.text(Text::NotFoundEnd));
        return false;
    }
    BusyCursor busy;
    CaseLookupScope lookup;
    ws.files.RebuildList.clear();
    // Read record by record, so no archive needs memory of its size; never written here:
    // it may sit on read-only media.
    std::ifstream in(toNativePath(archivePath), std::ios::binary);
    if (!in) throw FileError(Fault::CannotOpenFile, archivePath);

    CloseOnExit<PageStoreFile<ElementRecord>> closePlay{ws.files.store.play()};
    ws.files.store.play().close();
    // Each run of one page's records becomes its play file, built in memory and written at
    // once, and a copy of it as the action file, written from the same bytes (it fails
    // where a copy would) unless that waits for the page's first edit. A later run of the
    // same page (a damaged archive) is added to the end of both, so no element is lost.
    int page = 0;
    bool inPage = false;
    std::vector<std::uint8_t> pageRecords;
    std::set<int> written;
    ArchiveContents found;
    bool whole = true;
    auto finishPage = [&] {
        if (!inPage) return;
        const std::string stem = inFolder(workFolder, std::to_string(page));
        const bool joined = !written.insert(page).second;
        auto write = [&](const std::string& path) {
            RecordFile file(ElementRecord::Size);
            if (joined)
                file.open(path);
            else
                file.create(path);
            file.seek(joined ? std::max(1L, file.count()) : 1);
            file.writeRecords(pageRecords);
        };
        write(stem + ".JOU");
        if (copies == ActionCopies::Written) {
            if (injectedFault(FileStep::Copy)) throw FileError(Fault::CannotCopyFile, stem + ".JOU");
            write(stem + ".ACT");
        }
        if (pages && !joined) pages->push_back(page);
        found.runs.push_back({page, long(pageRecords.size() / ElementRecord::Size)});
        pageRecords.clear();
        inPage = false;
    };
    PackedElementRecord::Bytes bytes{};
    for (std::size_t k = 0; in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())); ++k) {
        if (k == 0) continue; // record 0 carries no element
        const PackedElementRecord packed = PackedElementRecord::decode(bytes);
        // A save writes live elements only: a blank record is damage (a zeroed stretch).
        if (!packed.isLive()) {
            ++found.blankRecords;
            whole = false;
            continue;
        }
        // An element off the grid cannot be shown, edited or generated: the archive is
        // damaged, and the user is told it was read only in part.
        if (!isGridCell(packed.Element.Column, packed.Element.Row)) {
            ++found.offGridElements;
            whole = false;
            continue;
        }
        if (packed.PageNumber != page || !inPage) {
            finishPage();
            page = packed.PageNumber;
            inPage = true;
        }
        const ElementRecord::Bytes element = packed.Element.encode();
        pageRecords.insert(pageRecords.end(), element.begin(), element.end());
    }
    if (in.bad()) throw FileError(Fault::CannotReadFile, archivePath);
    if (in.gcount() != 0) whole = false; // a partial last record: the archive was cut short
    finishPage();
    found.wholeRecords = in.gcount() == 0;
    if (contents) *contents = std::move(found);

    const std::string keywordFile = KeywordFileOfArchive(archivePath);
    const long long size = fileSize(keywordFile);
    if (size > 0) {
        const std::string list = inFolder(workFolder, "MOTS.KTG");
        copyOrThrow(keywordFile, list);
        MakeFileWritable(list);
    } else if (size == 0) {
        MakeFileWritable(keywordFile);
        deleteFile(keywordFile);
    }
    return whole;
}

bool ArchiveFitsProject(const std::string& archivePath, const std::string& projectFile) {
    const long long bytes = fileSize(archivePath);
    if (bytes <= 0) return true;
    // Each record of the page table is at most one page, and a page holds at most one
    // element per cell; one record more for record 0 and one for a cut-off last record.
    const long long pages = std::max(1LL, fileSize(projectFile) / static_cast<long long>(PageRecord::Size));
    const long long records = pages * kLastColumn * kLastRow + 2;
    return bytes / static_cast<long long>(PackedElementRecord::Size) <= records;
}

bool IsGridEmpty(const EditorState& editor) {
    for (int c = 1; c <= kLastColumn; ++c)
        for (int r = 1; r <= kLastRow; ++r)
            if (!editor.Grid.isEmpty(c, r)) return false;
    return true;
}

} // namespace stelvane
