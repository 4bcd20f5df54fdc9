// The storyboard view of the main window: the list view of thumbnails beside its hidden
// list of item tags, both filled from one list of items so they cannot drift apart.
#pragma once

#include <vector>

class QListWidget;

namespace stelvane {

class Workspace;

// Fills `view` with an item per element of the current page's play file (and one
// placeholder per gap of empty columns); `itemTags` gets, item by item, the element's
// play-file record number or the placeholder's first empty column. Both stay empty when
// the play file is missing (interface text 19 is shown).
void BuildStoryboardThumbnails(Workspace& ws, QListWidget& view, std::vector<int>& itemTags);

} // namespace stelvane
