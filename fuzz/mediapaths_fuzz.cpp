// The media copy's path rules: the input is the tail of a stored path under the media
// folder "media\a\b\c" (a picture's file and its hover picture), with a file three levels
// up. Whatever the tail, the copy writes no file outside its target and the work folder,
// and every path it gives an element names a file inside the target.
#include "fuzzsupport.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/editing/mediacopy.h"

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace stelvane;
using namespace stelvane::fuzz;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kStoredPathCapacity = 249;

std::set<fs::path> filesOutside(const fs::path& root, const std::vector<fs::path>& allowed) {
    std::set<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        bool inside = false;
        for (const fs::path& folder : allowed) {
            const auto rest = p.lexically_relative(folder);
            inside = inside || (!rest.empty() && *rest.begin() != "..");
        }
        if (!inside && it->is_regular_file(ec)) files.insert(p);
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session s;
    const std::string tail(reinterpret_cast<const char*>(data), size);
    const std::string stored = (s.path("media\\a\\b\\c").substr(2) + tail).substr(0, kStoredPathCapacity);
    Workspace& ws = s.ws;
    createFolders(s.path("media\\a\\b\\c"));
    s.write(s.path("media\\evil.jpg"), "evil");
    s.write(s.path("media\\a\\b\\c\\pic.jpg"), "pic");
    ws.folders.CurrentMediaRoot = s.path("media").substr(0, 2);
    ws.project.Folder = s.path("projects");
    ws.project.FileName = s.projectPath("p.KTV");
    writePageTable(ws.folders.pageTablePath(), {{1, "one"}});
    ElementRecord picture = element(4, 1, stored);
    picture.HoverPicture = stored;
    writeElements(ws.folders.playFilePath(1), {picture});
    copyFile(ws.folders.playFilePath(1), ws.folders.actionFilePath(1), false);

    const std::string target = s.path("target");
    const fs::path root = toNativePath(s.path("media")).parent_path();
    const std::vector<fs::path> allowed = {toNativePath(ws.folders.workFolder()), root / "target"};
    const auto before = filesOutside(root, allowed);
    const MediaCopyResult result = CopyProjectMedia(ws, CopyFoldersOf(target, "p", "s", "v"));
    if (filesOutside(root, allowed) != before) std::abort();
    for (const std::string& path : result.rewritten) {
        const std::string name = fileNameOf(path);
        if (!IsUsableFileName(name)) std::abort();
        if (folderOf(target.substr(2) + "\\p\\1\\" + name) != folderOf(path)) std::abort();
    }
    return 0;
}
