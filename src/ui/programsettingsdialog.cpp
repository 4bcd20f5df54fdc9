/*
 * Lets the user choose the external programs kept in six lines of the program settings. The
 * constructor builds six rows, each tying a read-only edit and its chooser button to one settings
 * line, and then loads the stored values. A chooser changes just its row's picked value and the
 * path shown; the settings are touched when OK runs acceptSettings, so Cancel has nothing to undo.
 * ShowProgramSettingsDialog creates the dialog, can put the focus on one row's button and runs it
 * modally.
 */
#include "ui/programsettingsdialog.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "ui/productlook.h"
#include "workspace/services/browser.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/programsettings.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <filesystem>
#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

ProgramSettingsDialog::ProgramSettingsDialog(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("ProgramSettingsDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::ProgramSettingsTitle)));

    programsGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::ExternalPrograms)), this), "programsGroup");
    UseProductColour(*programsGroup);

    auto edit = [this](const char* name) {
        auto* e = Named(new QLineEdit(programsGroup), name);
        // The path changes through the chooser button alone, so the text shown cannot drift away
        // from the row's picked value, which is what OK stores.
        e->setReadOnly(true);
        e->setMinimumWidth(320);
        return e;
    };
    auto picker = [this](const char* name) {
        auto* b = Named(new QPushButton("...", programsGroup), name);
        // Enter presses OK, as the dialog says, wherever the focus is.
        b->setAutoDefault(false);
        return b;
    };
    imageEditorEdit = edit("imageEditorEdit");
    scannerEdit = edit("scannerEdit");
    soundRecorderEdit = edit("soundRecorderEdit");
    videoViewerEdit = edit("videoViewerEdit");
    videoEditorEdit = edit("videoEditorEdit");
    textEditorEdit = edit("textEditorEdit");
    chooseImageEditorButton = picker("chooseImageEditorButton");
    chooseScannerButton = picker("chooseScannerButton");
    chooseSoundRecorderButton = picker("chooseSoundRecorderButton");
    chooseVideoViewerButton = picker("chooseVideoViewerButton");
    chooseVideoEditorButton = picker("chooseVideoEditorButton");
    chooseTextEditorButton = picker("chooseTextEditorButton");

    rows_[0] = {imageEditorEdit, chooseImageEditorButton, kImageEditorLine, {}};
    rows_[1] = {scannerEdit, chooseScannerButton, kScannerLine, {}};
    rows_[2] = {soundRecorderEdit, chooseSoundRecorderButton, kSoundRecorderLine, {}};
    rows_[3] = {videoViewerEdit, chooseVideoViewerButton, kVideoViewerLine, {}};
    rows_[4] = {videoEditorEdit, chooseVideoEditorButton, kVideoEditorLine, {}};
    rows_[5] = {textEditorEdit, chooseTextEditorButton, kTextEditorLine, {}};
    // Each handler holds a reference to its own element of rows_. The array must therefore keep
    // its elements in place: a container that moved them would leave the handlers with dangling
    // references.
    for (Row& row : rows_)
        connect(row.button, &QPushButton::clicked, this, [this, &row] { chooseProgram(row); });
    // Text numbers of the labels, in the order of rows_: the image editor in row 0 takes 592, the
    // text editor in row 5 takes 591. Reordering the rows means reordering these too.
    const int labels[6] = {592, 593, 594, 595, 596, 591};

    auto* grid = new QGridLayout(programsGroup);
    for (int k = 0; k < 6; ++k) {
        auto* label = new QLabel(fromCp1252(ws.language.text(Text(labels[k]))), programsGroup);
        label->setBuddy(rows_[k].edit);
        grid->addWidget(label, k, 0);
        grid->addWidget(rows_[k].edit, k, 1);
        grid->addWidget(rows_[k].button, k, 2);
    }

    // OK writes the picks into their lines; Cancel, like closing the window, keeps them.
    addOkCancelHelp(*programsGroup, okButton, cancelButton, helpButton,
                    [this] { acceptSettings(); });

    loadSettings();
}

void ProgramSettingsDialog::loadSettings() {
    for (Row& row : rows_) {
        const std::string value = ProgramSetting(ws_.settings, row.line);
        // The raw value is kept, even when it is kNotSet and the edit shows nothing, so that an
        // untouched row compares equal to its line in acceptSettings.
        row.picked = value;
        row.edit->setText(value == kNotSet ? QString() : fromCp1252(shownPath(value)));
    }
}

QPushButton* ProgramSettingsDialog::chooserOf(int line) const {
    for (const Row& row : rows_)
        if (row.line == line) return row.button;
    return nullptr;
}

void ProgramSettingsDialog::chooseProgram(Row& row) {
    // Programs here carry no extension, so the picker offers every file. It starts on the
    // program already set, else among the system's programs.
    FileDialogRequest request;
    request.filter = "*|*";
    request.initialPath = row.picked.empty() || row.picked == kNotSet
                              ? toWindowsPath(std::filesystem::path("/usr/bin"))
                              : row.picked;
    const auto chosen = ws_.prompts.openFile(request);
    // Leaving the picker without a choice keeps the row's earlier pick and text.
    if (!chosen) return;
    row.edit->setText(fromCp1252(shownPath(*chosen)));
    row.picked = *chosen;
}

void ProgramSettingsDialog::acceptSettings() {
    // Rows that still match their line are skipped: if the scanner alone was changed,
    // SetProgramSetting is called once, for kScannerLine.
    for (const Row& row : rows_)
        if (row.picked != ProgramSetting(ws_.settings, row.line)) SetProgramSetting(ws_.settings, row.line, row.picked);
    done(mrOk);
}

void ProgramSettingsDialog::openHelp() {
    OpenHelpPage(ws_, "projet.html#externe", "project.html#externe");
}

void ShowProgramSettingsDialog(Workspace& ws, std::optional<int> toolLine) {
    auto form = std::make_unique<ProgramSettingsDialog>(ws);
    // The focus is set before the modal run, so the button has it when the dialog appears. A line
    // that belongs to no row gives null and leaves the focus as it was.
    if (toolLine)
        if (QPushButton* chooser = form->chooserOf(*toolLine)) chooser->setFocus();
    ws.prompts.runModal(*form);
}

} // namespace stelvane
