#include "rendering/storyboard.h"

#include "platform/paths.h"
#include "rendering/pagecomposition.h"
#include "rendering/picturebox.h"
#include "rendering/pictureloading.h"
#include "rendering/textrendering.h"
#include "workspace/document/effecttable.h"
#include "workspace/services/missingfiles.h"
#include "workspace/document/elementdescriptions.h"
#include "workspace/services/errormessages.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "workspace/document/elementchoices.h"

#include <map>
#include <QPainter>

namespace stelvane {
namespace {

// A caption fitted over a see-through page, stretched to the thumbnail: the picture of a
// gap and of an element that cannot be drawn.
QImage captionThumbnail(Workspace& ws, const std::string& caption, QSize pageSize,
                        QSize thumbnail) {
    PictureBox work;
    work.geometry = QRect(QPoint(0, 0), pageSize);
    work.picture = QImage(pageSize, QImage::Format_ARGB32);
    work.picture.fill(Qt::transparent);
    DrawFittedCaption(ws, caption, work, pageSize.height(), pageSize.width());
    return work.picture.scaled(thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The kinds whose drawing is a picture or text read from their file.
bool HasOwnPicture(ElementKind kind) {
    return showsPictureFile(kind) || kind == ElementKind::LongText;
}

} // namespace

QSize StoryboardThumbnailSize(int pageWidth, int pageHeight) {
    if (pageWidth <= 0 || pageHeight <= 0) return QSize(100, 100);
    const QSize size = pageWidth < pageHeight ? QSize(100 * pageWidth / pageHeight, 100)
                                              : QSize(100, 100 * pageHeight / pageWidth);
    return size.expandedTo(QSize(1, 1));
}

std::string StoryboardCaption(Workspace& ws, const ElementRecord& r) {
    const ElementKind kind = r.kind();
    std::string caption;
    if (kind == ElementKind::Variables) {
        caption = ws.language.text(Text::VariablesElement);
    } else if (kind == ElementKind::LongText) {
        caption = ws.language.text(Text::LongTextElement) + ": " + shownPath(r.Content);
    } else if (kind == ElementKind::ClickZone || kind == ElementKind::KeywordIndex) {
        caption = r.Content + " ";
    } else {
        // Pictures, sounds and videos name their file; the texts are words.
        caption = ws.language.text(Text(ElementKindText(kind))) + ": " +
                  (namesFile(kind) ? shownPath(r.Content) : r.Content) + " ";
        if (showsPictureFile(kind)) {
            if (AppearanceModeOf(ws.language, r.AppearMode) != AppearanceMode::Normal) caption += r.AppearMode + " ";
            if (EffectOf(ws.language, r.Effect) != Effect::None) caption += r.Effect + " ";
        }
    }
    return caption + ElementActionDescription(ws, r);
}

std::optional<std::vector<StoryboardItem>> ComposeStoryboard(Workspace& ws) {
    const std::optional<std::vector<ElementRecord>> play = ReadPlayFileRecords(ws);
    if (!play) return std::nullopt;
    // Many thumbnails draw the same element: a file not found is told once, at the end.
    const MissingFilesReport missing(ws);

    const bool sized = ws.project.PageWidth > 0 && ws.project.PageHeight > 0;
    const QSize thumbnail = StoryboardThumbnailSize(ws.project.PageWidth, ws.project.PageHeight);
    // The captions of placeholders are fitted over a page; a page without a size lends
    // them the thumbnail's.
    const QSize captionPage = sized ? QSize(ws.project.PageWidth, ws.project.PageHeight) : thumbnail;
    // The page is composed at the thumbnails' size, so that each thumbnail is the page as
    // it stands after its element; each picture file is decoded once for the whole build.
    const CaseLookupScope lookups;
    const DecodedPicturesScope pictures;
    PageComposer composer(ws, PageComposer::Purpose::Storyboard, sized ? thumbnail : QSize());
    std::map<std::string, QImage> captions;
    const auto captionItem = [&](const std::string& caption) {
        auto [at, added] = captions.try_emplace(caption);
        if (added) at->second = captionThumbnail(ws, caption, captionPage, thumbnail);
        return at->second;
    };
    std::vector<StoryboardItem> items;
    for (long n = 1; n <= long(play->size()); ++n) {
        const ElementRecord& r = (*play)[std::size_t(n - 1)];
        if (r.Content.empty() || !isGridCell(r.Column, r.Row)) continue;
        // One placeholder stands for the whole gap, however many columns it spans.
        if (const int gap = composer.enter(r))
            items.push_back(
                {gap, true, ws.language.text(Text::EmptyColumns), captionItem(ws.language.text(Text::EmptyColumns))});
        StoryboardItem item{int(n), false, StoryboardCaption(ws, r), {}};
        bool drawn = sized;
        try {
            const QImage picture = composer.put(n, r);
            // A picture or long text that gave nothing was not found or not readable.
            if (picture.isNull() && HasOwnPicture(r.kind()) && !IsDisappearMarker(ws.language, r.Content))
                drawn = false;
        } catch (const std::exception& e) {
            ws.prompts.ShowMessageOk(ErrorMessage(ws.language, e));
            drawn = false;
        }
        item.thumbnail =
            drawn ? composer.page : captionItem(ws.language.text(Text(ElementKindText(r.kind()))));
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace stelvane
