/*
 * Starts the external programs named in the program settings. A table ties each tool to its
 * settings line and to the element kinds whose file it takes, and the public functions look their
 * tool up there. RunExternalTool works from the grid's current cell, RunDialogTool from a file the
 * dialog passes; both open the settings dialog when the line is not set, then read the setting
 * again, since the dialog may have filled it.
 */
#include "ui/externaltools.h"

#include "ui/programsettingsdialog.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/storage/programsettings.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <vector>

namespace stelvane {
namespace {

struct ToolEntry {
    ExternalTool tool;
    int line;
    bool (*takesFileOf)(ElementKind); // the kinds whose file the tool opens; none if null
    // Whether RunExternalTool goes on to start the tool once the settings dialog has set it. With
    // false, as for the scanner, that call returns false and the next one starts it.
    bool startsAfterSettings;
};

constexpr ToolEntry kTools[] = {
    {ExternalTool::ImageEditor, kImageEditorLine, showsPictureFile, true},
    {ExternalTool::Scanner, kScannerLine, nullptr, false},
    {ExternalTool::SoundRecorder, kSoundRecorderLine,
     [](ElementKind k) { return k == ElementKind::Sound; }, true},
    {ExternalTool::VideoViewer, kVideoViewerLine,
     [](ElementKind k) { return k == ElementKind::Video; }, true},
    {ExternalTool::VideoEditor, kVideoEditorLine, nullptr, false},
    {ExternalTool::TextEditor, kTextEditorLine,
     [](ElementKind k) { return k == ElementKind::LongText; }, true},
};

const ToolEntry& entryOf(ExternalTool tool) {
    for (const ToolEntry& e : kTools)
        if (e.tool == tool) return e;
    // Reached just for a value missing from the table; a new tool needs its row there, or it would
    // run as the image editor.
    return kTools[0];
}

bool start(Workspace& ws, const ToolEntry& entry, const std::function<std::string()>& cellFile) {
    std::vector<std::string> arguments;
    // The file lookup runs only for a cell that qualifies. An empty function or an empty result
    // still starts the tool, without an argument.
    if (cellFile && ExternalToolTakesCell(ws.editor, entry.tool)) {
        std::string file = cellFile();
        if (!file.empty()) arguments.push_back(std::move(file));
    }
    // The launcher's result is not reported: a tool that does not start shows nothing.
    return ws.prompts.startProgram(ProgramSetting(ws.settings, entry.line), arguments);
}

} // namespace

int ExternalToolLine(ExternalTool tool) {
    return entryOf(tool).line;
}

bool ExternalToolTakesCell(const EditorState& editor, ExternalTool tool) {
    const ToolEntry& e = entryOf(tool);
    // The order matters: a tool without a kind test stops at the null pointer, and the cell is
    // known to lie in the grid before its row's kind and content are asked for.
    return e.takesFileOf && isGridCell(editor.CurrentColumn, editor.CurrentRow) && e.takesFileOf(kindOfRow(editor.CurrentRow)) &&
           !editor.Grid.isEmpty(editor.CurrentColumn, editor.CurrentRow);
}

bool RunExternalTool(Workspace& ws, ExternalTool tool,
                     const std::function<std::string()>& cellFile) {
    const ToolEntry& entry = entryOf(tool);
    if (ProgramSettingIsSet(ws.settings, entry.line)) return start(ws, entry, cellFile);
    ShowProgramSettingsDialog(ws, entry.line);
    if (entry.startsAfterSettings && ProgramSettingIsSet(ws.settings, entry.line))
        return start(ws, entry, cellFile);
    return false;
}

bool RunDialogTool(Workspace& ws, ExternalTool tool, const std::string& storedFile) {
    const ToolEntry& entry = entryOf(tool);
    std::vector<std::string> arguments;
    if (!storedFile.empty()) {
        // Makes the root that holds the file the current one.
        LocateMediaFile(ws.folders, storedFile);
        // The root is read after LocateMediaFile has chosen it; read earlier, it could be the root
        // of another file.
        arguments.push_back(ws.folders.CurrentMediaRoot + storedFile);
    }
    if (!ProgramSettingIsSet(ws.settings, entry.line)) {
        ShowProgramSettingsDialog(ws, entry.line);
        if (!ProgramSettingIsSet(ws.settings, entry.line)) return false;
    }
    return ws.prompts.startProgram(ProgramSetting(ws.settings, entry.line), arguments);
}

} // namespace stelvane
