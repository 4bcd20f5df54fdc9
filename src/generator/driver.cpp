#include "generator/driver.h"

#include <utility>

#include "generator/elementoutputs.h"
#include "generator/helpers.h"
#include "generator/pageframe.h"
#include "generator/sharedscript.h"
#include "generator/timeline.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "workspace/services/missingfiles.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/services/prompts.h"

namespace stelvane {
namespace {

// The page's file is written into the output folder and nowhere else: a name that is a
// path (from a project made elsewhere) must not place files outside it.
void requirePlainFileName(const std::string& name, const std::string& folder) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("\\/:") == std::string::npos;
    if (!plain) throw FileError(Fault::InvalidPageFileName, folder + "\\" + name);
}

void savePage(GenerationContext& g) {
    GeneratorLists& l = g.lists;
    const std::string n = std::to_string(g.PageNumber);
    const std::string htmlName = PageOutputFileName(g.Mode, g.PageNumber, g.PageFileName);
    requirePlainFileName(htmlName, g.OutputFolder);
    const WorkList::Overwrite how = g.outputOverwrite();
    if (!l.Css.empty()) l.Css.save(g.OutputFolder + "\\" + n + ".css", how);
    else l.Html.replace(g.CssLinkLine, " ");
    if (!l.Script.empty()) l.Script.save(g.OutputFolder + "\\" + n + ".js", how);
    else l.Html.replace(g.ScriptLinkLine, " ");
    l.Html.save(g.OutputFolder + "\\" + htmlName, how);
}

// The page's elements, each record decoded once (by the run's maker, which recognises an
// effect text once a run): the outputs switch on the values and never decode a stored
// text again.
std::vector<Element> readPageElements(const GenerationContext& g, ElementMaker& maker) {
    std::vector<ElementRecord> records = ReadPagePlayFile(g.ws.folders, g.PageNumber);
    std::vector<Element> elements;
    elements.reserve(records.size());
    for (ElementRecord& r : records) maker.add(elements, std::move(r));
    return elements;
}

// The page's elements are read into a list of the run's own, which the outputs get one by
// one; the workspace's open page files stay as the caller left them. A page without a play
// file (created and left empty) is made all the same, with its frame and no element, so
// that a link to it reaches a page.
void makePage(GenerationContext& g, ElementMaker& maker, const PageRecord& page) {
    const std::vector<Element> elements = readPageElements(g, maker);
    g.resetPage();
    g.PageLinkList.add("<!--");

    WriteMenuStyles(g);
    OpenTimeline(g);
    WritePageHead(g, page);
    WriteBodyFrame(g);

    for (const Element& e : elements) {
        // An element off the grid (a damaged file) has no place, step or id on the page.
        const ElementRecord& r = e.record();
        if (r.Content.empty() || !isGridCell(r.Column, r.Row)) continue;
        HandleTimelineElement(g, e);
        EndElementTiming(g, r, DispatchElement(g, e, elements));
    }

    CloseTimelineColumns(g);
    WriteBodyEnd(g);
    CloseTimelineRestore(g);
    g.lists.Html.replace(g.TotMediaLine, "var totmedia=" + std::to_string(g.MediaCount) + ";");
    savePage(g);
}

} // namespace

std::string PageOutputFileName(GenerationMode mode, int page, const std::string& fileName) {
    return mode == GenerationMode::PreviewByNumber ? std::to_string(page) + ".html" : fileName;
}

GenerationReport GenerateProjectPages(Workspace& ws, const std::string& OutputFolder, GenerationProgress& progress,
                                      GenerationMode mode, GeneratorLists& lists, const PublishSettings& publish) {
    if (ws.editor.CurrentPage == 0) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::NoPageOpenCreateOne));
        return {};
    }
    // The run writes every page into one folder and looks its media up again and again; a
    // file that many elements name is told once, at the end, with them.
    CaseLookupScope lookup;
    const MissingFilesReport missing(ws);
    GenerationContext g(ws, lists, mode, OutputFolder, publish);
    g.Progress = &progress;
    ElementMaker maker(ws.language);
    WriteSharedScript(ws, lists.Script, g.OutputFolder + "\\zato.js", mode);

    const std::vector<int> rebuild = ws.files.RebuildList;
    std::size_t handled = 0; // pages of the rebuild list that need no more work
    try {
        for (; handled < rebuild.size(); ++handled) {
            const int number = rebuild[handled];
            const PageRecord* page = g.livePage(number);
            if (!page) continue;
            g.PageNumber = page->PageNumber;
            g.PageFileName = g.LivePages->fileName(number);
            makePage(g, maker, *page);
            progress.step();
        }
    } catch (...) {
        auto& list = ws.files.RebuildList;
        list.erase(list.begin(), list.begin() + std::ptrdiff_t(std::min(handled, list.size())));
        g.PageLinkList.clear();
        throw;
    }
    ws.files.RebuildList.clear();
    g.PageLinkList.clear();
    return {std::move(g.VideosKeptOriginal)};
}

} // namespace stelvane
