// A temporary program folder for a test: the shipped language files copied in, the work
// folder created, and a fresh Workspace on it answering through scripted prompts.
#pragma once

#include "platform/files.h"
#include "support/scriptedprompts.h"
#include "workspace/workspace.h"

#include <memory>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace stelvane::testing {

// The source tree's resources folder (native path).
std::string resourcesFolder();

// node on the PATH, or empty.
std::string nodeProgram();
// The source tree's tests/browser folder, where the headless Chromium scripts live.
std::string browserFolder();
// Why the browser checks cannot run here, or empty.
std::string missingBrowserTool();

// Copies a program folder's files and folders into `to`, leaving out the program itself.
void copyTree(const QString& from, const QString& to);

class TempProgramFolder {
public:
    TempProgramFolder();
    // The work folder's earlier contents may still be being removed in the background.
    ~TempProgramFolder() { waitForFolderRemovals(); }

    // Windows form of the folder and of a path inside it ("sub\file").
    const std::string& folder() const { return folder_; }
    std::string path(const std::string& relative) const { return folder_ + "\\" + relative; }
    std::string nativePath(const std::string& relative = {}) const;

    void writeFile(const std::string& relative, const std::string& bytes) const;
    std::string readFile(const std::string& relative) const;

private:
    QTemporaryDir dir_;
    std::string folder_;
};

// A workspace on a temporary program folder with the language texts of `language` loaded
// and the work folder present.
struct WorkspaceFixture {
    explicit WorkspaceFixture(const std::string& language = "FRENCH");

    TempProgramFolder program;
    ScriptedPrompts prompts;
    Workspace ws;

    // Replaces interface text n, so a test does not depend on the shipped wording.
    void setLangText(int n, const std::string& text);

    // The shipped settings template ($ini.ini) in the program folder and the program's own
    // settings not set yet, as the first start finds them.
    void useShippedSettings();

    // Creates the page table with these live pages (number, title) and opens it.
    void makePageTable(const std::vector<std::pair<int, std::string>>& pages);
};

// The two shipped interface languages, each recognising the stored texts of both.
struct ShippedLanguages {
    ShippedLanguages();
    WorkspaceFixture french{"FRENCH"}, english{"ENGLISH"};
};

ElementRecord element(int row, int column, std::string content);
// The same element with its box.
ElementRecord element(int row, int column, std::string content, QRect box);

// Element files as tests make and check them: the records from record 1.
void writeElements(const std::string& path, const std::vector<ElementRecord>& records);
std::vector<ElementRecord> readElements(const std::string& path);
// A keyword list file of these records from record 1 (none: an empty file).
void writeKeywords(const std::string& path, const std::vector<KeywordRecord>& records);

} // namespace stelvane::testing
