#include "Kit.h"

#include "AnsiText.h"
#include "Cp1251.h"

#include <QIcon>
#include <QPainter>

QFont PixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    // The old bitmap face is nowhere to be had; its place goes to Arial's stand-in, like the rest of the
    // program, rather than to whatever default sans face the desktop has.
    if (family == u"MS Sans Serif") font.setFamilies({family, QStringLiteral("Arial")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Keeps fontconfig's metric-compatible stand-ins (Liberation for Arial and Courier New) in place of
    // a look-alike that would change every measured width.
    font.setStyleHint(family.startsWith(u"Courier") ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

QToolButton* MakeFlatButton(QWidget* parent, const char* name, const QString& caption, const QString& glyph,
                            const QRect& geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setText(caption);
    if (!glyph.isEmpty()) {
        button->setIcon(QIcon(glyph));
        button->setIconSize(QSize(16, 16));
    }
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setGeometry(geometry);
    button->setAccessibleName(caption.trimmed());
    return button;
}

TShape::TShape(QWidget* parent, const char* name, TShapeType type, TColor fill, const QRect& geometry)
    : QWidget(parent), FShape(type), FFill(ToQColor(fill)) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetShape(TShapeType type) {
    FShape = type;
    update();
}

void TShape::SetBrushColor(const QColor& color) {
    FFill = color;
    update();
}

void TShape::SetPenVisible(bool visible) {
    FPen = visible;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setBrush(FFill);
    p.setPen(FPen ? QPen(Qt::black, 1) : Qt::NoPen);
    const QRectF r = FPen ? QRectF(0.5, 0.5, width() - 1, height() - 1) : QRectF(rect());
    if (FShape == stRoundRect) {
        // The corner radius of the classic rounded shape: a quarter of the shorter side.
        const qreal radius = qMin(width(), height()) / 4.0;
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

TFileTextValidator::TFileTextValidator(QObject* parent, bool upperCase) : QValidator(parent), FUpperCase(upperCase) {}

bool TFileTextValidator::IsAcceptable(const QString& text) {
    return FirstNonCp1251(text) < 0 && !text.contains(u'\t') && !text.contains(u'\r') && !text.contains(u'\n');
}

QValidator::State TFileTextValidator::validate(QString& input, int&) const {
    if (!IsAcceptable(input)) return Invalid;
    if (FUpperCase) input = AnsiUpperCase(input);
    return Acceptable;
}
