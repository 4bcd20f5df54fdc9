// The progress dialog PublishProgress of a publication: its start button runs the publish run
// (generation, index page, upload, closing questions) and shows its status line and
// progress bar, handling window events while the run works. Closing the window during
// the run stops it; the run then ends as failed.
#pragma once

#include "generator/publishrun.h"
#include "ui/dialogbase.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace stelvane {

class PublishProgress : public DialogBase, public PublishView {
    Q_OBJECT
public:
    PublishProgress(Workspace& ws, Publication& publication, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtn2Click(); // start
    void BitBtn3Click(); // Help

    // How the last run ended (Failed until one has run).
    PublishOutcome outcome() const { return outcome_; }
    bool running() const { return running_; }

    void showStatus(const std::string& text) override;
    void setProgress(int position, int maximum) override;
    void step() override;
    bool pumpEvents() override;

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton *BitBtn2, *BitBtn3;
    QWidget* Panel1;

protected:
    void helpRequested() override { BitBtn3Click(); }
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
};

} // namespace stelvane
