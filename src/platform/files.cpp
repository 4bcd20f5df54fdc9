/*
 * Carries out file and folder operations on Windows-form paths with system calls and
 * std::filesystem. Each path is first turned into a native one, and an empty result is a failure.
 * Steps that change a folder's entries then report them through noteEntryCreated or
 * noteEntryRemoved and call fileStepDone, in that order, so a test's listener runs after the
 * change is noted. Copies, renames, whole-file reads and whole-file writes also ask injectedFault,
 * which shares its countdowns with failFileStepAt. Copies, deletes and renames answer with a bool,
 * while whole-file reads and writes throw FileError.
 */
#include "platform/files.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <thread>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace stelvane {

namespace {

// Steps still to go before the armed failure, per kind; 0 when not armed.
std::atomic<int> faultCountdown[4];
std::atomic<FileStepListener> stepListener{nullptr};

// Opens read-only, which is enough for fsync. With O_DIRECTORY in the flags, a path that is not a
// folder fails at the open.
bool syncNative(const fs::path& p, int flags) {
    const int fd = p.empty() ? -1 : ::open(p.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // The close stands first so that it also runs after a failed fsync.
    return ::close(fd) == 0 && synced;
}

} // namespace

void setFileStepListener(FileStepListener listener) { stepListener = listener; }

void fileStepDone() {
    // Loaded once into a local, so a listener cleared between the test and the call cannot lead to
    // a null call.
    if (const FileStepListener listener = stepListener.load()) listener();
}

bool syncFile(const std::string& path) { return syncNative(toNativePath(path), 0); }

bool syncFolder(const std::string& folder) { return syncNative(toNativePath(folder), O_DIRECTORY); }

// Counts one step down and tells whether it was the armed one. Armed with 3, the first two calls
// take the count to 2 and 1 and return false, the third takes it to 0 and returns true, and later
// calls find 0 and return false. The exchange reloads n when another thread got in between, so two
// threads never use up the same count.
bool injectedFault(FileStep step) {
    std::atomic<int>& left = faultCountdown[static_cast<int>(step)];
    int n = left.load();
    while (n > 0 && !left.compare_exchange_weak(n, n - 1)) {
    }
    return n == 1;
}

// A new arming replaces the count left from an earlier one; zero or a negative number disarms the
// kind.
void failFileStepAt(FileStep step, int nth) {
    faultCountdown[static_cast<int>(step)] = nth > 0 ? nth : 0;
}

void clearFileFaults() {
    for (auto& left : faultCountdown)
        left = 0;
    stepListener = nullptr;
}

bool fileExists(const std::string& path) { return fs::is_regular_file(resolvedStatus(path)); }

bool folderExists(const std::string& path) { return fs::is_directory(resolvedStatus(path)); }

bool createFolders(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    if (p.empty()) return false;
    fs::create_directories(p, ec);
    // create_directories does not tell which parents it made, so the folder and each parent are
    // noted, existing ones too: for /a/b that is /a/b, then /a. The root has no relative part and
    // ends the loop.
    for (fs::path made = p; made.has_relative_path(); made = made.parent_path()) noteEntryCreated(made);
    // The answer comes from the folder itself, not from the error of the creation.
    return fs::is_directory(p, ec);
}

namespace {

// A copy of one file to another path: the paths resolved, a missing source refused, the
// fault seam, an existing target left alone when asked or when it is the source itself,
// then `copy(source, target)` and the step noted.
template <typename Copy>
bool copyThrough(const std::string& from, const std::string& to, bool failIfExists, Copy&& copy) {
    std::error_code ec;
    const ResolvedPath source = resolvePath(from), target = resolvePath(to);
    const fs::path &src = source.native, &dst = target.native;
    if (src.empty() || dst.empty() || !fs::is_regular_file(source.status)) return false;
    // Asked only after the source is known to exist, so a copy refused for a missing source does
    // not use up an armed failure.
    if (injectedFault(FileStep::Copy)) return false;
    if (fs::exists(target.status)) {
        if (failIfExists) return false;
        // fs::copy_file reports an error when both paths are the same file; here that counts as
        // done, with no entry or step noted.
        if (fs::equivalent(src, dst, ec)) return true;
    }
    if (!copy(src, dst)) return false;
    noteEntryCreated(dst);
    fileStepDone();
    return true;
}

// The whole source written over the target from its start, then the target cut to that
// length and given the source's mode.
bool copyOver(const fs::path& src, const fs::path& dst) {
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat info {};
    // A new target stays private to its owner until the source's mode is set at the end. There is
    // no O_TRUNC, so the old blocks are written over. If fstat fails, out stays -1 and the copy
    // fails.
    const int out = ::fstat(in, &info) == 0 ? ::open(dst.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600) : -1;
    bool copied = out >= 0;
    off_t offset = 0;
    while (copied && offset < info.st_size) {
        const ssize_t sent = ::sendfile(out, in, &offset, std::size_t(info.st_size - offset));
        if (sent < 0 && errno == EINTR) continue;
        // sendfile moves offset on by itself and may send less than asked. Zero means the source
        // became shorter than its recorded size; taking that as a failure also keeps the loop from
        // running forever.
        copied = sent > 0;
    }
    // A 6-byte source over a 10-byte target leaves 4 old bytes behind, which the cut removes. The
    // mask keeps the permission bits and drops the file type from st_mode.
    copied = copied && ::ftruncate(out, info.st_size) == 0 && ::fchmod(out, info.st_mode & 07777) == 0;
    if (out >= 0) copied = ::close(out) == 0 && copied;
    ::close(in);
    return copied;
}

} // namespace

bool copyFile(const std::string& from, const std::string& to, bool failIfExists) {
    return copyThrough(from, to, failIfExists, [](const fs::path& src, const fs::path& dst) {
        std::error_code ec;
        return fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec) && !ec;
    });
}

