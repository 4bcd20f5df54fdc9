#include "ui/splash.h"

#include "platform/paths.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace stelvane {

SplashWindow::SplashWindow(Workspace& ws, QWidget* parent) : DialogBase(ws, parent) {
    setObjectName("formintro");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kClientWidth, kClientHeight);
    ws.IntroShown = true;

    PanelIntro = new QWidget(this);
    PanelIntro->setObjectName("PanelIntro");
    PanelIntro->setGeometry(rect());
    PanelIntro->setAutoFillBackground(true);
    QPalette black = PanelIntro->palette();
    black.setColor(QPalette::Window, Qt::black);
    PanelIntro->setPalette(black);
    PanelIntro->installEventFilter(this);
    PanelIntro->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(kShowMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &QDialog::close);
}

void SplashWindow::FormActivate() {
    const auto native = toNativePath(workspace_.ProgramFolder + "\\logo.jpg");
    picture_ = native.empty() ? QImage() : QImage(QString::fromStdString(native.string()));
    update();
    Timer1->start();
}

void SplashWindow::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    centreOnScreen();
    FormActivate();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), picture_);
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    DialogBase::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelIntro && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void ShowSplash(Workspace& ws, QWidget* parent) {
    SplashWindow splash(ws, parent);
    ws.prompts.runModal(splash);
}

} // namespace stelvane
