// The project settings: a saved project whose .ini is the input, opened, its FTP password
// unsealed and its settings stored back as the settings dialog's OK does.
#include "fuzzsupport.h"
#include "workspace/workspace.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    ProjectParts parts = sampleProject();
    parts.settings.assign(reinterpret_cast<const char*>(data), size);
    Workspace& ws = s.ws;
    if (!openEveryPage(s, writeProject(s, "p", parts))) return 0;
    FtpPassword(ws.settings);
    ColourFromText(ProjectSetting(ws.settings, ProjectLine::CacheColour));
    ProjectSettingsInput input;
    input.width = ProjectSetting(ws.settings, ProjectLine::PageWidth);
    input.height = ProjectSetting(ws.settings, ProjectLine::PageHeight);
    input.firstPage = ProjectSetting(ws.settings, ProjectLine::FirstPage);
    input.fullScreen = ProjectSetting(ws.settings, ProjectLine::FullScreen) == "oui";
    StoreProjectSettings(ws, input);
    SaveProject(ws);
    return 0;
}
