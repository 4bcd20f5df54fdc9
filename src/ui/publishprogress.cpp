#include "ui/publishprogress.h"

#include "platform/codepage.h"
#include "ui/productlook.h"
#include "ui/publishdialog.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"
#include "workspace/services/errormessages.h"

#include <algorithm>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

PublishProgress::PublishProgress(Workspace& ws, Publication& publication, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), publication_(publication) {
    setObjectName("PublishProgress");
    setWindowTitle(fromCp1252(ws.language.text(Text::BuildingSite)));
    statusPanel = new QWidget(this);
    UseProductColour(*statusPanel);
    statusLabel = new QLabel(statusPanel);
    QFont bold = statusLabel->font();
    bold.setBold(true);
    statusLabel->setFont(bold);
    statusLabel->setMinimumWidth(360);
    progressBar = new QProgressBar(statusPanel);
    progressBar->hide();
    painter_ = std::make_unique<ProgressPainter>(*progressBar);
    startButton = new QPushButton(fromCp1252(ws.language.text(Text::StartButton)), this);
    helpButton = new QPushButton(fromCp1252(ws.language.text(Text::Help)), this);
    startButton->setDefault(true);
    helpButton->setAutoDefault(false);
    const std::pair<QObject*, const char*> controls[] = {{statusPanel, "statusPanel"},
                                                         {statusLabel, "statusLabel"},
                                                         {progressBar, "progressBar"},
                                                         {startButton, "startButton"},
                                                         {helpButton, "helpButton"}};
    for (auto [control, name] : controls)
        control->setObjectName(name);

    auto* panel = new QVBoxLayout(statusPanel);
    panel->addWidget(statusLabel);
    panel->addWidget(progressBar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(startButton);
    buttons->addWidget(helpButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(statusPanel);
    column->addLayout(buttons);
    connect(startButton, &QPushButton::clicked, this, &PublishProgress::startRun);
    connect(helpButton, &QPushButton::clicked, this, &PublishProgress::openHelp);
}

void PublishProgress::showReadyStatus() {
    activated_ = true;
    statusLabel->setText(fromCp1252(ws_.language.text(Text::ClickStartToBuild)));
}

void PublishProgress::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    if (!activated_) showReadyStatus();
}

void PublishProgress::startRun() {
    if (running_) return;
    setResult(0);
    startButton->hide();
    running_ = true;
    stopRequested_ = false;
    try {
        outcome_ = RunPublication(ws_, publication_, *this);
    } catch (const std::exception& e) {
        outcome_ = PublishOutcome::Failed;
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
    }
    running_ = false;
    done(outcome_ == PublishOutcome::Failed ? mrCancel : mrYes);
}

void PublishProgress::openHelp() {
    OpenPublishingHelp(ws_);
}

void PublishProgress::showStatus(const std::string& text) {
    statusLabel->setText(fromCp1252(text));
    statusLabel->repaint();
}

void PublishProgress::setProgress(int position, int maximum) {
    // A new run of the bar is shown at once; a position of the same run (the bytes of an
    // upload) is painted as often as the painter allows.
    if (progressBar->isHidden() || progressBar->maximum() != std::max(maximum, 1)) {
        progressBar->show();
        painter_->start(maximum, position);
    } else {
        painter_->setValue(position);
    }
}

void PublishProgress::step() {
    painter_->step();
}

bool PublishProgress::pumpEvents() {
    QCoreApplication::processEvents();
    return !stopRequested_;
}

bool PublishProgress::working(const std::string& status, double) {
    showStatus(status);
    QCoreApplication::processEvents();
    const bool stop = stopRequested_;
    stopRequested_ = false; // asked during a conversion, for that conversion
    return status.empty() || !stop;
}

// While the run works, closing the window asks it to stop; it closes when the run ends.
void PublishProgress::closeEvent(QCloseEvent* event) {
    if (running_) {
        stopRequested_ = true;
        event->ignore();
        return;
    }
    DialogBase::closeEvent(event);
}

void PublishProgress::reject() {
    if (running_)
        stopRequested_ = true;
    else
        DialogBase::reject();
}

} // namespace stelvane
