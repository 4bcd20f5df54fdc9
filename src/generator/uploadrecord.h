// What the site upload sent where. For each file stored on a server — keyed by the server
// (host setting and user, never the password) and the file's absolute path there — the
// size and the digest of the bytes sent. A later upload compares a local file with this
// record, so that a page edited without changing its size still counts as changed; where
// there is no record (or the server's file no longer has the recorded size) only the sizes
// can be compared.
//
// With each file the record keeps the local file's modification time when it was sent: a
// local file of the recorded size and time is taken for the bytes recorded without being
// read again.
//
// The record is one text file beside the site folders (Windows-1252 lines "key TAB size
// TAB digest TAB modification time", the time in nanoseconds; lines of older records lack
// it); a missing or damaged file reads as an empty record.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace stelvane {

// The BLAKE2b-256 digest of a file's bytes as hex, "" when the file cannot be read.
std::string FileDigest(const std::string& path);
// A local file's size and modification time (nanoseconds) from one look at it, both -1
// when it cannot be read.
struct FileFacts {
    long long size = -1;
    long long modified = -1;
};
FileFacts ReadFileFacts(const std::filesystem::path& native);

// How a local file compares with the one of that name on the server.
enum class Sameness {
    Unknown,  // a size is missing: nothing can be compared
    Differs,
    Same,     // of the same size, nothing known of the content
    Recorded, // the very bytes the record says were sent there, still at their size
};

class UploadRecord {
public:
    struct Entry {
        long long size = -1;
        std::string digest;
        long long modified = -1; // the local file's, nanoseconds; -1: unknown
    };

    UploadRecord() = default;
    // Reads the record file (Windows-form path).
    explicit UploadRecord(std::string file);

    // "user@host/absolute/path", the key of a file on a server.
    static std::string keyOf(const std::string& host, const std::string& user,
                             const std::string& remotePath);

    const Entry* find(const std::string& key) const;
    void set(const std::string& key, Entry entry);
    void forget(const std::string& key) { changed_ |= entries_.erase(key) > 0; }

    // Writes the record back when it changed since it was read or written; FileError when
    // it cannot.
    void save() const;

    // The comparison of a local file (its size and digest) with the server's file of
    // `remoteSize`, given what was uploaded there (null when nothing is recorded).
    static Sameness compare(const Entry* uploaded, long long remoteSize, long long localSize,
                            const std::string& localDigest);

private:
    std::string file_;
    std::map<std::string, Entry> entries_;
    mutable bool changed_ = false;
};

} // namespace stelvane
