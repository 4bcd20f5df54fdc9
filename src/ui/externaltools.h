// The Tools menu of the main window: the external programs of the program settings,
// started with the selected cell's file when the cell's row holds a file of the tool's
// kind. A tool that is not set opens the settings dialog first.
#pragma once

#include <functional>
#include <string>

namespace stelvane {

struct EditorState;

class Workspace;

enum class ExternalTool {
    ImageEditor,
    Scanner,
    SoundRecorder,
    VideoViewer,
    VideoEditor,
    TextEditor
};

// The program settings line that holds the tool's program.
int ExternalToolLine(ExternalTool tool);
// The tool takes the selected cell's file when the cell is not empty and its row is of
// the tool's kind (pictures 3 to 29, video 2, sound 1, long text 61).
bool ExternalToolTakesCell(const EditorState& editor, ExternalTool tool);

// Starts the tool, its program the settings line as it stands and the cell's file, when
// the cell qualifies and `cellFile` (the grid's file lookup through the media roots)
// finds one, as its only argument: never a shell command line, so blanks and shell
// characters in either reach the program unchanged. A tool not set runs the settings
// dialog; the image editor, sound recorder, video viewer and text editor then start when
// their line is now set. Returns whether a program was started.
bool RunExternalTool(Workspace& ws, ExternalTool tool,
                     const std::function<std::string()>& cellFile);

// The tool buttons of the element dialogs: the tool starts on the dialog's own file
// (`storedFile`, a media path without drive, under the media root that holds it), or
// alone when the dialog gives none. A tool not set opens the settings dialog with that
// tool's program chooser already open; the tool starts when it is set then. Returns
// whether a program was started.
bool RunDialogTool(Workspace& ws, ExternalTool tool, const std::string& storedFile);

} // namespace stelvane
