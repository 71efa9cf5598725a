#include "ZulLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// Far beyond any screen, yet small enough that 2 * step plus a text width stays inside an int and
// inside QWIDGETSIZE_MAX.
constexpr int kMaxMargin = 1000000;

} // namespace

TZulLabel::TZulLabel(QWidget* parent) : TZulLabel(QString(), parent) {}

TZulLabel::TZulLabel(const QString& caption, QWidget* parent) : TClickable(parent), FCaption(caption) {
    // Fixed, so that a layout never stretches the label away from the size its copies need.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    TextBlockChanged();
}

void TZulLabel::SetLStyle(TLStyle value) {
    FLStyle = value;
    update();
}

void TZulLabel::SetColorMiddle(TColor value) {
    FColorMiddle = value;
    update();
}

void TZulLabel::SetColorBottom(TColor value) {
    FColorBottom = value;
    update();
}

void TZulLabel::SetStep(int value) {
    FStep = value;
    TextBlockChanged();
    update();
}

void TZulLabel::SetCaption(const QString& value) {
    FCaption = value;
    TextBlockChanged();
    update();
}

int TZulLabel::Margin() const {
    return std::clamp(FStep, 0, kMaxMargin);
}

QSize TZulLabel::TextBlockSize() const {
    const QFontMetrics fm(font());
    const int m = Margin();
    return QSize(fm.horizontalAdvance(FCaption) + 2 * m, fm.height() + 2 * m);
}

void TZulLabel::FitToText() {
    const QSize wanted = TextBlockSize();
    if (size() != wanted) resize(wanted);
}

void TZulLabel::TextBlockChanged() {
    updateGeometry();
    FitToText();
}

QSize TZulLabel::sizeHint() const {
    return TextBlockSize();
}

QSize TZulLabel::minimumSizeHint() const {
    return TextBlockSize();
}

void TZulLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) TextBlockChanged();
    QWidget::changeEvent(event);
}

void TZulLabel::paintEvent(QPaintEvent*) {
    // A caller may have resized the label since; the copies need exactly the text block, so take it
    // back. This resize schedules one more paint, after which the size holds.
    FitToText();

    const int s = Margin();
    QPainter painter(this);
    painter.setFont(font());
    const int ascent = QFontMetrics(font()).ascent();
    // QPainter::drawText(QPoint, ...) places the baseline; the copies are positioned by their top-left.
    const auto drawAt = [&](int x, int y) { painter.drawText(QPoint(x, y + ascent), FCaption); };

    if (FLStyle == lsShadow || FLStyle == ls3D) {
        painter.setPen(ToQColor(FColorBottom));
        drawAt(2 * s, 0);
    }
    if (FLStyle == ls3D) {
        painter.setPen(ToQColor(FColorMiddle));
        drawAt(0, 2 * s);
    }
    if (FLStyle == lsRound) {
        painter.setPen(ToQColor(FColorBottom));
        const std::array<QPoint, 8> ring{QPoint(0, 0),     QPoint(s, 0),         QPoint(2 * s, 0),
                                         QPoint(2 * s, s), QPoint(2 * s, 2 * s), QPoint(s, 2 * s),
                                         QPoint(0, 2 * s), QPoint(0, s)};
        for (const QPoint& p : ring)
            drawAt(p.x(), p.y());
    }
    painter.setPen(palette().color(foregroundRole()));
    drawAt(s, s);
}
