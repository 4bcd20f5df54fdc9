// The movie header: the input read as the first bytes of a Flash movie. A size read is
// never negative, and a plain movie compressed with zlib gives the same answer.
#include "platform/movieheader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <zlib.h>

using namespace stelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string head(reinterpret_cast<const char*>(data), size);
    const auto read = MovieFrameSizeOf(head);
    if (read && (read->width < 0 || read->height < 0)) std::abort();
    if (size < 8 || head.starts_with("CWS") || head.starts_with("ZWS")) return 0;

    const std::string rest = head.substr(8);
    uLongf packedSize = compressBound(uLong(rest.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                 reinterpret_cast<const Bytef*>(rest.data()), uLong(rest.size())) != Z_OK)
        std::abort();
    packed.resize(packedSize);
    if (MovieFrameSizeOf("CWS" + head.substr(3, 5) + packed) != read) std::abort();
    return 0;
}
