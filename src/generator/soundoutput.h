// The output of the sound row 1: a timed audio element for Internet Explorer 5.5 and a
// plain embed for other browsers, started by the shared script's apparson at the
// element's time. EmitSoundElement itself is declared with the other outputs
// (elementoutputs.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stelvane {

struct SoundForm {
    bool loop = false;  // plays again and again
    bool muted = false; // left to an action: written muted, no timer starts it
    std::int32_t clipBegin = 0;
    std::int32_t clipEnd = 0; // milliseconds from the start of the file
};

// The page lines of a sound found at `url` (a page address, escaped here), with the
// script quote `q`.
std::vector<std::string> SoundPageLines(const std::string& id, const std::string& url,
                                        const std::string& q, const SoundForm& form);

} // namespace stelvane
