#include "workspace/storage/keywordlist.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"

#include <algorithm>

namespace stelvane {
namespace {

// The plain decimal form of a whole number typed with blanks or a sign.
std::string plainNumber(const std::string& text) {
    if (text.empty()) return {};
    const std::optional<int> n = IntegerFromText(text);
    return n ? std::to_string(*n) : text;
}

// Every page may hold a keyword index, and each is written from the list at generation
// time: a change to the list puts them all on the rebuild list, not the current page
// alone, and a deletion is a change to save like any other.
void keywordsChanged(Workspace& ws) {
    ws.project.Modified = true;
    ListAllPagesForBuild(ws.files);
}

} // namespace

void OpenKeywordList(Workspace& ws) {
    auto& list = ws.files.Keywords;
    if (list.isOpen()) list.close();
    const std::string path = ws.folders.keywordListPath();
    if (fileExists(path))
        list.open(path);
    else
        list.create(path);
}

void CloseKeywordList(OpenPageFiles& files) {
    if (files.Keywords.isOpen()) files.Keywords.close();
}

std::vector<long> LiveKeywordRecords(OpenPageFiles& files) {
    std::vector<long> live;
    const long end = files.Keywords.count();
    for (long k = 1; k < end; ++k)
        if (files.Keywords.at(k).isLive()) live.push_back(k);
    return live;
}

std::vector<std::string> LoadKeywordCombo(Workspace& ws) {
    OpenKeywordList(ws);
    std::vector<std::string> keywords;
    for (const long k : LiveKeywordRecords(ws.files)) keywords.push_back(ws.files.Keywords.at(k).Keyword);
    CloseKeywordList(ws.files);
    if (keywords.empty()) keywords.push_back(ws.language.text(Text::NoKeyword));
    return keywords;
}

KeywordRefusal CheckKeywordEntry(Workspace& ws, const KeywordRecord& typed) {
    if (typed.Keyword.empty()) return {34, KeywordField::Keyword};
    if (typed.TargetPage.empty()) return {35, KeywordField::Page};
    const std::optional<int> page = IntegerFromText(typed.TargetPage);
    if (!page || *page <= 0 || FindLivePageRecord(ws, *page) < 0) return {898, KeywordField::Page};
    if (!typed.TargetColumn.empty()) {
        const std::optional<int> column = IntegerFromText(typed.TargetColumn);
        if (!column || *column < 1 || *column > kLastColumn) return {899, KeywordField::Column};
    }
    return {};
}

long StoreKeyword(Workspace& ws, long record, const KeywordRecord& typed) {
    KeywordRecord entry = typed;
    entry.TargetPage = plainNumber(typed.TargetPage);
    entry.TargetColumn = plainNumber(typed.TargetColumn);
    const long at = record > 0 ? record : std::max(1L, ws.files.Keywords.count());
    ws.files.Keywords.put(at, entry);
    keywordsChanged(ws);
    return at;
}

void DeleteKeyword(Workspace& ws, long record) {
    KeywordRecord entry = ws.files.Keywords.at(record);
    entry.Keyword.clear();
    ws.files.Keywords.put(record, entry);
    keywordsChanged(ws);
}

} // namespace stelvane
