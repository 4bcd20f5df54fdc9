#include "workspace/programsettings.h"

#include "platform/files.h"
#include "workspace/workspace.h"

namespace stelvane {

std::string programSettingsPath(const Workspace& ws) {
    return ws.ProgramFolder + "\\korrindale.ini";
}

void LoadProgramSettings(Workspace& ws) {
    const std::string path = programSettingsPath(ws);
    ws.Memo1 = fileExists(path) ? readTextLines(path) : TextList{};
    if (ws.Memo1.size() < size_t(kProgramSettingsLineCount))
        ws.Memo1.resize(kProgramSettingsLineCount, kNotSet);
}

void SaveProgramSettings(Workspace& ws) {
    writeTextLines(programSettingsPath(ws), ws.Memo1);
}

std::string ProgramSetting(const Workspace& ws, int line) {
    if (line < 0 || line >= int(ws.Memo1.size())) return kNotSet;
    return ws.Memo1[line];
}

bool ProgramSettingIsSet(const Workspace& ws, int line) {
    const std::string value = ProgramSetting(ws, line);
    return !value.empty() && value != kNotSet;
}

void SetProgramSetting(Workspace& ws, int line, const std::string& value) {
    if (line < 0) return;
    if (line >= int(ws.Memo1.size())) ws.Memo1.resize(line + 1, kNotSet);
    ws.Memo1[line] = value;
}

std::string SettingsLanguageName(Workspace& ws) {
    if (ProgramSetting(ws, kLanguageLine) == kNotSet)
        SetProgramSetting(ws, kLanguageLine, "FRENCH");
    return ProgramSetting(ws, kLanguageLine);
}

} // namespace stelvane
