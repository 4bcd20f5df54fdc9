/*
 * Prepares a lock file path and its QLockFile on construction, takes the lock only in tryAcquire,
 * and maps TakeLock's answer to a Result.
 */
#include "platform/singleinstance.h"

#include <QDir>
#include <QLockFile>

namespace stelvane {

SingleInstance::SingleInstance(const std::string& programFolder) {
    const QString folder = QString::fromStdString(programFolder);
    QDir().mkpath(folder);
    path_ = QDir(folder).filePath(kLockName).toStdString();
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(path_));
    // A running copy may hold the lock for days: only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
}

// Defined here because unique_ptr needs the complete QLockFile, which the header only declares.
SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::tryAcquire(bool takeOver) {
    // A repeated call while holding the lock leaves found_ unchanged.
    if (lock_->isLocked()) return Result::Taken;
    const LockTaking taking = TakeLock(*lock_, path_, takeOver);
    found_ = taking.found;
    switch (taking.result) {
    case LockTaking::Result::Taken: return Result::Taken;
    case LockTaking::Result::CannotLock: return Result::CannotLock;
    case LockTaking::Result::Held: break;
    }
    // Only HeldHere proves a running copy; any other state gives Unverifiable.
    return found_.state == LockInspection::State::HeldHere ? Result::Running : Result::Unverifiable;
}

void SingleInstance::release() { lock_->unlock(); }

} // namespace stelvane
