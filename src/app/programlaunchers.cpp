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
#include "generator/videocopies.h"
#include "platform/codepage.h"
#include "positioning/positioningeditor.h"
#include "ui/conversionprogress.h"
#include "ui/progresspainter.h"
#include "workspace/services/prompts.h"

#include <memory>
#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>

namespace stelvane {

namespace {

// The main window's page bar, one step per page made; a video converted shows in the
// conversion window, whose Stop stops that conversion.
class BarProgress : public GenerationProgress {
public:
    BarProgress(QProgressBar& bar, const Workspace& ws) : bar_(bar), ws_(ws), painter_(bar) {
        painter_.start(bar.maximum(), bar.value());
    }
    void step() override { painter_.step(); }
    bool working(const std::string& status, double share) override {
        if (status.empty()) {
            if (conversion_) conversion_->hide();
            return true;
        }
        if (!conversion_) conversion_ = std::make_unique<ConversionProgress>(ws_, bar_.window());
        return conversion_->update(status, share);
    }
private:
    QProgressBar& bar_;
    const Workspace& ws_;
    ProgressPainter painter_;
    std::unique_ptr<ConversionProgress> conversion_;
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
    dialog->positioningEditor = [this](Workspace& w, long recordNo) { return OpenPositioningEditor(w, recordNo); };
    return RunElementDialog(ws.prompts, *dialog);
}

std::optional<QRect> ProgramLaunchers::OpenPositioningEditor(Workspace& ws, long recordNo) {
    PositioningEditor editor(ws, recordNo, QApplication::activeWindow());
    return RunPositioningEditor(ws.prompts, editor);
}

void ProgramLaunchers::GenerateProjectPages(Workspace& ws, const std::string& outputFolder,
                                            QProgressBar& progress, GenerationMode mode) {
    BarProgress bar(progress, ws);
    GeneratorLists lists; // the seven work lists live for this run only
    const GenerationReport report = stelvane::GenerateProjectPages(ws, outputFolder, bar, mode, lists);
    if (!report.videosKeptOriginal.empty())
        ws.prompts.ShowMessageOk(VideosKeptOriginalMessage(ws, report.videosKeptOriginal));
}

int ProgramLaunchers::RunSlideshowWizard(Workspace& ws) {
    return stelvane::RunSlideshowWizard(ws);
}

} // namespace stelvane
