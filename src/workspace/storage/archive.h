// The project archive <name>.KTB: every live element of every live page of a saved
// project in one file of packed records, and the keyword list travelling beside it as
// <name>.KTG. Saving packs the page play files of the work folder into it; opening
// unpacks it into one play file and one identical action file per page.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workspace/document/records.h"

namespace stelvane {

struct EditorState;

class StagedFiles;
class Workspace;

// One element in the archive: the fields of ElementRecord without its alignment bytes,
// with the number of the page it belongs to inserted after FontSize. 1351 bytes.
struct PackedElementRecord {
    static constexpr std::size_t Size = 1351;
    using Bytes = std::array<std::uint8_t, Size>;

    ElementRecord Element;
    std::int32_t PageNumber = 0;

    bool isLive() const { return Element.isLive(); }

    Bytes encode() const;
    static PackedElementRecord decode(std::span<const std::uint8_t, Size> bytes);
    static Bytes blank() { return Bytes{}; }
    bool operator==(const PackedElementRecord&) const = default;
};

// The keyword file beside an archive: its path with the extension replaced by ".KTG".
std::string KeywordFileOfArchive(const std::string& archivePath);

// Packs the play files of the pages of `workFolder`'s page table, in table order (a number
// listed twice once), into the archive, and copies the keyword list beside it. With an empty page table it shows
// interface text 9, makes no page current and returns false. The keyword file beside the
// archive always ends up as the work folder's list: a copy of MOTS.KTG, or no file when
// the work folder holds none (or an empty one, which is then removed).
// Everything is written through `staging`; the caller commits.
bool PackProjectArchive(Workspace& ws, const std::string& archivePath, const std::string& workFolder,
                        StagedFiles& staging);
// The same, committed at once.
bool PackProjectArchive(Workspace& ws, const std::string& archivePath, const std::string& workFolder);

// Whether an unpack writes each page's action file beside its play file, or leaves it to
// the first edit of the page (OpenPageForEditing makes it from the play file then): an
// open of a big project would otherwise write a copy of every page.
enum class ActionCopies { Written, AtFirstEdit };

// What an archive held besides its elements: each run of one page's elements in archive
// order (a sound archive has one run a page), the records after record 0 that hold no
// element (zeroed: a save writes none), the elements off the grid, and whether it was
// read to its end in whole records.
struct ArchiveContents {
    struct Run {
        int page;
        long elements;
    };
    std::vector<Run> runs;
    long blankRecords = 0;
    long offGridElements = 0;
    bool wholeRecords = false;
    // The elements the archive held, those off the grid included.
    long elements() const;
};

// The elements of an archive of `bytes` bytes as a save writes it (record 0, then one
// record an element).
long PackedElementCount(long long bytes);

// Recreates every page's play file (and action file, as `copies` says) and the keyword list in `workFolder` from
// the archive, and empties the rebuild list. A missing archive shows its path with
// interface text 3 and returns false, creating nothing. A damaged archive is unpacked as
// far as it is sound and gives false: a cut-off last record, blank records and elements
// off the grid are left out. A page whose elements come in several runs gets them all,
// joined in archive order. FileError when it cannot be read. `pages`, when given,
// receives the number of each page that got elements, in archive order, each once;
// `contents` its runs and blank records.
bool UnpackProjectArchive(Workspace& ws, const std::string& archivePath, const std::string& workFolder,
                          std::vector<int>* pages = nullptr, ArchiveContents* contents = nullptr,
                          ActionCopies copies = ActionCopies::Written);

// False for an archive larger than any project with this project file can have (more
// elements than all its pages have cells): a damaged file, never read.
bool ArchiveFitsProject(const std::string& archivePath, const std::string& projectFile);

// No element cell of the grid (columns 1 to 50, rows 1 to 62) holds text.
bool IsGridEmpty(const EditorState& editor);

} // namespace stelvane
