// Helpers of the element-output tests: the shipped interface texts (the effect, action
// and marker names the outputs compare with), a context on the record under test, and
// node runs that execute a script and return what it printed.
#pragma once

#include <string>
#include <vector>

#include "generatorfixture.h"

namespace stelvane::testing {

// The generator fixture with the shipped language file's texts in place of its short list.
void useShippedLanguage(GeneratorFixture& g);

// Runs a script with node; the script's printed output, or "node failed: ..." with its
// message.
std::string nodeRun(const std::string& script);

// A script text literal (double-quoted) holding `text` exactly.
std::string jsLiteral(const std::string& text);

// The lines of `html` from `from` to the end.
std::vector<std::string> linesFrom(const WorkList& list, int from);

} // namespace stelvane::testing
