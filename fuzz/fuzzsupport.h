// What every fuzz target shares: one temporary program folder for the whole run (the
// shipped language files and the project template copied in, the data-protection key kept
// beside it), emptied again before each input, and a Workspace on it whose Prompts answers
// every prompt at once, so no input ever waits on a dialog.
//
// Inputs made of several files are parts: each but the last is a 32-bit little-endian
// length followed by that many bytes, and the last part is the rest of the input.
#pragma once

#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stelvane::fuzz {

// Yes to every question, OK to every box, no file, folder, colour or font chosen, no
// form run, no browser and no program started.
class AnsweringPrompts : public Prompts {
public:
    int ShowMessageOk(const std::string&) override { return mrOk; }
    int AskYesNoCancel(const std::string&) override { return mrYes; }
    int AskOkCancel(const std::string&, bool) override { return mrOk; }
    void plainMessage(const std::string&) override {}
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::int32_t> chooseColour(std::int32_t, std::vector<std::int32_t>&) override {
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    int runModal(QDialog&) override { return mrCancel; }
    bool openInBrowser(const std::string&) override { return false; }
    bool startProgram(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
};

// Starts the toolkit (offscreen) and makes the program folder; call once, from
// LLVMFuzzerInitialize or a program's main.
void initialise(int* argc, char*** argv);

// A fresh workspace on the emptied program folder, its language texts loaded, its work
// folder present, no project open (untitled, as the program starts).
class Session {
public:
    Session();
    ~Session();

    AnsweringPrompts prompts;
    Workspace ws;

    // Windows-form paths in the program folder and in its "projects" folder.
    std::string path(const std::string& name) const;
    std::string projectPath(const std::string& name) const;
    void write(const std::string& path, const std::string& bytes) const;
};

std::vector<std::string> splitParts(const std::uint8_t* data, std::size_t size, std::size_t count);
std::string joinParts(const std::vector<std::string>& parts);

// The elements of one page as the program writes them (records from 1).
void writeElements(const std::string& path, const std::vector<ElementRecord>& records);
ElementRecord element(int row, int column, std::string content);
// A page table with these live pages (number, title), each named <number>.html.
void writePageTable(const std::string& path, const std::vector<std::pair<int, std::string>>& pages);

// A saved project of the program's own making, in the projects folder under `name`
// (<name>.KTV, .ini, .KTB, .KTG): two pages with pictures, a text, a background, a sound
// and three keywords. Returns the project file's path.
std::string writeSampleProject(Session& s, const std::string& name);

// The four files of the sample project, made once per run: the project file, its
// settings, its archive and its keyword list.
struct ProjectParts {
    std::string table, settings, archive, keywords;
};
const ProjectParts& sampleProject();
// Writes a project's files as <name>.KTV, .ini, .KTB and .KTG in the projects folder (an
// empty keyword part writes no keyword file) and returns the project file's path.
std::string writeProject(Session& s, const std::string& name, const ProjectParts& parts);
// Opens it as the open command does and then every page of it in turn.
bool openEveryPage(Session& s, const std::string& project);

} // namespace stelvane::fuzz
