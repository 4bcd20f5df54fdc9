// The element clipboard of the Edit commands (workspace/editing/clipboard): its lines, the page it
// was filled from, whether a cut (or a column insert or removal) filled it, the enabled
// state of the paste commands (Paste, Paste special and the toolbar's paste button), and
// the paste-special switch with its three options.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "workspace/services/interfacelanguage.h"
#include "workspace/document/records.h"

namespace stelvane {

struct ElementClipboard {
    TextList Lines;
    int Page = 0;
    bool Cut = false;
    bool PasteEnabled = false;
    bool PasteSpecial = false;
    std::array<bool, 3> PasteSpecialOptions{};
    // The elements the lines name, as the copy or cut that filled it found them on the
    // page, kept with the state of the cut file it left so that a paste need not read that
    // file again: a paste takes them from here only while the cut file is in that state and
    // the lines are the same, and reads the file otherwise.
    struct KeptElements {
        std::string cutFile;
        std::optional<FileVersion> version;
        std::vector<long> numbers; // the record number of each line, -1 for none
        std::vector<std::optional<ElementRecord>> elements; // one per line
    } Source;
};

} // namespace stelvane
