// The project file: a saved project whose .KTV (its page table) is the input, opened page
// by page, with the file names its pages would be generated under.
#include "fuzzsupport.h"
#include "workspace/storage/pagetable.h"

using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    ProjectParts parts = sampleProject();
    parts.table.assign(reinterpret_cast<const char*>(data), size);
    if (openEveryPage(s, writeProject(s, "p", parts))) stelvane::GeneratedPageFileNames(stelvane::LivePages(s.ws));
    return 0;
}
