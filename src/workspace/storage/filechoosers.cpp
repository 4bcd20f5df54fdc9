#include "workspace/storage/filechoosers.h"

#include "platform/paths.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/workspace.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace stelvane {

namespace {

struct KindFormats {
    int name;                 // the filter's interface text
    const char* extensions;   // lower case, ";"-separated
};

// What the loaders read: the picture loader by extension, the media player (sounds,
// videos), the Flash movie header, the long text reader.
KindFormats formatsOf(ChooserKind kind) {
    switch (kind) {
    case ChooserKind::Picture: return {990, "bmp;jpg;jpeg;png;gif;giff;ico;emf;wmf"};
    case ChooserKind::Sound: return {991, "wav;mp3;ogg;oga;opus;flac;mid;aif;aiff;au"};
    case ChooserKind::Video: return {992, "avi;mov;mp4;m4v;webm;ogv;ogg;mpg;mpeg;m2v;swf"};
    case ChooserKind::Text: return {993, "txt;rtf;htm;html"};
    }
    return {994, ""};
}

} // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return toWindowsPath(std::filesystem::path(home && *home == '/' ? home : "/"));
}

std::string ProjectOrHomeFolder(const Workspace& ws) {
    // An untitled project's folder is the program folder, which is no place for the user's
    // files.
    if (!IsUntitled(ws) && ws.project.Folder != ws.folders.ProgramFolder) return ws.project.Folder;
    return HomeFolder();
}

std::string ProjectChooserFolder(const Workspace& ws) {
    if (!IsUntitled(ws)) return ws.project.Folder;
    // An untitled project (at start, after New) starts where the user last kept one.
    const std::string last = ProgramSetting(ws.settings, kLastProjectLine);
    if (last != kNotSet && IsStorablePath(last)) {
        const std::string folder = folderOf(last);
        std::error_code error;
        if (!folder.empty() && std::filesystem::is_directory(toNativePath(folder), error)) return folder;
    }
    return ProjectOrHomeFolder(ws);
}

std::string ProjectFileFilter(const InterfaceLanguage& language) {
    // Project files are named in either case; the name says whose files they are.
    return language.text(Text::ProjectFilesFilter) + "|*.KTV;*.ktv";
}

std::string ChooserPatterns(ChooserKind kind) {
    std::string patterns;
    std::string extension;
    const std::string list = std::string(formatsOf(kind).extensions) + ";";
    for (char c : list) {
        if (c != ';') {
            extension += c;
            continue;
        }
        std::string upper = extension;
        for (char& u : upper) u = char(std::toupper(static_cast<unsigned char>(u)));
        if (!patterns.empty()) patterns += ';';
        patterns += "*." + extension + ";*." + upper;
        extension.clear();
    }
    return patterns;
}

namespace {

// The held file's path in Windows form when it exists, else its folder's when that exists;
// empty otherwise. A stored path without a drive lies on the current media root.
std::string HeldFilePlace(const ProgramFolders& folders, const std::string& current) {
    if (current.empty() || !IsStorablePath(current)) return {};
    const std::string root = folders.CurrentMediaRoot.empty() ? std::string("C:") : folders.CurrentMediaRoot;
    const std::string path = current.size() > 1 && current[1] == ':' ? current : root + current;
    if (resolvedStatus(path).type() == std::filesystem::file_type::regular) return asSpelled(path);
    const std::string folder = folderOf(path);
    if (!folder.empty() && resolvedStatus(folder).type() == std::filesystem::file_type::directory)
        return asSpelled(folder);
    return {};
}

} // namespace

FileDialogRequest ChooserRequest(const Workspace& ws, ChooserKind kind, const std::string& title,
                                 const std::string& current) {
    FileDialogRequest request;
    request.title = title;
    request.filter = ws.language.text(Text(formatsOf(kind).name)) + "|" + ChooserPatterns(kind) + "|" +
                     ws.language.text(Text::AllFilesFilter) + "|*";
    const auto kept = ws.dialogs.ChooserFolders.find(int(kind));
    request.initialPath = HeldFilePlace(ws.folders, current);
    if (request.initialPath.empty())
        request.initialPath = kept != ws.dialogs.ChooserFolders.end() ? kept->second : ProjectOrHomeFolder(ws);
    return request;
}

std::optional<std::string> ChooseFileOfKind(Workspace& ws, ChooserKind kind, const std::string& title,
                                            const std::string& current) {
    auto chosen = ws.prompts.openFile(ChooserRequest(ws, kind, title, current));
    if (chosen && !chosen->empty()) ws.dialogs.ChooserFolders[int(kind)] = folderOf(*chosen);
    return chosen;
}

} // namespace stelvane
