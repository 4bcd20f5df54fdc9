// Writing a saved project as one change: every file beside the project is first written
// to a temporary next to its target, and only when all of them were written are they
// moved into place together. A save that fails on the way leaves the previous version
// of the project whole, and one that fails while moving puts the old files back.
//
// A save stopped by a kill or a power cut is made whole by RecoverStagedFiles. The rule
// is decided by a journal written and flushed between the two phases: every temporary
// is flushed to the disk before the journal names it, and the journal is there from the
// first move to the last. With the journal the new version is completed from the
// temporaries; without it no target was moved and the previous version stands.
//
// Two processes may save the same files at once (two copies of the program, one of them
// past the project's lock): each names its temporaries, its set-aside files and its
// journal with its own tag (host and process), and the moves of a commit run under a
// lock beside the journal, so the files end as one commit left them, never mixed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace stelvane {

class StagedFiles {
public:
    // Appended to a target's name for its temporary, and for the old file while the
    // temporaries are moved into place.
    static constexpr const char* kNewSuffix = ".~new";
    static constexpr const char* kOldSuffix = ".~old";
    // The journal beside the first target, unless the caller names one.
    static constexpr const char* kJournalSuffix = ".~commit";
    // Appended to the journal's name for the lock its commits take.
    static constexpr const char* kLockSuffix = ".lock";

    // This process's tag: "." and the host and process id, in letters, digits and "-".
    static std::string processTag();
    // The temporary and the set-aside file of `target` under `tag`.
    static std::string temporaryOf(const std::string& target, const std::string& tag);
    static std::string setAsideOf(const std::string& target, const std::string& tag);
    // The target a temporary or set-aside file name of any tag belongs to; the name
    // itself when it is neither.
    static std::string targetOfStagedName(const std::string& path);

    // `journal` names where commit writes the list of its moves (this process's tag is
    // appended); empty for the first target's name with kJournalSuffix.
    explicit StagedFiles(std::string journal = {}, std::string tag = processTag())
        : journal_(std::move(journal)), tag_(std::move(tag)) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    // Whatever was not committed is discarded.
    ~StagedFiles();

    // The temporary to write in place of `target` (a leftover temporary is removed).
    std::string stage(const std::string& target);
    // `target` is to disappear with the commit (no effect when it does not exist).
    void removeAtCommit(const std::string& target);
    // The temporary of `target`, as stage gave it (nothing is removed).
    std::string temporary(const std::string& target) const { return temporaryOf(target, tag_); }
    // Whether `target` was staged (and not marked for removal since).
    bool isStaged(const std::string& target) const;

    // Flushes the temporaries, writes the journal, moves every temporary into place,
    // removes the marked files and the journal; FileError when a move fails, after the
    // previous files were put back.
    void commit();
    // Removes the temporaries; the targets stay as they were.
    void discard();

private:
    struct Entry {
        std::string target;
        bool remove = false;
    };
    std::string journalBase() const;

    std::string journal_;
    std::string tag_;
    std::vector<Entry> entries_;
};

// Completes or undoes the commits of `targets` that were interrupted, by their journals
// (`journal` followed by any process's tag): with a whole journal every temporary it
// names replaces its target and the files it marked for removal go; without one every
// temporary is dropped and the targets stay. Then the temporaries, old files and journals
// of every tag are removed. Nothing is done when nothing was left, nor while another
// process holds the commit lock (it is committing now). FileError when a move a journal
// asks for fails (the leftovers then stay, so a later attempt can finish).
void RecoverStagedFiles(const std::string& journal, const std::vector<std::string>& targets);
// Whether anything of a commit of `targets` is left for RecoverStagedFiles: a journal of
// any tag (or its cut-short write), the commit lock, a temporary or a set-aside file. Looking costs one
// listing of each folder, where taking the commit lock writes and flushes a lock file.
bool StagedFilesLeft(const std::string& journal, const std::vector<std::string>& targets);

// Makes a file copied from read-only media writable again, as the plain archive
// attribute does on Windows; silent when it cannot.
void MakeFileWritable(const std::string& path);

} // namespace stelvane