bool copyFileOver(const std::string& from, const std::string& to) { return copyThrough(from, to, false, copyOver); }

bool deleteFile(const std::string& path) {
    std::error_code ec;
    const ResolvedPath target = resolvePath(path);
    const fs::path& p = target.native;
    // Only a regular file gets as far as the removal; a folder or a missing path gives false, and
    // no step is counted.
    const bool removed = !p.empty() && fs::is_regular_file(target.status) && fs::remove(p, ec);
    if (removed) noteEntryRemoved(p);
    if (removed) fileStepDone();
    return removed;
}

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    const fs::path src = toNativePath(from), dst = toNativePath(to);
    if (src.empty() || dst.empty() || injectedFault(FileStep::Rename)) return false;
    // An existing target file is replaced by the rename.
    fs::rename(src, dst, ec);
    if (ec) return false;
    noteEntryRemoved(src);
    noteEntryCreated(dst);
    fileStepDone();
    return true;
}

std::vector<std::string> listFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path p = toNativePath(folder);
    if (p.empty()) return names;
    // A folder that cannot be opened gives an empty list, since the iterator then starts at its
    // end.
    for (const auto& entry : fs::directory_iterator(p, ec))
        if (entry.is_regular_file(ec))
            // A name Windows-1252 cannot carry would stand for another file: left out.
            if (auto name = utf8ToCp1252Exactly(entry.path().filename().string())) names.push_back(std::move(*name));
    // The directory gives its entries in no set order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

long long fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(toNativePath(path), ec);
    return ec ? -1 : static_cast<long long>(size);
}

