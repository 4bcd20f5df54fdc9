// The project open in the program: its file, the folder it is unpacked into, the lock on
// its file, its page size and whether it changed since it was saved.
#pragma once

#include <string>

#include "platform/projectlock.h"

namespace stelvane {

struct LoadedProject {
    std::string FileName;
    std::string Stem;
    std::string Folder;
    bool Loaded = false;
    bool Modified = false;
    int PageWidth = 640;
    int PageHeight = 480;
    // The archive of the open project when its unpacking failed: the work folder holds only
    // part of the project, and a save over that archive asks first.
    std::string IncompleteArchive;
    // The lock of the open project's file, held from its open (or Save As) until another
    // project is opened or started, or the program ends.
    ProjectLock FileLock;
};

} // namespace stelvane
