/*
 * Turns mouse events into click signals, with FPressed carrying a left press to its release.
 */
#include "Clickable.h"

#include <QMouseEvent>

void TClickable::mousePressEvent(QMouseEvent* event) {
    FPressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TClickable::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void TClickable::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's default handler calls mousePressEvent, which sets FPressed again, so the second release
    // emits clicked too.
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
