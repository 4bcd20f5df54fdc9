// The files an open project consists of or refers to: its own files (project, archive,
// settings, keyword list), then page by page the media of its elements and the files
// their actions name. The full list heads each page; the distinct list names each file
// once.
#pragma once

#include "workspace/workspace.h"

namespace stelvane {

enum class FileListKind { All, Distinct };

// The lines of the list. A media file found on no root is reported (interface texts 2
// and 3 around its stored path), once for each element naming it, and left out.
TextList ListProjectFiles(Workspace& ws, FileListKind kind);

// The project files' names: the project file without its four-character extension.
std::string ProjectFileStem(const LoadedProject& project);

} // namespace stelvane
