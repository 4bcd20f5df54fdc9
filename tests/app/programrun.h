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

#include "support/fixtures.h"

namespace stelvane::testing {

inline QString builtProgramFolder() {
    const char* dir = std::getenv("STELVANE_PROGRAM_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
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
