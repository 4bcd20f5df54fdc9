// The code page and the page file names: the input is one text, taken as Windows-1252
// bytes, as UTF-8 and as a path. Every byte survives the code page and a name is carried
// exactly or not at all; a path splits into folder and name at its last separator; a
// cleaned page file name is bare, fits its record, ends in ".html", stays as it is when
// cleaned again, and is unchanged exactly when it was reported unchanged.
#include "fuzzsupport.h"
#include "generator/helpers.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectfiles.h"

#include <cstdlib>

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (toCp1252(fromCp1252(text)) != text) std::abort();
    utf8ToCp1252(text);
    cp1252ToUtf8(text);

    const CleanedFileName cleaned = CleanPageFileName(text, 7);
    const std::string& name = cleaned.name;
    if (name.empty() || name.size() > kPageFileNameCapacity ||
        name.find_first_of("\\/:") != std::string::npos || name.starts_with('.') ||
        name.find("..") != std::string::npos || upperCase(extensionOf(name)) != ".HTML")
        std::abort();
    if (!IsCleanPageFileName(name)) std::abort();
    if (!text.empty() && cleaned.changed != (name != text)) std::abort();

    // A path is split at its last separator only: folder, separator and name give it back.
    if (const auto at = text.find_last_of("\\/");
        at != std::string::npos && folderOf(text) + text[at] + fileNameOf(text) != text)
        std::abort();
    // A name is carried exactly or not at all, never as another.
    if (const auto exact = utf8ToCp1252Exactly(text); exact && cp1252ToUtf8(*exact) != text)
        std::abort();
    IsStorablePath(text);
    ProjectStemOf(text);
    withoutExtension(text);
    AnsweringPrompts prompts; // the notice of a changed name; no file is touched
    Workspace ws("C:\\", prompts);
    SanitizeFileName(ws, text);
    return 0;
}
