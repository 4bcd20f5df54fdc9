// The error cases the system raises: file input/output failures and conversions of
// user input. Handlers that can meet one are guarded; the application's last-resort
// handler shows the message instead of ending the program.
//
// Each error names what went wrong by the number of the interface text that words it,
// so that the window showing it speaks the interface language (workspace/services/errormessages);
// what() keeps an English wording for the error output.
#pragma once

#include "platform/paths.h"

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>

namespace stelvane {

enum class Fault : int {
    IntegerValue = 1010,
    DecimalValue = 1011,
    CannotOpenFile = 1020,
    CannotReadFile,
    CannotCreateFile,
    CannotWriteFile,
    CannotRewriteFile,
    FileNotFound,
    FileNotOpen,
    SeekBeforeStart,
    WrongRecordSize,
    ReadBeyondEnd,
    CannotOpenMedia,
    CannotKeepPositions,
    InvalidPageFileName,
    SharedScriptMissing,
    CannotCopyFile,
    CannotCopyPlayFile,
    CannotCopyPageFile,
    CannotRestorePageFile,
    FolderInTheWay,
    CannotReplaceFile,
    CannotEncodePicture,
    CannotKeepPageCopy,
    CannotPutPageBack,
    CannotRenamePageFile,
    CannotPastePage,
    CannotReadBitmap,
    CannotEncodeBitmap,
    CannotStartProtection,
    CannotCreateProtectionKey,
    CannotWriteProtectionKey,
    CannotCreateFolder,
    EverySiteFolderTaken,
    CannotReadPicture,
    LastFileFault = CannotReadPicture,
    // What a write met, as the save messages name it.
    DiskFull = 1100,
    NoWriteAccess = 1101,
    // Another process's save of the same project did not let its lock go in time.
    SaveUnderWay = 1243,
};

// The English wording of a fault, for the error output.
std::string_view EnglishWording(Fault fault);

class FileError : public std::runtime_error {
public:
    // The message names the path as the user sees it; path() keeps it as given. The
    // system's error number of the moment is kept: raised right after the call that failed,
    // it says why (a full disk, no access).
    FileError(Fault fault, const std::string& path)
        : std::runtime_error(std::string(EnglishWording(fault)) + ": " + shownPath(path)),
          fault_(fault), path_(path), systemError_(errno) {}
    Fault fault() const { return fault_; }
    const std::string& path() const { return path_; }
    int systemError() const { return systemError_; }

private:
    Fault fault_;
    std::string path_;
    int systemError_;
};

// A typed text that is not the number it should be (Fault::IntegerValue or DecimalValue).
class ConversionError : public std::runtime_error {
public:
    ConversionError(Fault fault, const std::string& typed)
        : std::runtime_error("'" + typed + "' " + std::string(EnglishWording(fault))),
          fault_(fault), typed_(typed) {}
    Fault fault() const { return fault_; }
    const std::string& typed() const { return typed_; }

private:
    Fault fault_;
    std::string typed_;
};

} // namespace stelvane
