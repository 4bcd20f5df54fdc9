// Helpers of the element-output tests: the shipped interface texts (the effect, action
// and marker names the outputs compare with), a context on the record under test, and
// node runs that execute a script and return what it printed.
#pragma once

#include "generatorfixture.h"
#include "generator/timeline.h"

#include <gtest/gtest.h>
#include <QJsonObject>
#include <QStringList>
#include <string>
#include <vector>

namespace stelvane::testing {

// The generator fixture with the shipped language file's texts in place of its short list.
void useShippedLanguage(GeneratorFixture& g);

// Runs a script with node; the script's printed output, or "node failed: ..." with its
// message.
std::string nodeRun(const std::string& script);

// The text of one function of the shipped shared script (resources/generator/zato.js),
// from "function <name>(" to its closing brace at the start of a line.
std::string sharedScriptFunction(const std::string& name);

// A script text literal (double-quoted) holding `text` exactly.
std::string jsLiteral(const std::string& text);

// Runs one of the page checks of tests/generator (picture-page.js, ...) on the page at
// `url` with its further arguments, in the browser engine named (chromium, firefox or
// webkit), and returns the JSON object it printed; an empty one, after a test failure, when
// it did not run to its end (an engine that cannot start among them, with its reason).
QJsonObject runPageCheck(const std::string& script, const std::string& url,
                         const QStringList& arguments, const std::string& engine = "chromium");

// The browser engines a visitor may use, each a case of the tests that run in all of them,
// named after it: INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(kEngines), EngineCaseName).
inline constexpr const char* kEngines[] = {"chromium", "firefox", "webkit"};
inline std::string EngineCaseName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

// The filter style of the last outer box written into `html`: its style between the font
// (that all but the long texts have) and the position.
std::string lastOuterBoxFilter(const WorkList& html);

// The record as the driver hands it to the outputs: an element, decoded once in the
// context's language; and the page's records so.
inline Element elementOf(const GenerationContext& c, const ElementRecord& r) { return Element::made(c.ws.language, r); }
inline std::vector<Element> elementsOf(const GenerationContext& c, const std::vector<ElementRecord>& records) {
    std::vector<Element> elements;
    for (const ElementRecord& r : records) elements.push_back(elementOf(c, r));
    return elements;
}

// What the driver does with an output's result: hands it to the column timeline. The
// result is returned for the test to look at.
inline ElementTiming Timed(GenerationContext& c, const ElementRecord& r, ElementTiming timing) {
    EndElementTiming(c, r, timing);
    return timing;
}

// The lines of `html` from `from` to the end.
std::vector<std::string> linesFrom(const WorkList& list, int from);

} // namespace stelvane::testing
