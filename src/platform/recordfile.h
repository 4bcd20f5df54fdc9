// Files of fixed-size records with no header: record k starts at byte k * size, and
// record 0 never carries data. Every open record file keeps a current record number
// beside one shared record buffer; after reading or writing record k the cursor is put
// back on k, so the two always agree.
//
// Each record is read and written straight at its place with one system call and no
// buffer of ours, so other readers of the file see every write at once. The size is
// learned when the file is opened and kept up to date by the writes: while a record file
// is open, its file is changed through it alone.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

namespace stelvane {

class RecordFile {
public:
    explicit RecordFile(std::size_t recordSize) : recordSize_(recordSize) {}
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens an existing file for reading and writing; FileError when it cannot.
    void open(const std::string& path);
    // Creates the file empty (replacing it) and opens it.
    void create(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    std::size_t recordSize() const { return recordSize_; }

    long count() const; // whole records in the file, record 0 included
    void seek(long k);
    long position() const { return position_; }
    bool atEnd() const { return position_ >= count(); }

    // Both move the cursor on by one. Reading at the end raises FileError; writing beyond
    // the end extends the file, and a gap before the record reads as zero bytes.
    void read(std::span<std::uint8_t> record);
    void write(std::span<const std::uint8_t> record);
    // Reads or writes whole records one after another from the cursor in one go and moves
    // the cursor past them. Reading beyond the end raises FileError.
    void readRecords(std::span<std::uint8_t> records);
    void writeRecords(std::span<const std::uint8_t> records);

    // A number that changes whenever the file is opened, created, closed or written through
    // this object, and is never the same for two states of any record file of the process:
    // what a reader learned from the file under one stamp still holds while it stays.
    std::uint64_t changeStamp() const { return stamp_; }

private:
    void requireOpen() const;
    void openAs(const std::string& path, int flags, Fault failure);
    void changed();

    std::size_t recordSize_;
    int fd_ = -1;
    std::string path_;
    long position_ = 0;
    long long size_ = 0; // bytes
    std::uint64_t stamp_ = 0;
};

// Whole records as they lie in a file from record 1, undecoded.
struct RecordBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
};

// A record file of one record type with its shared buffer and current record number.
// Record provides Size, encode() and decode().
template <typename Record>
class RecordStore {
public:
    RecordStore() : file(Record::Size) {}

    RecordFile file;
    Record buffer;
    long index = 0;

    // Reads record k into the buffer and leaves the cursor on k.
    const Record& readAt(long k) {
        file.seek(k);
        auto bytes = Record::blank();
        file.read(bytes);
        buffer = Record::decode(bytes);
        index = k;
        file.seek(k);
        return buffer;
    }
    // Writes the buffer (or the given record) at k and leaves the cursor on k.
    void writeAt(long k, const Record& record) {
        buffer = record;
        const auto bytes = buffer.encode();
        file.seek(k);
        file.write(bytes);
        index = k;
        file.seek(k);
    }
    long count() const { return file.count(); }
    bool isOpen() const { return file.isOpen(); }

    // Records 1 to the end as the file holds them, undecoded, read in one go; the buffer,
    // the record number and the cursor stay as they were.
    RecordBytes readBytes() {
        RecordBytes bytes;
        const long end = file.count();
        if (end <= 1) return bytes;
        bytes.size = std::size_t(end - 1) * Record::Size;
        // Read over at once, so the room is not cleared first.
        bytes.data = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size);
        const long cursor = file.position();
        file.seek(1);
        file.readRecords({bytes.data.get(), bytes.size});
        file.seek(cursor);
        return bytes;
    }
    // Record k + 1 of bytes read by readBytes().
    static Record decodeAt(const RecordBytes& bytes, std::size_t k) {
        return Record::decode(std::span<const std::uint8_t, Record::Size>(bytes.data.get() + k * Record::Size, Record::Size));
    }

    // Records 1 to the end, read in one go; the buffer, the record number and the cursor
    // stay as they were.
    std::vector<Record> readAll() {
        const RecordBytes bytes = readBytes();
        std::vector<Record> records;
        const std::size_t n = bytes.size / Record::Size;
        records.reserve(n);
        for (std::size_t k = 0; k < n; ++k)
            records.push_back(decodeAt(bytes, k));
        return records;
    }

    // Replaces the open file's records by `records` (from record 1) through a scratch
    // copy, then reopens it at record 0. When the copy cannot replace the file, the file
    // keeps its old records and FileError is raised.
    void rewriteThrough(const std::string& scratch, const std::vector<Record>& records) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(records.size() * Record::Size);
        for (const Record& r : records) {
            const auto encoded = r.encode();
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        }
        rewriteThrough(scratch, bytes);
    }
    // The same with the records already encoded, one after another.
    void rewriteThrough(const std::string& scratch, std::span<const std::uint8_t> bytes) {
        const std::string path = file.path();
        {
            RecordFile copy(Record::Size);
            copy.create(scratch);
            copy.seek(1);
            copy.writeRecords(bytes);
        }
        file.close();
        // A rename in one folder replaces the file whole or not at all.
        const bool replaced = renameFile(scratch, path);
        if (!replaced) deleteFile(scratch);
        file.open(path);
        index = 0;
        file.seek(0);
        if (!replaced) throw FileError(Fault::CannotRewriteFile, path);
    }
};

} // namespace stelvane