std::optional<FileVersion> fileVersion(const std::string& path) {
    const fs::path p = toNativePath(path);
    struct stat info {};
    if (p.empty() || ::stat(p.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // The inode changes when another file is renamed into place, and the change time moves even
    // when a program sets the modification time back.
    return FileVersion{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), (long long)info.st_size,
                       (long long)info.st_mtim.tv_sec, (long long)info.st_mtim.tv_nsec,
                       (long long)info.st_ctim.tv_sec, (long long)info.st_ctim.tv_nsec};
}

std::string readWholeFile(const std::string& path) {
    const fs::path p = toNativePath(path);
    const int fd = p.empty() ? -1 : ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(Fault::CannotOpenFile, path);
    // The file is already open here, so an armed failure appears as a read error and a missing
    // file does not use it up.
    if (injectedFault(FileStep::Read)) {
        ::close(fd);
        throw FileError(Fault::CannotReadFile, path);
    }
    // Read straight into the text at the size the file has; a file that grows meanwhile
    // (or reports no size) is read on to its end.
    struct stat info {};
    std::string bytes;
    // The extra byte lets the end be found without growing the buffer: a 100-byte file gets 101
    // bytes, the first read takes 100 and the next, with one byte of room, returns 0.
    bytes.resize(::fstat(fd, &info) == 0 && info.st_size > 0 ? std::size_t(info.st_size) + 1 : 4096);
    std::size_t used = 0;
    for (;;) {
        // A read into no room would return 0 and pass for the end of the file, so a full buffer is
        // doubled first.
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw FileError(Fault::CannotReadFile, path);
        }
        if (n == 0) break;
        used += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

// Each round goes on where the last one stopped: if 4 of 10 bytes at offset 100 are taken, the
// other 6 go to 104. pwrite leaves the descriptor's own position alone. A return of zero counts as
// a failure, and empty input succeeds without a call.
bool writeAllAt(int fd, std::span<const std::uint8_t> bytes, long long offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
        offset += n;
    }
    return true;
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
    const ResolvedPath target = resolvePath(path);
    const fs::path& p = target.native;
    if (p.empty()) throw FileError(Fault::CannotCreateFile, path);
    if (!fs::exists(target.status)) {
        // No old file to keep: written in place, and removed again when the write fails.
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const bool written =
                writeAllAt(fd, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 0);
            const bool closed = ::close(fd) == 0;
            // O_EXCL made this file new, so removing it on failure cannot take away someone
            // else's.
            if (!written || !closed || injectedFault(FileStep::Rename)) {
                ::unlink(p.c_str());
                throw FileError(Fault::CannotWriteFile, path);
            }
            noteEntryCreated(p);
            fileStepDone();
            return;
        }
        if (errno != EEXIST) throw FileError(Fault::CannotCreateFile, path);
        // Made by someone else meanwhile: replaced as an existing file is.
    }
    // Written beside the target and renamed over it, so a failed write keeps the old file.
    fs::path temporary = p;
    // The temporary lies in the target's folder, so the rename stays within one file system. One
    // left by an interrupted write is cut to nothing and used again.
    temporary += ".~part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError(Fault::CannotCreateFile, path);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closed before the stream is tested, because buffered bytes may fail to reach the file only
    // now.
    out.close();
    std::error_code ec;
    const bool refused = out && injectedFault(FileStep::Rename);
    if (out && !refused) fs::rename(temporary, p, ec);
    if (!out || refused || ec) {
        fs::remove(temporary, ec);
        throw FileError(Fault::CannotWriteFile, path);
    }
    noteEntryCreated(p);
    fileStepDone();
}

void writeWholeFileInPlace(const std::string& path, const std::string& bytes) {
    const ResolvedPath target = resolvePath(path);
    const fs::path& p = target.native;
    if (p.empty()) throw FileError(Fault::CannotCreateFile, path);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Replacing needs write access to the folder rather than to the file, so this can succeed
        // where the open was refused.
        writeWholeFile(path, bytes);
        return;
    }
    bool written = writeAllAt(fd, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 0);
    // Cut only after the write: 5 bytes over an 8-byte file leave 3 old ones until here.
    written = written && ::ftruncate(fd, off_t(bytes.size())) == 0;
    written = ::close(fd) == 0 && written;
    // The old content is already overwritten at this point, so there is nothing to go back to and
    // the file is removed.
    if (!written || injectedFault(FileStep::Rename)) {
        ::unlink(p.c_str());
        noteEntryRemoved(p);
        throw FileError(Fault::CannotWriteFile, path);
    }
    noteEntryCreated(p);
    fileStepDone();
}

void writeWholeFileDurably(const std::string& path, const std::string& bytes) {
    const fs::path p = toNativePath(path);
    if (p.empty()) throw FileError(Fault::CannotCreateFile, path);
    fs::path temporary = p;
    temporary += ".~part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw FileError(Fault::CannotCreateFile, path);
    bool written = writeAllAt(fd, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 0);
    // The data must be on the disk before the rename, or after a power cut the name could point to
    // a file without its content.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    std::error_code ec;
    if (written && !injectedFault(FileStep::Rename)) fs::rename(temporary, p, ec);
    else ec = std::make_error_code(std::errc::io_error);
    // The folder is flushed after the rename, so when only that flush fails the new content
    // already stands at the path; the caller still gets the error, as the rename may not be on the
    // disk.
    if (ec || !syncNative(p.parent_path(), O_DIRECTORY)) {
        fs::remove(temporary, ec);
        throw FileError(Fault::CannotWriteFile, path);
    }
    noteEntryCreated(p);
    fileStepDone();
}

namespace {

constexpr const char* kSetAsideSuffix = ".~gone";

// Removals under way. Each folder set aside is removed by a thread of its own that ends
// with it; only an atomic count is shared, so a process forked meanwhile inherits no
// held lock. A removal cut short by the program's end is finished by the next start.
std::atomic<int> removalsUnderway{0};

void removeInBackground(fs::path folder) {
    // Counted before the thread starts, so a waitForFolderRemovals called right afterwards cannot
    // miss it.
    removalsUnderway.fetch_add(1);
    std::thread([folder = std::move(folder)] {
        std::error_code ec;
        fs::remove_all(folder, ec);
        removalsUnderway.fetch_sub(1);
        removalsUnderway.notify_all();
    }).detach();
}

} // namespace

