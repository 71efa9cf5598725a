#pragma once

#include <QWidget>

// A painted control that reports clicks: a left press and release both inside it is a click, and a
// left double click is reported after Qt's own handling.
class TClickable : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool FPressed = false;
};
