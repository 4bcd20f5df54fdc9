/*
 * Composes the texts of the notices and questions about projects, locks, slideshows, variables,
 * printing and copying. The functions only join interface texts with paths, numbers and dates and
 * return the result; showing it and acting on the answer is left to the caller. Paths pass through
 * shownPath here, except where a parameter already arrives in its shown form. Many of the joins
 * add no space, so the spacing around an inserted value has to come from the language file's own
 * text.
 */
#include "workspace/services/notices.h"

#include "platform/codepage.h"
#include "platform/lockfiles.h"
#include "platform/paths.h"
#include "platform/projectlock.h"
#include "workspace/workspace.h"

#include <QDateTime>

namespace stelvane {

std::string UnstorablePathNotice(const InterfaceLanguage& language, const std::string& path) {
    return shownPath(path) + language.text(Text::NameCannotBeStored);
}

std::string ArchiveTooLargeNotice(const InterfaceLanguage& language, const std::string& archivePath) {
    return shownPath(archivePath) + language.text(Text::ArchiveLargerThanProject);
}

std::string ProjectInUseNotice(const InterfaceLanguage& language, const std::string& path, const ProjectLock& lock, bool saving) {
    // A lock that names no computer shows "?" in its place, so the sentence keeps its shape.
    const std::string host = lock.holderHost().empty() ? "?" : lock.holderHost();
    return language.text(Text::ProjectOpenElsewhere) + shownPath(path) + language.text(Text::HolderComputer) +
           host + language.text(Text::HolderProcess) + std::to_string(lock.holderProcess()) +
           language.text(Text::HolderLock) + shownPath(ProjectLock::lockFileOf(path)) +
           language.text(saving ? Text::HeldProjectNotSaved : Text::HeldProjectNotOpened);
}

std::string ShownDateTime(const InterfaceLanguage& language, std::int64_t secondsSince1970) {
    // The seconds count from 1970 in UTC and are shown in the machine's time zone: with a format
    // that shows the hour, 0 reads as one in the morning on 1 January 1970 on a machine set to
    // Paris time.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(secondsSince1970);
    // The language file's text serves as a Qt date format, so letters such as d, M or h stand for
    // parts of the date unless they are in single quotes. It is decoded for Qt, and the result is
    // encoded back to Windows-1252 like the other texts.
    return toCp1252(when.toString(fromCp1252(language.text(Text::DateTimeFormat))));
}

std::string LockDescription(const InterfaceLanguage& language, const std::string& shownLock,
                            const LockInspection& found) {
    // The name is used as it comes, already in the shown form, so callers convert the path first.
    std::string description = shownLock;
    // The host and process are read only for a finding of Lock; the other findings add one fixed
    // text each.
    switch (found.finding) {
    case LockInspection::Finding::Lock:
        description += language.text(Text::LockComputer) + (found.host.empty() ? "?" : found.host) +
                       language.text(Text::HolderProcess) + std::to_string(found.process);
        break;
    case LockInspection::Finding::Empty: description += language.text(Text::LockEmpty); break;
    case LockInspection::Finding::Damaged: description += language.text(Text::LockDamaged); break;
    case LockInspection::Finding::Folder: description += language.text(Text::LockIsFolder); break;
    case LockInspection::Finding::Unreadable: description += language.text(Text::LockUnreadable); break;
    }
    // A date of 0 stands for no known date and leaves the dated part out, whatever the finding.
    if (found.date != 0) description += language.text(Text::LockDated) + ShownDateTime(language, found.date);
    return description;
}

std::string ProjectLockQuestion(const InterfaceLanguage& language, const std::string& path, const ProjectLock& lock,
                                bool saving) {
    return language.text(Text::ProjectLockUnverifiable) + shownPath(path) + language.text(Text::LockOpening) +
           LockDescription(language, shownPath(ProjectLock::lockFileOf(path)), lock.holder()) +
           language.text(saving ? Text::TakeOverLockToSave : Text::TakeOverLockToOpen);
}

std::string ProgramLockQuestion(const InterfaceLanguage& language, const std::string& shownLock,
                                const LockInspection& found) {
    return language.text(Text::ProgramLockUnverifiable) + LockDescription(language, shownLock, found) +
           language.text(Text::TakeOverProgramLock);
}

std::string TakeWorkBackQuestion(const InterfaceLanguage& language, const std::string& shownProject,
                                 std::int64_t lastChange) {
    // The project's name is inserted unconverted, because it may be the untitled name and not a
    // path.
    return language.text(Text::WorkNotEnded) + shownProject + language.text(Text::WorkLastChanged) +
           ShownDateTime(language, lastChange) + language.text(Text::TakeWorkBackQuestion);
}

std::string DamagedProjectNotice(const InterfaceLanguage& language, const std::vector<std::string>& details) {
    std::string notice = language.text(Text::ArchiveUnreadable);
    // Each detail brings its own punctuation and is set off by one space; without details the
    // notice is the interface text alone.
    for (const std::string& detail : details) notice += " " + detail;
    return notice;
}

std::string NotAProjectNotice(const InterfaceLanguage& language, const std::string& path) {
    return shownPath(path) + " " + language.text(Text::NotAProject);
}

std::string ProjectNotOpenedNotice(const InterfaceLanguage& language, const std::string& path,
                                   const std::string& reason) {
    // The reason is inserted as it stands, so it must already be a readable Windows-1252 text.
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

std::string VariablesProgramTooLongNotice(const InterfaceLanguage& language, std::size_t length,
                                          std::size_t limit) {
    // Nothing is compared here: the caller has found the length over the limit. With 300 and 255,
    // the message gives 300 first as the present length, then 255 as the most that is kept.
    return language.text(Text::VariablesProgramWouldBe) + std::to_string(length) +
           language.text(Text::CharactersLongKeeps) + std::to_string(limit) +
           language.text(Text::AtMostShortenValues);
}

std::string PrinterNotStartedNotice(const InterfaceLanguage& language, const std::string& outputFile) {
    std::string text = language.text(Text::PrintingNotStarted);
    // This path is read as UTF-8 and converted to Windows-1252, without shownPath; an empty one
    // leaves out the brackets.
    if (!outputFile.empty()) text += " (" + toCp1252(QString::fromStdString(outputFile)) + ")";
    // The full stop is added after the optional path, so the interface text should not end with
    // one.
    return text + ".";
}

std::string CopyTargetNotice(const InterfaceLanguage& language, const std::string& folder) {
    return shownPath(folder) + language.text(Text::FolderNotMade);
}

std::string FilesNotCopiedNotice(const InterfaceLanguage& language, const std::vector<std::string>& files) {
    std::string text = language.text(Text::FilesNotCopied);
    // Each file goes on a line of its own below the heading, with no line end after the last.
    for (const std::string& f : files) text += '\n' + shownPath(f);
    return text;
}

std::string RenamedFileNotice(const InterfaceLanguage& language, const std::string& typed,
                              const std::string& result) {
    // Both names are inserted as given, without shownPath, and the spaces between the parts are
    // added here.
    return language.text(Text::IncorrectFileName) + " " + typed + " " + language.text(Text::RenamedTo) + " " +
           result;
}

} // namespace stelvane
