#include "ui/dialogbase.h"

#include "rendering/tiledtexture.h"

#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace stelvane {

DialogBase::DialogBase(const Workspace& ws, QWidget* parent) : QDialog(parent), workspace_(ws) {}

void DialogBase::paintTiled(QPainter& painter, const QImage& texture, QSize area) {
    PaintTiled(painter, texture, area);
}

void DialogBase::runShowingErrors(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        workspace_.prompts.ShowMessageOk(e.what());
    }
}

void DialogBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintTiled(painter, workspace_.BackgroundTexture, size());
}

void DialogBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        helpRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogBase::centreOnScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace stelvane
