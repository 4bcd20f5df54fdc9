#include "app/outsideend.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace stelvane {
namespace {

// The pipe between the handler and the event loop: [0] read by the loop, [1] written by
// the handler. Both ends are non-blocking and closed on exec, so no program started
// from here inherits them.
int endPipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGTERM, SIGHUP};

extern "C" void askToEnd(int) {
    const int saved = errno;
    const char byte = 'e';
    [[maybe_unused]] const ssize_t written = ::write(endPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

OutsideEnd::OutsideEnd(std::function<void()> end) : end_(std::move(end)) {
    if (::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(endPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[64];
        while (::read(endPipe[0], bytes, sizeof bytes) > 0) {
        }
        end_();
    });
    struct sigaction action {};
    action.sa_handler = askToEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    // The session ends: the work is handled as a signal's end handles it, with no question
    // that would hold the session's end up.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::commitDataRequest, notifier_.get(), [this](QSessionManager&) { end_(); },
                         Qt::DirectConnection);
}

OutsideEnd::~OutsideEnd() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    notifier_.reset();
    for (int& fd : endPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

} // namespace stelvane
