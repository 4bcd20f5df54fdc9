// The user's program folder of a program that cannot write beside itself (an installed
// copy: $XDG_DATA_HOME/stelvane): filled from the files the program ships at its first
// start, and refreshed when another version's files start on it, so that fixes of the
// shared page script, the language files, the help and Ruffle reach the sites the user
// publishes. What the user owns there stays: the settings files (with the recent projects),
// the custom colours, the work folder and whatever the program made.
//
// The folder records which shipped files filled it (shipped.lst: the version, then each
// file's size, change time and path); a start whose shipped files differ from that record
// copies them in again. Each file is replaced whole (written beside, then renamed over) and
// the record is written last, so a refresh cut short is done again at the next start.
#pragma once

#include <filesystem>
#include <string>

namespace stelvane {

inline constexpr const char* kShippedRecord = "shipped.lst";

// Whether the file at `relative` (a path inside the program folder, "/"-separated) is the
// user's once copied: the program and project settings files and the custom colours.
bool IsUsersFile(const std::string& relative);

// The record of what `shipped` holds, as `version` ships it: the version's line, then one
// line per file (the program itself left out), in path order.
std::string ShippedFilesRecord(const std::filesystem::path& shipped, const std::string& version);

enum class FolderRefresh {
    Current,   // the folder holds these shipped files already
    Filled,    // a new folder, filled with every shipped file
    Refreshed, // another version had filled it: its shipped files replaced, the user's kept
    Failed,    // a file could not be written: the folder is tried again at the next start
};

// Fills or refreshes `folder` from `shipped` (see above). A user's file is copied only
// where the folder has none.
FolderRefresh RefreshProgramFolder(const std::filesystem::path& shipped, const std::filesystem::path& folder,
                                   const std::string& version);

} // namespace stelvane
