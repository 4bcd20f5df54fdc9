/*
 * Remembers, from one run to the next, which bytes were uploaded under each server key, and judges
 * from that whether a local file still matches the server's. The constructor loads the record file
 * into a map, set and forget change the map and raise a changed flag, and save writes the whole
 * map back only when that flag is up. The comparison itself holds no state: it works on an entry,
 * as find returns it, with the sizes and digest the caller supplies.
 */
#include "generator/uploadrecord.h"

#include "platform/files.h"
#include "platform/ftpclient.h"
#include "platform/paths.h"

#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace stelvane {

std::string FileDigest(const std::string& path) {
    std::ifstream in(toNativePath(path), std::ios::binary);
    if (!in) return {};
    ContentDigest digest;
    std::vector<char> buffer(std::size_t(1) << 16);
    // The last read usually comes up short and ends the loop, yet gcount still tells how many
    // bytes it brought, so they are added before the stream is tested again.
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        digest.add(buffer.data(), std::size_t(in.gcount()));
    }
    // A read error must not pass for the end of the file, or the digest of a part would stand for
    // the whole. An empty file is no error and does get a digest.
    if (in.bad()) return {};
    return digest.hex();
}

// Folders and other things that are not regular files give the same -1 values as a missing file.
FileFacts ReadFileFacts(const std::filesystem::path& native) {
    struct stat facts {};
    if (::stat(native.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return {};
    return {(long long)facts.st_size, (long long)facts.st_mtim.tv_sec * 1000000000LL + facts.st_mtim.tv_nsec};
}

UploadRecord::UploadRecord(std::string file) : file_(std::move(file)) {
    if (!fileExists(file_)) return;
    try {
        for (std::string line : readTextLines(file_)) {
            // The time, where the record has it: digits after the digest's 64 letters.
            long long modified = -1;
            if (const auto last = line.rfind('\t'); last != std::string::npos) {
                const std::string field = line.substr(last + 1);
                // The limit of 19 digits keeps a 64-character digest from being taken for a time,
                // even one made of digits alone. Nanosecond times of the present day have 19
                // digits.
                if (!field.empty() && field.size() <= 19 &&
                    field.find_first_not_of("0123456789") == std::string::npos) {
                    modified = std::stoll(field);
                    line.erase(last);
                }
            }
            // The key (a file name may hold a tab) comes before the last two tabs.
            const auto second = line.rfind('\t');
            // A tab at position 0 is refused because second - 1 would then be -1 and the next
            // search would start from the end of the line.
            if (second == std::string::npos || second == 0) continue;
            const auto tab = line.rfind('\t', second - 1);
            if (tab == std::string::npos) continue;
            const std::string size = line.substr(tab + 1, second - tab - 1);
            // Any number of up to 18 digits fits a long long, so the conversion below cannot throw
            // and empty the whole record.
            if (size.empty() || size.size() > 18 ||
                size.find_first_not_of("0123456789") != std::string::npos)
                continue;
            // If a key occurs twice, the later line wins.
            entries_[line.substr(0, tab)] = {std::stoll(size), line.substr(second + 1), modified};
        }
    } catch (const std::exception&) {
        entries_.clear(); // an unreadable record is no record: sizes decide
    }
}

std::string UploadRecord::keyOf(const std::string& host, const std::string& user,
                                const std::string& remotePath) {
    // No separator is added, so remotePath must bring its leading slash.
    return user + "@" + host + remotePath;
}

// The pointer leads into the map: it stays good while other keys are added, but not once its own
// key is forgotten.
const UploadRecord::Entry* UploadRecord::find(const std::string& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

void UploadRecord::set(const std::string& key, Entry entry) {
    // A line break in a name would split its line: such a file is simply not recorded.
    if (key.find_first_of("\r\n") != std::string::npos) return;
    // A new key starts with size -1, so any entry with a real size differs from it and marks the
    // record as changed.
    auto& kept = entries_[key];
    if (kept.size == entry.size && kept.digest == entry.digest && kept.modified == entry.modified) return;
    kept = std::move(entry);
    changed_ = true;
}

void UploadRecord::save() const {
    if (!changed_) return;
    std::vector<std::string> lines;
    for (const auto& [key, entry] : entries_) {
        std::string line = key;
        line.append("\t").append(std::to_string(entry.size)).append("\t").append(entry.digest);
        // An unknown time is left out, and the constructor reads such a line back as -1.
        if (entry.modified >= 0) line.append("\t").append(std::to_string(entry.modified));
        lines.push_back(std::move(line));
    }
    writeTextLines(file_, lines);
    // The flag is cleared only after the write has succeeded, so a failed save can be tried again.
    changed_ = false;
}

// With 500 bytes recorded and 500 on the server, a local file of 500 bytes with another digest
// Differs. If the server's file has 480 bytes, the record is passed over and a local file of 480
// bytes counts as Same. An empty local digest also leaves only the sizes.
Sameness UploadRecord::compare(const Entry* uploaded, long long remoteSize, long long localSize,
                               const std::string& localDigest) {
    if (remoteSize < 0 || localSize < 0) return Sameness::Unknown;
    // A server file of another size than recorded was changed since: only sizes tell.
    if (uploaded && uploaded->size == remoteSize && !localDigest.empty())
        return localSize == uploaded->size && localDigest == uploaded->digest ? Sameness::Recorded
                                                                              : Sameness::Differs;
    return remoteSize == localSize ? Sameness::Same : Sameness::Differs;
}

} // namespace stelvane
