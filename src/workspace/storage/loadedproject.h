// The project open in the program: its file, the folder it is unpacked into, the lock on
// its file, its page size and whether it changed since it was saved.
#pragma once

#include <functional>
#include <string>

#include "platform/projectlock.h"

namespace stelvane {

// Whether the open project changed since it was saved: a bool to read and set, which
// calls `changed` when it changes (the work folder's record follows it).
class ModifiedFlag {
public:
    ModifiedFlag& operator=(bool modified) {
        if (modified == value_) return *this;
        value_ = modified;
        if (changed) changed();
        return *this;
    }
    operator bool() const { return value_; }
    std::function<void()> changed;

private:
    bool value_ = false;
};

struct LoadedProject {
    std::string FileName;
    std::string Stem;
    std::string Folder;
    bool Loaded = false;
    ModifiedFlag Modified;
    int PageWidth = 640;
    int PageHeight = 480;
    // The archive of the open project when its unpacking failed: the work folder holds only
    // part of the project, and a save over that archive asks first.
    std::string IncompleteArchive;
    // The lock of the open project's file, held from its open (or Save As) until another
    // project is opened or started, or the program ends.
    ProjectLock FileLock;
    // The running program keeps the work folder's record (workspace/storage/workfolderrecord);
    // a workspace of a test keeps none unless it says so.
    bool KeepsWorkRecord = false;
};

} // namespace stelvane
