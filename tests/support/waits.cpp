/*
 * Polls a condition, running a short event loop of about 10 ms between two looks.
 */
#include "support/waits.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace stelvane::testing {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Checked after `done`, so even a timeout of 0 tries the condition once.
        if (clock.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace stelvane::testing
