// Mouse events sent straight to a widget of the editor, as a user's press, move and
// release would reach it.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace stelvane::testing {

inline void mouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace stelvane::testing