bool emptyFolderAtOnce(const std::string& folder) {
    const fs::path p = toNativePath(folder);
    if (p.empty()) return false;
    std::error_code ec;
    const fs::path parent = p.parent_path();
    // For a folder named work the prefix is work.~gone, and the first free name is work.~gone1.
    // Leftovers are found by the same prefix.
    const std::string asidePrefix = p.filename().string() + kSetAsideSuffix;
    // What an earlier run set aside and did not finish removing (a removal still under
    // way is met again: removing twice is harmless).
    for (const auto& entry : fs::directory_iterator(parent, ec))
        if (entry.path().filename().string().starts_with(asidePrefix) && entry.is_directory(ec))
            removeInBackground(entry.path());
    if (fs::is_directory(p, ec)) {
        fs::path aside;
        for (int n = 1; n < 10000; ++n) {
            const fs::path candidate = parent / (asidePrefix + std::to_string(n));
            // symlink_status does not follow links, so a link with a missing target also counts as
            // a taken name.
            if (fs::exists(fs::symlink_status(candidate, ec))) continue;
            fs::rename(p, candidate, ec);
            if (!ec) aside = candidate;
            // One rename is tried, whatever its result; if it fails, aside stays empty and the
            // files are deleted one by one below.
            break;
        }
        if (aside.empty()) {
            for (const std::string& name : listFiles(folder))
                if (!name.starts_with(".")) deleteFile(folder + "\\" + name);
            return true;
        }
        noteEntryRemoved(p);
        fs::create_directory(p, ec);
        noteEntryCreated(p);
        // The entries to keep must be back before the removal starts, or the thread would delete
        // them with the rest.
        for (const auto& entry : fs::directory_iterator(aside, ec))
            if (entry.path().filename().string().starts_with(".")) fs::rename(entry.path(), p / entry.path().filename(), ec);
        removeInBackground(aside);
        fileStepDone();
    }
    // Creates the folder when it was missing, and otherwise confirms that it is there.
    return createFolders(folder);
}

void waitForFolderRemovals() {
    // A wake-up only means the count changed, perhaps from 3 to 2, so it is read again until it is
    // 0.
    for (int n = removalsUnderway.load(); n != 0; n = removalsUnderway.load()) removalsUnderway.wait(n);
}

// "a\r\n\r\nb" gives "a", "" and "b": an empty line between two line ends is kept, but a line end
// at the close of the text adds no further line. The views are valid only as long as the text they
// point into.
std::vector<std::string_view> splitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> readTextLines(const std::string& path) {
    const std::string text = readWholeFile(path);
    const std::vector<std::string_view> views = splitTextLines(text);
    // The views point into the local text, so the lines are copied into strings before it goes.
    return {views.begin(), views.end()};
}

// An empty list writes an empty file. A line that itself holds a CR or LF is read back as more
// than one.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    writeWholeFile(path, text);
}

Fault WriteFailureCause(const std::string& target, int systemError, Fault otherwise) {
    // A folder at the target is looked for first, whatever the error number says.
    if (folderExists(target) || systemError == EISDIR) return Fault::FolderInTheWay;
    if (systemError == ENOSPC || systemError == EDQUOT) return Fault::DiskFull;
    if (systemError == EACCES || systemError == EPERM || systemError == EROFS) return Fault::NoWriteAccess;
    // The error number was lost on the way (a library call, a clean-up after it): the
    // target's folder tells what it can.
    const fs::path file = toNativePath(target);
    if (file.empty()) return otherwise;
    const fs::path folder = file.parent_path();
    // An existing file must be writable as well as its folder. The || stops at the access call
    // that failed, so the errno read next is that call's; a missing folder gives ENOENT and so
    // `otherwise`.
    if (::access(folder.c_str(), W_OK) != 0 || (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0))
        return errno == EROFS || errno == EACCES || errno == EPERM ? Fault::NoWriteAccess : otherwise;
    struct statvfs space {};
    // f_bavail counts the blocks open to ordinary users, so the disk counts as full even when
    // blocks reserved for root remain.
    if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return Fault::DiskFull;
    return otherwise;
}

} // namespace stelvane
