// The open project's state, split by concern: where the program and the work files are,
// the interface language, the settings lines, the open project, the editor's state, what
// the dialogs remember, the open page files, the element clipboard and the skin. The main
// window owns one from start-up to shutdown; a function takes the parts it uses, and the
// whole workspace only where it works across them. A test builds a fresh one on a
// temporary program folder.
//
// The parts, and the modules working on them, sit in four folders by concern, each
// described in its main header: services (services/prompts.h), used by all; the document
// model (document/records.h); its storage (storage/pagefiles.h); the edit commands
// (editing/pagetransaction.h). A module of any folder may take the Workspace.
#pragma once

#include <functional>
#include <string>

#include "workspace/editing/dialogmemory.h"
#include "workspace/editing/editorstate.h"
#include "workspace/editing/elementclipboard.h"
#include "workspace/services/interfacelanguage.h"
#include "workspace/storage/loadedproject.h"
#include "workspace/storage/openpagefiles.h"
#include "workspace/services/programfolders.h"
#include "workspace/storage/settingslines.h"
#include "workspace/services/skin.h"

namespace stelvane {

class Prompts;

class Workspace {
public:
    Workspace(std::string programFolder, Prompts& prompts);

    Prompts& prompts;

    ProgramFolders folders;
    InterfaceLanguage language;
    SettingsLines settings;
    LoadedProject project;
    EditorState editor;
    DialogMemory dialogs;
    OpenPageFiles files;
    ElementClipboard clipboard;
    Skin skin;

    // Set by the main window: closes it through its normal closing path (after a write
    // error on a page file).
    std::function<void()> closeMainWindow;
};

// Disappear markers and the plain and gradient picture contents.
bool IsDisappearMarker(const InterfaceLanguage& language, const std::string& content);
// The disappear marker of an element with a box: interface text 122, or 123 on the
// background row (a sound's marker, 124, has no box).
bool IsBoxMarker(const InterfaceLanguage& language, const std::string& content);

} // namespace stelvane
