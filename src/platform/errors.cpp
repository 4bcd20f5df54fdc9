/*
 * Gives each fault its fixed English text, which the constructors of FileError and ConversionError
 * build into what(). The wordings are fragments shaped for those two sentences, so a change here
 * shows in the messages put together there.
 */
#include "platform/errors.h"

namespace stelvane {

// The view points at a string literal, so it stays valid for the whole run and nobody has to free
// or copy it.
std::string_view EnglishWording(Fault fault) {
    switch (fault) {
    // These two follow the typed text, hence the small letter and the missing subject: '12x' is
    // not a valid integer value.
    case Fault::IntegerValue: return "is not a valid integer value";
    case Fault::DecimalValue: return "is not a valid floating point value";
    // From here on the wording comes first and FileError adds a colon and the path, so none of
    // them ends in punctuation.
    case Fault::CannotOpenFile: return "Cannot open file";
    case Fault::CannotReadFile: return "Cannot read file";
    case Fault::CannotCreateFile: return "Cannot create file";
    case Fault::CannotWriteFile: return "Cannot write file";
    case Fault::CannotRewriteFile: return "Cannot rewrite the file";
    case Fault::FileNotFound: return "File not found";
    case Fault::FileNotOpen: return "File not open";
    case Fault::SeekBeforeStart: return "Seek before the start of file";
    case Fault::WrongRecordSize: return "Wrong record size";
    case Fault::ReadBeyondEnd: return "Read beyond end of file";
    case Fault::CannotOpenMedia: return "Cannot open";
    case Fault::CannotKeepPositions: return "Cannot keep the new positions";
    case Fault::InvalidPageFileName: return "Invalid page file name";
    case Fault::SharedScriptMissing: return "Shared script template not found";
    case Fault::CannotCopyFile: return "Cannot copy file";
    case Fault::CannotCopyPlayFile: return "Cannot copy the play file";
    case Fault::CannotCopyPageFile: return "Cannot copy the page file";
    case Fault::CannotRestorePageFile: return "Cannot restore the page file";
    case Fault::FolderInTheWay: return "A folder is in the way";
    case Fault::CannotReplaceFile: return "Cannot replace file";
    case Fault::CannotEncodePicture: return "Cannot encode the picture";
    case Fault::CannotKeepPageCopy: return "Cannot keep a copy of the page file";
    case Fault::CannotPutPageBack: return "Cannot put the page file back from its copy";
    case Fault::CannotRenamePageFile: return "Cannot rename the page file";
    case Fault::CannotPastePage: return "Cannot paste the page";
    case Fault::CannotReadBitmap: return "Cannot read the bitmap";
    case Fault::CannotEncodeBitmap: return "Cannot encode the bitmap";
    case Fault::CannotStartProtection: return "Cannot start the protection library";
    case Fault::CannotCreateProtectionKey: return "Cannot create the protection key";
    case Fault::CannotWriteProtectionKey: return "Cannot write the protection key";
    case Fault::CannotCreateFolder: return "Cannot create the folder";
    case Fault::EverySiteFolderTaken: return "Every site folder number is taken";
    // LastFileFault is a second name for this value (1052, counted up from 1020) and ends up here
    // too; a case of its own would be a duplicate and not compile.
    case Fault::CannotReadPicture: return "Cannot read the picture";
    case Fault::DiskFull: return "The disk is full, the file could not be written";
    case Fault::NoWriteAccess: return "No write access to the file";
    case Fault::SaveUnderWay: return "Another save of this project still holds its lock";
    }
    // Reached only by a number cast to Fault that has no enumerator, such as 1012. Without a
    // default label, compilers can warn when a new fault lacks its case.
    return "Error";
}

} // namespace stelvane
