// The shared script zato.js that every generated page loads after its own script. Its
// functions live in the template resources/generator/zato.js of the program folder; the
// writer fills the template's few mode and language lines and saves it.
#pragma once

#include <string>

#include "generator/generationcontext.h"

namespace stelvane {

struct ProgramFolders;

// The template's path: <ProgramFolder>\generator\zato.js of the workspace, else of the
// program's own folder. FileError when neither exists.
std::string SharedScriptTemplatePath(const ProgramFolders& folders);

// Fills the empty list `script` with zato.js for this mode and the interface language and
// saves it under `path` (Windows-1252, CR LF).
void WriteSharedScript(Workspace& ws, WorkList& script, const std::string& path, GenerationMode mode);

} // namespace stelvane
