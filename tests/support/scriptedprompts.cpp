/*
 * Plays a queue of expected prompts against the ones the tested code shows. The expect methods
 * append steps; each override passes its kind and text to take(), which logs the prompt, compares
 * it with the front step and hands back that step, from which the override forms its answer. A
 * null step means the prompt did not match, and the override then falls back to its neutral
 * answer. Steps still queued at destruction are reported as failures, so the object should be
 * destroyed while its test is running.
 */
#include "support/scriptedprompts.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace stelvane::testing {

const char* kindName(PromptKind kind) {
    switch (kind) {
    case PromptKind::MessageOk: return "ShowMessageOk";
    case PromptKind::YesNoCancel: return "AskYesNoCancel";
    case PromptKind::OkCancel: return "AskOkCancel";
    case PromptKind::Plain: return "plainMessage";
    case PromptKind::OpenFile: return "openFile";
    case PromptKind::SaveFile: return "saveFile";
    case PromptKind::ChooseFolder: return "chooseFolder";
    case PromptKind::ChooseColour: return "chooseColour";
    case PromptKind::ChooseFont: return "chooseFont";
    case PromptKind::ChoosePrinter: return "choosePrinter";
    case PromptKind::RunModal: return "runModal";
    case PromptKind::OpenInBrowser: return "openInBrowser";
    case PromptKind::StartProgram: return "startProgram";
    }
    return "?";
}

ScriptedPrompts::~ScriptedPrompts() {
    for (const Step& s : script_)
        ADD_FAILURE() << "expected prompt never shown: " << kindName(s.kind) << " \"" << s.text << "\"";
}

