#include "generator/driver.h"

#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/pageframe.h"
#include "generator/sharedscript.h"
#include "generator/timeline.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/missingfiles.h"
#include "workspace/pagefiles.h"
#include "workspace/prompts.h"

namespace stelvane {
namespace {

// Puts back what the caller had when the run leaves, normally or by an error: the
// current page, the page table's record and the page play file, so that the next edit
// works on the caller's page and never on a page the run was making.
class CallerStateGuard {
public:
    explicit CallerStateGuard(Workspace& ws)
        : ws_(ws), page_(ws.editor.CurrentPage), tableIndex_(ws.files.PageTable.index), tableBuffer_(ws.files.PageTable.buffer),
          playWasOpen_(ws.files.PlayFile.isOpen()), playPath_(ws.files.PlayFile.file.path()), playIndex_(ws.files.PlayFile.index),
          playBuffer_(ws.files.PlayFile.buffer) {}
    CallerStateGuard(const CallerStateGuard&) = delete;
    CallerStateGuard& operator=(const CallerStateGuard&) = delete;

    ~CallerStateGuard() {
        ws_.editor.CurrentPage = page_;
        try {
            auto& table = ws_.files.PageTable;
            table.buffer = tableBuffer_;
            table.index = tableIndex_;
            if (table.isOpen()) table.file.seek(tableIndex_);
            auto& play = ws_.files.PlayFile;
            play.file.close();
            play.buffer = playBuffer_;
            play.index = playIndex_;
            if (playWasOpen_ && fileExists(playPath_)) {
                play.file.open(playPath_);
                play.file.seek(playIndex_);
            }
        } catch (...) {
            // A destructor must not raise; the caller already gets the run's own error.
        }
    }

private:
    Workspace& ws_;
    int page_;
    long tableIndex_;
    PageRecord tableBuffer_;
    bool playWasOpen_;
    std::string playPath_;
    long playIndex_;
    ElementRecord playBuffer_;
};

// The page's file is written into the output folder and nowhere else: a name that is a
// path (from a project made elsewhere) must not place files outside it.
void requirePlainFileName(const std::string& name, const std::string& folder) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("\\/:") == std::string::npos;
    if (!plain) throw FileError(Fault::InvalidPageFileName, folder + "\\" + name);
}

void savePage(GenerationContext& g) {
    GeneratorLists& l = g.lists;
    const std::string n = std::to_string(g.ws.editor.CurrentPage);
    const std::string htmlName = PageOutputFileName(g.GenerationMode, g.ws.editor.CurrentPage, g.PageFileName);
    requirePlainFileName(htmlName, g.OutputFolder);
    if (!l.Css.empty()) l.Css.save(g.OutputFolder + "\\" + n + ".css");
    else l.Html.replace(g.CssLinkLine, " ");
    if (!l.Script.empty()) l.Script.save(g.OutputFolder + "\\" + n + ".js");
    else l.Html.replace(g.ScriptLinkLine, " ");
    l.Html.save(g.OutputFolder + "\\" + htmlName);
}

// A page without a play file (created and left empty) is made all the same, with its
// frame and no element, so that a link to it reaches a page.
void makePage(GenerationContext& g, const PageRecord& page) {
    Workspace& ws = g.ws;
    auto& play = ws.files.PlayFile;
    const bool hasPlayFile = fileExists(ws.folders.playFilePath(ws.editor.CurrentPage)) && OpenPlayFile(ws);
    g.resetPage();
    g.PageLinkList.add("<!--");

    WriteMenuStyles(g);
    OpenTimeline(g);
    WritePageHead(g, page);
    WriteBodyFrame(g);

    // The page's records are read in one go; each becomes the shared buffer in turn, with
    // the record number and cursor on it, as reading it alone would leave them.
    std::vector<ElementRecord> records = hasPlayFile ? play.readAll() : std::vector<ElementRecord>{};
    for (long k = 1; k <= long(records.size()); ++k) {
        g.clearElementState();
        play.buffer = std::move(records[std::size_t(k - 1)]);
        play.index = k;
        play.file.seek(k);
        // An element off the grid (a damaged file) has no place, step or id on the page.
        if (play.buffer.Content.empty() || !isGridCell(play.buffer.Column, play.buffer.Row)) continue;
        HandleTimelineRecord(g);
        DispatchElement(g);
        play.index = k;
        play.file.seek(k);
    }
    play.file.close();

    CloseTimelineColumns(g);
    WriteBodyEnd(g);
    CloseTimelineRestore(g);
    g.lists.Html.replace(g.TotMediaLine, "var totmedia=" + std::to_string(g.MediaCount) + ";");
    savePage(g);
}

} // namespace

std::string PageOutputFileName(int mode, int page, const std::string& fileName) {
    return mode == kModePreviewByNumber ? std::to_string(page) + ".html" : fileName;
}

void GenerateProjectPages(Workspace& ws, const std::string& OutputFolder, GenerationProgress& progress,
                          int GenerationMode, GeneratorLists& lists, const PublishSettings& publish) {
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
        return;
    }
    // The run writes every page into one folder and looks its media up again and again; a
    // file that many elements name is told once, at the end, with them.
    CaseLookupScope lookup;
    const MissingFilesReport missing(ws);
    GenerationContext g(ws, lists, GenerationMode, OutputFolder, publish);
    g.BoxByScript = false;
    g.Progress = &progress;
    WriteSharedScript(ws, lists.Script, g.OutputFolder + "\\zato.js", GenerationMode);

    const std::vector<std::string> rebuild = ws.files.RebuildList;
    std::size_t handled = 0; // lines of the rebuild list that need no more work
    {
        CallerStateGuard guard(ws);
        try {
            for (; handled < rebuild.size(); ++handled) {
                int number = 0;
                try {
                    number = ParseWholeNumber(rebuild[handled]);
                } catch (const ConversionError&) {
                    ++handled; // a line that names no page can never be made
                    throw;
                }
                const PageRecord* page = g.livePage(number);
                if (!page) continue;
                ws.editor.CurrentPage = page->PageNumber;
                g.PageFileName = g.LivePages->fileName(number);
                makePage(g, *page);
                progress.step();
            }
        } catch (...) {
            auto& list = ws.files.RebuildList;
            list.erase(list.begin(), list.begin() + std::ptrdiff_t(std::min(handled, list.size())));
            g.PageLinkList.clear();
            throw;
        }
    }
    ws.files.RebuildList.clear();
    g.PageLinkList.clear();
}

} // namespace stelvane
