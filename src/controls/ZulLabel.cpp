#include "ZulLabel.h"

#include "Accessible.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// Far beyond any screen, yet small enough that 2 * step plus a text width stays inside an int and
// inside QWIDGETSIZE_MAX.
constexpr int kMaxMargin = 1000000;

// A caption up to this long is drawn whole; a longer one (a table line of any length) only where it is
// seen, since drawing a megabyte of text nine times takes seconds while the window holds a few dozen
// characters of it.
constexpr qsizetype kWholeCaption = 1000;

// The length of the character (one or two UTF-16 units) at `i`.
qsizetype CharLength(const QString& text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// The label as a screen reader meets it: a line of text, or a heading, named by its caption.
class TZulLabelAccessible : public QAccessibleWidget {
public:
    explicit TZulLabelAccessible(TZulLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return Label()->IsHeading() ? QAccessible::Heading : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->Caption();
        return QAccessibleWidget::text(t);
    }

private:
    TZulLabel* Label() const { return static_cast<TZulLabel*>(widget()); }
};

} // namespace

TZulLabel::TZulLabel(QWidget* parent) : TZulLabel(QString(), parent) {}

TZulLabel::TZulLabel(const QString& caption, QWidget* parent) : TClickable(parent), FCaption(caption) {
    // First, before anything could make Qt read the label and keep what it read.
    InstallAccessible<TZulLabel, TZulLabelAccessible>();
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
    const bool renamed = value != FCaption && accessibleName().isEmpty();
    FCaption = value;
    TextBlockChanged();
    update();
    // A drill's next question is a new caption: a screen reader says it as the learner would see it.
    if (renamed && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

int TZulLabel::Margin() const {
    return std::clamp(FStep, 0, kMaxMargin);
}

QSize TZulLabel::TextBlockSize() const {
    const QFontMetrics fm(font());
    const int m = Margin();
    return QSize(FTextWidth + 2 * m, fm.height() + 2 * m);
}

void TZulLabel::FitToText() {
    const QSize wanted = TextBlockSize();
    if (size() != wanted) resize(wanted);
}

void TZulLabel::TextBlockChanged() {
    FTextWidth = QFontMetrics(font()).horizontalAdvance(FCaption);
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

void TZulLabel::DrawCaption(QPainter& painter, const QRect& area, const QPoint& at, int ascent) const {
    const QPoint baseline(at.x(), at.y() + ascent);
    if (FCaption.size() <= kWholeCaption) {
        painter.drawText(baseline, FCaption);
        return;
    }
    // The characters that reach into the area, with one more on each side for a glyph that overhangs its
    // advance; a character is measured on its own, as a monospaced or unkerned line lays it out.
    const QFontMetrics fm(font());
    const int left = area.left() - at.x();
    const int right = area.right() - at.x();
    qsizetype first = 0;
    int x = 0;
    qsizetype previous = -1;
    int previousX = 0;
    while (first < FCaption.size()) {
        const qsizetype length = CharLength(FCaption, first);
        const int advance = fm.horizontalAdvance(FCaption.mid(first, length));
        if (x + advance >= left) break;
        previous = first;
        previousX = x;
        x += advance;
        first += length;
    }
    if (previous >= 0) {
        first = previous;
        x = previousX;
    }
    qsizetype end = first;
    int endX = x;
    for (int extra = 0; end < FCaption.size() && extra < 2;) {
        const qsizetype length = CharLength(FCaption, end);
        if (endX > right) ++extra;
        endX += fm.horizontalAdvance(FCaption.mid(end, length));
        end += length;
    }
    painter.drawText(QPoint(baseline.x() + x, baseline.y()), FCaption.mid(first, end - first));
}

void TZulLabel::paintEvent(QPaintEvent* event) {
    // A caller may have resized the label since; the copies need exactly the text block, so take it
    // back. This resize schedules one more paint, after which the size holds.
    FitToText();

    const int s = Margin();
    QPainter painter(this);
    painter.setFont(font());
    const int ascent = QFontMetrics(font()).ascent();
    // QPainter::drawText(QPoint, ...) places the baseline; the copies are positioned by their top-left.
    const QRect area = event->rect();
    const auto drawAt = [&](int x, int y) { DrawCaption(painter, area, QPoint(x, y), ascent); };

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
