// One running copy per program folder: the first start takes a lock file in the program
// folder, beside the work folder it guards, and holds it until it ends; a later start on
// the same program folder finds it held, whatever its runtime folder (another session of
// the user, a sandboxed launcher). A lock left behind by a copy that crashed belongs to a
// dead process and is taken over.
#pragma once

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

    // Takes the lock without waiting; false when another running process holds it.
    bool tryAcquire();
    const std::string& lockPath() const { return path_; }

    // The lock file's name inside the program folder: hidden, so the work folder's
    // emptying and the project file list never meet it.
    static constexpr const char* kLockName = ".stelvane-base.lock";

private:
    std::string path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace stelvane
