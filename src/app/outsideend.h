// The end of the program asked from outside: SIGTERM and SIGHUP (a kill, the system's
// shutdown, a closed terminal) and the desktop session's end. A signal handler only
// writes a byte into a pipe (the one thing it may safely do); the event loop reads it and
// calls `end`, which ends the program as its window's close does, without questions.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace stelvane {

class OutsideEnd {
public:
    // Installs the handlers; `end` runs on the event loop, once per request.
    explicit OutsideEnd(std::function<void()> end);
    // Puts the default handlers back.
    ~OutsideEnd();
    OutsideEnd(const OutsideEnd&) = delete;
    OutsideEnd& operator=(const OutsideEnd&) = delete;

private:
    std::function<void()> end_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace stelvane
