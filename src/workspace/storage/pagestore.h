// The one owner of the open project's page files: the page table PAGES.TAE, and the
// current page's action file <n>.ACT and play file <n>.JOU. Nothing else opens, reads or
// writes them. Every read and write names the record it is about (record 0 never carries
// data); no cursor or shared record buffer is left behind for the next caller to trip on,
// so a lookup can never move where a later write goes.
//
// A replace writes the new records to a scratch file and renames it over the old one, so
// the file is whole before or after, never half written.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/recordfile.h"
#include "workspace/document/records.h"

namespace stelvane {

// A record file with no cursor its callers could rely on: the page store's files, the
// keyword list, and the way another page's play file is read or rewritten on its own (the
// media copy, the background resize, the listing), without moving the store's files.
template <typename Record>
class PageStoreFile {
public:
    // Opens an existing file; FileError when it cannot.
    void open(const std::string& path) { store_.file.open(path); }
    // Creates the file empty (replacing it) and opens it.
    void create(const std::string& path) { store_.file.create(path); }
    void close() { store_.file.close(); }
    bool isOpen() const { return store_.isOpen(); }
    const std::string& path() const { return store_.file.path(); }
    // Whole records in the file, record 0 included.
    long count() const { return store_.count(); }
    // The change stamp of the open file (RecordFile::changeStamp).
    std::uint64_t changeStamp() const { return store_.file.changeStamp(); }

    Record at(long k) { return store_.readAt(k); }
    // Writes `record` at k; beyond the end the file grows.
    void put(long k, const Record& record) { store_.writeAt(k, record); }
    // Records 1 to the end, read in one go.
    std::vector<Record> all() { return store_.readAll(); }
    // Replaces the records through `scratch`; FileError (the old records kept) when the
    // scratch file cannot replace the file.
    void replace(const std::string& scratch, const std::vector<Record>& records) {
        store_.rewriteThrough(scratch, records);
    }

private:
    RecordStore<Record> store_;
};

// Where a commit of a page's two files writes, besides the files themselves: the new
// action and play files, and the old play file while the new ones are moved in.
struct PageCommitPaths {
    std::string action, play;
    std::string newAction, newPlay, oldPlay;
};

class PageStore {
public:
    // The page table PAGES.TAE.
    PageStoreFile<PageRecord>& table() { return table_; }
    const PageStoreFile<PageRecord>& table() const { return table_; }
    // The current page's action file <n>.ACT: every element placed on the page, free
    // records included until a compaction.
    PageStoreFile<ElementRecord>& actions() { return actions_; }
    const PageStoreFile<ElementRecord>& actions() const { return actions_; }
    // The current page's play file <n>.JOU while it is read or written; closed between.
    PageStoreFile<ElementRecord>& play() { return play_; }

    // Replaces the page's action and play files together by the encoded records (from
    // record 1), or leaves both as they were. The play file's records are asked for once
    // the action file's are written, so that they may be gathered in the same buffer.
    // Both new files are written in full beside the old ones first, so a failed write (a
    // full disk) changes neither; then the play file, derived from the action file, is
    // moved in, and last the action file, in one rename. When a move fails, the old play
    // file is put back and FileError is raised. The action file is open again afterwards,
    // the play file closed.
    void commitPage(const PageCommitPaths& paths, std::span<const std::uint8_t> actions,
                    const std::function<std::span<const std::uint8_t>()>& played);

private:
    PageStoreFile<PageRecord> table_;
    PageStoreFile<ElementRecord> actions_;
    PageStoreFile<ElementRecord> play_;
};

} // namespace stelvane
