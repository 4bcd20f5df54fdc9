#include "workspace/notices.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/workspace.h"

namespace stelvane {

std::string UnstorablePathNotice(const Workspace& ws, const std::string& path) {
    return shownPath(path) + ws.GetLangText(1060);
}

std::string ArchiveTooLargeNotice(const Workspace& ws, const std::string& archivePath) {
    return shownPath(archivePath) + ws.GetLangText(1061);
}

std::string ProjectInUseNotice(const Workspace& ws, const std::string& path, const ProjectLock& lock, bool saving) {
    const std::string host = lock.holderHost().empty() ? "?" : lock.holderHost();
    return ws.GetLangText(1102) + shownPath(path) + ws.GetLangText(1103) + host + ws.GetLangText(1104) +
           std::to_string(lock.holderProcess()) + ws.GetLangText(saving ? 1106 : 1105);
}

std::string DamagedProjectNotice(const Workspace& ws, const std::vector<std::string>& details) {
    std::string notice = ws.GetLangText(16);
    for (const std::string& detail : details) notice += " " + detail;
    return notice;
}

std::string ProjectNotOpenedNotice(const Workspace& ws, const std::string& path,
                                   const std::string& reason) {
    return shownPath(path) + ws.GetLangText(1062) + reason + ws.GetLangText(1063);
}

std::string SlideshowCopyNotMadeNotice(const Workspace& ws, const std::string& picture,
                                       const std::string& folder) {
    return ws.GetLangText(1064) + shownPath(picture) + ws.GetLangText(1065) + shownPath(folder) +
           ws.GetLangText(1066);
}

std::string EmptySlideshowFolderNotice(const Workspace& ws, const std::string& folder) {
    return shownPath(folder) + ws.GetLangText(1067);
}

std::string MovieHeaderUnreadNotice(const Workspace& ws, const std::string& path) {
    return shownPath(path) + ws.GetLangText(1068);
}

std::string VariableValueSemicolonNotice(const Workspace& ws) { return ws.GetLangText(1069); }

std::string VariablesProgramTooLongNotice(const Workspace& ws, std::size_t length,
                                          std::size_t limit) {
    return ws.GetLangText(1070) + std::to_string(length) + ws.GetLangText(1071) +
           std::to_string(limit) + ws.GetLangText(1072);
}

std::string PrinterNotStartedNotice(const Workspace& ws, const std::string& outputFile) {
    std::string text = ws.GetLangText(1073);
    if (!outputFile.empty()) text += " (" + toCp1252(QString::fromStdString(outputFile)) + ")";
    return text + ".";
}

std::string CopyTargetNotice(const Workspace& ws, const std::string& folder) {
    return shownPath(folder) + ws.GetLangText(1074);
}

std::string FilesNotCopiedNotice(const Workspace& ws, const std::vector<std::string>& files) {
    std::string text = ws.GetLangText(1075);
    for (const std::string& f : files) text += '\n' + shownPath(f);
    return text;
}

std::string RenamedFileNotice(const Workspace& ws, const std::string& typed,
                              const std::string& result) {
    return ws.GetLangText(1076) + " " + typed + " " + ws.GetLangText(1077) + " " + result;
}

} // namespace stelvane
