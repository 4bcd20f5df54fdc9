// What the element dialogs and choosers keep from one use to the next in a session: the
// shared font, the three working colours, the folder each kind of file chooser last chose
// in (filechoosers) and the folder the last slideshow was built from.
#pragma once

#include <QFont>

#include <cstdint>
#include <map>
#include <string>

#include "workspace/document/records.h"

namespace stelvane {

struct DialogMemory {
    QFont CurrentFont;
    std::int32_t Colour1 = rgb(245, 186, 71);
    std::int32_t Colour2 = rgb(240, 243, 177);
    std::int32_t Colour3 = rgb(91, 169, 95);
    std::map<int, std::string> ChooserFolders;
    std::string SlideshowFolder;
};

} // namespace stelvane
