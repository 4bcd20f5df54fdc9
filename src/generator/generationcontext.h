// The state of one page generation run: the seven work lists of the caller, the run
// settings and caches, and the state of the page being made with its column timing.
// Every writer of the generator (page frame, timeline, helpers, element outputs) works on
// one GenerationContext; the element it writes is its own parameter (its record and the
// values decoded from it once, when the driver read the page: workspace/document/element),
// and what it makes for the element (an action, a filter, an address) it returns to its
// caller. Only the driver reads the page's play file and sets the page being made.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include <QSize>

#include "workspace/document/effecttable.h"
#include "workspace/document/element.h"
#include "workspace/services/generationmode.h"
#include "workspace/storage/pagetable.h"
#include "workspace/document/records.h"
#include "workspace/workspace.h"

namespace stelvane {

// A work list of text lines. Writers add at the end, so the list's size is its insertion
// counter; only the timer declarations go to the top. The lines are kept as the bytes of
// their file (each ended by CR LF) in one buffer, which keeps its room from page to page:
// a page of a thousand lines costs no allocation per line, and saving it is one write.
class WorkList {
public:
    void add(std::string_view line);
    // One line made of its parts, put together in place.
    void add(std::initializer_list<std::string_view> parts);
    void insertTop(std::string line) {
        top_.push_back(std::move(line));
        ++version_;
    }
    void addAll(const WorkList& other);
    // Lines made elsewhere, one after the other.
    void addLines(const std::vector<std::string>& lines);
    void replace(int index, std::string_view line);
    void clear();
    int count() const { return int(top_.size() + starts_.size()); }
    bool empty() const { return count() == 0; }
    const std::string& operator[](int index) const { return lines().at(std::size_t(index)); }
    // The lines one by one, for readers that look at them; valid until the list changes.
    const std::vector<std::string>& lines() const;
    // Writes the list as a text file (Windows-1252 lines ended by CR LF), replacing it:
    // by a rename over the old file, or in place (writeWholeFileInPlace) for an output
    // nothing reads during the run.
    enum class Overwrite { Replace, InPlace };
    void save(const std::string& path, Overwrite how = Overwrite::Replace) const;

private:
    std::string text() const;

    std::vector<std::string> top_; // lines put at the top, the last one first
    std::string bytes_;            // the other lines, each followed by CR LF
    std::vector<std::size_t> starts_;
    std::size_t version_ = 0; // changes with every edit, so the line copy knows it is stale
    mutable std::vector<std::string> lines_;
    mutable std::size_t linesVersion_ = std::size_t(-1);
};

// The seven work lists that the caller creates for a run and frees after it.
struct GeneratorLists {
    WorkList Html;        // the page's HTML file
    WorkList Css;         // <n>.css
    WorkList Script;      // <n>.js; at the start of the run the working list of zato.js
    WorkList Scratch;     // helpers' scratch list, left empty after each use
    WorkList ColumnQueue; // pending timer lines of the current column
    WorkList DispChgt;    // body of the page script function DispChgt
    WorkList Restore;     // body of the page script function Retablissement

    void clearAll();
};

// The progress bar of the caller: the driver only advances it, once per page found.
class GenerationProgress {
public:
    virtual ~GenerationProgress() = default;
    virtual void step() = 0; // position + 1, then repaint
    // A long step within a page (a video converted): shows what it does (empty: that it
    // is over), with the share done (0 to 1, -1 unknown), and lets the window events
    // through; false once the user asked to stop that step (the run goes on).
    virtual bool working(const std::string& /*status*/, double /*share*/ = -1) { return true; }
};

class NoProgress : public GenerationProgress {
public:
    void step() override {}
};

// Settings of one publication, set by the publish dialog; a preview leaves them empty.
struct PublishSettings {
    bool OptimWeb = false; // search-engine texts from descriptions and media names
    std::string PublishSoundsFolder;
    std::string PublishVideosFolder;
    std::string PublishImagesFolder;
    std::string PublishTextsFolder;
};

struct GenerationContext {
    GenerationContext(Workspace& workspace, GeneratorLists& workLists, GenerationMode mode, std::string outputFolder,
                      PublishSettings publish = {});

    Workspace& ws;
    GeneratorLists& lists;

