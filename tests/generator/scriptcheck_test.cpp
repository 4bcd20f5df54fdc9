// Every script a generated page carries parses: its page script and each inline script
// of the page, in every mode and language, with author texts that hold quotes.
#include "generatorfixture.h"

#include "platform/files.h"
#include "platform/paths.h"

#include "support/mediafiles.h"
#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

std::vector<TestPage> pagesWithColumns() {
    ElementRecord hidden = element(30, 2, "Texte");
    hidden.AutoHide = "oui";
    ElementRecord video = element(2, 3, "\\videos\\v.avi");
    video.Wait = 1.0;
    ElementRecord kept = element(4, 1, "\\images\\a.jpg");
    kept.InBackground = "oui";
    ElementRecord index = element(60, 4, "Mots");
    index.FontName = "Arial";
    return {{1, R"(Page "une" \ l'autre)", "accueil.html", {kept, hidden, video, index, element(4, 5, "\\images\\b.jpg")}},
            {2, "Deux", "it's.html", {element(4, 1, "\\images\\c.jpg")}}};
}

struct ScriptCase {
    const char* language;
    GenerationMode mode;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.language << " mode " << c.mode; }

class GeneratedScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(GeneratedScripts, PageScriptsAndInlineScriptsParse) {
    if (nodeProgram().empty()) GTEST_FAIL() << "node is not installed: the scripts' syntax is not checked";
    const auto [language, mode] = GetParam();
    GeneratorFixture g(language);
    // The home page's file name goes into a script string.
    g.ws.settings.ProjectLines[10] = "it's.html";
    createFolders(g.mediaRoot + "\\videos");
    // A video that browsers play as it is (WebM under an AVI name), so none is converted.
    ASSERT_TRUE(MakeTestVideo(toNativePath(g.mediaRoot + "\\videos\\v.avi").string(), 32, 24, 2, {-1, false, ".webm"}));
    g.makeProject(pagesWithColumns());
    // The keyword index leads to the page whose file name holds the script quote.
    writeKeywords(g.ws.folders.keywordListPath(), {{R"(l'"autre" </script>)", "2", "1"}});
    const std::string out = g.makeFolder("out");
    g.generate(out, mode, {1, 2});
    int checked = 0;
    for (const std::string& name : g.filesIn(out)) {
        const std::string label = std::string(language) + " mode " + ModeName(mode) + " " + name;
        const std::string text = readWholeFile(out + "\\" + name);
        if (name.ends_with(".js")) {
            EXPECT_EQ(nodeCheck(text, label), "");
            ++checked;
        } else if (name.ends_with(".html")) {
            const auto scripts = inlineScripts(text);
            EXPECT_GE(scripts.size(), 9u) << label; // the frame alone has nine
            EXPECT_EQ(nodeCheck(numberedScripts(scripts, label)), "");
            ++checked;
        }
    }
    EXPECT_EQ(checked, 5); // zato.js, two page scripts, two pages
}

INSTANTIATE_TEST_SUITE_P(ModesAndLanguages, GeneratedScripts,
                         ::testing::Values(ScriptCase{"FRENCH", GenerationMode::PreviewByNumber},
                                           ScriptCase{"FRENCH", GenerationMode::Preview},
                                           ScriptCase{"FRENCH", GenerationMode::Publish},
                                           ScriptCase{"ENGLISH", GenerationMode::PreviewByNumber},
                                           ScriptCase{"ENGLISH", GenerationMode::Preview},
                                           ScriptCase{"ENGLISH", GenerationMode::Publish}),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             return std::string(info.param.language) + "Mode" + ModeName(info.param.mode);
                         });

} // namespace
} // namespace stelvane::testing
