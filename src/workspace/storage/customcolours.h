// The custom colours every colour dialog of the program shares: kept in the hidden
// list CustomColours and in color.txt of the program folder, one colour per line in the form
// the toolkit's colour dialog writes them ("ColorA=BBGGRR", hexadecimal).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "workspace/workspace.h"

namespace stelvane {

std::vector<std::int32_t> CustomColoursFromList(const TextList& lines);
TextList CustomColoursToList(const std::vector<std::int32_t>& colours);

// Opens the colour dialog on `initial` with the shared custom colours; when a colour is
// picked, the dialog's custom colours go back into CustomColours and color.txt.
std::optional<std::int32_t> ChooseColourWithCustomColours(Workspace& ws, std::int32_t initial);

} // namespace stelvane
