/*
 * Holds the lock on a project through a QLockFile beside it. acquire maps the lock's path, lets
 * TakeLock decide, and replaces the held lock only on success, so a failed attempt leaves the
 * earlier project locked. heldByOther runs the same steps on a temporary object.
 */
#include "platform/projectlock.h"

#include "platform/paths.h"

#include <QLockFile>
#include <QString>

namespace stelvane {

namespace {

// Null when the path maps to no native file, as on an unknown drive; acquire reports that as
// Unlockable.
std::unique_ptr<QLockFile> lockFor(const std::string& projectFile) {
    const auto native = toNativePath(ProjectLock::lockFileOf(projectFile));
    if (native.empty()) return nullptr;
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(native.string()));
    // A copy may keep its project open for days: only a dead owner makes the lock stale.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

// Defaulted here because the header only forward-declares QLockFile, and unique_ptr needs the
// whole type to destroy one.
ProjectLock::ProjectLock() = default;
ProjectLock::~ProjectLock() = default;
ProjectLock::ProjectLock(ProjectLock&&) noexcept = default;
ProjectLock& ProjectLock::operator=(ProjectLock&&) noexcept = default;

std::string ProjectLock::lockFileOf(const std::string& projectFile) {
    // "C:\a\b.ktv" gives "C:\a\.~lock.b.ktv#".
    return folderOf(projectFile) + "\\.~lock." + fileNameOf(projectFile) + "#";
}

ProjectLock::Result ProjectLock::acquire(const std::string& projectFile, bool takeOver) {
    holderHost_.clear();
    holderProcess_ = 0;
    holder_ = {};
    if (lock_ && sameText(project_, projectFile)) return Result::Taken;
    std::unique_ptr<QLockFile> lock = lockFor(projectFile);
    if (!lock) return Result::Unlockable;
    const LockTaking taking = TakeLock(*lock, toNativePath(lockFileOf(projectFile)), takeOver);
    if (taking.result != LockTaking::Result::Taken) {
        holder_ = taking.found;
        holderHost_ = holder_.host;
        holderProcess_ = holder_.process;
        if (taking.result == LockTaking::Result::CannotLock) return Result::Unlockable;
        return holder_.state == LockInspection::State::HeldHere ? Result::HeldByOther : Result::Unverifiable;
    }
    // The assignment destroys the previous QLockFile, which unlocks the project held until now.
    lock_ = std::move(lock);
    project_ = projectFile;
    return Result::Taken;
}

void ProjectLock::release() {
    lock_.reset();
    project_.clear();
}

bool ProjectLock::heldByOther(const std::string& projectFile) {
    // A free lock is taken for a moment and let go when the probe is destroyed on return.
    ProjectLock probe;
    const Result result = probe.acquire(projectFile);
    return result == Result::HeldByOther || result == Result::Unverifiable;
}

} // namespace stelvane
