/*
 * Composes the messages the program shows about projects, files, slideshows and printing. Each
 * function joins interface texts in the user's language with the paths or numbers of the case and
 * returns the string; showing it is left to the caller. Most paths pass through shownPath first.
 * Where two pieces are joined directly, any space between them has to come from the interface text
 * itself.
 */
#include "workspace/notices.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/workspace.h"

namespace stelvane {

std::string UnstorablePathNotice(const InterfaceLanguage& language, const std::string& path) {
    return shownPath(path) + language.text(Text::NameCannotBeStored);
}

std::string ArchiveTooLargeNotice(const InterfaceLanguage& language, const std::string& archivePath) {
    return shownPath(archivePath) + language.text(Text::ArchiveLargerThanProject);
}

// The notice runs from path to computer to process number, and `saving` picks only the closing
// text: the project was not saved, or it was not opened.
std::string ProjectInUseNotice(const InterfaceLanguage& language, const std::string& path, const ProjectLock& lock, bool saving) {
    // A lock that gives no computer name shows "?", so the sentence keeps its shape.
    const std::string host = lock.holderHost().empty() ? "?" : lock.holderHost();
    return language.text(Text::ProjectOpenElsewhere) + shownPath(path) + language.text(Text::HolderComputer) +
           host + language.text(Text::HolderProcess) + std::to_string(lock.holderProcess()) +
           language.text(saving ? Text::HeldProjectNotSaved : Text::HeldProjectNotOpened);
}

// Each detail follows after one space; with no details the general sentence stands alone.
std::string DamagedProjectNotice(const InterfaceLanguage& language, const std::vector<std::string>& details) {
    std::string notice = language.text(Text::ArchiveUnreadable);
    for (const std::string& detail : details) notice += " " + detail;
    return notice;
}

std::string NotAProjectNotice(const InterfaceLanguage& language, const std::string& path) {
    return shownPath(path) + " " + language.text(Text::NotAProject);
}

// `reason` is inserted as it comes, between two interface texts, so it needs no path conversion
// here but must already be readable text.
std::string ProjectNotOpenedNotice(const InterfaceLanguage& language, const std::string& path,
                                   const std::string& reason) {
    return shownPath(path) + language.text(Text::CouldNotBeOpened) + reason +
           language.text(Text::UntitledProjectOpenInstead);
}

std::string SlideshowCopyNotMadeNotice(const InterfaceLanguage& language, const std::string& picture,
                                       const std::string& folder) {
    return language.text(Text::NoReducedCopyOf) + shownPath(picture) + language.text(Text::CouldBeSavedIn) +
           shownPath(folder) + language.text(Text::SlideshowShowsOriginal);
}

std::string EmptySlideshowFolderNotice(const InterfaceLanguage& language, const std::string& folder) {
    return shownPath(folder) + language.text(Text::NoPictureOrVideoInFolder);
}

std::string MovieHeaderUnreadNotice(const InterfaceLanguage& language, const std::string& path) {
    return shownPath(path) + language.text(Text::FlashFrameSizeUnreadable);
}

std::string VariableValueSemicolonNotice(const InterfaceLanguage& language) {
    return language.text(Text::ValueHoldsSemicolon);
}

// Both numbers go in as plain decimals, the actual length first and the limit second; swapping the
// arguments would still compile, as they share a type.
std::string VariablesProgramTooLongNotice(const InterfaceLanguage& language, std::size_t length,
                                          std::size_t limit) {
    return language.text(Text::VariablesProgramWouldBe) + std::to_string(length) +
           language.text(Text::CharactersLongKeeps) + std::to_string(limit) +
           language.text(Text::AtMostShortenValues);
}

std::string PrinterNotStartedNotice(const InterfaceLanguage& language, const std::string& outputFile) {
    std::string text = language.text(Text::PrintingNotStarted);
    // The file name arrives as UTF-8, which is what fromStdString expects, and is converted to the
    // code page of the surrounding text. Without a file the brackets are dropped and only the full
    // stop follows.
    if (!outputFile.empty()) text += " (" + toCp1252(QString::fromStdString(outputFile)) + ")";
    return text + ".";
}

std::string CopyTargetNotice(const InterfaceLanguage& language, const std::string& folder) {
    return shownPath(folder) + language.text(Text::FolderNotMade);
}

std::string FilesNotCopiedNotice(const InterfaceLanguage& language, const std::vector<std::string>& files) {
    std::string text = language.text(Text::FilesNotCopied);
    // The line break comes before each path, so the heading keeps its own line and the text ends
    // without an empty one.
    for (const std::string& f : files) text += '\n' + shownPath(f);
    return text;
}

// Both names appear exactly as given, without shownPath, so the user can compare what was typed
// with what it became.
std::string RenamedFileNotice(const InterfaceLanguage& language, const std::string& typed,
                              const std::string& result) {
    return language.text(Text::IncorrectFileName) + " " + typed + " " + language.text(Text::RenamedTo) + " " +
           result;
}

} // namespace stelvane