    // Run state.
    GenerationMode Mode;
    std::string OutputFolder; // without trailing '\'
    std::string UrlPrefix;    // "file:///" in the preview modes, empty in publication
    PublishSettings Publish;

    // The live pages and their generated file names, as the table held them when the run
    // began: pages link to each other by these names and are written under them.
    std::shared_ptr<const LivePageTable> LivePages;
    const PageRecord* livePage(int number) const { return LivePages->find(number); }
    // The generated file name of the page whose number the text holds (its number in
    // the preview by number); empty when the text names no live page.
    std::string pageFileName(const std::string& numberText) const;

    // What the run learned once and keeps: the files already copied into the site by
    // source, site folder and name, with the name each got there; the effect kind of each
    // effect name met (its text number, 0 for none); the stop-word list.
    std::unordered_map<std::string, std::string> SiteCopies;
    // The site address of each media file whose copy is settled, by source and row kind.
    std::unordered_map<std::string, std::string> MediaUrls;
    // The metafile renderings written, by file: the metafile's natural size and the size
    // the rendering was drawn at.
    struct MetafileRendering {
        QSize natural;
        QSize drawn;
    };
    std::unordered_map<std::string, MetafileRendering> MetafileRenderings;
    // The WebM copies of the videos met, by the file the page reaches: the copy's MediaUrl,
    // empty for a file played as it is or that did not convert.
    std::unordered_map<std::string, std::string> VideoCopies;
    // The videos (as shown to the user) whose pages keep the original that current
    // browsers do not play: their conversion was stopped, refused or failed.
    std::vector<std::string> VideosKeptOriginal;
    bool WebmTemporariesRemoved = false; // those of a killed run, once a run
    // The folder address the pages load the Flash player from, once looked for.
    std::optional<std::string> FlashPlayer;
    // The caller's progress, for the long steps within a page.
    GenerationProgress* Progress = nullptr;
    struct StopWordList {
        bool read = false;
        bool present = false; // the program folder holds blacklist.txt
        std::vector<std::string> words;
    } StopWords;

    // Page state: the page being made (set by the driver) and its file name.
    int PageNumber = 0;
    std::string PageFileName;
    int MediaCount = 0;
    std::string StatusText;
    WorkList PageLinkList;
    // Line numbers in Html of the style-sheet link, the page-script line and "var totmedia=0;".
    int CssLinkLine = -1;
    int ScriptLinkLine = -1;
    int TotMediaLine = -1;

    // Column timing: the time into the column's play that the outputs start their timers
    // at, and the timeline's own account of the column (written by the timeline alone,
    // from what each output returns).
    int RunningMs = 0;
    struct ColumnTiming {
        double shown = 0.0;       // the time the next column waits for
        double shownBefore = 0.0; // as it was before the last element that holds the column
        double pause = 0.0;       // the column's pause
        double pauseBefore = 0.0;
    } Timing;
    int PreviousColumn = 1;

    // The quote written around script strings inside attributes and timer calls.
    const std::string& ScriptQuote() const { return scriptQuote_; }
    // The texts the pages show their viewers: French when the language is "FRENCH".
    bool french() const { return ws.language.Name == "FRENCH"; }
    bool previewMode() const { return Mode != GenerationMode::Publish; }
    // How the run's outputs replace those of an earlier run: a preview writes into the
    // work folder, which nothing reads during a run, in place; a publication's site may
    // be read meanwhile (a server, a browser), so each file is replaced whole by a rename.
    WorkList::Overwrite outputOverwrite() const { return OutputOverwrite(Mode); }
    static WorkList::Overwrite OutputOverwrite(GenerationMode mode) {
        return mode == GenerationMode::Publish ? WorkList::Overwrite::Replace : WorkList::Overwrite::InPlace;
    }

    void resetPage();

private:
    std::string scriptQuote_;
};

// The number that names every tag and timer of the element in grid cell (column, row):
// 61 numbers to a column, so column 1 row 4 is 4 and column 2 row 1 is 62. The column
// may come from an author's text (an action naming a column), hence the wide type.
long long ElementId(long long column, int row);
long long ElementIdOf(const ElementRecord& record);
// ElementIdOf in decimal.
std::string ElementIdText(const ElementRecord& record);

} // namespace stelvane
