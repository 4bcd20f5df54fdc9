// The keyword file: a saved project whose .KTG is the input, opened, its keyword choices
// listed and saved again.
#include "fuzzsupport.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/keywordlist.h"
#include "workspace/storage/projectfiles.h"

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    ProjectParts parts = sampleProject();
    parts.keywords.assign(reinterpret_cast<const char*>(data), size);
    if (!openEveryPage(s, writeProject(s, "p", parts))) return 0;
    LoadKeywordCombo(s.ws);
    SaveProject(s.ws);
    return 0;
}
