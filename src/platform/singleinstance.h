// One running copy per user: the first start takes a lock file in the user's runtime
// folder and holds it until it ends; a later start finds it held. A lock left behind by a
// copy that crashed belongs to a dead process and is taken over.
#pragma once

#include <memory>
#include <string>

class QLockFile;

namespace stelvane {

class SingleInstance {
public:
    explicit SingleInstance(const std::string& name = "ApplicationMutex");
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock without waiting; false when another running process holds it.
    bool tryAcquire();
    const std::string& lockPath() const { return path_; }

private:
    std::string path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace stelvane
