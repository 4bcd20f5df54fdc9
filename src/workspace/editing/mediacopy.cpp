#include "workspace/editing/mediacopy.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectfilelist.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cctype>

namespace stelvane {
namespace {

constexpr std::size_t kPathCapacity = 249;

bool hasDrive(const std::string& path) {
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && path[2] == '\\';
}

// A target that holds this very file already is as good as a copy (a picture used twice
// on a page, a sound used on two pages); one that holds another file of that name is not.
bool copyTo(const std::string& source, const std::string& target) {
    if (!fileExists(target)) return copyFile(source, target, true);
    try {
        return readWholeFile(source) == readWholeFile(target);
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

MediaCopyFolders CopyFoldersOf(const std::string& target, const std::string& imagesName,
                               const std::string& soundsName, const std::string& videosName) {
    return {target, target + "\\" + imagesName, target + "\\" + soundsName,
            target + "\\" + videosName};
}

std::string DefaultCopyTarget(const LoadedProject& project) {
    const std::string name = fileNameOf(ProjectFileStem(project));
    return project.Folder + "\\MEDIA" + toCp1252(fromCp1252(name).toUpper());
}

MediaCopyResult CopyProjectMedia(Workspace& ws, const MediaCopyFolders& folders) {
    MediaCopyResult result;
    for (const std::string* folder :
         {&folders.target, &folders.images, &folders.sounds, &folders.videos}) {
        if (!hasDrive(*folder) || !createFolders(*folder)) {
            ws.prompts.ShowMessageOk(CopyTargetNotice(ws.language, *folder));
            return result;
        }
    }
    result.ran = true;
    if (!fileExists(ws.folders.pageTablePath())) return result;
    EnsurePageTableOpen(ws);

    auto notCopied = [&](const std::string& file) {
        if (std::find(result.notCopied.begin(), result.notCopied.end(), file) ==
            result.notCopied.end())
            result.notCopied.push_back(file);
    };
    bool anyChanged = false;
    for (const LivePage& p : LivePages(ws)) {
        const int n = p.page.PageNumber;
        const std::string playPath = ws.folders.playFilePath(n);
        if (!fileExists(playPath)) continue;
        const std::string pageImages = folders.images + "\\" + std::to_string(n);
        // One field of a record: the file copied, then the stored path rewritten.
        auto copyField = [&](std::string& stored, const std::string& folder) {
            if (stored.empty() || stored.front() != '\\') return false;
            // The name is the text after the last separator of either kind, so a stored
            // tail such as "a\\../../x.jpg" cannot lead the copy out of the target.
            if (!IsUsableFileName(fileNameOf(stored))) {
                ws.prompts.ShowMessageOk(ws.language.text(Text::StoredNameUnusable) + " " +
                                         shownPath(stored));
                return false;
            }
            const std::string source = FindOnMediaRoots(ws.folders, stored, DriveScan::No);
            if (source.empty()) {
                ws.prompts.ShowMessageOk(ws.language.text(Text::FileWord) + " " + shownPath(stored) + " " +
                                         ws.language.text(Text::NotFoundEnd));
                return false;
            }
            if (folder == pageImages && !createFolders(folder)) {
                notCopied(source);
                return false;
            }
            // Named as publishing names the site's copy: a name the web (or Windows)
            // cannot hold is not carried into the project.
            const std::string name = CleanMediaFileName(fileNameOf(source)).name;
            const std::string target = folder + "\\" + name;
            if (!copyTo(source, target)) {
                notCopied(source);
                return false;
            }
            stored = target.substr(2, kPathCapacity);
            result.rewritten.push_back(stored);
            return true;
        };

        PageStoreFile<ElementRecord> play;
        play.open(playPath);
        std::vector<ElementRecord> records = play.all();
        bool changed = false;
        for (std::size_t k = 0; k < records.size(); ++k) {
            ElementRecord& r = records[k];
            if (!isGridCell(r.Column, r.Row) || !isMediaKind(r.kind())) continue;
            bool recordChanged = copyField(r.HoverPicture, pageImages);
            const std::string& mainFolder = r.kind() == ElementKind::Sound   ? folders.sounds
                                            : r.kind() == ElementKind::Video ? folders.videos
                                                                             : pageImages;
            recordChanged |= copyField(r.Content, mainFolder);
            if (recordChanged) play.put(long(k) + 1, r);
            changed |= recordChanged;
        }
        play.close();
        if (!changed) continue;
        anyChanged = true;
        // The action file takes the play file's records, as the play file is made from it.
        const bool current = n == ws.editor.CurrentPage && ws.files.store.actions().isOpen();
        if (current) ws.files.store.actions().close();
        const bool copied = copyFile(playPath, ws.folders.actionFilePath(n), false);
        if (current) OpenActionFile(ws);
        if (!copied) throw FileError(Fault::CannotCopyPlayFile, playPath);
    }
    if (anyChanged) ws.project.Modified = true;
    ListAllPagesForBuild(ws.files);
    if (ws.editor.CurrentPage != 0 && ws.files.store.actions().isOpen()) LoadGridFromActionFile(ws);
    ws.prompts.ShowMessageOk(result.notCopied.empty() ? ws.language.text(Text::Done)
                                                      : FilesNotCopiedNotice(ws.language, result.notCopied));
    return result;
}

} // namespace stelvane
