// The language files: the input is the interface language's file. It is loaded as at
// start-up and every text the program asks for is taken from it, as the window caption,
// the disappear markers and the generated pages' script quote use them.
#include "fuzzsupport.h"
#include "workspace/workspace.h"
#include "generator/generationcontext.h"
#include "workspace/services/languagefile.h"
#include "workspace/storage/projectfiles.h"

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    Workspace& ws = s.ws;
    ws.language.Name = "FUZZED";
    s.write(LanguageFilePath(ws), std::string(reinterpret_cast<const char*>(data), size));
    LoadLanguageTexts(ws);
    for (int n = -1; n <= int(ws.language.Texts.size()) + 1; ++n)
        ws.language.text(Text(n));
    ws.project.FileName = ws.language.text(Text::UntitledProject);
    ProjectCaption(ws);
    IsUntitled(ws);
    IsDisappearMarker(ws.language, "x");
    GeneratorLists lists;
    GenerationContext g(ws, lists, GenerationMode::Preview, ws.folders.workFolder());
    g.ScriptQuote();
    return 0;
}
