/*
 * Keeps a run's work lists as text and holds the state that passes from page to page. A work list
 * has two stores, a stack of top lines and a byte buffer with the start offset of each line, and
 * reads as the stack from its back followed by the buffer. Edits raise a version number, which
 * tells the line-by-line copy when to rebuild. The context fixes the run's settings once, and its
 * page state is put back to the start between pages.
 */
#include "generator/generationcontext.h"

#include "platform/files.h"

#include <stdexcept>

namespace stelvane {

void WorkList::add(std::string_view line) {
    // Taken before the bytes go in, so the offset is that of the line's first byte.
    starts_.push_back(bytes_.size());
    bytes_.append(line);
    bytes_.append("\r\n");
    ++version_;
}

void WorkList::add(std::initializer_list<std::string_view> parts) {
    starts_.push_back(bytes_.size());
    for (const std::string_view part : parts) bytes_.append(part);
    bytes_.append("\r\n");
    ++version_;
}

void WorkList::addLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        add(line);
}

void WorkList::addAll(const WorkList& other) {
    if (&other == this) {
        // Appending a list to itself would grow the offsets while the loop below walks them, hence
        // the copy.
        const WorkList copy = other;
        addAll(copy);
        return;
    }
    for (auto line = other.top_.rbegin(); line != other.top_.rend(); ++line) add(*line);
    // Measured after the other list's top lines went in, since its offsets count from its own
    // buffer: with 4 bytes here, its starts 0 and 3 become 4 and 7.
    const std::size_t base = bytes_.size();
    for (const std::size_t start : other.starts_) starts_.push_back(base + start);
    bytes_.append(other.bytes_);
    ++version_;
}

void WorkList::replace(int index, std::string_view line) {
    if (index < 0 || std::size_t(index) >= std::size_t(count())) throw std::out_of_range("WorkList::replace");
    ++version_;
    if (std::size_t(index) < top_.size()) {
        // The index counts from the first line read, which is at the back of the stack: of three
        // top lines, index 0 is top_[2].
        top_[top_.size() - 1 - std::size_t(index)] = std::string(line);
        return;
    }
    const std::size_t k = std::size_t(index) - top_.size();
    const std::size_t start = starts_[k];
    const std::size_t end = (k + 1 < starts_.size() ? starts_[k + 1] : bytes_.size()) - 2;
    bytes_.replace(start, end - start, line);
    // Later lines move by the change in length: "abc" replaced by "a" gives -2.
    const std::ptrdiff_t shift = std::ptrdiff_t(line.size()) - std::ptrdiff_t(end - start);
    for (std::size_t j = k + 1; j < starts_.size(); ++j) starts_[j] = std::size_t(std::ptrdiff_t(starts_[j]) + shift);
}

void WorkList::clear() {
    top_.clear();
    bytes_.clear();
    starts_.clear();
    ++version_;
}

const std::vector<std::string>& WorkList::lines() const {
    // The copy's version starts at the largest value, so the first call builds it even for an
    // untouched list.
    if (linesVersion_ == version_) return lines_;
    lines_.assign(top_.rbegin(), top_.rend());
    for (std::size_t k = 0; k < starts_.size(); ++k) {
        const std::size_t end = (k + 1 < starts_.size() ? starts_[k + 1] : bytes_.size()) - 2;
        lines_.emplace_back(bytes_, starts_[k], end - starts_[k]);
    }
    linesVersion_ = version_;
    return lines_;
}

std::string WorkList::text() const {
    std::size_t size = bytes_.size();
    for (const std::string& line : top_) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (auto line = top_.rbegin(); line != top_.rend(); ++line) text.append(*line).append("\r\n");
    return text.append(bytes_);
}

void WorkList::save(const std::string& path, Overwrite how) const {
    const auto write = how == Overwrite::InPlace ? writeWholeFileInPlace : writeWholeFile;
    // Without top lines the buffer already is the file's content and needs no joining.
    if (top_.empty()) write(path, bytes_);
    else write(path, text());
}

void GeneratorLists::clearAll() {
    for (WorkList* list : {&Html, &Css, &Script, &Scratch, &ColumnQueue, &DispChgt, &Restore}) list->clear();
}

GenerationContext::GenerationContext(Workspace& workspace, GeneratorLists& workLists, GenerationMode mode,
                                     std::string outputFolder, PublishSettings publish)
    : ws(workspace), lists(workLists), Mode(mode), OutputFolder(std::move(outputFolder)),
      Publish(std::move(publish)) {
    while (!OutputFolder.empty() && OutputFolder.back() == '\\') OutputFolder.pop_back();
    UrlPrefix = mode == GenerationMode::Publish ? "" : "file:///";
    // The pages put double-quoted HTML inside these strings, so only another quote keeps
    // them valid; a language file without the text (or with a double quote) gets the
    // single quote the shipped languages use.
    scriptQuote_ = ws.language.text(Text::Apostrophe);
    if (scriptQuote_.empty() || scriptQuote_ == "\"") scriptQuote_ = std::string("'");
    LivePages = ReadLivePageTable(ws);
}

std::string GenerationContext::pageFileName(const std::string& numberText) const {
    const std::optional<int> number = IntegerFromText(numberText);
    if (!number) return {};
    // The page table is not consulted here: "12" gives "12.html".
    if (Mode == GenerationMode::PreviewByNumber) return std::to_string(*number) + ".html";
    return LivePages->fileName(*number);
}

// Numbers stay distinct only for rows 1 to 61; column 1 row 62 would collide with column 2 row 1.
long long ElementId(long long column, int row) { return (column - 1) * 61 + row; }

long long ElementIdOf(const ElementRecord& record) { return ElementId(record.Column, record.Row); }

std::string ElementIdText(const ElementRecord& record) { return std::to_string(ElementIdOf(record)); }

void GenerationContext::resetPage() {
    MediaCount = 0;
    Timing = {};
    PreviousColumn = 1;
    RunningMs = 0;
    lists.clearAll();
    PageLinkList.clear();
    StatusText.clear();
    // -1 stands for a line not written yet; WorkList::replace throws on it.
    CssLinkLine = ScriptLinkLine = TotMediaLine = -1;
}

} // namespace stelvane
