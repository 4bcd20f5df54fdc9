// Everything modal or external goes through Prompts: the three message boxes, the plain
// toolkit message box, the standard file, folder, colour, font and print dialogs,
// running a modal form, opening the browser and starting a program. The application
// installs the real forms; tests install a scripted implementation that answers in order
// and fails on any prompt it did not expect, so no test ever blocks on a modal loop.
//
// Texts are Windows-1252 like every text of the core; paths are in Windows form.
//
// This folder, workspace/services, holds what every other part uses: the modal and
// external steps (Prompts) and the upward calls (Launchers), the interface language with
// its texts, the notices and error messages, the help and the browser, the busy cursor,
// the controls' names, the program's folders, the skin, the missing files report and the
// generation mode. It includes no other folder of src/workspace (docs/architecture.md
// names the few includes that still do).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QFont>

class QDialog;
class QPrinter;

namespace stelvane {

// Modal results, with the values callers compare against.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrNoToAll = 9, mrYesToAll = 10 };

struct FileDialogRequest {
    std::string title;
    std::string filter;       // "Description|*.a;*.b|Other|*.c"
    std::string initialPath;  // folder or file, Windows form
    std::string defaultExtension;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // The system's own message boxes (their forms carry the interface texts).
    virtual int ShowMessageOk(const std::string& text) = 0;
    virtual int AskYesNoCancel(const std::string& question) = 0;
    // The question whether to trust a server's certificate: asked as AskYesNoCancel, but
    // in a box sized to its text, where Enter answers No.
    virtual int AskTrustCertificate(const std::string& question) { return AskYesNoCancel(question); }
    // With showToAll the two to-all buttons are offered as well.
    virtual int AskOkCancel(const std::string& question, bool showToAll) = 0;
    // The window toolkit's plain message box.
    virtual void plainMessage(const std::string& text) = 0;

    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder) = 0;
    // Colours as RGB integers; customColours is read and updated in place.
    virtual std::optional<std::int32_t> chooseColour(std::int32_t initial, std::vector<std::int32_t>& customColours) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    // Lets the user set up the printer; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;

    // Runs a form modally and returns its modal result.
    virtual int runModal(QDialog& form) = 0;

    // Opens a document or address in the desktop's browser; false when it cannot start.
    virtual bool openInBrowser(const std::string& target) = 0;
    // Starts a program with an argument list (never through a shell); false on failure.
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

} // namespace stelvane
