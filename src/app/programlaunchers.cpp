#include "app/programlaunchers.h"

#include "dialogs/animation/animationdialog.h"
#include "dialogs/character/characterdialog.h"
#include "dialogs/clickzone/clickzonedialog.h"
#include "dialogs/keywordindex/keywordindexdialog.h"
#include "dialogs/longtext/longtextdialog.h"
#include "dialogs/panorama/panoramadialog.h"
#include "dialogs/picture/picturedialog.h"
#include "dialogs/slideshow/slideshowwizard.h"
#include "dialogs/sound/sounddialog.h"
#include "dialogs/text/textdialog.h"
#include "dialogs/variables/variablesdialog.h"
#include "dialogs/video/videodialog.h"
#include "generator/driver.h"
#include "rendering/positioningeditor.h"
#include "workspace/prompts.h"

#include <memory>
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
    std::unique_ptr<ElementDialogForm> dialog;
    switch (ElementDialogOfRow(row)) {
    case ElementDialog::TFormSon: dialog = std::make_unique<TFormSon>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormvid: dialog = std::make_unique<TFormvid>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormVis: dialog = std::make_unique<TFormVis>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormtext: dialog = std::make_unique<TFormtext>(ws, QApplication::activeWindow()); break;
    case ElementDialog::Tformperso: dialog = std::make_unique<Tformperso>(ws, QApplication::activeWindow()); break;
    case ElementDialog::Tvpan: dialog = std::make_unique<Tvpan>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormZone: dialog = std::make_unique<TFormZone>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormmot: dialog = std::make_unique<TFormmot>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormanim: dialog = std::make_unique<TFormanim>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormLgT: dialog = std::make_unique<TFormLgT>(ws, QApplication::activeWindow()); break;
    case ElementDialog::TFormVar: dialog = std::make_unique<TFormVar>(ws, QApplication::activeWindow()); break;
    default: return Launchers::OpenElementDialog(ws, row);
    }
    dialog->positioningEditor = [this](Workspace& w) { OpenPositioningEditor(w); };
    return RunElementDialog(ws, *dialog);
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

int ProgramLaunchers::RunSlideshowWizard(Workspace& ws) {
    return stelvane::RunSlideshowWizard(ws);
}

} // namespace stelvane