ScriptedPrompts& ScriptedPrompts::expect(PromptKind kind, std::string text, int answer) {
    script_.push_back(step(kind, std::move(text), answer));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectStartingWith(PromptKind kind, std::string start, int answer) {
    // The check does not stop the test, and the step is queued all the same. It is needed here
    // because every text starts with an empty string, so take() would accept any message.
    EXPECT_FALSE(start.empty()) << "a message is named by at least its start";
    Step s = step(kind, std::move(start), answer);
    s.startOnly = true;
    script_.push_back(std::move(s));
    return *this;
}

// File and folder dialogs are decided by the path, not by the mrOk answer: an empty path counts as
// cancelled.
ScriptedPrompts& ScriptedPrompts::expectPath(PromptKind kind, std::string answerPath) {
    Step s = step(kind, {}, mrOk);
    s.path = std::move(answerPath);
    s.hasPath = true;
    script_.push_back(std::move(s));
    return *this;
}

// The colour travels in the answer field, so 0 is a real colour and only negative values cancel.
ScriptedPrompts& ScriptedPrompts::expectColour(std::int32_t answer) {
    return expect(PromptKind::ChooseColour, {}, answer);
}

ScriptedPrompts& ScriptedPrompts::expectModal(std::function<int(QDialog&)> drive) {
    // The mrCancel answer counts only when `drive` is empty; otherwise the callback's result is
    // returned.
    Step s = step(PromptKind::RunModal, {}, mrCancel);
    s.drive = std::move(drive);
    script_.push_back(std::move(s));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectPrinter(std::function<bool(QPrinter&)> setUp) {
    Step s = step(PromptKind::ChoosePrinter, {}, mrOk);
    s.printerSetUp = std::move(setUp);
    script_.push_back(std::move(s));
    return *this;
}

// The result points to current_, which the next matched or walked prompt overwrites, so callers
// must finish with it before anything can show another prompt.
const ScriptedPrompts::Step* ScriptedPrompts::take(PromptKind kind, const std::string& text,
                                                   std::vector<std::string> arguments) {
    // Logged before any check, so shown() also holds unexpected prompts and the file and folder
    // overrides can complete the entry through shown_.back().
    shown_.push_back({kind, text, std::move(arguments), {}});
    if (script_.empty() && visit_) {
        // A colour needs -1 here because chooseColour treats only a negative answer as cancelled.
        current_ = step(kind, text, kind == PromptKind::ChooseColour ? -1 : int(mrCancel));
        if (kind == PromptKind::RunModal)
            current_.drive = [this](QDialog& form) {
                visit_(form);
                return int(mrCancel);
            };
        return &current_;
    }
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << kindName(kind) << " \"" << text << "\"";
        return nullptr;
    }
    Step next = script_.front();
    // A message is always named: an empty expected text would match any message.
    const bool message = kind == PromptKind::MessageOk || kind == PromptKind::YesNoCancel ||
                         kind == PromptKind::OkCancel || kind == PromptKind::Plain;
    const bool named = next.startOnly ? text.starts_with(next.text) : next.text == text;
    // An empty expected text skips the comparison for dialogs only: a step for OpenFile with no
    // text accepts any title, while one for a question must match. On a mismatch the step stays at
    // the front, so the right prompt can still take it later.
    if (next.kind != kind || ((message || !next.text.empty()) && !named)) {
        ADD_FAILURE() << "expected " << kindName(next.kind) << " \"" << next.text << "\", got "
                      << kindName(kind) << " \"" << text << "\"";
        return nullptr;
    }
    script_.pop_front();
    current_ = std::move(next);
    return &current_;
}

// The scripted answer is not used: a message can only be acknowledged, even when it was
// unexpected.
int ScriptedPrompts::ShowMessageOk(const std::string& text) {
    take(PromptKind::MessageOk, text);
    return mrOk;
}

int ScriptedPrompts::AskYesNoCancel(const std::string& question) {
    const Step* s = take(PromptKind::YesNoCancel, question);
    return s ? s->answer : mrCancel;
}

int ScriptedPrompts::AskOkCancel(const std::string& question, bool) {
    const Step* s = take(PromptKind::OkCancel, question);
    return s ? s->answer : mrCancel;
}

void ScriptedPrompts::plainMessage(const std::string& text) { take(PromptKind::Plain, text); }

namespace {
// Takes the step as const void* because Step is private to ScriptedPrompts and cannot be named
// here; it is only tested for null.
std::optional<std::string> pathAnswer(const void* step, const std::string& path) {
    if (!step || path.empty()) return std::nullopt;
    return path;
}
} // namespace

std::optional<std::string> ScriptedPrompts::openFile(const FileDialogRequest& r) {
    const Step* s = take(PromptKind::OpenFile, r.title);
    shown_.back().request = r;
    return pathAnswer(s, s ? s->path : std::string());
}

std::optional<std::string> ScriptedPrompts::saveFile(const FileDialogRequest& r) {
    const Step* s = take(PromptKind::SaveFile, r.title);
    shown_.back().request = r;
    return pathAnswer(s, s ? s->path : std::string());
}

std::optional<std::string> ScriptedPrompts::chooseFolder(const std::string& title,
                                                         const std::string& initialFolder) {
    const Step* s = take(PromptKind::ChooseFolder, title);
    shown_.back().request.initialPath = initialFolder;
    return pathAnswer(s, s ? s->path : std::string());
}

std::optional<std::int32_t> ScriptedPrompts::chooseColour(std::int32_t, std::vector<std::int32_t>&) {
    const Step* s = take(PromptKind::ChooseColour, {});
    if (!s || s->answer < 0) return std::nullopt;
    return s->answer;
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont& initial) {
    const Step* s = take(PromptKind::ChooseFont, {});
    if (!s || s->answer != mrOk) return std::nullopt;
    // No other font can be scripted: accepting returns the initial one unchanged.
    return initial;
}

bool ScriptedPrompts::choosePrinter(QPrinter& printer) {
    const Step* s = take(PromptKind::ChoosePrinter, {});
    if (!s) return false;
    // Copied because the callback may itself show a prompt, which would replace the step `s`
    // points to.
    const auto setUp = s->printerSetUp;
    return setUp ? setUp(printer) : s->answer == mrOk;
}

int ScriptedPrompts::runModal(QDialog& form) {
    // The form is matched by its object name. expectModal leaves the text empty and so takes any
    // form; expect() with a name takes just that form and returns its answer without driving it.
    const Step* s = take(PromptKind::RunModal, form.objectName().toStdString());
    if (!s) return mrCancel;
    // A copy: a prompt the form shows while it is driven replaces the current step.
    const auto drive = s->drive;
    return drive ? drive(form) : s->answer;
}

bool ScriptedPrompts::openInBrowser(const std::string& target) {
    const Step* s = take(PromptKind::OpenInBrowser, target);
    return s && s->answer != 0;
}

bool ScriptedPrompts::startProgram(const std::string& program, const std::vector<std::string>& arguments) {
    // Only the program is compared with the script; the arguments are kept in shown() for the test
    // to check.
    const Step* s = take(PromptKind::StartProgram, program, arguments);
    return s && s->answer != 0;
}

} // namespace stelvane::testing
