#include "workspace/storage/stagedfiles.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/lockfiles.h"
#include "platform/paths.h"

#include <QLockFile>
#include <QString>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <filesystem>
#include <map>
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
// A lock another computer holds is taken over after that wait.
constexpr int kCommitLockWaitMs = 60000;
// A commit writes its lock's content right after making it: a lock that says nothing of
// its holder for this long belongs to a commit that died in between.
constexpr std::int64_t kDamagedLockSeconds = 2;

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Takes the lock a commit of `journalBase` (and a recovery of it) holds while it moves
// files. A stale lock is taken over at once, a damaged one (empty, garbage, a folder,
// unreadable) once it stayed so kDamagedLockSeconds, another computer's after
// kCommitLockWaitMs; a running process of this computer's is waited for. With `wait`
// false nothing is waited for: null while the lock is held, a lock not taken where none
// can be made. FileError (naming the lock) when the wait ends with the lock still held,
// or no lock can be made for a commit.
std::unique_ptr<QLockFile> takeCommitLock(const std::string& journalBase, bool wait) {
    const std::string lockPath = journalBase + StagedFiles::kLockSuffix;
    const fs::path native = toNativePath(lockPath);
    if (native.empty()) throw FileError(Fault::CannotCreateFile, lockPath);
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(native.string()));
    // Only a dead owner makes the lock stale, however long a commit takes.
    lock->setStaleLockTime(0);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto waited = std::chrono::steady_clock::now() - start;
        const LockInspection found = InspectLock(native);
        bool takeOver = false;
        if (found.state == LockInspection::State::Unverifiable) {
            if (found.finding != LockInspection::Finding::Lock)
                takeOver = secondsNow() - found.date >= kDamagedLockSeconds ||
                           waited >= std::chrono::seconds(kDamagedLockSeconds);
            else
                takeOver = waited >= std::chrono::milliseconds(kCommitLockWaitMs);
        }
        const LockTaking taking = TakeLock(*lock, native, takeOver);
        if (taking.result == LockTaking::Result::Taken) return lock;
        // No lock can be made there (a folder that is not there, or read-only): a commit
        // cannot go on, a recovery goes on without it and meets what it meets.
        if (taking.result == LockTaking::Result::CannotLock) {
            if (wait) throw FileError(Fault::CannotCreateFile, lockPath);
            return lock;
        }
        if (!wait) return nullptr;
        if (waited > std::chrono::milliseconds(kCommitLockWaitMs) + std::chrono::seconds(1))
            throw FileError(Fault::SaveUnderWay, lockPath);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Whether the process a tag names may still be running: one of this computer whose
// process is there, or one of another computer, which cannot be checked from here.
bool ownerMayRun(const std::string& tag) {
    const std::string ours = StagedFiles::processTag();
    const std::size_t dash = tag.rfind('-'), ourDash = ours.rfind('-');
    if (tag.size() < 3 || tag[0] != '.' || dash == std::string::npos || dash == 0) return false;
    if (tag.substr(1, dash - 1) != ours.substr(1, ourDash - 1)) return true;
    long long process = 0;
    const char* digits = tag.data() + dash + 1;
    const auto [end, ec] = std::from_chars(digits, tag.data() + tag.size(), process);
    if (ec != std::errc() || end != tag.data() + tag.size() || process <= 0) return false;
    return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
}

// Completes or undoes, under the commit lock, what commits that died left of `journal`'s
// commits and of `targets` (see RecoverStagedFiles).
void recoverUnderLock(const std::string& journal, const std::vector<std::string>& targets);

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
    // never interleave. What a commit that died left is put in order before this one
    // moves anything, so that no journal of its stays to be replayed over this version.
    const std::unique_ptr<QLockFile> lock = takeCommitLock(journalBase(), true);
    recoverUnderLock(journalBase(), targets);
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

// The tags in `folder` of the names that are `name` followed by a tag and, with
// `parts`, by ".~part" (a journal whose write was cut short).
std::vector<std::string> taggedNames(const std::string& folder, const std::string& name, bool parts = false) {
    std::vector<std::string> tags;
    for (const std::string& file : listFiles(folder)) {
        if (!file.starts_with(name)) continue;
        std::string tag = file.substr(name.size());
        if (parts) {
            if (!tag.ends_with(".~part")) continue;
            tag.resize(tag.size() - 6);
        }
        if (tag.find('~') == std::string::npos && !tag.ends_with(StagedFiles::kLockSuffix)) tags.push_back(tag);
    }
    return tags;
}

void recoverUnderLock(const std::string& journal, const std::vector<std::string>& targets) {
    std::vector<std::string> all = targets;
    const std::string folder = folderOf(journal), name = fileNameOf(journal);
    // A journal is there only while its commit holds the lock: any found now belongs to a
    // commit that died. Its cut-short write goes too, unless its owner still runs.
    for (const std::string& tag : taggedNames(folder, name, true))
        if (!ownerMayRun(tag)) deleteFile(journal + tag + ".~part");
    for (const std::string& tag : taggedNames(folder, name)) recoverJournal(journal + tag, tag, all);
    // Temporaries of a process still staging its own save stay its own.
    for (const std::string& target : all) {
        for (const char* suffix : {StagedFiles::kNewSuffix, StagedFiles::kOldSuffix}) {
            const std::string staged = fileNameOf(target) + suffix;
            for (const std::string& tag : taggedNames(folderOf(target), staged))
                if (!ownerMayRun(tag) || std::string(suffix) == StagedFiles::kOldSuffix) deleteFile(target + suffix + tag);
        }
    }
}

} // namespace

bool StagedFilesLeft(const std::string& journal, const std::vector<std::string>& targets) {
    std::map<std::string, std::vector<std::string>> listed;
    auto namesIn = [&](const std::string& folder) -> const std::vector<std::string>& {
        auto it = listed.find(folder);
        if (it == listed.end()) it = listed.emplace(folder, listFiles(folder)).first;
        return it->second;
    };
    const std::string journalName = fileNameOf(journal);
    for (const std::string& file : namesIn(folderOf(journal)))
        if (file.starts_with(journalName)) return true; // a journal, or the lock a dead commit left
    for (const std::string& target : targets) {
        const std::string name = fileNameOf(target);
        for (const std::string& file : namesIn(folderOf(target)))
            for (const char* suffix : {StagedFiles::kNewSuffix, StagedFiles::kOldSuffix})
                if (file.starts_with(name + suffix)) return true;
    }
    return false;
}

void RecoverStagedFiles(const std::string& journal, const std::vector<std::string>& targets) {
    // Nothing left: no lock to take (each open and each start looks).
    if (!StagedFilesLeft(journal, targets)) return;
    // A commit under way in another process is its own to finish.
    if (!takeCommitLock(journal, false)) return;
    recoverUnderLock(journal, targets);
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
