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
#include "platform/codepage.h"
#include "positioning/positioningeditor.h"
#include "ui/progresspainter.h"
#include "workspace/prompts.h"

#include <memory>
#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>

namespace stelvane {

namespace {

// The main window's page bar, one step per page made.
class BarProgress : public GenerationProgress {
public:
    explicit BarProgress(QProgressBar& bar)
        : bar_(bar), painter_(bar), format_(bar.format()), textShown_(bar.isTextVisible()) {
        painter_.start(bar.maximum(), bar.value());
    }
    void step() override { painter_.step(); }
    // A video converted for the preview: the bar names it and the window stays drawn; the
    // user's input waits for the preview.
    bool working(const std::string& status) override {
        bar_.setFormat(status.empty() ? format_ : fromCp1252(status));
        bar_.setTextVisible(status.empty() ? textShown_ : true);
        painter_.paintNow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }

private:
    QProgressBar& bar_;
    ProgressPainter painter_;
    QString format_;
    bool textShown_;
};

} // namespace

int ProgramLaunchers::OpenElementDialog(Workspace& ws, int row) {
    std::unique_ptr<ElementDialog> dialog;
    switch (ElementDialogOfRow(row)) {
    case ElementDialogKind::Sound: dialog = std::make_unique<SoundDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::Video: dialog = std::make_unique<VideoDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::Picture: dialog = std::make_unique<PictureDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::Text: dialog = std::make_unique<TextDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::Character: dialog = std::make_unique<CharacterDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::Panorama: dialog = std::make_unique<PanoramaDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::ClickZone: dialog = std::make_unique<ClickZoneDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::KeywordIndex: dialog = std::make_unique<KeywordIndexDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::Animation: dialog = std::make_unique<AnimationDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::LongText: dialog = std::make_unique<LongTextDialog>(ws, QApplication::activeWindow()); break;
    case ElementDialogKind::Variables: dialog = std::make_unique<VariablesDialog>(ws, QApplication::activeWindow()); break;
    default: return Launchers::OpenElementDialog(ws, row);
    }
    dialog->positioningEditor = [this](Workspace& w) { OpenPositioningEditor(w); };
    return RunElementDialog(ws.prompts, *dialog);
}

void ProgramLaunchers::OpenPositioningEditor(Workspace& ws) {
    PositioningEditor editor(ws, QApplication::activeWindow());
    RunPositioningEditor(ws.prompts, editor);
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
