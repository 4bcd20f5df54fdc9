#include "ui/dialogbase.h"

#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace stelvane {

DialogBase::DialogBase(const Workspace& ws, QWidget* parent) : QDialog(parent), workspace_(ws) {}

void DialogBase::paintTiled(QPainter& painter, const QImage& texture, QSize area) {
    const int w = texture.width();
    const int h = texture.height();
    if (texture.isNull() || w <= 0 || h <= 0) return;
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), area));
    for (int i = 0; i <= area.width() / w; ++i)
        for (int j = 0; j <= area.height() / h; ++j)
            painter.drawImage(QRect(i * w, j * h, w, h), texture);
    painter.restore();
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
