#include "workspace/notices.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/workspace.h"

namespace stelvane {

std::string UnstorablePathNotice(const Workspace& ws, const std::string& path) {
    return shownPath(path) + ws.language.text(Text::NameCannotBeStored);
}

std::string ArchiveTooLargeNotice(const Workspace& ws, const std::string& archivePath) {
    return shownPath(archivePath) + ws.language.text(Text::ArchiveLargerThanProject);
}

std::string ProjectInUseNotice(const Workspace& ws, const std::string& path, const ProjectLock& lock, bool saving) {
    const std::string host = lock.holderHost().empty() ? "?" : lock.holderHost();
    return ws.language.text(Text::ProjectOpenElsewhere) + shownPath(path) + ws.language.text(Text::HolderComputer) +
           host + ws.language.text(Text::HolderProcess) + std::to_string(lock.holderProcess()) +
           ws.language.text(saving ? Text::HeldProjectNotSaved : Text::HeldProjectNotOpened);
}

std::string DamagedProjectNotice(const Workspace& ws, const std::vector<std::string>& details) {
    std::string notice = ws.language.text(Text::ArchiveUnreadable);
    for (const std::string& detail : details) notice += " " + detail;
    return notice;
}

std::string ProjectNotOpenedNotice(const Workspace& ws, const std::string& path,
                                   const std::string& reason) {
    return shownPath(path) + ws.language.text(Text::CouldNotBeOpened) + reason +
           ws.language.text(Text::UntitledProjectOpenInstead);
}

std::string SlideshowCopyNotMadeNotice(const Workspace& ws, const std::string& picture,
                                       const std::string& folder) {
    return ws.language.text(Text::NoReducedCopyOf) + shownPath(picture) + ws.language.text(Text::CouldBeSavedIn) +
           shownPath(folder) + ws.language.text(Text::SlideshowShowsOriginal);
}

std::string EmptySlideshowFolderNotice(const Workspace& ws, const std::string& folder) {
    return shownPath(folder) + ws.language.text(Text::NoPictureOrVideoInFolder);
}

std::string MovieHeaderUnreadNotice(const Workspace& ws, const std::string& path) {
    return shownPath(path) + ws.language.text(Text::FlashFrameSizeUnreadable);
}

std::string VariableValueSemicolonNotice(const Workspace& ws) {
    return ws.language.text(Text::ValueHoldsSemicolon);
}

std::string VariablesProgramTooLongNotice(const Workspace& ws, std::size_t length,
                                          std::size_t limit) {
    return ws.language.text(Text::VariablesProgramWouldBe) + std::to_string(length) +
           ws.language.text(Text::CharactersLongKeeps) + std::to_string(limit) +
           ws.language.text(Text::AtMostShortenValues);
}

std::string PrinterNotStartedNotice(const Workspace& ws, const std::string& outputFile) {
    std::string text = ws.language.text(Text::PrintingNotStarted);
    if (!outputFile.empty()) text += " (" + toCp1252(QString::fromStdString(outputFile)) + ")";
    return text + ".";
}

std::string CopyTargetNotice(const Workspace& ws, const std::string& folder) {
    return shownPath(folder) + ws.language.text(Text::FolderNotMade);
}

std::string FilesNotCopiedNotice(const Workspace& ws, const std::vector<std::string>& files) {
    std::string text = ws.language.text(Text::FilesNotCopied);
    for (const std::string& f : files) text += '\n' + shownPath(f);
    return text;
}

std::string RenamedFileNotice(const Workspace& ws, const std::string& typed,
                              const std::string& result) {
    return ws.language.text(Text::IncorrectFileName) + " " + typed + " " + ws.language.text(Text::RenamedTo) + " " +
           result;
}

} // namespace stelvane
