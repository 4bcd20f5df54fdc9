/*
 * Reads and writes fixed-size records at byte offsets worked out from the cursor. Opening learns
 * the file's size once; writes then raise it, and count and the end check of reads rely on it
 * without asking the file system again. Failures are thrown as FileError with the path.
 */
#include "platform/recordfile.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stelvane {

RecordFile::~RecordFile() { close(); }

// One atomic counter serves all objects of the process, so two files cannot draw the same stamp,
// even from different threads.
void RecordFile::changed() {
    static std::atomic<std::uint64_t> lastStamp{0};
    stamp_ = ++lastStamp;
}

// close leaves path_ as it is, so a caller may pass this object's own path() to reopen the file.
void RecordFile::openAs(const std::string& path, int flags, Fault failure) {
    close();
    path_ = path;
    const auto native = toNativePath(path);
    fd_ = native.empty() ? -1 : ::open(native.c_str(), flags | O_CLOEXEC, 0666);
    struct stat info {};
    // A failed fstat sets fd_ back to -1, so the next line throws for it too.
    if (fd_ >= 0 && ::fstat(fd_, &info) != 0) close();
    if (fd_ < 0) throw FileError(failure, path);
    if (flags & O_CREAT) noteEntryCreated(native);
    size_ = info.st_size;
    position_ = 0;
    changed();
}

void RecordFile::open(const std::string& path) { openAs(path, O_RDWR, Fault::CannotOpenFile); }

void RecordFile::create(const std::string& path) { openAs(path, O_RDWR | O_CREAT | O_TRUNC, Fault::CannotCreateFile); }

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    position_ = 0;
    size_ = 0;
    changed();
}

void RecordFile::requireOpen() const {
    if (fd_ < 0) throw FileError(Fault::FileNotOpen, path_);
}

long RecordFile::count() const {
    requireOpen();
    // The division drops a partial record at the end: 250 bytes of 100-byte records count as 2.
    return long(size_ / (long long)recordSize_);
}

void RecordFile::seek(long k) {
    requireOpen();
    if (k < 0) throw FileError(Fault::SeekBeforeStart, path_);
    // A cursor past the end is accepted: a write there extends the file, a read throws.
    position_ = k;
}

void RecordFile::read(std::span<std::uint8_t> record) {
    if (record.size() != recordSize_) {
        // Checked first, so a closed file is reported as not open rather than as a wrong size.
        requireOpen();
        throw FileError(Fault::WrongRecordSize, path_);
    }
    readRecords(record);
}

void RecordFile::readRecords(std::span<std::uint8_t> records) {
    requireOpen();
    if (records.size() % recordSize_ != 0) throw FileError(Fault::WrongRecordSize, path_);
    const long n = long(records.size() / recordSize_);
    // With 5 records and the cursor on 4, one record can be read, two throw. An empty span passes
    // anywhere.
    if (n > 0 && position_ + n > count()) throw FileError(Fault::ReadBeyondEnd, path_);
    const long long offset = position_ * (long long)recordSize_;
    std::size_t done = 0;
    while (done < records.size()) {
        const ssize_t got = ::pread(fd_, records.data() + done, records.size() - done, off_t(offset + (long long)done));
        if (got < 0 && errno == EINTR) continue;
        // pread may return less than asked, hence the loop; 0 means the file ends before size_
        // says.
        if (got <= 0) throw FileError(Fault::CannotReadFile, path_);
        done += std::size_t(got);
    }
    position_ += n;
}

void RecordFile::write(std::span<const std::uint8_t> record) {
    if (record.size() != recordSize_) {
        requireOpen();
        throw FileError(Fault::WrongRecordSize, path_);
    }
    writeRecords(record);
}

void RecordFile::writeRecords(std::span<const std::uint8_t> records) {
    requireOpen();
    if (records.size() % recordSize_ != 0) throw FileError(Fault::WrongRecordSize, path_);
    // An armed write fault fails its record; the records before it are written.
    const std::size_t count = records.size() / recordSize_;
    std::size_t allowed = count;
    // Asked once per record: a fault on the third of five gives allowed = 2, so two are written,
    // the cursor moves by two, and the call throws.
    for (std::size_t k = 0; k < count; ++k)
        if (injectedFault(FileStep::Write)) {
            allowed = k;
            break;
        }
    const long long offset = position_ * (long long)recordSize_;
    // Comes before the write, since a failed one may already have changed bytes.
    changed();
    if (allowed > 0) {
        if (!writeAllAt(fd_, records.first(allowed * recordSize_), offset)) throw FileError(Fault::CannotWriteFile, path_);
        // Overwriting earlier records must not shrink the size: with 10-byte records in 50 bytes,
        // writing record 2 ends at 30 and leaves 50.
        size_ = std::max(size_, offset + (long long)(allowed * recordSize_));
        position_ += long(allowed);
    }
    if (allowed < count) throw FileError(Fault::CannotWriteFile, path_);
    fileStepDone();
}

} // namespace stelvane
