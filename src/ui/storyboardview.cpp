#include "ui/storyboardview.h"

#include "platform/codepage.h"
#include "rendering/storyboard.h"
#include "workspace/workspace.h"

#include <QListWidget>
#include <QPixmap>

namespace stelvane {

void BuildStoryboardThumbnails(Workspace& ws, QListWidget& view, std::vector<int>& itemTags) {
    view.clear();
    itemTags.clear();
    const std::optional<std::vector<StoryboardItem>> items = ComposeStoryboard(ws);
    if (!items) return;
    view.setIconSize(StoryboardThumbnailSize(ws.project.PageWidth, ws.project.PageHeight));
    view.setWordWrap(true);
    for (const StoryboardItem& item : *items) {
        auto* entry = new QListWidgetItem(QIcon(QPixmap::fromImage(item.thumbnail)),
                                          fromCp1252(item.caption), &view);
        entry->setForeground(QColor(128, 0, 0));
        itemTags.push_back(item.tag);
    }
}

} // namespace stelvane
