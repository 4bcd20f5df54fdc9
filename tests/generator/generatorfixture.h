// A small project on a temporary program folder for the generator's tests: the language
// texts the generator reads, the shared script template, project settings, a page table
// and page play files written as records.
#pragma once

#include <QTemporaryDir>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "generator/driver.h"
#include "support/fixtures.h"

namespace stelvane {
// How a failing case names its mode.
std::ostream& operator<<(std::ostream& os, GenerationMode mode);
} // namespace stelvane

namespace stelvane::testing {

inline constexpr GenerationMode kGenerationModes[] = {GenerationMode::PreviewByNumber, GenerationMode::Preview,
                                                      GenerationMode::Publish};
// The mode's name in a case label ("Publish").
std::string ModeName(GenerationMode mode);

struct TestPage {
    int number;
    std::string title;
    std::string fileName;
    std::vector<ElementRecord> elements; // written as the play file; none: no play file
    bool withPlayFile = true;
};

struct CountingProgress : GenerationProgress {
    int steps = 0;
    std::vector<std::string> statuses; // what the long steps showed
    bool stopAsked = false;             // the user asks to stop the next long step
    void step() override { ++steps; }
    bool working(const std::string& status, double) override {
        statuses.push_back(status);
        if (status.empty() || !stopAsked) return true;
        stopAsked = false;
        return false;
    }
};

class GeneratorFixture {
public:
    explicit GeneratorFixture(const std::string& language = "FRENCH");

    WorkspaceFixture f;
    Workspace& ws;
    GeneratorLists lists;
    CountingProgress progress;
    // The media root the stored paths ("\\images\\a.jpg") are found under.
    std::string mediaRoot;

    // Writes the page table (record 1 on) and the play files; leaves the table open on
    // record 1 and CurrentPage on the first page.
    void makeProject(const std::vector<TestPage>& pages);
    // Also gives every picture or background element whose stored file is missing a
    // small picture under mediaRoot, so that its page finds it.
    void writePlayFile(int page, const std::vector<ElementRecord>& elements);
    // Runs the generator into `folder` (Windows form) with the rebuild list given. A
    // publication without settings gets the site folder's four media folders, as the
    // publish dialog makes them.
    GenerationReport generate(const std::string& folder, GenerationMode mode, std::vector<int> rebuild,
                              const PublishSettings& publish = {});

    // A new empty folder inside the program folder, in Windows form.
    std::string makeFolder(const std::string& name) const;
    std::vector<std::string> filesIn(const std::string& folder) const;
    std::string read(const std::string& windowsPath) const;
};

// A user key folder of its own for a test that seals the FTP password, so that no test
// touches the user's real key.
class TemporaryKeyFolder {
public:
    TemporaryKeyFolder() { setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1); }

private:
    QTemporaryDir dir_;
};

// The language texts the generator reads, at their line numbers.
std::vector<std::string> generatorLanguageTexts(const std::string& language);

struct LabelledScript {
    std::string label;
    std::string text;
};

// Parses each script as `node --check` does, all in one node process (a node start is slow
// on a loaded machine): empty when every script parses, else, for each that does not, its
// label and node's message.
std::string nodeCheck(const std::vector<LabelledScript>& scripts);
std::string nodeCheck(const std::string& script, const std::string& label);
// A page's scripts labelled "<prefix> script <n>", n from 1.
std::vector<LabelledScript> numberedScripts(const std::vector<std::string>& scripts, const std::string& prefix = "");
// The inline scripts of a page (every <script> block without src), in order.
std::vector<std::string> inlineScripts(const std::string& html);

} // namespace stelvane::testing
