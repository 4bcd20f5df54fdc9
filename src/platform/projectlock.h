// One writer per project: a project open for editing is locked by a lock file beside its
// project file (".~lock.<name>#", as office suites do), which names the host and the
// process holding it. A second copy of the program finds it held and does not open the
// project for writing; a lock left by a copy that died (same host, its process gone) is
// taken over.
#pragma once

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
        HeldByOther, // a running copy holds it: see holderHost, holderProcess
        Unlockable,  // no lock file can be written there (read-only media): nobody can save there
    };
    // Takes the lock of `projectFile`; a lock held before is let go only once the new one
    // was taken (Taken), and kept otherwise.
    Result acquire(const std::string& projectFile);
    // Lets the project go (the lock file is removed).
    void release();
    // The project whose lock is held; empty when none is.
    const std::string& project() const { return project_; }

    // Who holds the lock acquire found held.
    const std::string& holderHost() const { return holderHost_; }
    long long holderProcess() const { return holderProcess_; }

    // Whether another running process holds the lock of `projectFile` (a stale lock is
    // not held).
    static bool heldByOther(const std::string& projectFile);

private:
    std::unique_ptr<QLockFile> lock_;
    std::string project_;
    std::string holderHost_;
    long long holderProcess_ = 0;
};

} // namespace stelvane
