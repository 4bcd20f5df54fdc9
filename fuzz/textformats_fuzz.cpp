// The comma and decimal texts, the numbers and colours read from settings and records,
// and the variables element's program: the input is one text. A comma text written from
// what was read reads back the same, and so do a colour and a program that could be
// stored; a program's value becomes a script number or a string literal, nothing else.
#include "fuzzsupport.h"
#include "generator/helpers.h"
#include "generator/variablesoutput.h"
#include "platform/errors.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/document/textformats.h"
#include "workspace/document/variablesprogram.h"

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

    const VariablesProgramReading reading = ReadVariablesProgram(text);
    const VariablesProgramText written = WriteVariablesProgram(reading.program);
    if (!reading.fault && written.refusal == VariablesProgramRefusal::None) {
        const VariablesProgramReading again = ReadVariablesProgram(written.text);
        if (again.fault || !(again.program == reading.program)) std::abort();
    }
    const std::string value = VariableValueScript(text);
    const bool literal = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (!literal && value.find_first_not_of("0123456789.e+-") != std::string::npos) std::abort();
    return 0;
}
