// The program settings: the input is korrindale.ini. It is loaded as at start-up, its
// language and recent projects read, and saved; what is saved loads back the same.
#include "fuzzsupport.h"
#include "workspace/workspace.h"
#include "platform/errors.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"

#include <cstdlib>

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    Workspace& ws = s.ws;
    s.write(programSettingsPath(ws.folders), std::string(reinterpret_cast<const char*>(data), size));
    LoadProgramSettings(ws);
    SettingsLanguageName(ws.settings);
    ProjectFiles files(ws);
    AddRecentProject(ws.settings, "C:\\p\\site.KTV");
    const TextList saved = ws.settings.ProgramLines;
    SaveProgramSettings(ws);
    LoadProgramSettings(ws);
    if (ws.settings.ProgramLines != saved) std::abort();
    return 0;
}
