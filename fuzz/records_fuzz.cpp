// The records: the input read as an element, a page, a keyword and a packed archive
// record. Writing what was read and reading it again gives the same bytes.
#include "fuzzsupport.h"
#include "workspace/storage/archive.h"
#include "workspace/document/records.h"

#include <algorithm>
#include <cstdlib>

using namespace stelvane;

namespace {

template <typename Record> void roundTrip(const std::uint8_t* data, std::size_t size) {
    auto bytes = Record::blank();
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
    const auto once = Record::decode(bytes).encode();
    if (Record::decode(once).encode() != once) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    roundTrip<ElementRecord>(data, size);
    roundTrip<PageRecord>(data, size);
    roundTrip<KeywordRecord>(data, size);
    roundTrip<PackedElementRecord>(data, size);
    return 0;
}
