#include "app/programlaunchers.h"

#include "dialogs/picture/picturedialog.h"
#include "generator/driver.h"
#include "rendering/positioningeditor.h"
#include "workspace/prompts.h"

#include <QApplication>
#include <QProgressBar>

namespace stelvane {

namespace {

// The main window's page bar, one step per page made.
class BarProgress : public GenerationProgress {
public:
    explicit BarProgress(QProgressBar& bar) : bar_(bar) {}
    void step() override {
        bar_.setValue(std::min(bar_.value() + 1, bar_.maximum()));
        bar_.repaint();
    }

private:
    QProgressBar& bar_;
};

} // namespace

int ProgramLaunchers::OpenElementDialog(Workspace& ws, int row) {
    if (ElementDialogOfRow(row) != ElementDialog::TFormVis)
        return Launchers::OpenElementDialog(ws, row);
    TFormVis dialog(ws, QApplication::activeWindow());
    dialog.positioningEditor = [this](Workspace& w) { OpenPositioningEditor(w); };
    return RunElementDialog(ws, dialog);
}

void ProgramLaunchers::OpenPositioningEditor(Workspace& ws) {
    TForm200 editor(ws, QApplication::activeWindow());
    RunPositioningEditor(ws, editor);
}

void ProgramLaunchers::GenerateProjectPages(Workspace& ws, const std::string& outputFolder,
                                            QProgressBar& progress, int mode) {
    BarProgress bar(progress);
    GeneratorLists lists; // the seven work lists live for this run only
    stelvane::GenerateProjectPages(ws, outputFolder, bar, mode, lists);
}

} // namespace stelvane
