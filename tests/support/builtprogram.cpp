/*
 * Locates the built program, copies its folder for a test to run in, and polls for its effects;
 * copyTree goes down through the folders and skips each file named stelvane.
 */
#include "support/builtprogram.h"

#include <cstdlib>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace stelvane::testing {

QString builtProgramFolder() {
    const char* dir = std::getenv("STELVANE_PROGRAM_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyTree(entry.filePath(), to + "/" + entry.fileName());
        else if (entry.fileName() != "stelvane")
            QFile::copy(entry.filePath(), to + "/" + entry.fileName());
    }
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is tested before the clock, so it runs at least once even with a limit of
        // 0.
        if (timer.elapsed() > milliseconds) return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace stelvane::testing
