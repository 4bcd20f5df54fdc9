/*
 * Builds the caption for a movie from its stored path, which is turned from code page 1252 bytes
 * into Qt text, plus the frame size when one was read.
 */
#include "rendering/moviepanel.h"
#include "workspace/workspace.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "workspace/storage/mediaroots.h"

namespace stelvane {

QString MoviePanelText(const std::string& path, const std::optional<MovieFrameSize>& size) {
    QString text = fromCp1252(fileNameOf(path));
    if (size) text += QString("\n%1 x %2").arg(size->width).arg(size->height);
    return text;
}

QString StoredMoviePanelText(ProgramFolders& folders, const std::string& stored) {
    const std::string found = LocateMediaFile(folders, stored);
    std::optional<MovieFrameSize> size;
    if (!found.empty()) {
        try {
            // A FileError leaves size unset, so the caption falls back to the name alone.
            size = ReadSwfRect(found);
        } catch (const FileError&) {
        }
    }
    return MoviePanelText(stored, size);
}

} // namespace stelvane
