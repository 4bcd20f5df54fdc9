#include "platform/lockfiles.h"

#include <QByteArray>
#include <QLockFile>
#include <QSysInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

// A lock is a few short lines; anything longer is not one.
constexpr std::size_t kLongestLock = 4096;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The file name of the program a process runs, empty when it cannot be read.
std::string programOf(long long process) {
    const std::string link = "/proc/" + std::to_string(process) + "/exe";
    std::error_code ec;
    const fs::path target = fs::read_symlink(link, ec);
    if (ec) return {};
    // A program replaced while it runs (an upgrade) is still the lock's holder.
    std::string name = target.filename().string();
    constexpr std::string_view kReplaced = " (deleted)";
    if (name.ends_with(kReplaced)) name.resize(name.size() - kReplaced.size());
    return name;
}

bool running(long long process, const std::string& program) {
    if (::kill(pid_t(process), 0) != 0 && errno == ESRCH) return false;
    // A process number used again by another program is not the lock's holder.
    const std::string now = programOf(process);
    const std::string named = fs::path(program).filename().string();
    return now.empty() || named.empty() || now == named;
}

// Reads a regular file of at most kLongestLock bytes without blocking; false when it
// cannot be read.
bool readSmallFile(const fs::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[kLongestLock + 1];
    std::size_t got = 0;
    bool ok = true;
    while (got < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    text.assign(buffer, got);
    return ok;
}

} // namespace

LockInspection InspectLock(const fs::path& lock) {
    LockInspection found;
    struct stat st {};
    if (::lstat(lock.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            found.state = LockInspection::State::Unverifiable;
            found.finding = LockInspection::Finding::Unreadable;
        }
        return found;
    }
    found.date = std::int64_t(st.st_mtime);
    found.state = LockInspection::State::Unverifiable;
    if (S_ISDIR(st.st_mode)) {
        found.finding = LockInspection::Finding::Folder;
        return found;
    }
    std::string text;
    if (!S_ISREG(st.st_mode) || !readSmallFile(lock, text)) {
        found.finding = LockInspection::Finding::Unreadable;
        return found;
    }
    if (text.empty()) {
        found.finding = LockInspection::Finding::Empty;
        return found;
    }
    const std::vector<std::string> lines = linesOf(text);
    long long process = 0;
    const std::string& first = lines.front();
    const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), process);
    if (text.size() > kLongestLock || lines.size() < 3 || ec != std::errc() || end != first.data() + first.size() ||
        process <= 0) {
        found.finding = LockInspection::Finding::Damaged;
        return found;
    }
    found.finding = LockInspection::Finding::Lock;
    found.process = process;
    found.host = lines[2];
    const std::string machine = lines.size() > 3 ? lines[3] : std::string();
    const std::string boot = lines.size() > 4 ? lines[4] : std::string();
    const QByteArray ourMachine = QSysInfo::machineUniqueId();
    const bool sameHost = !machine.empty() && !ourMachine.isEmpty()
                              ? machine == ourMachine.toStdString()
                              : found.host.empty() || found.host == QSysInfo::machineHostName().toStdString();
    if (!sameHost) return found;
    const bool startedAgain = !boot.empty() && boot != QSysInfo::bootUniqueId().toStdString();
    found.state = !startedAgain && running(process, lines[1]) ? LockInspection::State::HeldHere
                                                              : LockInspection::State::Stale;
    return found;
}

bool ClearLockPlace(const fs::path& lock) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(lock, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) fs::remove_all(lock, ec);
    else fs::remove(lock, ec);
    return !fs::exists(fs::symlink_status(lock, ec));
}

LockTaking TakeLock(QLockFile& lock, const fs::path& path, bool takeOver) {
    using State = LockInspection::State;
    LockInspection found;
    // Another process may take or clear the lock between a look and a try: a few rounds.
    for (int round = 0; round < 4; ++round) {
        found = InspectLock(path);
        if (found.state == State::HeldHere) return {LockTaking::Result::Held, found};
        if (found.state == State::Unverifiable && !takeOver) return {LockTaking::Result::Held, found};
        // The toolkit clears a stale lock itself, guarded against a second process doing
        // the same; a place it does not take for a lock is cleared here.
        if (found.state == State::Unverifiable || (found.state == State::Stale && round > 0)) ClearLockPlace(path);
        if (lock.tryLock(0)) return {LockTaking::Result::Taken, found};
        if (lock.error() != QLockFile::LockFailedError) return {LockTaking::Result::CannotLock, found};
    }
    return {LockTaking::Result::Held, found};
}

} // namespace stelvane
