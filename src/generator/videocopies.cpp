#include "generator/videocopies.h"

#include "generator/helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/webmconversion.h"
#include "workspace/prompts.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

namespace stelvane {
namespace {

struct CopyFiles {
    std::string source;   // Windows form: the file the page reaches
    std::string copy;     // Windows form
    std::string copyUrl;  // the media address of the copy
};

std::optional<CopyFiles> copyFiles(const GenerationContext& g, const std::string& mediaUrl) {
    if (g.GenerationMode == kModePublish) {
        const std::string& folder = g.Publish.PublishVideosFolder;
        if (folder.empty()) return std::nullopt;
        const std::string source = folder + "\\" + fileNameOf(mediaUrl);
        return CopyFiles{source, source + "_.webm", mediaUrl + "_.webm"};
    }
    // As the metafile renderings: the author's file's path inside the output folder's
    // "webm", which a path with "." or ".." steps would leave.
    const std::filesystem::path file = toNativePath(mediaUrl);
    if (!file.is_absolute() || file.lexically_normal() != file) return std::nullopt;
    std::filesystem::path copy = toNativePath(g.OutputFolder) / "webm" / file.relative_path();
    copy += "_.webm";
    const std::string windows = toWindowsPath(copy);
    if (windows.empty()) return std::nullopt;
    return CopyFiles{mediaUrl, windows, windows};
}

// What the preview's copy was made from: the author's file's size and time.
std::string sourceStamp(const std::string& source) {
    std::error_code ec;
    const std::filesystem::path file = toNativePath(source);
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return {};
    return std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}

std::string stampFile(const CopyFiles& files) { return files.copy + ".source"; }

bool copyIsCurrent(const CopyFiles& files) {
    if (!fileExists(files.copy) || !fileExists(stampFile(files))) return false;
    try {
        const std::string stamp = sourceStamp(files.source);
        return !stamp.empty() && readWholeFile(stampFile(files)) == stamp;
    } catch (const std::exception&) {
        return false;
    }
}

// Converts the file, showing its name and how far it got; false when it did not convert
// (told about, unless the user stopped the run).
bool convert(GenerationContext& g, const ElementRecord& r, const CopyFiles& files) {
    const std::string status = g.ws.language.text(Text::ConvertingVideo) + " " + fileNameOf(files.source);
    const ConversionOutcome outcome =
        ConvertToWebm(toNativePath(files.source), toNativePath(files.copy), [&](double share) {
            if (!g.Progress) return true;
            const std::string done = share < 0 ? "" : ' ' + std::to_string(int(std::floor(share * 100))) + " %";
            return g.Progress->working(status + done);
        });
    if (outcome == ConversionOutcome::Stopped) g.ConversionsStopped = true;
    if (outcome == ConversionOutcome::Failed)
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::TheVideo) + " " + shownPath(r.Content) +
                                   " " + g.ws.language.text(Text::VideoNotConverted));
    if (g.Progress) g.Progress->working("");
    return outcome == ConversionOutcome::Done;
}

} // namespace

std::string CurrentBrowserVideoAddress(GenerationContext& g, const ElementRecord& r, const std::string& mediaUrl,
                                       const std::string& address) {
    if (mediaUrl.empty()) return address;
    const std::optional<CopyFiles> files = copyFiles(g, mediaUrl);
    if (!files) return address;
    // A file met again in the run is looked at once.
    if (const auto known = g.VideoCopies.find(files->source); known != g.VideoCopies.end())
        return known->second.empty() ? address : MediaAddress(g, known->second);
    std::string& copyUrl = g.VideoCopies[files->source];
    if (g.previewMode() && copyIsCurrent(*files)) {
        copyUrl = files->copyUrl;
        return MediaAddress(g, copyUrl);
    }
    const MediaContents contents = ReadMediaContents(toNativePath(files->source));
    if (BrowsersPlay(contents) || g.ConversionsStopped) return address;
    if (!convert(g, r, *files)) return address;
    if (g.previewMode()) {
        try {
            writeWholeFile(stampFile(*files), sourceStamp(files->source));
        } catch (const std::exception&) {
            // Without its stamp the copy is only made again by the next preview.
        }
    }
    copyUrl = files->copyUrl;
    return MediaAddress(g, copyUrl);
}

std::string FlashPlayerAddress(GenerationContext& g) {
    if (g.FlashPlayer) return *g.FlashPlayer;
    const std::string shipped = g.ws.folders.ProgramFolder + "\\ruffle";
    std::string& address = g.FlashPlayer.emplace();
    if (!fileExists(shipped + "\\ruffle.js")) return address;
    if (g.previewMode()) return address = LocalFileUrl(shipped) + "/";
    // Everything the player loads, without the maps that only its developers read.
    const std::string site = g.OutputFolder + "\\ruffle";
    if (!createFolders(site)) return address;
    for (const std::string& name : listFiles(shipped)) {
        if (name.ends_with(".map")) continue;
        if (!fileExists(site + "\\" + name) && !copyFile(shipped + "\\" + name, site + "\\" + name, true))
            return address;
    }
    return address = "ruffle/";
}

} // namespace stelvane
