#include "workspace/stagedfiles.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

bool exists(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    return !p.empty() && fs::exists(fs::symlink_status(p, ec));
}

} // namespace

StagedFiles::~StagedFiles() { discard(); }

std::string StagedFiles::stage(const std::string& target) {
    const std::string temp = target + kNewSuffix;
    deleteFile(temp);
    if (!isStaged(target)) {
        std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
        entries_.push_back({target, false});
    }
    return temp;
}

void StagedFiles::removeAtCommit(const std::string& target) {
    std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
    entries_.push_back({target, true});
}

bool StagedFiles::isStaged(const std::string& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.target == target && !e.remove; });
}

std::string StagedFiles::journalPath() const {
    if (!journal_.empty() || entries_.empty()) return journal_;
    return entries_.front().target + kJournalSuffix;
}

namespace {

constexpr const char* kJournalEnd = "end";

std::vector<std::string> foldersOf(const std::vector<std::string>& targets) {
    std::vector<std::string> folders;
    for (const std::string& target : targets) {
        const std::string folder = folderOf(target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    return folders;
}

bool syncFolders(const std::vector<std::string>& folders) {
    bool synced = true;
    for (const std::string& folder : folders) synced = syncFolder(folder) && synced;
    return synced;
}

} // namespace

void StagedFiles::commit() {
    std::vector<std::string> targets;
    for (const Entry& e : entries_) {
        if (folderExists(e.target)) throw FileError(Fault::FolderInTheWay, e.target);
        targets.push_back(e.target);
    }
    if (entries_.empty()) return;
    const std::vector<std::string> folders = foldersOf(targets);
    // Every temporary is on the disk before the journal makes it part of the version a
    // recovery completes; after a power cut a renamed file would otherwise lack its data.
    for (const Entry& e : entries_)
        if (!e.remove && !syncFile(e.target + kNewSuffix)) throw FileError(Fault::CannotWriteFile, e.target);
    const std::string journal = journalPath();
    std::string moves;
    for (const Entry& e : entries_) moves += std::string(e.remove ? "R " : "N ") + e.target + "\r\n";
    moves += std::string(kJournalEnd) + "\r\n";
    writeWholeFileDurably(journal, moves);

    // First every existing target steps aside, then the temporaries move in; on any
    // failure the moves made so far are undone in reverse order.
    std::vector<std::string> setAside;
    std::vector<std::string> movedIn;
    auto failWith = [&](Fault reason, const std::string& target) {
        bool undone = true;
        for (auto it = movedIn.rbegin(); it != movedIn.rend(); ++it)
            undone = renameFile(*it, *it + kNewSuffix) && undone;
        for (auto it = setAside.rbegin(); it != setAside.rend(); ++it)
            undone = renameFile(*it + kOldSuffix, *it) && undone;
        // Only a complete undo may drop the journal; otherwise it stays with every
        // temporary, and the next open completes the new version.
        if (undone && syncFolders(folders)) deleteFile(journal);
        else entries_.clear();
        throw FileError(reason, target);
    };
    for (const Entry& e : entries_) {
        if (!exists(e.target)) continue;
        deleteFile(e.target + kOldSuffix);
        if (!renameFile(e.target, e.target + kOldSuffix)) failWith(Fault::CannotReplaceFile, e.target);
        setAside.push_back(e.target);
    }
    for (const Entry& e : entries_) {
        if (e.remove) continue;
        if (!renameFile(e.target + kNewSuffix, e.target)) failWith(Fault::CannotWriteFile, e.target);
        movedIn.push_back(e.target);
    }
    // The moves are on the disk before the journal goes.
    syncFolders(folders);
    deleteFile(journal);
    for (const std::string& target : setAside) deleteFile(target + kOldSuffix);
    entries_.clear();
}

void RecoverStagedFiles(const std::string& journal, const std::vector<std::string>& targets) {
    deleteFile(journal + ".~part");
    std::vector<std::string> all = targets;
    if (fileExists(journal)) {
        const std::vector<std::string> lines = readTextLines(journal);
        const bool whole = !lines.empty() && lines.back() == kJournalEnd;
        std::vector<std::string> named;
        for (std::size_t k = 0; whole && k + 1 < lines.size(); ++k) {
            const std::string& line = lines[k];
            if (line.size() < 3 || line[1] != ' ' || (line[0] != 'N' && line[0] != 'R')) continue;
            const std::string target = line.substr(2);
            named.push_back(target);
            if (line[0] == 'R') {
                deleteFile(target);
            } else if (fileExists(target + StagedFiles::kNewSuffix) &&
                       !renameFile(target + StagedFiles::kNewSuffix, target)) {
                throw FileError(Fault::CannotWriteFile, target);
            }
        }
        syncFolders(foldersOf(named));
        all.insert(all.end(), named.begin(), named.end());
        deleteFile(journal);
    }
    for (const std::string& target : all) {
        deleteFile(target + StagedFiles::kNewSuffix);
        deleteFile(target + StagedFiles::kOldSuffix);
    }
}

void StagedFiles::discard() {
    for (const Entry& e : entries_)
        if (!e.remove) deleteFile(e.target + kNewSuffix);
    entries_.clear();
}

void MakeFileWritable(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    if (p.empty()) return;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

} // namespace stelvane
