// Prompts for tests: every prompt the code under test shows must have been expected, in
// order, with its answer; an unexpected prompt fails the test and gets a neutral answer
// (Cancel, no file), so that no test ever blocks on a modal loop.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "workspace/services/prompts.h"

namespace stelvane::testing {

enum class PromptKind { MessageOk, YesNoCancel, OkCancel, Plain, OpenFile, SaveFile, ChooseFolder, ChooseColour, ChooseFont, ChoosePrinter, RunModal, OpenInBrowser, StartProgram };

const char* kindName(PromptKind kind);

struct ShownPrompt {
    PromptKind kind;
    std::string text;                   // message, question, dialog title, target or program
    std::vector<std::string> arguments; // StartProgram only
    FileDialogRequest request;          // OpenFile, SaveFile; ChooseFolder: its initialPath
};

class ScriptedPrompts : public Prompts {
public:
    ~ScriptedPrompts() override;

    // Expect a prompt of this kind; the shown text must equal `text`. For a dialog or the
    // browser an empty `text` takes any; a message is always named in full.
    ScriptedPrompts& expect(PromptKind kind, std::string text, int answer);
    // The same for a message whose end the test cannot know (an error text of the system
    // or of a peer): the shown text must start with `start`, which must not be empty.
    ScriptedPrompts& expectStartingWith(PromptKind kind, std::string start, int answer);
    // An answer for a file, folder or colour dialog (empty string or -1: cancelled).
    ScriptedPrompts& expectPath(PromptKind kind, std::string answerPath);
    ScriptedPrompts& expectColour(std::int32_t answer);
    // A modal form: the callback may drive the form and returns its modal result.
    ScriptedPrompts& expectModal(std::function<int(QDialog&)> drive);
    // The print dialog: the callback sets the printer up (a PDF file, the copies) and
    // answers whether the user printed.
    ScriptedPrompts& expectPrinter(std::function<bool(QPrinter&)> setUp);

    // A walk over forms whose prompts the test does not script: once the script is used
    // up, every prompt is kept in shown() and answered as cancelled (a message as read),
    // and a modal form is first handed to `visit`.
    void walk(std::function<void(QDialog&)> visit) { visit_ = std::move(visit); }

    const std::vector<ShownPrompt>& shown() const { return shown_; }
    bool allAnswered() const { return script_.empty(); }

    int ShowMessageOk(const std::string& text) override;
    int AskYesNoCancel(const std::string& question) override;
    int AskOkCancel(const std::string& question, bool showToAll) override;
    void plainMessage(const std::string& text) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder) override;
    std::optional<std::int32_t> chooseColour(std::int32_t initial, std::vector<std::int32_t>& customColours) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    bool choosePrinter(QPrinter& printer) override;
    int runModal(QDialog& form) override;
    bool openInBrowser(const std::string& target) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;

private:
    struct Step {
        PromptKind kind;
        std::string text;
        int answer = mrCancel;
        std::string path;
        bool hasPath = false;
        std::function<int(QDialog&)> drive;
        bool startOnly = false;
        std::function<bool(QPrinter&)> printerSetUp;
    };
    static Step step(PromptKind kind, std::string text, int answer) {
        Step s;
        s.kind = kind;
        s.text = std::move(text);
        s.answer = answer;
        return s;
    }
    // The next step when it matches; nullptr (and a test failure) otherwise.
    const Step* take(PromptKind kind, const std::string& text, std::vector<std::string> arguments = {});

    std::deque<Step> script_;
    std::function<void(QDialog&)> visit_;
    Step current_;
    std::vector<ShownPrompt> shown_;
};

} // namespace stelvane::testing
