// The built program as the tests of this folder start it: its folder (STELVANE_PROGRAM_DIR,
// set by the test main), a copy of that folder's shipped files as a fresh program folder,
// and waiting for what a running program leaves behind.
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

// Copies the program folder's files and folders, the executable left where it is (it
// finds its program folder through STELVANE_HOME).
inline void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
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
