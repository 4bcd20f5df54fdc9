// zato.js in every mode and language: what differs between them, and that each parses.
#include "generatorfixture.h"

#include "generator/sharedscript.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace stelvane::testing {
namespace {

// Writes zato.js for a chosen language and mode, reads it back and compares the results line by
// line. Splitting happens at LF only, so the CR of a CR LF pair stays on its line, which is why
// expected lines end in \r and the line ending can be checked. Lines are paired by index, so one
// inserted line would make the rest differ too. The second test gives each generated script to
// node for a syntax check.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string sharedScript(const std::string& language, GenerationMode mode) {
    GeneratorFixture g(language);
    WorkList list;
    const std::string path = g.f.program.path("zato.js");
    WriteSharedScript(g.ws, list, path, mode);
    return readWholeFile(path);
}

// The lines where two scripts differ (both have the template's line count).
std::vector<std::string> differingLines(const std::string& a, const std::string& b) {
    const auto la = linesOf(a), lb = linesOf(b);
    // A fatal assertion cannot stand in a function that returns a value, so a wrong count is only
    // recorded and the loop ends with the shorter script.
    EXPECT_EQ(la.size(), lb.size());
    std::vector<std::string> diff;
    for (std::size_t i = 0; i < std::min(la.size(), lb.size()); ++i)
        if (la[i] != lb[i]) diff.push_back(la[i]);
    return diff;
}

TEST(SharedScript, ModesDifferOnlyInLeavingAndZoomAndLanguagesOnlyInTheImageMessage) {
    const std::string fr1 = sharedScript("FRENCH", GenerationMode::PreviewByNumber);
    const std::string fr2 = sharedScript("FRENCH", GenerationMode::Preview);
    const std::string fr4 = sharedScript("FRENCH", GenerationMode::Publish);
    const std::string en4 = sharedScript("ENGLISH", GenerationMode::Publish);
    EXPECT_EQ(fr2, fr4);
    // Differences are taken from the first argument, so these five lines are the PreviewByNumber
    // side, in script order.
    EXPECT_EQ(differingLines(fr1, fr4),
              (std::vector<std::string>{"    window.location = \"javascript:window.close();\";\r",
                                        "        if (window.parent.document.body.style.zoom >1) document.body.scroll=\"yes\"; else document.body.scroll=\"no\";\r",
                                        "        if (window.parent.document.body.style.zoom >1) document.body.scroll=\"yes\"; else document.body.scroll=\"no\";\r",
                                        "        document.body.scroll=\"no\";\r", "        window.scrollTo(0,0);\r"}));
    const auto lang = differingLines(fr4, en4);
    // Fatal, because lang[0] is read next.
    ASSERT_EQ(lang.size(), 1u);
    EXPECT_NE(lang[0].find("Erreur: Fichier introuvable"), std::string::npos);
    // Every line ends with CR LF and no placeholder is left.
    EXPECT_EQ(fr1.find("@@"), std::string::npos);
    // The empty test comes first because back() on an empty string is undefined.
    for (const auto& line : linesOf(fr1)) EXPECT_TRUE(!line.empty() && line.back() == '\r');
}

TEST(SharedScript, ParsesInEveryModeAndLanguage) {
    // Fails instead of skipping, so a machine without node cannot report the syntax as checked.
    if (nodeProgram().empty()) GTEST_FAIL() << "node is not installed: the scripts' syntax is not checked";
    for (const char* language : {"FRENCH", "ENGLISH"})
        for (const GenerationMode mode : kGenerationModes)
            EXPECT_EQ(nodeCheck(sharedScript(language, mode), "zato.js"), "") << language << mode;
}

} // namespace
} // namespace stelvane::testing
