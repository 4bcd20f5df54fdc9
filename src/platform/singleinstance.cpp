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

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() { return lock_->isLocked() || lock_->tryLock(0); }

} // namespace stelvane
