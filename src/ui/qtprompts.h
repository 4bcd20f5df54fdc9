// The production Prompts: the program's own message boxes and the toolkit's standard
// dialogs, the desktop's browser and detached programs. The message boxes take their
// captions from the interface texts, so the Workspace is handed over once it exists (it
// is itself built with a Prompts&).
#pragma once

#include "workspace/services/prompts.h"

class QString;
class QFileDialog;
class QUrl;
class QWidget;

namespace stelvane {

class Workspace;

class QtPrompts : public Prompts {
public:
    void setWorkspace(Workspace& ws) { ws_ = &ws; }
    // The window the dialogs are shown over (the main window once it exists).
    void setParentWindow(QWidget* parent) { parent_ = parent; }

    int ShowMessageOk(const std::string& text) override;
    int AskYesNoCancel(const std::string& question) override;
    int AskOkCancel(const std::string& question, bool showToAll) override;
    int AskTrustCertificate(const std::string& question) override;
    void plainMessage(const std::string& text) override;

    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& initialFolder) override;
    std::optional<std::int32_t> chooseColour(std::int32_t initial,
                                             std::vector<std::int32_t>& customColours) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    bool choosePrinter(QPrinter& printer) override;

    int runModal(QDialog& form) override;

    // A target with a scheme ("http:", "mailto:" ...) opens as an address; anything else
    // is a path in Windows form and opens as a local file. The desktop's opener (xdg-open)
    // is run so that its failure is known: false when it cannot start or ends in an error
    // within kOpenerWaitMs.
    bool openInBrowser(const std::string& target) override;
    static constexpr int kOpenerWaitMs = 3000;
    // The program and the arguments that are absolute Windows paths ("X:\...") are mapped
    // to the file system; other arguments go unchanged.
    bool startProgram(const std::string& program,
                      const std::vector<std::string>& arguments) override;

private:
    // The Windows form of a chosen file or folder; a name it cannot carry, or one with a
    // line end or another control character, is refused with a message, as a cancelled
    // dialog.
    std::optional<std::string> windowsForm(const QString& chosen);
    // The window a message belongs to: the program's active window (the Positions box, a
    // dialog), so that the desktop keeps the message above it, else the main window.
    QWidget* messageOwner() const;

    Workspace* ws_ = nullptr;
    QWidget* parent_ = nullptr;
};

// The pieces of the QtPrompts behaviour that need no dialog, kept apart for their tests.
namespace qtprompts {
// "Pictures|*.jpg;*.bmp|All|*.*" -> "Pictures (*.jpg *.bmp);;All (*.*)"
QString fileDialogFilter(const std::string& filter);
// The URL openInBrowser opens for a target.
QUrl browserUrl(const std::string& target);
// True for "X:\..." and "X:/..." (a drive letter, a colon and a separator).
bool isDrivePath(const std::string& text);
// Runs `opener` on `target`: false when it cannot start or ends in an error within
// `waitMs`; true when it succeeds or is still running then.
bool runOpener(const QString& opener, const QString& target, int waitMs);
// Makes the columns of the toolkit's own file chooser as wide as what they show.
void fitChooserColumns(QFileDialog& dialog);
} // namespace qtprompts

} // namespace stelvane
