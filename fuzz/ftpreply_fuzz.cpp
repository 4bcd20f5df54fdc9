// What an FTP server sends that the client reads itself: the input is taken as a folder
// listing (NLST, MLSD, LIST) and as a reply line, and as the host setting the user typed. Whatever a
// server sends, a listed name is one plain name and a reply shown in a message holds no
// control character and stays short.
#include "platform/ftpclient.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace stelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t total = 0;
    for (const std::string& name : ParseNameListing(input)) {
        if (name.empty() || name.find_first_of("/\n") != std::string::npos) std::abort();
        total += name.size();
    }
    if (total > input.size()) std::abort();
    for (const auto& entries : {ParseMachineListing(input), ParseLongListing(input)})
        for (const FtpEntry& entry : entries)
            if (entry.name.empty() || entry.name.find_first_of("/\n") != std::string::npos ||
                entry.size < -1 || entry.name.size() > input.size())
                std::abort();
    const std::string shown = ShowableReply(input);
    if (shown.size() > 200) std::abort();
    for (unsigned char c : shown)
        if (c < 0x20 || c == 0x7F) std::abort();
    try {
        const FtpAddress address = ParseFtpHost(input);
        if (address.port < 1 || address.port > 65535 || address.host.empty()) std::abort();
    } catch (const FtpError&) {
    }
    return 0;
}
