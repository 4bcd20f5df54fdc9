#include "platform/shippedfiles.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

// The user's files, by their path inside the program folder. The work folder and what
// the program makes are not shipped, so no refresh ever touches them.
constexpr const char* kUsersFiles[] = {"korrindale.ini", "$ini.ini", "color.txt"};

// A shipped folder beside the executable holds the program and, once run, the work
// folder and the lock: none of them is a shipped file.
bool isShipped(const fs::directory_entry& entry, const std::string& relative) {
    if (relative == kShippedRecord || relative.rfind("base/", 0) == 0 || relative.rfind(".stelvane", 0) == 0)
        return false;
    std::error_code ec;
    const fs::perms perms = entry.status(ec).permissions();
    return (perms & fs::perms::owner_exec) == fs::perms::none;
}

struct ShippedFile {
    std::string relative;
    fs::path source;
    std::uintmax_t size = 0;
    long long changed = 0; // nanoseconds of the file clock
};

std::vector<ShippedFile> listShipped(const fs::path& shipped) {
    std::vector<ShippedFile> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(shipped, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = fs::relative(it->path(), shipped, ec).generic_string();
        if (!isShipped(*it, relative)) continue;
        ShippedFile file{relative, it->path(), it->file_size(ec), 0};
        file.changed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           it->last_write_time(ec).time_since_epoch())
                           .count();
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const ShippedFile& a, const ShippedFile& b) { return a.relative < b.relative; });
    return files;
}

std::string recordOf(const std::vector<ShippedFile>& files, const std::string& version) {
    std::ostringstream record;
    record << "stelvane " << version << "\n";
    for (const ShippedFile& f : files) record << f.size << ' ' << f.changed << ' ' << f.relative << "\n";
    return record.str();
}

std::string readRecord(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// Writes beside the target, then renames over it: a program that reads the file meanwhile
// sees the old one or the new one, never half of one.
bool copyWhole(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    const fs::path beside = to.string() + ".~new";
    if (!fs::copy_file(from, beside, fs::copy_options::overwrite_existing, ec)) return false;
    // The shipped files are read-only where they are installed; the user's copy is his.
    fs::permissions(beside, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(beside, to, ec);
    if (!ec) return true;
    fs::remove(beside, ec);
    return false;
}

bool writeRecord(const fs::path& file, const std::string& text) {
    const fs::path beside = file.string() + ".~new";
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(beside, file, ec);
    return !ec;
}

} // namespace

bool IsUsersFile(const std::string& relative) {
    return std::find(std::begin(kUsersFiles), std::end(kUsersFiles), relative) != std::end(kUsersFiles);
}

std::string ShippedFilesRecord(const fs::path& shipped, const std::string& version) {
    return recordOf(listShipped(shipped), version);
}

FolderRefresh RefreshProgramFolder(const fs::path& shipped, const fs::path& folder, const std::string& version) {
    const std::vector<ShippedFile> files = listShipped(shipped);
    const std::string record = recordOf(files, version);
    const fs::path recordFile = folder / kShippedRecord;
    const std::string recorded = readRecord(recordFile);
    if (recorded == record) return FolderRefresh::Current;

    std::error_code ec;
    // A folder without a record was filled before folders kept one: it is refreshed too.
    const bool fresh = recorded.empty() && !fs::exists(folder / "lang", ec);
    fs::create_directories(folder, ec);
    bool written = true;
    for (const ShippedFile& f : files) {
        const fs::path target = folder / fs::path(f.relative);
        if (IsUsersFile(f.relative) && fs::exists(target, ec)) continue;
        written = copyWhole(f.source, target) && written;
    }
    if (!written || !writeRecord(recordFile, record)) return FolderRefresh::Failed;
    return fresh ? FolderRefresh::Filled : FolderRefresh::Refreshed;
}

} // namespace stelvane
