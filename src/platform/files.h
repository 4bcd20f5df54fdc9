// File and folder operations on Windows-form paths, with the overwrite and failure
// behaviour the system's callers expect: copies and deletes report failure by their
// result, as the Win32 calls they stand for do; text files raise FileError.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stelvane {

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// Creates the folder with any missing parent; true when it exists afterwards.
bool createFolders(const std::string& path);
// Copies one file. With failIfExists an existing target is left alone and the copy fails.
bool copyFile(const std::string& from, const std::string& to, bool failIfExists);
// Copies one file over another, written into the target where it lies and cut to the
// source's length: the bytes and mode of copyFile's copy, without the target's pages
// being freed and made again (a scratch copy taken again and again costs a tenth).
bool copyFileOver(const std::string& from, const std::string& to);
bool deleteFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
// The names (not paths) of the plain files of a folder, sorted.
std::vector<std::string> listFiles(const std::string& folder);
long long fileSize(const std::string& path); // -1 when missing
// One state of a file: the file it is, its size and the times of its last change. Any
// write, replacement or truncation through the file system gives another state.
struct FileVersion {
    std::uint64_t device = 0, inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    long long changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};
// The state of the regular file the path names; nothing when there is none.
std::optional<FileVersion> fileVersion(const std::string& path);

// Text files: Windows-1252 lines. Reading takes CR LF, LF and a lone CR as line ends (files
// edited by hand on any system); writing ends every line with CR LF and replaces the file
// whole.
std::vector<std::string> readTextLines(const std::string& path);
// The lines of a text read whole, by the same line ends, as views into it.
std::vector<std::string_view> splitTextLines(std::string_view text);
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);
std::string readWholeFile(const std::string& path);
// An existing file is written beside itself and renamed over, so a failed write keeps it;
// a new file is written in place and removed again when the write fails.
void writeWholeFile(const std::string& path, const std::string& bytes);
// Writes a file whole where it lies: an existing file is written over from its start and
// cut to the new length, so its blocks are neither freed nor replaced. (A rename over an
// old file, or a cut to nothing before the write, makes ext4 put the new data on the disk
// at once: a run over thousands of outputs then waits for the disk at each.) A failed
// write removes the file; a file that cannot be opened for writing is replaced as
// writeWholeFile does. Only for files nobody reads while they are written and which the
// next run writes again: the preview's outputs in the work folder.
void writeWholeFileInPlace(const std::string& path, const std::string& bytes);

// Fault injection for tests, which run as root and cannot provoke the operating system's
// refusals: once armed, the n-th step of the kind from now on (1 = the next one) fails
// as the system call would have, leaving the files as they were. A copy step is
// copyFile (and the action file an unpacked archive writes as a copy of its play file);
// a rename step is renameFile and the last step of writeWholeFile (the rename
// over the old file, or the end of the write of a new one) and of writeWholeFileInPlace;
// a write step is the write of one record of a record file (a batch of records counts one
// step per record); a read step is readWholeFile (and the text files read through it).
// Each arming fails one step; production never arms it.
enum class FileStep { Copy, Rename, Write, Read };
void failFileStepAt(FileStep step, int nth);
void clearFileFaults();
// True when the armed step of this kind is reached (for the file layer's own steps).
bool injectedFault(FileStep step);

// Why a write of `target` failed, as a user can act on it: a folder standing at its path
// (Fault::FolderInTheWay), a full disk (DiskFull) or a folder or file the user may not write
// (NoWriteAccess), from the system's error number of the failure and, where that says
// nothing, from the target's place; `otherwise` when neither tells.
enum class Fault : int;
Fault WriteFailureCause(const std::string& target, int systemError, Fault otherwise);

// Flushes a file's data, or a folder's entries, to the disk; false when it cannot.
bool syncFile(const std::string& path);
bool syncFolder(const std::string& folder);
// Writes a file whole so that after a power cut it is either as it was or whole: written
// beside itself, flushed, renamed into place and its folder flushed.
void writeWholeFileDurably(const std::string& path, const std::string& bytes);

// Empties a folder in one step: its content is renamed aside as a whole into a sibling
// folder (the folder's name with ".~gone" and a number), an empty folder takes its place
// and a background thread removes what was set aside, so the caller does not wait for a
// file-by-file delete. Entries whose names start with "." are moved back and kept. A
// folder set aside by an earlier run that ended before its removal finished is removed
// too. A folder that cannot be moved is emptied of its plain files one by one; a missing
// folder is created. False when the folder is not there afterwards.
bool emptyFolderAtOnce(const std::string& folder);
// Waits until every removal started by emptyFolderAtOnce has finished.
void waitForFolderRemovals();

// For tests that stop a process part-way through a multi-file step: called after every
// completed copy, rename, delete and file write (writeWholeFile, and each batch of records
// of a record file). Cleared by clearFileFaults; production never sets it.
using FileStepListener = void (*)();
void setFileStepListener(FileStepListener listener);
// Calls the listener, if any (for the file layer's own steps).
void fileStepDone();

// Writes all of `bytes` to an open descriptor at `offset`, going on after partial
// writes; false on an error.
bool writeAllAt(int fd, std::span<const std::uint8_t> bytes, long long offset);

} // namespace stelvane
