#include "workspace/stagedfiles.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QLockFile>
#include <QString>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

bool exists(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    return !p.empty() && fs::exists(fs::symlink_status(p, ec));
}

// How long a commit waits for another process's commit of the same files to end: a
// commit is a few renames, but a loaded machine or a slow disk may hold one for seconds.
constexpr int kCommitLockWaitMs = 60000;

// The lock a commit of `journalBase` (and a recovery of it) holds while it moves files.
std::unique_ptr<QLockFile> commitLock(const std::string& journalBase) {
    const fs::path native = toNativePath(journalBase + StagedFiles::kLockSuffix);
    if (native.empty()) return nullptr;
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(native.string()));
    // Only a dead owner makes the lock stale, however long a commit takes.
    lock->setStaleLockTime(0);
    return lock;
}

// Takes the lock once the commit holding it ends (in short steps: the toolkit's own wait
// doubles its pauses, and a commit takes a moment), or gives up after kCommitLockWaitMs.
bool waitForLock(QLockFile& lock) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCommitLockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

std::string StagedFiles::processTag() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string tag = ".";
    for (const char* c = host; *c; ++c)
        tag += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '-';
    return tag + "-" + std::to_string(::getpid());
}

std::string StagedFiles::temporaryOf(const std::string& target, const std::string& tag) {
    return target + kNewSuffix + tag;
}

std::string StagedFiles::setAsideOf(const std::string& target, const std::string& tag) {
    return target + kOldSuffix + tag;
}

std::string StagedFiles::targetOfStagedName(const std::string& path) {
    for (const char* suffix : {kNewSuffix, kOldSuffix}) {
        const std::size_t at = path.rfind(suffix);
        // The tag holds no "\\" and no "~": what follows the suffix is a tag or nothing.
        if (at != std::string::npos && path.find_first_of("\\~", at + 2) == std::string::npos) return path.substr(0, at);
    }
    return path;
}

StagedFiles::~StagedFiles() { discard(); }

std::string StagedFiles::stage(const std::string& target) {
    const std::string temp = temporaryOf(target, tag_);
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

std::string StagedFiles::journalBase() const {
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
    auto temporary = [&](const Entry& e) { return temporaryOf(e.target, tag_); };
    auto setAside = [&](const std::string& target) { return setAsideOf(target, tag_); };
    // Every temporary is on the disk before the journal makes it part of the version a
    // recovery completes; after a power cut a renamed file would otherwise lack its data.
    for (const Entry& e : entries_)
        if (!e.remove && !syncFile(temporary(e))) throw FileError(Fault::CannotWriteFile, e.target);
    // Another process committing the same files finishes first: the moves of two commits
    // never interleave.
    const std::unique_ptr<QLockFile> lock = commitLock(journalBase());
    if (lock && !waitForLock(*lock)) throw FileError(Fault::CannotReplaceFile, targets.front());
    const std::string journal = journalBase() + tag_;
    std::string moves;
    for (const Entry& e : entries_) moves += std::string(e.remove ? "R " : "N ") + e.target + "\r\n";
    moves += std::string(kJournalEnd) + "\r\n";
    writeWholeFileDurably(journal, moves);

    // First every existing target steps aside, then the temporaries move in; on any
    // failure the moves made so far are undone in reverse order.
    std::vector<std::string> steppedAside;
    std::vector<std::string> movedIn;
    auto failWith = [&](Fault reason, const std::string& target) {
        const int cause = errno;
        bool undone = true;
        for (auto it = movedIn.rbegin(); it != movedIn.rend(); ++it)
            undone = renameFile(*it, temporaryOf(*it, tag_)) && undone;
        for (auto it = steppedAside.rbegin(); it != steppedAside.rend(); ++it)
            undone = renameFile(setAside(*it), *it) && undone;
        // Only a complete undo may drop the journal; otherwise it stays with every
        // temporary, and the next open completes the new version.
        if (undone && syncFolders(folders)) deleteFile(journal);
        else entries_.clear();
        errno = cause;
        throw FileError(reason, target);
    };
    for (const Entry& e : entries_) {
        if (!exists(e.target)) continue;
        deleteFile(setAside(e.target));
        if (!renameFile(e.target, setAside(e.target))) failWith(Fault::CannotReplaceFile, e.target);
        steppedAside.push_back(e.target);
    }
    for (const Entry& e : entries_) {
        if (e.remove) continue;
        if (!renameFile(temporary(e), e.target)) failWith(Fault::CannotWriteFile, e.target);
        movedIn.push_back(e.target);
    }
    // The moves are on the disk before the journal goes.
    syncFolders(folders);
    deleteFile(journal);
    for (const std::string& target : steppedAside) deleteFile(setAside(target));
    entries_.clear();
}

namespace {

// Completes or undoes the commit whose journal is `journal`, under the tag `tag`; the
// targets it names are added to `named`.
void recoverJournal(const std::string& journal, const std::string& tag, std::vector<std::string>& named) {
    deleteFile(journal + ".~part");
    if (!fileExists(journal)) return;
    const std::vector<std::string> lines = readTextLines(journal);
    const bool whole = !lines.empty() && lines.back() == kJournalEnd;
    std::vector<std::string> moved;
    for (std::size_t k = 0; whole && k + 1 < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.size() < 3 || line[1] != ' ' || (line[0] != 'N' && line[0] != 'R')) continue;
        const std::string target = line.substr(2);
        moved.push_back(target);
        if (line[0] == 'R') {
            deleteFile(target);
        } else if (const std::string temp = StagedFiles::temporaryOf(target, tag);
                   fileExists(temp) && !renameFile(temp, target)) {
            throw FileError(Fault::CannotWriteFile, target);
        }
    }
    syncFolders(foldersOf(moved));
    named.insert(named.end(), moved.begin(), moved.end());
    deleteFile(journal);
}

// The names in `folder` that are `name` followed by a tag (or by nothing).
std::vector<std::string> taggedNames(const std::string& folder, const std::string& name) {
    std::vector<std::string> tags;
    for (const std::string& file : listFiles(folder)) {
        if (!file.starts_with(name)) continue;
        const std::string tag = file.substr(name.size());
        if (tag.find('~') == std::string::npos && !tag.ends_with(StagedFiles::kLockSuffix)) tags.push_back(tag);
    }
    return tags;
}

} // namespace

void RecoverStagedFiles(const std::string& journal, const std::vector<std::string>& targets) {
    // A commit under way in another process is its own to finish.
    const std::unique_ptr<QLockFile> lock = commitLock(journal);
    if (lock && !lock->tryLock(0) && lock->error() == QLockFile::LockFailedError) return;
    std::vector<std::string> all = targets;
    for (const std::string& tag : taggedNames(folderOf(journal), fileNameOf(journal)))
        recoverJournal(journal + tag, tag, all);
    for (const std::string& target : all) {
        for (const char* suffix : {StagedFiles::kNewSuffix, StagedFiles::kOldSuffix}) {
            const std::string name = fileNameOf(target) + suffix;
            for (const std::string& tag : taggedNames(folderOf(target), name)) deleteFile(target + suffix + tag);
        }
    }
}

void StagedFiles::discard() {
    for (const Entry& e : entries_)
        if (!e.remove) deleteFile(temporaryOf(e.target, tag_));
    entries_.clear();
}

void MakeFileWritable(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    if (p.empty()) return;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

} // namespace stelvane
