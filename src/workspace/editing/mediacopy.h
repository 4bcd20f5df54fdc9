// The copy tool: the pictures, sounds and videos of every page gathered into one target
// folder (sounds and videos in a subfolder each, pictures in one subfolder per page), and
// the paths stored in the page files rewritten so that the project uses the copies. A file
// that cannot be copied is reported and its element keeps the path it had.
#pragma once

#include <string>
#include <vector>

namespace stelvane {

struct LoadedProject;

class Workspace;

struct MediaCopyFolders {
    std::string target, images, sounds, videos;
};
// The folders of a run from the target and the three subfolder names.
MediaCopyFolders CopyFoldersOf(const std::string& target, const std::string& imagesName,
                               const std::string& soundsName, const std::string& videosName);

// The target the tool proposes: "MEDIA" followed by the project's name in upper case, in
// the project's own folder (the root of the file system is no place for a project's media).
std::string DefaultCopyTarget(const LoadedProject& project);

struct MediaCopyResult {
    bool ran = false;                   // false: the folders could not be made
    std::vector<std::string> rewritten; // the stored paths given to elements, in order
    std::vector<std::string> notCopied; // the files that could not be copied, once each
};

// The copy run. Ends with every live page on the rebuild list, the grid reloaded, and
// interface text 4 or the list of the files not copied. A file of no root is reported
// (interface texts 2 and 3) once for each element naming it. Input/output errors on the
// page files raise FileError.
MediaCopyResult CopyProjectMedia(Workspace& ws, const MediaCopyFolders& folders);

} // namespace stelvane
