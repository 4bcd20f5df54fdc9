#include "generator/metafilerendering.h"

#include "generator/helpers.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/metafileplayer.h"
#include "platform/paths.h"
#include "workspace/document/kindfields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <QString>
#include <system_error>

namespace stelvane {
namespace {

// A damaged header may claim any size: the rendering stays within this many pixels a side.
constexpr int kLargestSide = 4096;

struct RenderingFiles {
    std::string metafile;            // Windows form
    std::filesystem::path rendering; // where the page's address for it leads
};

std::optional<RenderingFiles> renderingFiles(const GenerationContext& g, const std::string& mediaUrl) {
    if (g.Mode == GenerationMode::Publish) {
        const std::string& folder = g.Publish.PublishImagesFolder;
        if (folder.empty()) return std::nullopt;
        const std::string copy = folder + "\\" + fileNameOf(mediaUrl);
        std::filesystem::path rendering = toNativePath(copy);
        rendering += "_.png";
        return RenderingFiles{copy, rendering};
    }
    // The page reaches the author's file by its own address: the rendering's address is
    // that path inside the output folder's "metafiles", which a path with "." or ".."
    // steps would leave.
    const std::filesystem::path file = toNativePath(mediaUrl);
    if (!file.is_absolute() || file.lexically_normal() != file) return std::nullopt;
    std::filesystem::path rendering =
        toNativePath(g.OutputFolder) / "metafiles" / file.relative_path();
    rendering += "_.png";
    return RenderingFiles{mediaUrl, rendering};
}

// The natural size, scaled up (keeping its proportions) until it covers a box of
// boxWidth x boxHeight, and down to the largest side allowed.
QSize renderingSize(QSize natural, int boxWidth, int boxHeight) {
    const double w = natural.width(), h = natural.height();
    double scale = std::max({1.0, boxWidth / w, boxHeight / h});
    scale = std::min(scale, kLargestSide / std::max(w, h));
    return {std::max(1, int(std::lround(w * scale))), std::max(1, int(std::lround(h * scale)))};
}

// The size the page shows the picture at: a panorama's picture at its own stored size, a
// page background at its natural size (it tiles, as in the old browser), any other
// picture at its box.
std::pair<int, int> shownSize(const ElementRecord& r) {
    if (r.kind() == ElementKind::Background) return {0, 0};
    if (r.kind() == ElementKind::Panorama) {
        const PanoramaFields panorama{r};
        return {int(std::atof(ScriptNumberOfText(panorama.naturalWidth()).c_str())),
                int(std::atof(ScriptNumberOfText(panorama.naturalHeight()).c_str()))};
    }
    return {r.Width, r.Height};
}

} // namespace

void WriteMetafileRendering(GenerationContext& g, const ElementRecord& r, const std::string& mediaUrl) {
    const std::optional<RenderingFiles> files = renderingFiles(g, mediaUrl);
    if (!files) return;
    const auto [shownWidth, shownHeight] = shownSize(r);
    const std::string key = files->rendering.string();
    auto& written = g.MetafileRenderings;
    // A picture met again in this run is read and drawn again only for a larger box.
    const auto known = written.find(key);
    if (known != written.end()) {
        const QSize size = renderingSize(known->second.natural, shownWidth, shownHeight);
        if (known->second.drawn.width() >= size.width() && known->second.drawn.height() >= size.height())
            return;
    }
    Metafile metafile;
    try {
        metafile = ReadMetafile(readWholeFile(files->metafile));
    } catch (const MetafileError&) {
        return;
    } catch (const FileError&) {
        return;
    }
    const QSize size = renderingSize(metafile.naturalSize, shownWidth, shownHeight);
    std::error_code ignored;
    std::filesystem::create_directories(files->rendering.parent_path(), ignored);
    // Like the site copies, a rendering that cannot be written is not reported: the page
    // then tells the visitor the picture failed to load.
    if (RenderMetafile(metafile, size).save(QString::fromStdString(key), "PNG"))
        written[key] = {metafile.naturalSize, size};
}

} // namespace stelvane
