// One running copy per program folder: the first start takes a lock file in the program
// folder, beside the work folder it guards, and holds it until it ends; a later start on
// the same program folder finds it held, whatever its runtime folder (another session of
// the user, a sandboxed launcher). A lock left behind by a copy that crashed belongs to a
// dead process and is taken over; one whose holder cannot be checked from here (another
// computer's, an empty, damaged or unreadable lock, a folder) is taken over once the user
// says no other copy runs (platform/lockfiles).
#pragma once

#include "platform/lockfiles.h"

#include <memory>
#include <string>

class QLockFile;

namespace stelvane {

class SingleInstance {
public:
    // The lock guards the work folder of the program folder `programFolder` (a path of this
    // system, not the Windows form).
    explicit SingleInstance(const std::string& programFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Result {
        Taken,
        Running,      // another running copy of this computer holds it
        Unverifiable, // its holder cannot be checked: see found()
        CannotLock,   // no lock can be made in the program folder
    };
    // Takes the lock without waiting; with `takeOver` an unverifiable lock is taken over.
    Result tryAcquire(bool takeOver = false);
    // What the last tryAcquire found in the lock's place.
    const LockInspection& found() const { return found_; }
    const std::string& lockPath() const { return path_; }
    // Lets the lock go (the lock file is removed).
    void release();

    // The lock file's name inside the program folder: hidden, so the work folder's
    // emptying and the project file list never meet it.
    static constexpr const char* kLockName = ".stelvane-base.lock";

private:
    std::string path_;
    std::unique_ptr<QLockFile> lock_;
    LockInspection found_;
};

} // namespace stelvane
