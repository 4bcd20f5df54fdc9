#include "platform/files.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace stelvane {

namespace {

// Steps still to go before the armed failure, per kind; 0 when not armed.
std::atomic<int> faultCountdown[4];

} // namespace

bool injectedFault(FileStep step) {
    std::atomic<int>& left = faultCountdown[static_cast<int>(step)];
    int n = left.load();
    while (n > 0 && !left.compare_exchange_weak(n, n - 1)) {
    }
    return n == 1;
}

void failFileStepAt(FileStep step, int nth) {
    faultCountdown[static_cast<int>(step)] = nth > 0 ? nth : 0;
}

void clearFileFaults() {
    for (auto& left : faultCountdown)
        left = 0;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    return !p.empty() && fs::is_directory(p, ec);
}

bool createFolders(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    if (p.empty()) return false;
    fs::create_directories(p, ec);
    return fs::is_directory(p, ec);
}

bool copyFile(const std::string& from, const std::string& to, bool failIfExists) {
    std::error_code ec;
    const fs::path src = toNativePath(from), dst = toNativePath(to);
    if (src.empty() || dst.empty() || !fs::is_regular_file(src, ec)) return false;
    if (injectedFault(FileStep::Copy)) return false;
    if (fs::exists(dst, ec)) {
        if (failIfExists) return false;
        if (fs::equivalent(src, dst, ec)) return true;
    }
    return fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    const fs::path p = toNativePath(path);
    return !p.empty() && fs::is_regular_file(p, ec) && fs::remove(p, ec);
}

bool renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    const fs::path src = toNativePath(from), dst = toNativePath(to);
    if (src.empty() || dst.empty() || injectedFault(FileStep::Rename)) return false;
    fs::rename(src, dst, ec);
    return !ec;
}

std::vector<std::string> listFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path p = toNativePath(folder);
    if (p.empty()) return names;
    for (const auto& entry : fs::directory_iterator(p, ec))
        if (entry.is_regular_file(ec))
            // A name Windows-1252 cannot carry would stand for another file: left out.
            if (auto name = utf8ToCp1252Exactly(entry.path().filename().string())) names.push_back(std::move(*name));
    std::sort(names.begin(), names.end());
    return names;
}

long long fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(toNativePath(path), ec);
    return ec ? -1 : static_cast<long long>(size);
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(toNativePath(path), std::ios::binary);
    if (!in) throw FileError("Cannot open file", path);
    if (injectedFault(FileStep::Read)) throw FileError("Cannot read file", path);
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw FileError("Cannot read file", path);
    return out.str();
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
    // Written beside the target and renamed over it, so a failed write keeps the old file.
    const fs::path p = toNativePath(path);
    if (p.empty()) throw FileError("Cannot create file", path);
    fs::path temporary = p;
    temporary += ".~part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError("Cannot create file", path);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    std::error_code ec;
    const bool refused = out && injectedFault(FileStep::Rename);
    if (out && !refused) fs::rename(temporary, p, ec);
    if (!out || refused || ec) {
        fs::remove(temporary, ec);
        throw FileError("Cannot write file", path);
    }
}

std::vector<std::string> readTextLines(const std::string& path) {
    const std::string text = readWholeFile(path);
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    writeWholeFile(path, text);
}

} // namespace stelvane
