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

bool StagedFiles::isRemoved(const std::string& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.target == target && e.remove; });
}

void StagedFiles::commit() {
    // First every existing target steps aside, then the temporaries move in; on any
    // failure the moves made so far are undone in reverse order.
    std::vector<std::string> setAside;
    std::vector<std::string> movedIn;
    auto rollBack = [&] {
        for (auto it = movedIn.rbegin(); it != movedIn.rend(); ++it) renameFile(*it, *it + kNewSuffix);
        for (auto it = setAside.rbegin(); it != setAside.rend(); ++it) renameFile(*it + kOldSuffix, *it);
    };
    for (const Entry& e : entries_) {
        if (folderExists(e.target)) {
            rollBack();
            throw FileError(Fault::FolderInTheWay, e.target);
        }
        if (!exists(e.target)) continue;
        deleteFile(e.target + kOldSuffix);
        if (!renameFile(e.target, e.target + kOldSuffix)) {
            rollBack();
            throw FileError(Fault::CannotReplaceFile, e.target);
        }
        setAside.push_back(e.target);
    }
    for (const Entry& e : entries_) {
        if (e.remove) continue;
        if (!renameFile(e.target + kNewSuffix, e.target)) {
            rollBack();
            throw FileError(Fault::CannotWriteFile, e.target);
        }
        movedIn.push_back(e.target);
    }
    for (const std::string& target : setAside) deleteFile(target + kOldSuffix);
    entries_.clear();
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
