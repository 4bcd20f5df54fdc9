// The progress dialog PublishProgress of a publication: its start button runs the publish run
// (generation, index page, upload, closing questions) and shows its status line and
// progress bar, handling window events while the run works. Closing the window during
// the run stops it; the run then ends as failed. While a video converts, Esc or a close
// stops that conversion alone: the run goes on with the next video.
#pragma once

#include "generator/publishrun.h"
#include "ui/dialogbase.h"
#include "ui/progresspainter.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace stelvane {

class PublishProgress : public DialogBase, public PublishView {
    Q_OBJECT
public:
    PublishProgress(Workspace& ws, Publication& publication, QWidget* parent = nullptr);

    // The status line asks for Start; showing the dialog runs it when the opener has not.
    void showReadyStatus();
    void startRun(); // the start button
    void openHelp();

    // How the last run ended (Failed until one has run).
    PublishOutcome outcome() const { return outcome_; }
    bool running() const { return running_; }

    void showStatus(const std::string& text) override;
    void setProgress(int position, int maximum) override;
    void step() override;
    bool pumpEvents() override;
    bool working(const std::string& status, double share) override;

    QLabel* statusLabel;
    QProgressBar* progressBar;
    QPushButton *startButton, *helpButton;
    QWidget* statusPanel;

protected:
    void helpRequested() override { openHelp(); }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    Workspace& ws_;
    Publication& publication_;
    PublishOutcome outcome_ = PublishOutcome::Failed;
    bool activated_ = false;
    bool running_ = false;
    bool stopRequested_ = false;
    std::unique_ptr<ProgressPainter> painter_; // paints progressBar
};

} // namespace stelvane
