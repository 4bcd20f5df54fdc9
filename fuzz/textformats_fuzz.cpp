// The comma and decimal texts, and the numbers and colours read from settings and
// records: the input is one text. A comma text written from what was read reads back the
// same, and so does a colour.
#include "fuzzsupport.h"
#include "generator/helpers.h"
#include "platform/errors.h"
#include "workspace/pagetable.h"
#include "workspace/projectsettings.h"
#include "workspace/textformats.h"

#include <cstdlib>

using namespace stelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = readCommaText(text);
    if (readCommaText(writeCommaText(lines)) != lines) std::abort();
    CommaDecimalText(text);
    PointDecimalText(text);
    IntegerFromText(text);
    try {
        ParseWholeNumber(text);
    } catch (const ConversionError&) {
    }
    if (const auto colour = ColourFromText(text)) {
        if (ColourFromText(ColourToText(*colour)) != colour) std::abort();
        HtmlColour(*colour);
    }
    ToolkitColour(text);
    return 0;
}
