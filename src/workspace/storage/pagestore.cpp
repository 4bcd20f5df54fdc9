#include "workspace/storage/pagestore.h"

#include "platform/errors.h"
#include "platform/files.h"

namespace stelvane {
namespace {

// A new file holding `records` from record 1 (an empty file for none).
void writeNewRecordFile(const std::string& path, std::span<const std::uint8_t> records) {
    RecordFile file(ElementRecord::Size);
    file.create(path);
    if (records.empty()) return;
    file.seek(1);
    file.writeRecords(records);
}

// The moves of a commit, in their order; each undoes the ones before it when it fails.
void movePageFilesIn(const PageCommitPaths& paths) {
    const bool hadPlay = fileExists(paths.play);
    if (hadPlay && !renameFile(paths.play, paths.oldPlay)) throw FileError(Fault::CannotRewriteFile, paths.play);
    auto putPlayBack = [&] {
        if (hadPlay)
            renameFile(paths.oldPlay, paths.play);
        else
            deleteFile(paths.play);
    };
    if (!renameFile(paths.newPlay, paths.play)) {
        putPlayBack();
        throw FileError(Fault::CannotRewriteFile, paths.play);
    }
    // One rename replaces the action file whole or not at all: it is never missing.
    if (!renameFile(paths.newAction, paths.action)) {
        putPlayBack();
        throw FileError(Fault::CannotRewriteFile, paths.action);
    }
    if (hadPlay) deleteFile(paths.oldPlay);
}

} // namespace

void PageStore::commitPage(const PageCommitPaths& paths, std::span<const std::uint8_t> actions,
                           const std::function<std::span<const std::uint8_t>()>& played) {
    auto dropNewFiles = [&] {
        deleteFile(paths.newAction);
        deleteFile(paths.newPlay);
    };
    try {
        writeNewRecordFile(paths.newAction, actions);
        writeNewRecordFile(paths.newPlay, played());
    } catch (...) {
        dropNewFiles();
        throw;
    }
    actions_.close();
    play_.close();
    try {
        movePageFilesIn(paths);
    } catch (...) {
        dropNewFiles();
        actions_.open(paths.action);
        throw;
    }
    actions_.open(paths.action);
}

} // namespace stelvane
