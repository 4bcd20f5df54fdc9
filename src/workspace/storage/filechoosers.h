// The file choosers of the element dialogs: a named filter of the formats the program reads
// for each kind of file, and the place a chooser opens at: the file the dialog holds, else
// the folder last used for that kind in this session, else the project's folder, else the
// user's home.
#pragma once

#include "workspace/services/prompts.h"

#include <optional>
#include <string>

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

enum class ChooserKind { Picture, Sound, Video, Text };

// The user's home folder (the root when none is known), in Windows form.
std::string HomeFolder();
// The project's folder once it has one of its own, else the user's home: where a chooser
// opens when nothing else says where.
std::string ProjectOrHomeFolder(const Workspace& ws);
// Where the project choosers (open, save as) start: the open project's folder, else the
// folder of the project last opened or saved, else the user's home.
std::string ProjectChooserFolder(const Workspace& ws);
// The project choosers' named filter: "Stelvane projects (*.KTV *.ktv)" in the interface
// language.
std::string ProjectFileFilter(const InterfaceLanguage& language);
// The patterns of the files of that kind the program reads, in both cases (file names on
// this system are told apart by case): "*.bmp;*.BMP;...".
std::string ChooserPatterns(ChooserKind kind);
// The chooser's request: the kind's named filter, then every file; where it opens. `current`
// is the stored path of the file the dialog holds (empty for none): the chooser opens on it
// when it exists, in its folder when only that exists.
FileDialogRequest ChooserRequest(const Workspace& ws, ChooserKind kind, const std::string& title = {},
                                 const std::string& current = {});
// Runs the chooser; a chosen file's folder becomes the kind's folder for the next choosers.
std::optional<std::string> ChooseFileOfKind(Workspace& ws, ChooserKind kind, const std::string& title = {},
                                            const std::string& current = {});

} // namespace stelvane
