// The storyboard as data: one item per element of the current page's play file, whose
// thumbnail is the page composed up to and including that element (the composition the
// positioning editor uses) and whose caption names the element's kind, content,
// appearance, effect and action, and one placeholder item wherever the page has a gap of
// empty columns. The main window's view shows these items as they come.
#pragma once

#include "workspace/document/records.h"

#include <optional>
#include <QImage>
#include <QSize>
#include <string>
#include <vector>

namespace stelvane {

class Workspace;

struct StoryboardItem {
    // The element's play-file record number, or for a placeholder the first empty column.
    int tag = 0;
    bool placeholder = false;
    std::string caption; // Windows-1252
    QImage thumbnail;    // StoryboardThumbnailSize
};

// The longer page side becomes 100 pixels; a page side of 0 or less gives 100 by 100 (and
// every thumbnail is then a placeholder), and no side is smaller than one pixel.
QSize StoryboardThumbnailSize(int pageWidth, int pageHeight);

// The caption of an element's item.
std::string StoryboardCaption(Workspace& ws, const ElementRecord& record);

// The items of the current page, in play-file order. An element that cannot be drawn (its
// drawing raised an error, which is shown) keeps its item with a placeholder thumbnail
// naming its kind, as does every element of a page without a size. Nothing when the play
// file is missing (interface text 19 is shown).
std::optional<std::vector<StoryboardItem>> ComposeStoryboard(Workspace& ws);

} // namespace stelvane
