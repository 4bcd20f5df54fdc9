#include "platform/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace stelvane {

namespace {
QString runtimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}
} // namespace

SingleInstance::SingleInstance(const std::string& name) {
    path_ = (runtimeFolder() + "/stelvane-" + QString::fromStdString(name) + ".lock").toStdString();
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(path_));
    // A running copy may hold the lock for days: only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() { return lock_->isLocked() || lock_->tryLock(0); }

} // namespace stelvane
