#include "generator/videocopies.h"

#include "generator/helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/webmconversion.h"
#include "workspace/services/prompts.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace stelvane {
namespace {

// The kept copies live in the user's program folder, beside the work folder: they outlast
// the program's run (the work folder is emptied at its end), so that a video converted
// once is never converted again for a later preview or publication of any project.
std::filesystem::path keptCopiesFolder(const GenerationContext& g) {
    return toNativePath(g.ws.folders.ProgramFolder + "\\webm");
}

void removeKilledRunsTemporaries(GenerationContext& g) {
    if (g.WebmTemporariesRemoved) return;
    g.WebmTemporariesRemoved = true;
    RemoveWebmTemporaries(keptCopiesFolder(g));
    if (!g.previewMode() && !g.Publish.PublishVideosFolder.empty())
        RemoveWebmTemporaries(toNativePath(g.Publish.PublishVideosFolder));
}

// The kept copy of the file, converted when it has none, showing its name and how far it
// got; empty when it did not convert (told about, unless the user stopped it).
std::filesystem::path keptCopy(GenerationContext& g, const ElementRecord& r, const std::string& source) {
    const std::string status = g.ws.language.text(Text::ConvertingVideo) + " " + fileNameOf(source);
    const KeptWebmCopy kept = KeptWebmCopyOf(keptCopiesFolder(g), toNativePath(source), [&](double share) {
        if (!g.Progress) return true;
        const std::string done = share < 0 ? "" : ' ' + std::to_string(int(std::floor(share * 100))) + " %";
        return g.Progress->working(status + done, share);
    });
    if (kept.converted && g.Progress) g.Progress->working("");
    const std::string shown = shownPath(r.Content);
    switch (kept.outcome) {
    case ConversionOutcome::Done: return kept.file;
    case ConversionOutcome::Stopped: break;
    case ConversionOutcome::TooLarge:
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::TheVideo) + " " + shown + " " +
                                   g.ws.language.text(Text::VideoTooLargeToConvert));
        break;
    case ConversionOutcome::Failed:
        g.ws.prompts.ShowMessageOk(g.ws.language.text(Text::TheVideo) + " " + shown + " " +
                                   g.ws.language.text(Text::VideoNotConverted));
        break;
    }
    g.VideosKeptOriginal.push_back(shown);
    return {};
}

// The site's copy beside the site's original ("videos/film.avi_.webm", as site names hold
// no "_"), through a temporary so that a copy there is whole.
bool copyIntoSite(const std::filesystem::path& kept, const std::string& siteCopy) {
    if (fileExists(siteCopy)) return true;
    const std::string part = siteCopy + ".part";
    if (copyFile(toWindowsPath(kept), part, false) && renameFile(part, siteCopy)) return true;
    deleteFile(part);
    return false;
}

} // namespace

std::string CurrentBrowserVideoAddress(GenerationContext& g, const ElementRecord& r, const std::string& found,
                                       const std::string& mediaUrl, const std::string& address) {
    if (mediaUrl.empty()) return address;
    std::string siteCopy;
    if (g.Mode == GenerationMode::Publish) {
        if (g.Publish.PublishVideosFolder.empty()) return address;
        siteCopy = g.Publish.PublishVideosFolder + "\\" + fileNameOf(mediaUrl) + "_.webm";
    }
    // A file met again in the run is looked at once.
    if (const auto known = g.VideoCopies.find(found); known != g.VideoCopies.end())
        return known->second.empty() ? address : MediaAddress(g, known->second);
    std::string& copyUrl = g.VideoCopies[found];
    if (BrowsersPlay(ReadMediaContents(toNativePath(found)))) return address;
    removeKilledRunsTemporaries(g);
    const std::filesystem::path kept = keptCopy(g, r, found);
    if (kept.empty()) return address;
    if (g.previewMode()) {
        copyUrl = toWindowsPath(kept);
    } else {
        if (!copyIntoSite(kept, siteCopy)) {
            g.VideosKeptOriginal.push_back(shownPath(r.Content));
            return address;
        }
        copyUrl = mediaUrl + "_.webm";
    }
    return MediaAddress(g, copyUrl);
}

std::string VideosKeptOriginalMessage(const Workspace& ws, const std::vector<std::string>& videos) {
    std::string message = ws.language.text(Text::VideosKeptOriginal);
    for (const std::string& video : videos)
        message += "\n" + video;
    return message;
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
