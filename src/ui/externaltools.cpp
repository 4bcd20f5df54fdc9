#include "ui/externaltools.h"

#include "ui/programsettingsdialog.h"
#include "workspace/mediaroots.h"
#include "workspace/programsettings.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <vector>

namespace stelvane {
namespace {

struct ToolEntry {
    const char* menuItem;
    ExternalTool tool;
    int line;
    int firstRow, lastRow; // rows whose file the tool takes; 0 for none
    bool startsAfterSettings;
};

constexpr ToolEntry kTools[] = {
    {"imageEditorAction", ExternalTool::ImageEditor, kImageEditorLine, 3, 29, true},
    {"scannerAction", ExternalTool::Scanner, kScannerLine, 0, 0, false},
    {"soundRecorderAction", ExternalTool::SoundRecorder, kSoundRecorderLine, 1, 1, true},
    {"videoViewerAction", ExternalTool::VideoViewer, kVideoViewerLine, 2, 2, true},
    {"videoEditorAction", ExternalTool::VideoEditor, kVideoEditorLine, 0, 0, false},
    {"textEditorAction", ExternalTool::TextEditor, kTextEditorLine, 61, 61, true},
};

const ToolEntry& entryOf(ExternalTool tool) {
    for (const ToolEntry& e : kTools)
        if (e.tool == tool) return e;
    return kTools[0];
}

bool start(Workspace& ws, const ToolEntry& entry, const std::function<std::string()>& cellFile) {
    std::vector<std::string> arguments;
    if (cellFile && ExternalToolTakesCell(ws, entry.tool)) {
        std::string file = cellFile();
        if (!file.empty()) arguments.push_back(std::move(file));
    }
    // The launcher's result is not reported: a tool that does not start shows nothing.
    return ws.prompts.startProgram(ProgramSetting(ws, entry.line), arguments);
}

} // namespace

bool ExternalToolOfMenuItem(const std::string& menuItem, ExternalTool& tool) {
    for (const ToolEntry& e : kTools) {
        if (menuItem == e.menuItem) {
            tool = e.tool;
            return true;
        }
    }
    return false;
}

int ExternalToolLine(ExternalTool tool) {
    return entryOf(tool).line;
}

bool ExternalToolTakesCell(const Workspace& ws, ExternalTool tool) {
    const ToolEntry& e = entryOf(tool);
    const int row = ws.CurrentRow;
    return e.firstRow > 0 && row >= e.firstRow && row <= e.lastRow &&
           !ws.Grid.isEmpty(ws.CurrentColumn, ws.CurrentRow);
}

bool RunExternalTool(Workspace& ws, ExternalTool tool,
                     const std::function<std::string()>& cellFile) {
    const ToolEntry& entry = entryOf(tool);
    if (ProgramSettingIsSet(ws, entry.line)) return start(ws, entry, cellFile);
    ShowProgramSettingsDialog(ws, entry.line);
    if (entry.startsAfterSettings && ProgramSettingIsSet(ws, entry.line))
        return start(ws, entry, cellFile);
    return false;
}

bool RunDialogTool(Workspace& ws, ExternalTool tool, const std::string& storedFile) {
    const ToolEntry& entry = entryOf(tool);
    std::vector<std::string> arguments;
    if (!storedFile.empty()) {
        // Makes the root that holds the file the current one.
        LocateMediaFile(ws, storedFile);
        arguments.push_back(ws.CurrentMediaRoot + storedFile);
    }
    if (!ProgramSettingIsSet(ws, entry.line)) {
        ShowProgramSettingsDialog(ws, entry.line);
        if (!ProgramSettingIsSet(ws, entry.line)) return false;
    }
    return ws.prompts.startProgram(ProgramSetting(ws, entry.line), arguments);
}

} // namespace stelvane
