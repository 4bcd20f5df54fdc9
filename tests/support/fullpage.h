// A busy page as the range-command tests and benchmarks share it: an element on every
// cell of the first `columns` columns, of the kind each row takes.
#pragma once

#include "workspace/document/records.h"

#include <vector>

namespace stelvane::testing {

// Column by column, row 1 to the last; boxes and contents differ from cell to cell.
std::vector<ElementRecord> FullPageElements(int columns);

} // namespace stelvane::testing
