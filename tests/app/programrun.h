// Running the built program from a test: its folder copied to a temporary home, and a
// wait on a condition the program's files or windows show.
#pragma once

#include <cstdlib>
#include <functional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

namespace stelvane::testing {

inline QString builtProgramFolder() {
    const char* dir = std::getenv("STELVANE_PROGRAM_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

// The program folder's resources, without the program itself.
inline void copyTree(const QString& from, const QString& to) {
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

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace stelvane::testing
