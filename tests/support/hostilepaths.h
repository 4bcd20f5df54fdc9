// Stored media paths written by hand or by another program, which a file name built from
// them must never follow out of the folder it is put in. Each is the tail of a path under
// the folder "a\b\c"; "evil.jpg" exists three levels up, beside "a".
#pragma once

#include <string>
#include <vector>

namespace stelvane::testing {

struct HostileTail {
    enum Kind {
        ReachesAFile, // finds evil.jpg up the tree: copied as "evil.jpg" into the target
        Refused,      // its name is empty or only dots and blanks: refused with a message
        NotFound,     // names no file
    };
    const char* tail;
    Kind kind;
};

inline const std::vector<HostileTail>& HostileTails() {
    static const std::vector<HostileTail> tails = {
        {"\\../../../evil.jpg", HostileTail::ReachesAFile},
        {"\\..\\..\\..\\evil.jpg", HostileTail::ReachesAFile},
        {"/../..\\../evil.jpg", HostileTail::ReachesAFile},
        {"\\..", HostileTail::Refused},
        {"\\.", HostileTail::Refused},
        {"\\", HostileTail::Refused},
        {"/", HostileTail::Refused},
        {"\\. .", HostileTail::Refused},
        {"\\../../../..", HostileTail::Refused},
        {"\\..\\..\\..\\evil.jpg. ", HostileTail::NotFound},
        {"\\C:..\\..\\..\\evil.jpg", HostileTail::NotFound},
    };
    return tails;
}

} // namespace stelvane::testing
