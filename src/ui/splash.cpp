#include "ui/splash.h"

#include "platform/paths.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace stelvane {

SplashWindow::SplashWindow(Workspace& ws, QWidget* parent) : DialogBase(ws, parent) {
    setObjectName("SplashWindow");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kClientWidth, kClientHeight);
    ws.editor.IntroShown = true;

    introPanel = new QWidget(this);
    introPanel->setObjectName("introPanel");
    introPanel->setGeometry(rect());
    introPanel->setAutoFillBackground(true);
    QPalette black = introPanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    introPanel->setPalette(black);
    introPanel->installEventFilter(this);
    introPanel->hide();

    closeTimer = new QTimer(this);
    closeTimer->setObjectName("closeTimer");
    closeTimer->setSingleShot(true);
    closeTimer->setInterval(kShowMilliseconds);
    connect(closeTimer, &QTimer::timeout, this, &QDialog::close);
}

void SplashWindow::startShowing() {
    const auto native = toNativePath(workspace_.folders.ProgramFolder + "\\logo.jpg");
    picture_ = native.empty() ? QImage() : QImage(QString::fromStdString(native.string()));
    update();
    closeTimer->start();
}

void SplashWindow::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    centreOnScreen();
    startShowing();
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
    if (watched == introPanel && event->type() == QEvent::MouseButtonPress) {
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
