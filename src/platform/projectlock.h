// One writer per project: a project open for editing is locked by a lock file beside its
// project file (".~lock.<name>#", as office suites do), which names the host and the
// process holding it. A second copy of the program finds it held and does not open the
// project for writing; a lock left by a copy that died (same host, its process gone) is
// taken over. A lock whose holder cannot be checked from here (another computer's, or a
// lock that is empty, damaged, a folder or unreadable) is taken over only when the caller
// says so, after asking the user (platform/lockfiles).
#pragma once

#include "platform/lockfiles.h"

#include <memory>
#include <string>

class QLockFile;

namespace stelvane {

class ProjectLock {
public:
    ProjectLock();
    ~ProjectLock();
    ProjectLock(ProjectLock&&) noexcept;
    ProjectLock& operator=(ProjectLock&&) noexcept;

    // The lock file of `projectFile` (Windows form).
    static std::string lockFileOf(const std::string& projectFile);

    enum class Result {
        Taken,       // this process holds the project now
        HeldByOther, // a running copy of this computer holds it: see holderHost, holderProcess
        Unverifiable, // its holder cannot be checked from here: see holder()
        Unlockable,  // no lock file can be written there (read-only media): nobody can save there
    };
    // Takes the lock of `projectFile`; a lock held before is let go only once the new one
    // was taken (Taken), and kept otherwise. With `takeOver` an unverifiable lock is
    // taken over (the user said its holder no longer runs).
    Result acquire(const std::string& projectFile, bool takeOver = false);
    // Lets the project go (the lock file is removed).
    void release();
    // The project whose lock is held; empty when none is.
    const std::string& project() const { return project_; }

    // Who holds the lock acquire found held.
    const std::string& holderHost() const { return holderHost_; }
    long long holderProcess() const { return holderProcess_; }
    // What acquire found in the lock's place.
    const LockInspection& holder() const { return holder_; }

    // Whether another process holds the lock of `projectFile` or may (a stale lock is not
    // held; one that cannot be checked may be).
    static bool heldByOther(const std::string& projectFile);

private:
    std::unique_ptr<QLockFile> lock_;
    std::string project_;
    std::string holderHost_;
    long long holderProcess_ = 0;
    LockInspection holder_;
};

} // namespace stelvane
