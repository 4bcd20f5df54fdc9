// Writing a saved project as one change: every file beside the project is first written
// to a temporary next to its target, and only when all of them were written are they
// moved into place together. A save that fails on the way leaves the previous version
// of the project whole, and one that fails while moving puts the old files back.
#pragma once

#include <string>
#include <vector>

namespace stelvane {

class StagedFiles {
public:
    // Appended to a target's name for its temporary, and for the old file while the
    // temporaries are moved into place.
    static constexpr const char* kNewSuffix = ".~new";
    static constexpr const char* kOldSuffix = ".~old";

    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    // Whatever was not committed is discarded.
    ~StagedFiles();

    // The temporary to write in place of `target` (a leftover temporary is removed).
    std::string stage(const std::string& target);
    // `target` is to disappear with the commit (no effect when it does not exist).
    void removeAtCommit(const std::string& target);
    // Whether `target` was staged or marked for removal.
    bool isStaged(const std::string& target) const;
    bool isRemoved(const std::string& target) const;

    // Moves every temporary into place and removes the marked files; FileError when a
    // move fails, after the previous files were put back.
    void commit();
    // Removes the temporaries; the targets stay as they were.
    void discard();

private:
    struct Entry {
        std::string target;
        bool remove = false;
    };
    std::vector<Entry> entries_;
};

// Makes a file copied from read-only media writable again, as the plain archive
// attribute does on Windows; silent when it cannot.
void MakeFileWritable(const std::string& path);

} // namespace stelvane
