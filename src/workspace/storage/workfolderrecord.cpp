#include "workspace/storage/workfolderrecord.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/workspace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

constexpr const char* kRecordName = ".stelvane-base.work";
constexpr const char* kFirstLine = "stelvane work folder";

std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void syncFolderOf(const fs::path& path) {
    if (const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// Written beside itself, flushed (with `flush`) and renamed over, with the system's calls
// alone: the record is no step of the file layer's (its test seams count the steps of a
// save).
void writeRecord(const fs::path& path, const std::string& bytes, bool flush) {
    fs::path part = path;
    part += ".~part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool written = writeAllAt(fd, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 0) &&
                         (!flush || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (written && closed) fs::rename(part, path, ec);
    if (!written || !closed || ec) {
        fs::remove(part, ec);
        return;
    }
    if (flush) syncFolderOf(path);
}

// Whether the record at `path` tells of modified work.
bool saysModified(const ProgramFolders& folders) {
    const std::optional<WorkFolderRecord> record = ReadWorkFolderRecord(folders);
    return record && record->modified;
}

bool isWorkFile(const std::string& name) {
    std::string ext = extensionOf(name);
    for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".TAE" || ext == ".ACT" || ext == ".JOU" || ext == ".KTG" || ext == ".INI";
}

} // namespace

std::string WorkFolderRecordPath(const ProgramFolders& folders) {
    return folders.ProgramFolder + "\\" + kRecordName;
}

void WriteWorkFolderRecord(const Workspace& ws) {
    if (!ws.project.KeepsWorkRecord) return;
    const fs::path path = toNativePath(WorkFolderRecordPath(ws.folders));
    if (path.empty()) return;
    const bool untitled = IsUntitled(ws);
    std::string text = std::string(kFirstLine) + "\r\n";
    text += "project=" + (untitled ? std::string() : ws.project.FileName) + "\r\n";
    text += std::string("untitled=") + (untitled ? "1" : "0") + "\r\n";
    text += std::string("modified=") + (ws.project.Modified ? "1" : "0") + "\r\n";
    text += "archive=" + ws.project.IncompleteArchive + "\r\n";
    text += "written=" + std::to_string(now()) + "\r\n";
    // Only a record of modified work must outlive a crash: one of work its project holds
    // as saved, lost, starts the next run on an empty work folder as it would have, which
    // spares an open its two flushes. A record of modified work it replaces must not come
    // back in its place, so that one is flushed over.
    writeRecord(path, text, ws.project.Modified || saysModified(ws.folders));
}

std::optional<WorkFolderRecord> ReadWorkFolderRecord(const ProgramFolders& folders) {
    const std::string path = WorkFolderRecordPath(folders);
    if (!fileExists(path)) return std::nullopt;
    std::vector<std::string> lines;
    try {
        lines = readTextLines(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (lines.empty() || lines.front() != kFirstLine) return std::nullopt;
    WorkFolderRecord record;
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "project") record.project = value;
        else if (key == "untitled") record.untitled = value == "1";
        else if (key == "modified") record.modified = value == "1";
        else if (key == "archive") record.incompleteArchive = value;
        else if (key == "written") record.written = std::atoll(value.c_str());
    }
    // A named project the record cannot name is nothing to offer back.
    if (!record.untitled && record.project.empty()) return std::nullopt;
    return record;
}

void RemoveWorkFolderRecord(const ProgramFolders& folders) {
    std::error_code ec;
    const fs::path path = toNativePath(WorkFolderRecordPath(folders));
    if (path.empty()) return;
    // A record of modified work that came back after a crash would offer back work that
    // is no longer there: its removal is flushed.
    const bool modified = saysModified(folders);
    if (fs::remove(path, ec) && modified) syncFolderOf(path);
    // A write of the record that a kill cut short.
    fs::path part = path;
    part += ".~part";
    fs::remove(part, ec);
}

std::int64_t LastWorkChange(const ProgramFolders& folders, const WorkFolderRecord& record) {
    std::int64_t last = record.written;
    for (const std::string& name : listFiles(folders.workFolder())) {
        if (!isWorkFile(name)) continue;
        struct stat st {};
        const fs::path file = toNativePath(folders.workFile(name));
        if (!file.empty() && ::stat(file.c_str(), &st) == 0 && std::int64_t(st.st_mtime) > last)
            last = std::int64_t(st.st_mtime);
    }
    return last;
}

} // namespace stelvane
