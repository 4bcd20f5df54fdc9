// The open project's record files (the page store with the current page's action and
// play files and the page table; the keyword list, read and written by record number),
// the page table's live pages as last read, and the pages whose generated files are out
// of date.
#pragma once

#include <memory>
#include <vector>

#include "platform/recordfile.h"
#include "workspace/services/interfacelanguage.h"
#include "workspace/document/records.h"
#include "workspace/storage/pagestore.h"

namespace stelvane {

struct LivePageTable;

struct OpenPageFiles {
    PageStore store;
    PageStoreFile<KeywordRecord> Keywords;
    // PageTable's live pages as last read (pagetable: ReadLivePageTable).
    std::shared_ptr<const LivePageTable> LivePageTableCache;
    // The numbers of the pages whose generated pages are out of date, in the order the
    // next run makes them.
    std::vector<int> RebuildList;
};

} // namespace stelvane
