/*
 * Shows the progress of a conversion and collects the user's wish to stop it. The converting code
 * calls update again and again; each call sets the text and bar, lets pending events run and hands
 * back what they brought. Stop, Esc and the close box just set stopRequested_, which the next
 * return from update reports and clears, so none of them hides the window.
 */
#include "ui/conversionprogress.h"

#include "platform/codepage.h"
#include "ui/productlook.h"
#include "workspace/workspace.h"

#include <cmath>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

ConversionProgress::ConversionProgress(const Workspace& ws, QWidget* parent) : DialogBase(ws, parent) {
    setObjectName("ConversionProgress");
    setWindowTitle(fromCp1252(ws.language.text(Text::VideoConversionTitle)));
    setWindowModality(Qt::ApplicationModal);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName("statusLabel");
    statusLabel->setMinimumWidth(360);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName("progressBar");
    progressBar->setRange(0, 100);
    stopButton = namedButton("stopButton", fromCp1252(ws.language.text(Text::StopConversion)));
    stopButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stopButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(statusLabel);
    column->addWidget(progressBar);
    column->addLayout(buttons);
    connect(stopButton, &QPushButton::clicked, this, [this] { stopRequested_ = true; });
}

bool ConversionProgress::update(const std::string& status, double share) {
    // Rounding down keeps 100 for a finished conversion: a share of 0.999 shows 99.
    statusLabel->setText(fromCp1252(status));
    // An unknown length shows a busy bar.
    if (share < 0) {
        progressBar->setRange(0, 0);
    } else {
        progressBar->setRange(0, 100);
        progressBar->setValue(int(std::floor(share * 100)));
    }
    // A stop left over from an earlier showing must not end the conversion that starts now.
    if (isHidden()) {
        stopRequested_ = false;
        show();
    }
    QCoreApplication::processEvents();
    // Read after processEvents, which delivers the clicks, and then cleared, so one click stops
    // one conversion.
    const bool stop = stopRequested_;
    stopRequested_ = false;
    return !stop;
}

void ConversionProgress::reject() { stopRequested_ = true; }

void ConversionProgress::closeEvent(QCloseEvent* event) {
    stopRequested_ = true;
    event->ignore();
}

} // namespace stelvane
