// The general settings dialog (File menu): the paths of the six external programs
// kept in the program settings lines. OK puts the picked programs into their lines (Cancel
// keeps the lines as they were); the file is written by the next saver of the program
// settings, not by the dialog.
#pragma once

#include "ui/dialogbase.h"

#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stelvane {

class Workspace;

class ProgramSettingsDialog : public DialogBase {
    Q_OBJECT
public:
    explicit ProgramSettingsDialog(Workspace& ws, QWidget* parent = nullptr);

    QGroupBox* programsGroup;
    QLineEdit* imageEditorEdit;
    QLineEdit* scannerEdit;
    QLineEdit* soundRecorderEdit;
    QLineEdit* videoViewerEdit;
    QLineEdit* videoEditorEdit;
    QLineEdit* textEditorEdit;
    QPushButton* chooseImageEditorButton;
    QPushButton* chooseScannerButton;
    QPushButton* chooseSoundRecorderButton;
    QPushButton* chooseVideoViewerButton;
    QPushButton* chooseVideoEditorButton;
    QPushButton* chooseTextEditorButton;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* helpButton;

    // Shows each line in its edit unless it is not set.
    void loadSettings();
    // The chooser button of a settings line; none for a line without one.
    QPushButton* chooserOf(int line) const;
    // OK: the picks into their lines.
    void acceptSettings();
    void openHelp();

protected:
    void helpRequested() override { openHelp(); }

private:
    struct Row {
        QLineEdit* edit;
        QPushButton* button;
        int line;
        std::string picked; // the line's value once OK is pressed
    };
    // A chooser button: the program picked goes into its row.
    void chooseProgram(Row& row);

    Workspace& ws_;
    Row rows_[6];
};

// The File menu's settings command without its focus step: creates the dialog, runs it
// modally and releases it. Also run by the tools menu and the element dialogs' tool
// buttons when their tool is not set, with the focus on the chooser of the tool's
// settings line `toolLine`: the user sees where the program goes before any chooser.
void ShowProgramSettingsDialog(Workspace& ws, std::optional<int> toolLine = std::nullopt);

} // namespace stelvane
