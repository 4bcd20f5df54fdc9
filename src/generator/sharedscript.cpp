/*
 * Turns the zato.js template into the script saved for one generation mode. The template is looked
 * up in two folders, read whole and copied line by line into the caller's list, with placeholders
 * filled on the way; the list is saved last, so a missing template throws before anything is
 * written.
 */
#include "generator/sharedscript.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <utility>

namespace stelvane {
namespace {

// The search resumes after the inserted text, so a replacement that contained its own placeholder
// would not be expanded again. `from` must not be empty, or the loop would never end.
void replaceAll(std::string& line, const std::string& from, const std::string& to) {
    for (std::size_t p = line.find(from); p != std::string::npos; p = line.find(from, p + to.size()))
        line.replace(p, from.size(), to);
}

} // namespace

std::string SharedScriptTemplatePath(const ProgramFolders& folders) {
    const std::string relative = "\\generator\\zato.js";
    // The workspace's folder wins; an empty one is passed over, as the path would otherwise start
    // at the drive's root.
    for (const std::string& folder : {folders.ProgramFolder, programFolder()}) {
        if (!folder.empty() && fileExists(folder + relative)) return folder + relative;
    }
    throw FileError(Fault::SharedScriptMissing, folders.ProgramFolder + relative);
}

void WriteSharedScript(Workspace& ws, WorkList& script, const std::string& path, GenerationMode mode) {
    const bool byNumber = mode == GenerationMode::PreviewByNumber;
    // The doubled backslash leaves \n in the script, where JavaScript turns it into a line break.
    const std::string imageError =
        ws.language.Name == "FRENCH"
            ? "var msg = \"Erreur: Fichier introuvable :\\n\" + theImage.src + \"\\n\\n SVP essayez de relancer la page.\";"
            : "var msg = \"Error: A file failed to load from URL:\\n\" + theImage.src + \"\\n\\n Please try to reload.\";";
    // An empty text removes its placeholder but keeps the rest of the line.
    const std::pair<std::string, std::string> fills[] = {
        {"@@IMAGE_ERROR_MSG@@", imageError},
        {"@@SORTIE@@", byNumber ? "window.location = \"javascript:window.close();\";" : "window.close();"},
        {"@@ZOOM_SCROLL@@",
         byNumber ? "if (window.parent.document.body.style.zoom >1) document.body.scroll=\"yes\"; else document.body.scroll=\"no\";"
                  : ""},
        {"@@ZOOM_NORMAL_SCROLL@@", byNumber ? "document.body.scroll=\"no\";" : ""},
        {"@@ZOOM_NORMAL_TOP@@", byNumber ? "window.scrollTo(0,0);" : ""},
    };
    script.clear();
    // Only the few lines that hold a placeholder are copied to be filled in.
    const std::string source = readWholeFile(SharedScriptTemplatePath(ws.folders));
    for (const std::string_view view : splitTextLines(source)) {
        if (view.find("@@") == std::string_view::npos) {
            script.add(view);
            continue;
        }
        std::string line(view);
        for (const auto& [placeholder, text] : fills) replaceAll(line, placeholder, text);
        script.add(line);
    }
    script.save(path, GenerationContext::OutputOverwrite(mode));
}

} // namespace stelvane
