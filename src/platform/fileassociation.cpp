/*
 * Removes a desktop entry and MIME package from the user's data folder when the entry's command
 * belongs to one of a fixed list of programs. releaseUserAssociation reads the entry, compares its
 * Exec command with the one desktopOpenCommand would write, then with the listed names, and only
 * after a match deletes files and edits the list of defaults. The remaining public functions find
 * the folders and tell whether a packaged association is installed. No state is held between
 * calls; everything is read from disk and environment.
 */
#include "platform/fileassociation.h"

#include <cstdlib>
#include <fstream>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace stelvane {
namespace {

// The maker's programs whose command is taken over; the first is the sibling player,
// whose command is kept when it lies in our own folder.
constexpr const char* kPlayer = "tallowick";
// Compared with a name already put in lower case, so an entry with a capital letter would never
// match.
constexpr const char* kMakerPrograms[] = {"tallowick", "quillmere", "korrindale", "stelvane"};
// The space belongs to it: the text is appended directly to a program name, both when building a
// command and when matching one.
constexpr const char* kArgument = " %f";

// Drops the carriage return of CRLF files so that whole lines can be compared. False means the
// file could not be opened, as when it is missing.
bool readLines(const fs::path& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool writeFile(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written beside the target so that the rename stays within one file system and readers never
    // meet a half-written list.
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Closed before the test because buffered text may reach the disk, and fail, only now.
        out.close();
        if (!out) return false;
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

// The string escapes of a desktop entry value.
std::string escapeValue(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// A single % would start a field code, so it is doubled; quote marks are added only when a
// reserved character is present. /opt/my app/100% becomes "/opt/my app/100%%".
std::string quoteProgram(const std::string& program) {
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string out;
    for (char c : program) {
        if (c == '%')
            out += "%%";
        else
            out += c;
    }
    if (out.find_first_of(reserved) == std::string::npos) return out;
    std::string quoted = "\"";
    for (char c : out) {
        // These four keep a special meaning inside quotes. A folder a$b is written a\$b here, and
        // a\\$b once escapeValue has doubled the backslash for the file.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes our entry out of the type's defaults, keeping everything else.
bool dropDefault(const fs::path& list) {
    std::vector<std::string> lines;
    if (!readLines(list, lines)) return true;
    // Only a line naming our entry alone is matched; one that lists further programs stays whole.
    const std::string entry = std::string(kProjectMimeType) + "=" + kProjectDesktopEntry + ";";
    bool inDefaults = false, dropped = false;
    std::string text;
    for (const std::string& line : lines) {
        // The same line may stand in other groups, such as added associations, and is kept there.
        if (!line.empty() && line[0] == '[') inDefaults = line == "[Default Applications]";
        if (inDefaults && line == entry) {
            dropped = true;
            continue;
        }
        text += line + "\n";
    }
    // A list without our entry is not rewritten, so its line ends stay as they were.
    return !dropped || writeFile(list, text);
}

void startMimeDatabaseUpdate(const fs::path& mimeFolder) {
    // Detached, so the caller does not wait for the database to be rebuilt.
    QProcess::startDetached("update-mime-database",
                            QStringList{QString::fromStdString(mimeFolder.string())});
}

} // namespace

fs::path xdgDataHome() {
    // A relative path is passed over, as the XDG base directory rules ask, and the folder under
    // HOME is used.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return fs::path(data);
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / ".local" / "share";
}

bool packagedAssociationInstalled(const fs::path& installedResources) {
    if (installedResources.empty()) return false;
    std::error_code ec;
    // The resources lie one level below the share folder: /usr/share/stelvane leads to /usr/share.
    const fs::path share = installedResources.parent_path();
    return fs::exists(share / "applications" / kPackagedDesktopEntry, ec) &&
           fs::exists(share / "mime" / "packages" / kPackagedMimePackage, ec);
}

std::string desktopOpenCommand(const fs::path& folder, const std::string& executable) {
    return quoteProgram((folder / executable).string()) + kArgument;
}

AssociationOutcome releaseUserAssociation(const fs::path& programFolder, const fs::path& dataHome,
                                          const std::function<void(const fs::path&)>& refresh) {
    std::error_code ec;
    const fs::path mimeFolder = dataHome / "mime";
    const fs::path package = mimeFolder / "packages" / "ktv.xml";
    const fs::path entry = dataHome / "applications" / kProjectDesktopEntry;

    std::vector<std::string> lines;
    if (!readLines(entry, lines)) return AssociationOutcome::None;

    // The Exec line of the entry's main group; a missing one reads as an empty command.
    bool inMainGroup = false;
    // Stays -1 until the first Exec line of the main group; those of action groups further down do
    // not count.
    int execLine = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '[')
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && execLine < 0 && line.rfind("Exec=", 0) == 0)
            execLine = int(i);
    }
    const std::string command = execLine >= 0 ? lines[execLine].substr(5) : std::string();
    // Tested before the names because the player is on that list too: its command is kept for this
    // folder, while the same player in another folder goes on to be removed.
    if (command == escapeValue(desktopOpenCommand(programFolder, kPlayer)))
        return AssociationOutcome::Kept;

    // The command's file-name part, matched with any quote marks it holds: a quoted
    // program path ends in a quote mark and so is never taken for one of ours.
    const auto slash = command.find_last_of('/');
    // The argument stays in the name: /opt/old/Quillmere %f gives "quillmere %f", which matches.
    // An empty command matches nothing, so its entry is kept.
    const std::string name =
        lower(slash == std::string::npos ? command : command.substr(slash + 1));
    bool maker = false;
    for (const char* program : kMakerPrograms)
        maker = maker || name == std::string(program) + kArgument;
    if (!maker) return AssociationOutcome::Kept;

    fs::remove(entry, ec);
    dropDefault(dataHome / "applications" / "mimeapps.list");
    // True only when the package file was there and is now deleted, so the database is not rebuilt
    // for nothing.
    if (fs::remove(package, ec)) {
        if (refresh)
            refresh(mimeFolder);
        else
            startMimeDatabaseUpdate(mimeFolder);
    }
    return AssociationOutcome::Removed;
}

} // namespace stelvane
