/*
 * Connects the main window's requests to the element dialogs, the positioning editor, the page
 * generator and the slideshow wizard. An element request goes by its subject's row to one dialog
 * class, which gets a callback into the positioning editor before it runs, so both routes to that
 * editor share one method. A generation run reports through an adapter that moves the page bar and
 * shows a second window while a video is converted. The launcher keeps no state between calls:
 * dialogs, work lists and progress objects are locals of one call.
 */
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
        // The painter gets the bar's maximum and value as they stand now, so the caller sets both
        // before this object is made.
        painter_.start(bar.maximum(), bar.value());
    }
    void step() override { painter_.step(); }
    bool working(const std::string& status, double share) override {
        // An empty status means no conversion is under way: the window is hidden but kept for the
        // next one, and the answer is true, as no stop was asked for.
        if (status.empty()) {
            if (conversion_) conversion_->hide();
            return true;
        }
        // Made at the first conversion, so a run that converts no video never creates the window.
        if (!conversion_) conversion_ = std::make_unique<ConversionProgress>(ws_, bar_.window());
        return conversion_->update(status, share);
    }
private:
    QProgressBar& bar_;
    const Workspace& ws_;
    ProgressPainter painter_;
    std::unique_ptr<ConversionProgress> conversion_;
};

// The dialog of kind `Form` on `subject`, over the active window.
template <typename Form> std::unique_ptr<ElementDialog> makeDialog(Workspace& ws, const ElementDialogSubject& subject) {
    return std::make_unique<Form>(ws, subject, QApplication::activeWindow());
}

} // namespace

std::optional<ElementDialogResult> ProgramLaunchers::OpenElementDialog(Workspace& ws,
                                                                       const ElementDialogSubject& subject) {
    std::unique_ptr<ElementDialog> dialog;
    switch (ElementDialogOfRow(subject.row)) {
    case ElementDialogKind::Sound: dialog = makeDialog<SoundDialog>(ws, subject); break;
    case ElementDialogKind::Video: dialog = makeDialog<VideoDialog>(ws, subject); break;
    case ElementDialogKind::Picture: dialog = makeDialog<PictureDialog>(ws, subject); break;
    case ElementDialogKind::Text: dialog = makeDialog<TextDialog>(ws, subject); break;
    case ElementDialogKind::Character: dialog = makeDialog<CharacterDialog>(ws, subject); break;
    case ElementDialogKind::Panorama: dialog = makeDialog<PanoramaDialog>(ws, subject); break;
    case ElementDialogKind::ClickZone: dialog = makeDialog<ClickZoneDialog>(ws, subject); break;
    case ElementDialogKind::KeywordIndex: dialog = makeDialog<KeywordIndexDialog>(ws, subject); break;
    case ElementDialogKind::Animation: dialog = makeDialog<AnimationDialog>(ws, subject); break;
    case ElementDialogKind::LongText: dialog = makeDialog<LongTextDialog>(ws, subject); break;
    case ElementDialogKind::Variables: dialog = makeDialog<VariablesDialog>(ws, subject); break;
    // Returns at once, so the code after the switch always has a dialog to dereference; a new kind
    // needs its own case above.
    default: return Launchers::OpenElementDialog(ws, subject);
    }
    // The callback holds this launcher, which must outlive the dialog; the dialog itself ends with
    // this call.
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
    // The namespace is spelled out because the member of the same name hides the free function.
    const GenerationReport report = stelvane::GenerateProjectPages(ws, outputFolder, bar, mode, lists);
    if (!report.videosKeptOriginal.empty())
        ws.prompts.ShowMessageOk(VideosKeptOriginalMessage(ws, report.videosKeptOriginal));
}

int ProgramLaunchers::RunSlideshowWizard(Workspace& ws) {
    // Unqualified, the name would find this member, which would then call itself without end.
    return stelvane::RunSlideshowWizard(ws);
}

} // namespace stelvane
