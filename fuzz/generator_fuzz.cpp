// The generator on a fuzzed page: the input is the play file of page 1 of a two-page
// project, generated for the preview and for publication.
#include "fuzzsupport.h"
#include "generator/driver.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/storage/projectsettings.h"

using namespace stelvane;
using namespace stelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    Workspace& ws = s.ws;
    StartProjectSettingsFromTemplate(ws);
    writePageTable(ws.folders.pageTablePath(), {{1, "one"}, {2, "two"}});
    ws.files.store.table().open(ws.folders.pageTablePath());
    s.write(ws.folders.playFilePath(1), std::string(reinterpret_cast<const char*>(data), size));
    writeElements(ws.folders.playFilePath(2), {element(4, 1, "\\pics\\a.jpg")});
    PublishSettings publish;
    publish.OptimWeb = size % 2 == 1;
    const std::string site = s.path("site");
    for (const char* folder : {"sounds", "videos", "images", "texts"})
        createFolders(site + "\\" + folder);
    publish.PublishSoundsFolder = site + "\\sounds";
    publish.PublishVideosFolder = site + "\\videos";
    publish.PublishImagesFolder = site + "\\images";
    publish.PublishTextsFolder = site + "\\texts";
    for (const auto& [mode, folder] :
         {std::pair{GenerationMode::Preview, ws.folders.workFolder()}, std::pair{GenerationMode::Publish, site}}) {
        ws.editor.CurrentPage = 1;
        ws.files.RebuildList = {1, 2};
        GeneratorLists lists;
        NoProgress progress;
        try {
            GenerateProjectPages(ws, folder, progress, mode, lists, publish);
        } catch (const FileError&) {
            // A page that cannot be written is reported to the caller, who shows it.
        } catch (const ConversionError&) {
            // So is an action parameter that should name a page and names none.
        }
    }
    return 0;
}
