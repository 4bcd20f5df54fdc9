#include "generator/generationcontext.h"

namespace stelvane {

void GeneratorLists::clearAll() {
    for (WorkList* list : {&Html, &Css, &Script, &Scratch, &ColumnQueue, &DispChgt, &Restore}) list->clear();
}

GenerationContext::GenerationContext(Workspace& workspace, GeneratorLists& workLists, int mode,
                                     std::string outputFolder, PublishSettings publish)
    : ws(workspace), lists(workLists), GenerationMode(mode), OutputFolder(std::move(outputFolder)),
      Publish(std::move(publish)) {
    while (!OutputFolder.empty() && OutputFolder.back() == '\\') OutputFolder.pop_back();
    UrlPrefix = mode == kModePublish ? "" : "file:///";
    // The pages put double-quoted HTML inside these strings, so only another quote keeps
    // them valid; a language file without the text (or with a double quote) gets the
    // single quote the shipped languages use.
    scriptQuote_ = ws.GetLangText(428);
    if (scriptQuote_.empty() || scriptQuote_ == "\"") scriptQuote_ = "'";
    if (ws.PageTable.isOpen()) {
        LivePageList = LivePages(ws);
        for (std::size_t k = 0; k < LivePageList.size(); ++k) LivePageIndex.emplace(LivePageList[k].page.PageNumber, k);
        for (auto& [number, name] : GeneratedPageFileNames(ws)) PageFileNames[number] = std::move(name);
    }
}

const PageRecord* GenerationContext::livePage(int number) const {
    const auto found = LivePageIndex.find(number);
    return found == LivePageIndex.end() ? nullptr : &LivePageList[found->second].page;
}

std::string GenerationContext::pageFileName(const std::string& numberText) const {
    const std::optional<int> number = IntegerFromText(numberText);
    if (!number) return {};
    if (GenerationMode == kModePreviewByNumber) return std::to_string(*number) + ".html";
    const auto found = PageFileNames.find(*number);
    return found == PageFileNames.end() ? std::string() : found->second;
}

int ElementIdOf(const ElementRecord& record) { return (record.Column - 1) * 61 + record.Row; }

std::string GenerationContext::elementId() const { return std::to_string(ElementIdOf(record())); }

void GenerationContext::resetPage() {
    MediaCount = 0;
    ColumnWait = ColumnWaitBefore = 0.0;
    ws.PagePlay.index = 0;
    PreviousColumn = 1;
    RunningMs = 0;
    ElementTime = ElementTimeBefore = 0.0;
    lists.clearAll();
    PageLinkList.clear();
    StatusText.clear();
    CssLinkLine = ScriptLinkLine = TotMediaLine = -1;
}

void GenerationContext::clearElementState() {
    ClickAttribute.clear();
    MouseOverAttribute.clear();
    MouseOutAttribute.clear();
    EndActionScript.clear();
    ExtraStyle.clear();
    ClassAttribute.clear();
    PositionDeclared = false;
}

} // namespace stelvane
