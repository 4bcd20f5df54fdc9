// The output of the long text row 61: a document in a clipped box of the page. A plain
// or rich text file is written into the page as lines (page variables put in place of
// their "$var" markers) inside a box that two arrow pictures scroll; an HTML file or a
// web address is shown in an inline frame, or the HTML file's code is inserted into the
// scrolled box. EmitLongTextElement itself is declared with the other outputs
// (elementoutputs.h).
#pragma once

#include <string>
#include <vector>

namespace stelvane {

// The opening of the clipped box container<id> and its scrolled content<id>, sized by the
// box variables; `q` is the script quote.
std::vector<std::string> ScrollBoxOpening(const std::string& id, const std::string& q);

} // namespace stelvane
