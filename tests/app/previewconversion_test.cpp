// The preview of a long old video: its conversion shows in a window of its own with a Stop
// button while the main window keeps answering, and Stop ends it at once, the page keeping
// the original and the preview saying so.
#include "app/programlaunchers.h"
#include "generator/videocopies.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "previewwindow.h"
#include "support/fixtures.h"
#include "support/mediafiles.h"
#include "ui/conversionprogress.h"
#include "ui/gridview.h"
#include "ui/mainwindow.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/editing/celledit.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace stelvane {
namespace {

using testing::PromptKind;

constexpr const char* kFilm = "\\films\\long.avi";

// The generator for real; the element dialog stores the video in the cell.
class VideoDialogLaunchers : public ProgramLaunchers {
public:
    std::optional<ElementDialogResult> OpenElementDialog(Workspace& ws, const ElementDialogSubject& subject) override {
        const ElementRecord r = testing::element(subject.row, subject.column, kFilm, {10, 10, 320, 240});
        return ElementDialogResult{Element::made(ws.language, r), {}, "long.avi"};
    }
};

TEST(PreviewConversion, TheWindowAnswersDuringTheConversionAndStopEndsItLeavingTheOriginal) {
    testing::PreviewWindow fx;
    VideoDialogLaunchers launchers;
    fx.window->setLaunchers(launchers);
    Workspace& ws = fx.ws();
    ws.folders.CurrentMediaRoot = fx.program.path("media");
    createFolders(fx.program.path("media\\films"));
    // Three minutes: far longer to convert than the test needs to watch it.
    ASSERT_TRUE(testing::MakeTestVideo(toNativePath(fx.program.path("media") + kFilm).string(), 320, 240, 25 * 180,
                                       {-1, true, nullptr}))
        << "gst-launch-1.0 with GStreamer's good plugins is needed (scripts/install-deps.sh --tests)";
    PageRecord page;
    page.PageNumber = 1;
    page.Title = "page 1";
    page.FileName = "accueil.html";
    ws.files.store.table().put(1, page);
    ws.editor.CurrentPage = 1;
    OpenPageForEditing(ws, 1);
    fx.window->gridView->selectCell(1, 2);
    fx.window->openGridCell();

    fx.prompts.expect(PromptKind::MessageOk, VideosKeptOriginalMessage(ws, {shownPath(kFilm)}), mrOk);
    fx.prompts.expect(PromptKind::OpenInBrowser, ws.folders.workFile("accueil.html"), 1);
    // A timer of the main window's thread: the gaps between its ticks while the conversion
    // window shows are how long the program left its windows unanswered.
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1, largestGap = 0, stoppedAt = -1;
    int ticks = 0;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        auto* conversion = fx.window->findChild<ConversionProgress*>();
        if (!conversion || !conversion->isVisible() || stoppedAt >= 0) return;
        const qint64 now = clock.elapsed();
        if (last >= 0) largestGap = std::max(largestGap, now - last);
        last = now;
        // Stopped once the conversion has shown it goes on, and the window answered fifty
        // times meanwhile.
        if (++ticks >= 50 && conversion->progressBar->value() >= 1) {
            stoppedAt = now;
            conversion->stopButton->click();
        }
    });
    tick.start();
    fx.window->preview();
    const qint64 ended = clock.elapsed();
    ASSERT_TRUE(fx.prompts.allAnswered());
    ASSERT_GE(stoppedAt, 0) << "the conversion ended before the test could stop it";
    // Bounds a user would call frozen, far above what a loaded machine's scheduler leaves
    // between two ticks (0.55 s at twice the cores busy): a conversion on the window's thread
    // gives no tick at all until it ends, and one that ignores Stop leaves its copy in the
    // page (checked below).
    EXPECT_LT(ended - stoppedAt, 10000) << "milliseconds from Stop to the end of the preview";
    EXPECT_LT(largestGap, 3000) << "milliseconds the window did not answer";
    EXPECT_FALSE(fx.window->findChild<ConversionProgress*>()) << "the conversion window stays after the preview";
    const std::string html = readWholeFile(ws.folders.workFile("accueil.html"));
    EXPECT_EQ(html.find("_.webm"), std::string::npos);
    EXPECT_NE(html.find("long.avi"), std::string::npos);
}

} // namespace
} // namespace stelvane
