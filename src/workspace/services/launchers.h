// The calls the main window makes upward, into the element dialogs, the page generator,
// the positioning editor and the slideshow wizard, which are built on top
// of the workspace. The program body installs the real ones at start-up; tests install
// fakes. Without an installation nothing opens: every call answers as a cancelled dialog
// would.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QRect>

#include "workspace/services/generationmode.h"

class QProgressBar;

namespace stelvane {

class Workspace;
// What an element dialog edits and what it gives back (workspace/editing/celledit).
struct ElementDialogSubject;
struct ElementDialogResult;

// The element dialogs; a grid row fixes which one edits its cells.
enum class ElementDialogKind {
    Sound,        // row 1, sound
    Video,        // row 2, video
    Picture,      // rows 3 to 23, background and pictures
    Character,    // row 24, character
    Panorama,     // row 25, panorama
    Animation,    // rows 26 to 29 and any row of no other kind
    Text,         // rows 30 to 49
    ClickZone,    // rows 50 to 59, click zones
    KeywordIndex, // row 60, keyword index
    LongText,     // row 61, long text
    Variables,    // row 62, variables
};
ElementDialogKind ElementDialogOfRow(int row);
// The dialog's class name, as its form is named.
const char* ElementDialogName(ElementDialogKind dialog);

class Launchers {
public:
    virtual ~Launchers() = default;

    // Runs the element dialog of the subject's row (the row fixes the kind, see
    // ElementDialogOfRow) on the subject; gives the element confirmed by OK with its cell
    // label, for the caller to store; nothing when the dialog was cancelled.
    virtual std::optional<ElementDialogResult> OpenElementDialog(Workspace& ws, const ElementDialogSubject& subject);

    // Generates the pages of the rebuild list into `outputFolder` in the given mode,
    // stepping `progress` once per page; empties the rebuild list. Errors of the run are
    // raised to the caller.
    virtual void GenerateProjectPages(Workspace& ws, const std::string& outputFolder, QProgressBar& progress,
                                      GenerationMode mode);

    // Runs the positioning editor modally on the element of play-file record `recordNo`;
    // gives the box kept when the user kept the changes, nothing otherwise.
    virtual std::optional<QRect> OpenPositioningEditor(Workspace& ws, long recordNo);

    // Runs the slideshow wizard; returns its last modal result.
    virtual int RunSlideshowWizard(Workspace& ws);
};

// The installation that opens nothing.
Launchers& NoLaunchers();

} // namespace stelvane
