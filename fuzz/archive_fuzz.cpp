// The project archive: a saved project whose .KTB is the input, opened page by page.
#include "fuzzsupport.h"

using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    ProjectParts parts = sampleProject();
    parts.archive.assign(reinterpret_cast<const char*>(data), size);
    openEveryPage(s, writeProject(s, "p", parts));
    return 0;
}
