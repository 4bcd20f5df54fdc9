// What stands at the place of a lock file (QLockFile's format: process, program, host,
// machine and boot ids, one a line), and who holds it. The project lock, the commit lock
// of a save and the program folder's lock all decide through it: a lock held by a running
// process of this computer is held; one whose process is gone (or whose computer started
// again since) is stale and taken over; one that cannot be checked from here (another
// computer's, or one that is empty, damaged, a folder or unreadable) is the user's call.
// Nothing here reads a lock through the toolkit, which would block on a pipe standing in
// a lock's place and reads a damaged lock as a lock held for ever.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class QLockFile;

namespace stelvane {

struct LockInspection {
    enum class State {
        Free,         // nothing at the lock's place
        HeldHere,     // a running process of this computer holds it
        Stale,        // its process of this computer is gone
        Unverifiable, // another computer's, or it does not say who holds it
    };
    // What the place holds, for the messages.
    enum class Finding { Lock, Empty, Damaged, Folder, Unreadable };

    State state = State::Free;
    Finding finding = Finding::Lock;
    std::string host;     // as the lock names it (Finding::Lock)
    long long process = 0;
    std::int64_t date = 0; // the lock's last change, in seconds since 1970 (UTC)
};

// Reads what stands at `lock`, never blocking, never following a link.
LockInspection InspectLock(const std::filesystem::path& lock);
// Removes whatever stands at `lock` (a file, a link, a folder and its contents), so that
// a lock can be taken there again; false when something is still there.
bool ClearLockPlace(const std::filesystem::path& lock);

struct LockTaking {
    enum class Result {
        Taken,      // `lock` holds it now
        Held,       // held by a running process here, or unverifiable and not taken over
        CannotLock, // no lock can be made there (a read-only folder)
    };
    Result result = Result::Held;
    LockInspection found; // what stood there before
};
// Takes `lock` (a QLockFile on `path`) at once: a stale lock is taken over, and with
// `takeOver` an unverifiable one too; a lock a running process of this computer holds
// never is.
LockTaking TakeLock(QLockFile& lock, const std::filesystem::path& path, bool takeOver);

} // namespace stelvane
