#include "ui/publishprogress.h"

#include "platform/codepage.h"
#include "ui/productlook.h"
#include "ui/publishdialog.h"
#include "workspace/interfacetext.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"
#include "workspace/errormessages.h"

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
    setWindowTitle(InterfaceText(ws, 516));
    Panel1 = new QWidget(this);
    UseProductColour(*Panel1);
    Label1 = new QLabel(Panel1);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setMinimumWidth(360);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->hide();
    BitBtn2 = new QPushButton(InterfaceText(ws, 515), this);
    BitBtn3 = new QPushButton(InterfaceText(ws, 492), this);
    BitBtn2->setDefault(true);
    BitBtn3->setAutoDefault(false);
    const std::pair<QObject*, const char*> controls[] = {{Panel1, "Panel1"},
                                                         {Label1, "Label1"},
                                                         {ProgressBar1, "ProgressBar1"},
                                                         {BitBtn2, "BitBtn2"},
                                                         {BitBtn3, "BitBtn3"}};
    for (auto [control, name] : controls)
        control->setObjectName(name);

    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(Label1);
    panel->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Panel1);
    column->addLayout(buttons);
    connect(BitBtn2, &QPushButton::clicked, this, &PublishProgress::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &PublishProgress::BitBtn3Click);
}

void PublishProgress::FormActivate() {
    activated_ = true;
    Label1->setText(fromCp1252(ws_.GetLangText(101)));
}

void PublishProgress::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    if (!activated_) FormActivate();
}

void PublishProgress::BitBtn2Click() {
    if (running_) return;
    setResult(0);
    BitBtn2->hide();
    running_ = true;
    stopRequested_ = false;
    try {
        outcome_ = RunPublication(ws_, publication_, *this);
    } catch (const std::exception& e) {
        outcome_ = PublishOutcome::Failed;
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
    }
    running_ = false;
    done(outcome_ == PublishOutcome::Failed ? mrCancel : mrYes);
}

void PublishProgress::BitBtn3Click() {
    OpenPublishingHelp(ws_);
}

void PublishProgress::showStatus(const std::string& text) {
    Label1->setText(fromCp1252(text));
    Label1->repaint();
}

void PublishProgress::setProgress(int position, int maximum) {
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(position);
    ProgressBar1->show();
}

void PublishProgress::step() {
    ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    ProgressBar1->repaint();
}

bool PublishProgress::pumpEvents() {
    QCoreApplication::processEvents();
    return !stopRequested_;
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
