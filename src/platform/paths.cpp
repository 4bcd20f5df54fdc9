/*
 * Translates between Windows-1252 paths with drive letters and native UTF-8 paths, through one
 * process-wide drive table built at first use. A Windows path goes through resolvePath to
 * resolveOnDisk, which picks the drive's folder, tries the names as written and then searches
 * ignoring case; toWindowsPath goes back by the drive whose folder holds the path. While a
 * CaseLookupScope lives, folder listings and found paths stay in one shared cache, so code that
 * makes or removes files meanwhile must report it through noteEntryCreated or noteEntryRemoved.
 */
#include "platform/paths.h"

#include "platform/codepage.h"
#include "platform/shippedfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

// Null until driveTable() builds the table or setDriveTable() gives one.
std::unique_ptr<DriveTable>& currentTable() {
    static std::unique_ptr<DriveTable> table;
    return table;
}

// The name is matched in any letter case; an unknown or empty one counts as a fixed drive.
DriveType typeNamed(std::string_view kind) {
    const std::string k = lowerCase(kind);
    if (k == "cdrom") return DriveType::CdRom;
    if (k == "removable") return DriveType::Removable;
    if (k == "remote") return DriveType::Remote;
    if (k == "ramdisk") return DriveType::RamDisk;
    return DriveType::Fixed;
}

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(cur);
    return parts;
}

// /proc/mounts escapes blanks and a few other characters as octal.
std::string unescapeMountField(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash counts as an escape only with three octal digits after it: "\040" gives 0*64
        // + 4*8 + 0 = 32, a blank. Anything else is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            int v = 0;
            bool ok = true;
            for (size_t j = 1; j <= 3; ++j) {
                char d = field[i + j];
                if (d < '0' || d > '7') ok = false;
                v = v * 8 + (d - '0');
            }
            if (ok) {
                out.push_back(char(v));
                // With the loop's own step this passes all four characters of the escape.
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

// Changes A to Z only and leaves other bytes alone, so UTF-8 sequences and Windows-1252 letters
// pass through whole.
std::string asciiLowerCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return folded;
}

// Each character folded as QString's case-insensitive comparison folds it.
std::string foldedUtf8(const QString& text) {
    std::u32string folded;
    // Working on whole code points folds a character outside the 16-bit range as one, not as two
    // surrogates.
    for (const char32_t c : text.toUcs4()) folded.push_back(QChar::toCaseFolded(c));
    return QString::fromUcs4(folded.data(), qsizetype(folded.size())).toStdString();
}

// File names (UTF-8) compared ignoring case.
std::string foldedName(const std::string& utf8) {
    // ASCII takes the short way without a QString; both ways give the same key for it, so keys
    // made by either can meet in one map.
    return isAscii(utf8) ? asciiLowerCase(utf8) : foldedUtf8(QString::fromStdString(utf8));
}

// The folders read during a CaseLookupScope: for each, the names of its entries by their
// folded form (several when a folder holds names differing only in case), in listing order.
// Beside them, the paths resolved to an existing file or folder, by their Windows form,
// with the Windows forms that led to each native path, so that a removal forgets them.
// A path found missing is never kept: it may be made at any time.
struct TextHash {
    using is_transparent = void;
    // With is_transparent, a string_view can be looked up in the map without building a
    // std::string for each query.
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct CaseLookupCache {
    // The number of CaseLookupScopes alive. At 0 the maps are empty and nothing is added to them.
    int depth = 0;
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<std::string>>> folders;
    // The key is the exact text asked for, so "C:\A.txt" and "c:\a.TXT" have an entry each, though
    // both may lead to one native path.
    std::unordered_map<std::string, ResolvedPath, TextHash, std::equal_to<>> resolved;
    std::unordered_map<std::string, std::vector<std::string>> resolvedAs;

    void clear() {
        folders.clear();
        resolved.clear();
        resolvedAs.clear();
    }
};

CaseLookupCache& caseLookupCache() {
    static CaseLookupCache cache;
    return cache;
}

using FolderNames = std::unordered_map<std::string, std::vector<std::string>>;

// The key of a folder in the cache: its normal form. The paths met here are mostly
// absolute ones with no "." or ".." and no doubled or trailing slash, normal already.
std::string folderKey(const fs::path& folder) {
    const std::string& text = folder.native();
    // The test for "/." also catches hidden names such as "/.config"; those merely take the slower
    // way below and get the same key.
    const bool normal = text.size() > 1 && text.front() == '/' && text.back() != '/' &&
                        text.find("//") == std::string::npos && text.find("/.") == std::string::npos;
    return normal ? text : folder.lexically_normal().string();
}

// The cached names of `folder`, or null when it was not read in this scope.
FolderNames* cachedFolder(const fs::path& folder) {
    CaseLookupCache& cache = caseLookupCache();
    if (cache.depth == 0) return nullptr;
    const auto found = cache.folders.find(folderKey(folder));
    return found == cache.folders.end() ? nullptr : &found->second;
}

// The entry of `folder` whose name equals `name` ignoring case, if any.
std::optional<fs::path> findIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    CaseLookupCache& cache = caseLookupCache();
    // Outside a scope nothing may be remembered, so the folder is read again at each call, up to
    // the first match.
    if (cache.depth == 0) {
        const QString wanted = QString::fromStdString(name);
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (QString::fromStdString(entry.path().filename().string()).compare(wanted, Qt::CaseInsensitive) == 0)
                return entry.path();
        }
        return std::nullopt;
    }
    FolderNames* names = cachedFolder(folder);
    if (!names) {
        // The entry is made before reading, so a folder that cannot be opened is kept as one
        // without entries until the scope ends.
        names = &cache.folders[folderKey(folder)];
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string entryName = entry.path().filename().string();
            (*names)[foldedName(entryName)].push_back(entryName);
        }
    }
    const auto match = names->find(foldedName(name));
    // A list can be empty after noteEntryRemoved took its last name out.
    if (match == names->end() || match->second.empty()) return std::nullopt;
    // Of several names differing only in case, the one listed first is taken.
    return folder / match->second.front();
}

