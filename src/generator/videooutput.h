// The output of the video row 2, in one of three forms: a timed video element of Internet
// Explorer 5.5 with the element's transition (a QuickTime embed for other browsers), a
// Media Player object holding a QuickTime embed, or a Flash object holding a Flash embed.
// The shared script shows and starts it at the element's time. EmitVideoElement itself is
// declared with the other outputs (elementoutputs.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stelvane {

enum class VideoForm { Timed, Player, Flash };

// A ".swf" file (any case) is Flash whatever the appearance; else the timed video when the
// appearance is the embedded one.
VideoForm VideoFormOf(const std::string& content, bool embeddedAppearance);

// The page lines of each form for a video found at `url` (a page address, escaped here),
// with the script quote `q`; current browsers play `currentUrl` (the video's WebM copy, or
// the url itself). The box variables largeur<id> and hauteur<id> give its size. A timed
// video that `vanishes` plays once and hides itself at its end.
std::vector<std::string> TimedVideoLines(const std::string& id, const std::string& url,
                                         const std::string& currentUrl, const std::string& q,
                                         bool vanishes, std::int32_t clipBegin, std::int32_t clipEnd);
// Current browsers, which run no Media Player object, get a video element with its
// controls inside it in place of the QuickTime embed.
std::vector<std::string> PlayerVideoLines(const std::string& id, const std::string& url,
                                          const std::string& currentUrl);
// With a `flashPlayer` folder address, current browsers play the movie through Ruffle,
// which takes the place of the object.
std::vector<std::string> FlashVideoLines(const std::string& id, const std::string& url,
                                         const std::string& flashPlayer);

} // namespace stelvane