// Asks the system instead of reading permission bits, so a folder on a read-only mount is refused
// too.
bool isWritableFolder(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

} // namespace

DriveTable::DriveTable(std::vector<Drive> drives) : drives_(std::move(drives)) {
    std::sort(drives_.begin(), drives_.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

// Reads items such as "D=/mnt/cd:cdrom", parted by semicolons. An item without "=" right after a
// single letter is passed over.
DriveTable DriveTable::parse(std::string_view text) {
    std::vector<Drive> drives;
    for (const std::string& item : split(text, ';')) {
        const auto eq = item.find('=');
        if (item.empty() || eq != 1) continue;
        Drive d;
        d.letter = char(std::toupper(static_cast<unsigned char>(item[0])));
        if (d.letter < 'A' || d.letter > 'Z') continue;
        std::string rest = item.substr(2);
        // The last colon parts the type from the folder, so a folder with a colon in its name must
        // be followed by a type: "E=/a:b:fixed" gives "/a:b".
        const auto colon = rest.rfind(':');
        if (colon != std::string::npos) {
            d.type = typeNamed(rest.substr(colon + 1));
            rest = rest.substr(0, colon);
        }
        // "C=" with no folder stands for the root of the file system.
        d.folder = rest.empty() ? fs::path("/") : fs::path(rest);
        drives.push_back(d);
    }
    return DriveTable(std::move(drives));
}

// C is the whole file system. Optical discs by file system type, and mounts below /media or
// /run/media, get D, E and so on in the order of the mount list; the rest are reached through C.
// Mounts left after Z get no letter.
DriveTable DriveTable::fromMounts(std::string_view mounts) {
    std::vector<Drive> drives{{'C', "/", DriveType::Fixed}};
    char next = 'D';
    std::istringstream in{std::string(mounts)};
    std::string line;
    while (std::getline(in, line) && next <= 'Z') {
        std::istringstream fields(line);
        std::string device, folder, type;
        if (!(fields >> device >> folder >> type)) continue;
        folder = unescapeMountField(folder);
        DriveType kind;
        if (type == "iso9660" || type == "udf")
            kind = DriveType::CdRom;
        else if (folder.rfind("/media/", 0) == 0 || folder.rfind("/run/media/", 0) == 0)
            kind = DriveType::Removable;
        else
            continue;
        drives.push_back({next++, folder, kind});
    }
    return DriveTable(std::move(drives));
}

DriveTable DriveTable::fromEnvironment() {
    // An empty variable counts as unset. If /proc/mounts cannot be opened either, the text stays
    // empty and the table holds C alone.
    if (const char* text = std::getenv("STELVANE_DRIVES"); text && *text) return parse(text);
    QFile mounts("/proc/mounts");
    std::string text;
    if (mounts.open(QIODevice::ReadOnly)) text = mounts.readAll().toStdString();
    return fromMounts(text);
}

// Takes the letter in either case. The pointer leads into the table and lasts only as long as it
// does.
const Drive* DriveTable::find(char letter) const {
    const char up = char(std::toupper(static_cast<unsigned char>(letter)));
    for (const Drive& d : drives_)
        if (d.letter == up) return &d;
    return nullptr;
}

const Drive* DriveTable::owning(const fs::path& native) const {
    const Drive* best = nullptr;
    size_t bestLength = 0;
    const std::string p = native.lexically_normal().string();
    for (const Drive& d : drives_) {
        std::string root = d.folder.lexically_normal().string();
        if (root.size() > 1 && root.back() == '/') root.pop_back();
        // The added slash keeps neighbours apart: with a drive at "/media/cd", the path
        // "/media/cd2/x" is not inside it.
        const bool inside = root == "/" || p == root || p.rfind(root + "/", 0) == 0;
        // The longest folder wins: with C at "/" and D at "/media/cd", the file "/media/cd/a.txt"
        // belongs to D although C holds it too.
        if (inside && (!best || root.size() > bestLength)) {
            best = &d;
            bestLength = root.size();
        }
    }
    return best;
}

// The reference, and Drive pointers taken from it, end when setDriveTable puts another table in
// place.
const DriveTable& driveTable() {
    auto& table = currentTable();
    if (!table) table = std::make_unique<DriveTable>(DriveTable::fromEnvironment());
    return *table;
}

CaseLookupScope::CaseLookupScope() { ++caseLookupCache().depth; }

CaseLookupScope::~CaseLookupScope() {
    CaseLookupCache& cache = caseLookupCache();
    // Scopes nest: only the end of the outermost one drops the cache.
    if (--cache.depth == 0) cache.clear();
}

void noteEntryCreated(const fs::path& native) {
    FolderNames* names = cachedFolder(native.parent_path());
    // A folder not read yet needs no note, as its first reading will list the new entry.
    if (!names) return;
    const std::string name = native.filename().string();
    std::vector<std::string>& same = (*names)[foldedName(name)];
    // The listing may have been read after the file was made and hold the name already.
    if (std::find(same.begin(), same.end(), name) == same.end()) same.push_back(name);
}

void noteEntryRemoved(const fs::path& native) {
    CaseLookupCache& cache = caseLookupCache();
    if (const auto keys = cache.resolvedAs.find(native.string()); keys != cache.resolvedAs.end()) {
        // Each Windows spelling that led to this native path is forgotten, or resolvePath would go
        // on reporting the file as present.
        for (const std::string& key : keys->second) cache.resolved.erase(key);
        cache.resolvedAs.erase(keys);
    }
    FolderNames* names = cachedFolder(native.parent_path());
    if (!names) return;
    const std::string name = native.filename().string();
    const auto same = names->find(foldedName(name));
    // Only this exact spelling goes; another file whose name differs in case stays in the list.
    if (same != names->end()) std::erase(same->second, name);
}

void setDriveTable(DriveTable table) {
    currentTable() = std::make_unique<DriveTable>(std::move(table));
    // Cached paths were found through the old drives and could name the wrong folders under the
    // new ones.
    caseLookupCache().clear();
}

// Empty when the path names a drive that the table lacks.
fs::path toNativePath(std::string_view windowsPath) { return resolvePath(windowsPath).native; }

namespace {

ResolvedPath resolveOnDisk(std::string_view windowsPath);

} // namespace

ResolvedPath resolvePath(std::string_view windowsPath) {
    CaseLookupCache& cache = caseLookupCache();
    if (cache.depth == 0) return resolveOnDisk(windowsPath);
    if (const auto known = cache.resolved.find(windowsPath); known != cache.resolved.end()) return known->second;
    ResolvedPath resolved = resolveOnDisk(windowsPath);
    // Only existing paths are kept, together with their status, so within a scope a repeated query
    // gives the status of the first one.
    if (fs::exists(resolved.status)) {
        const std::string key(windowsPath);
        cache.resolvedAs[resolved.native.string()].push_back(key);
        cache.resolved.emplace(key, resolved);
    }
    return resolved;
}

fs::file_status resolvedStatus(std::string_view windowsPath) {
    CaseLookupCache& cache = caseLookupCache();
    // Looks in the cache itself first, which spares the copy of the path that resolvePath would
    // return.
    if (cache.depth > 0)
        if (const auto known = cache.resolved.find(windowsPath); known != cache.resolved.end())
            return known->second.status;
    const ResolvedPath resolved = resolvePath(windowsPath);
    return resolved.native.empty() ? fs::file_status(fs::file_type::not_found) : resolved.status;
}

namespace {

// Gives the native path and its status. For a missing file the path is still filled in, with
// existing folders as the disk spells them, so that it can be created there; it is empty only for
// an unknown drive.
ResolvedPath resolveOnDisk(std::string_view windowsPath) {
    const fs::file_status missing(fs::file_type::not_found);
    std::string_view rest = windowsPath;
    fs::path base;
    if (rest.size() >= 2 && rest[1] == ':') {
        const Drive* d = driveTable().find(rest[0]);
        if (!d) return {{}, missing};
        base = d->folder;
        // What follows the colon is taken from the drive's folder with or without a separator:
        // "C:a.txt" means the same as "C:\a.txt".
        rest.remove_prefix(2);
    } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
        // A path from the root without a letter belongs to drive C, whatever the current folder.
        const Drive* d = driveTable().find('C');
        if (!d) return {{}, missing};
        base = d->folder;
    } else {
        base = fs::current_path();
    }

    std::vector<std::string> components;
    std::string cur;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            // Empty components are dropped, so doubled and trailing separators change nothing.
            if (!cur.empty()) components.push_back(cp1252ToUtf8(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) components.push_back(cp1252ToUtf8(cur));

    // Put together as one text, which the path parses once.
    std::string joined = base.native();
    for (const auto& c : components) {
        if (!joined.empty() && joined.back() != '/') joined += '/';
        joined += c;
    }
    const fs::path exact(std::move(joined));
    // In a lookup scope, a folder already read tells without asking the file system that
    // it holds no entry of the name in any letter case: the file is new.
    const bool plain = std::none_of(components.begin(), components.end(),
                                    [](const std::string& c) { return c == "." || c == ".."; });
    // With "." or ".." among the components, the parent's text need not name the folder really
    // meant, so the shortcut is left out.
    if (plain && !components.empty())
        if (const FolderNames* names = cachedFolder(exact.parent_path())) {
            const auto same = names->find(foldedName(components.back()));
            // Only absence is settled here. A name present in some letter case goes on to the disk
            // for its status and real spelling.
            if (same == names->end() || same->second.empty()) return {exact, missing};
        }
    std::error_code ec;
    if (const fs::file_status status = fs::status(exact, ec); fs::exists(status)) return {exact, status};

    // Projects made on Windows name their files in any letter case. Where only the last
    // component is missing as written, only its folder is searched.
    fs::path found = base;
    size_t first = 0;
    // For "C:\Work\PIC.bmp" with an existing "Work", the walk starts at "PIC.bmp"; otherwise it
    // starts at the drive's folder, as any component may differ in case.
    if (components.size() > 1 && fs::exists(exact.parent_path(), ec)) {
        found = exact.parent_path();
        first = components.size() - 1;
    }
    for (size_t i = first; i < components.size(); ++i) {
        const fs::path direct = found / components[i];
        // The spelling as written has precedence over a match that differs in case.
        if (fs::exists(direct, ec)) {
            found = direct;
        } else if (auto match = findIgnoringCase(found, components[i])) {
            found = *match;
        } else {
            // Below a missing component nothing can exist, so the rest is added as written.
            for (size_t j = i; j < components.size(); ++j) found /= components[j];
            return {found, missing};
        }
    }
    return {found, fs::status(found, ec)};
}

} // namespace

// Empty when no drive holds the path or when a name in it has no exact Windows-1252 form, since
// such a path could not be turned back. With D at "/media/cd", "/media/cd/A/b.txt" gives
// "D:\A\b.txt".
std::string toWindowsPath(const fs::path& native) {
    const fs::path absolute = fs::absolute(native).lexically_normal();
    const Drive* d = driveTable().owning(absolute);
    if (!d) return {};
    const fs::path relative = absolute.lexically_relative(d->folder.lexically_normal());
    std::string out{d->letter, ':'};
    for (const auto& part : relative) {
        const std::string s = part.string();
        if (s.empty() || s == ".") continue;
        const auto name = utf8ToCp1252Exactly(s);
        if (!name) return {};
        out += '\\';
        out += *name;
    }
    // The drive's own folder yields no components, and its root is written "D:\", not "D:".
    if (out.size() == 2) out += '\\';
    return out;
}

// Turns a full Windows path into the native one. Relative paths, "C:a.txt" and paths on unknown
// drives come back unchanged.
std::string shownPath(std::string_view windowsPath) {
    const bool onDrive = windowsPath.size() >= 2 && windowsPath[1] == ':' &&
                         (windowsPath.size() == 2 || windowsPath[2] == '\\' || windowsPath[2] == '/');
    const bool fromRoot = !windowsPath.empty() && windowsPath[0] == '\\';
    if (!onDrive && !fromRoot) return std::string(windowsPath);
    const fs::path native = toNativePath(windowsPath);
    return native.empty() ? std::string(windowsPath) : utf8ToCp1252(native.string());
}

// The reverse of shownPath: only a text starting with "/" is converted, and it is returned as
// given when it has no Windows form.
std::string pathFromShown(std::string_view shown) {
    if (shown.empty() || shown[0] != '/') return std::string(shown);
    const std::string windows = toWindowsPath(fs::path(cp1252ToUtf8(std::string(shown))));
    return windows.empty() ? std::string(shown) : windows;
}

// Gives an existing path with its names in the disk's letter case; a missing one, or one without a
// Windows form, is returned as given.
std::string asSpelled(std::string_view windowsPath) {
    const ResolvedPath found = resolvePath(windowsPath);
    if (!fs::exists(found.status)) return std::string(windowsPath);
    const std::string spelled = toWindowsPath(found.native);
    return spelled.empty() ? std::string(windowsPath) : spelled;
}

std::string fileNameOf(std::string_view p) {
    // Split at the separators only: a colon is part of a name, but for the drive's.
    auto pos = p.find_last_of("\\/");
    // "C:a.txt" gives "a.txt", while "C:\x\a:b.txt" gives "a:b.txt".
    if (pos == std::string_view::npos && p.size() >= 2 && p[1] == ':') pos = 1;
    return std::string(pos == std::string_view::npos ? p : p.substr(pos + 1));
}

// Refuses an empty name and names made only of dots and blanks, such as "..".
bool IsUsableFileName(std::string_view name) { return name.find_first_not_of(". ") != std::string_view::npos; }

// The separator is left off: "C:\a.txt" gives "C:", and a bare name gives an empty text.
std::string folderOf(std::string_view p) {
    const auto pos = p.find_last_of("\\/");
    return pos == std::string_view::npos ? std::string() : std::string(p.substr(0, pos));
}

// The dot is included, and only the file name is searched, so "C:\v1.2\read" has no extension. A
// name such as ".ini" is all extension.
std::string extensionOf(std::string_view p) {
    const std::string name = fileNameOf(p);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string withoutExtension(std::string_view p) {
    const std::string ext = extensionOf(p);
    return std::string(p.substr(0, p.size() - ext.size()));
}

// Goes through Unicode so that accented letters change case too, not only A to Z.
std::string upperCase(std::string_view text) {
    return toCp1252(fromCp1252(text).toUpper());
}

std::string lowerCase(std::string_view text) {
    return toCp1252(fromCp1252(text).toLower());
}

bool sameText(std::string_view a, std::string_view b) {
    // Two ASCII texts fold letter by letter; no other Windows-1252 letter folds to ASCII.
    if (isAscii(a) && isAscii(b))
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            return lower(x) == lower(y);
        });
    return fromCp1252(a).compare(fromCp1252(b), Qt::CaseInsensitive) == 0;
}

// A key for maps: names differing only in letter case give the same one. It is UTF-8, so it must
// not be used as a Windows-1252 path.
std::string caseKey(std::string_view text) {
    return isAscii(text) ? asciiLowerCase(text) : foldedUtf8(fromCp1252(text));
}

// An empty result means that the resources lie beside the executable or that no installed ones
// were found.
fs::path installedResourceFolder() {
    const QString exeFolder = QCoreApplication::applicationDirPath();
    // A build folder's program folder holds its resources beside the executable.
    if (QFileInfo::exists(exeFolder + "/lang")) return {};
    const QString shared = QDir::cleanPath(exeFolder + "/" STELVANE_INSTALLED_RESOURCES);
    return QFileInfo::exists(shared + "/lang") ? fs::path(QFile::encodeName(shared).toStdString()) : fs::path();
}

std::string programFolder() {
    QString folder;
    // STELVANE_HOME goes before all other places, and its folder is made if missing.
    if (const char* home = std::getenv("STELVANE_HOME"); home && *home) {
        folder = QString::fromLocal8Bit(home);
        QDir().mkpath(folder);
    } else {
        const QString exeFolder = QCoreApplication::applicationDirPath();
        const QString installed = QFile::decodeName(installedResourceFolder().c_str());
        folder = exeFolder;
        // An installed program, or one in a folder that the user cannot write to, works in the
        // user's data folder instead, which is refreshed from the shipped files before its path is
        // returned.
        if (!installed.isEmpty() || !isWritableFolder(exeFolder)) {
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/stelvane";
            const QString shipped = installed.isEmpty() ? exeFolder : installed;
            RefreshProgramFolder(QFile::encodeName(shipped).toStdString(), QFile::encodeName(folder).toStdString(),
                                 STELVANE_VERSION);
        }
    }
    std::string win = toWindowsPath(fs::path(QDir(folder).absolutePath().toStdString()));
    while (win.size() > 3 && win.back() == '\\') win.pop_back();
    if (win.size() == 3 && win.back() == '\\') win.pop_back(); // "C:" for the drive's root
    return win;
}

} // namespace stelvane
