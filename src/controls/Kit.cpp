#include "Kit.h"

#include "AnsiText.h"

#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Stands in for an icon's own engine until the icon is first needed, then makes the icon and hands every
// request to it, so that sizes, modes and pixels are those of the icon made.
class TLazyIconEngine : public QIconEngine {
public:
    // `present` says, until the icon is made, whether there will be one.
    TLazyIconEngine(std::function<QIcon()> make, std::function<bool()> present)
        : FMake(std::move(make)), FPresent(std::move(present)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // QIcon::paint has already aligned the rectangle to the icon's actual size.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // QIcon asks for the device-pixel size and expects the pixmap to carry the ratio.
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Checked by every button before it lays out or paints.
    bool isNull() override { return FIcon ? FIcon->isNull() : !FPresent(); }
    QString key() const override { return QStringLiteral("TLazyIconEngine"); }
    QIconEngine* clone() const override { return new TLazyIconEngine(FMake, FPresent); }

private:
    const QIcon& Icon() {
        if (!FIcon) FIcon = std::make_unique<QIcon>(FMake());
        return *FIcon;
    }

    std::function<QIcon()> FMake;
    std::function<bool()> FPresent;
    std::unique_ptr<QIcon> FIcon;
};

// Lives as the label's child and goes once it has set the picture.
class TPixmapOnPaint : public QObject {
public:
    TPixmapOnPaint(QLabel* label, QString file, const QSize& size)
        : QObject(label), FFile(std::move(file)), FSize(size) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The label paints right after this returns, already with the picture.
        if (event->type() == QEvent::Paint) {
            auto* label = static_cast<QLabel*>(watched);
            label->removeEventFilter(this);
            label->setPixmap(QIcon(FFile).pixmap(FSize));
            deleteLater();
        }
        return false;
    }

private:
    QString FFile;
    QSize FSize;
};

} // namespace

void SetPixmapOnFirstPaint(QLabel* label, const QString& file, const QSize& size) {
    label->installEventFilter(new TPixmapOnPaint(label, file, size));
}

QIcon LazyIcon(const QString& file) {
    // Until the file is read, a file that exists counts as an icon, which is what Qt's own engine decides
    // for every valid file.
    return QIcon(new TLazyIconEngine([file] { return QIcon(file); }, [file] { return QFile::exists(file); }));
}

QIcon LazyIcon(std::function<QIcon()> make) {
    return QIcon(new TLazyIconEngine(std::move(make), [] { return true; }));
}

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

namespace {

constexpr QChar kEllipsis(0x2026);
// About a screenful of text.
constexpr qsizetype kMaxTipLetters = 2000;

// The first `count` letters, never ending in half of a surrogate pair.
QString Head(const QString& text, qsizetype count) {
    QString head = text.left(count);
    if (!head.isEmpty() && head.back().isHighSurrogate()) head.chop(1);
    return head;
}

} // namespace

QString ElidedLine(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    // Every glyph takes at least a pixel, so no more letters than pixels can show: only that many are
    // measured, however long the text.
    const qsizetype limit = qsizetype(std::max(width, 0)) + 1;
    if (text.size() <= limit) return metrics.elidedText(text, Qt::ElideRight, width);
    QString head = Head(text, limit);
    const QString shown = metrics.elidedText(head, Qt::ElideRight, width);
    if (shown.endsWith(kEllipsis)) return shown;
    // The measured part fits whole (letters of no width): the rest of the text is still cut off.
    while (!head.isEmpty() && metrics.horizontalAdvance(head + kEllipsis) > width)
        head = Head(head, head.size() - 1);
    return head + kEllipsis;
}

QString TipText(const QString& text) {
    return text.size() <= kMaxTipLetters ? text : Head(text, kMaxTipLetters) + kEllipsis;
}

QToolButton* MakeFlatButton(QWidget* parent, const char* name, const QString& caption, const QString& glyph,
                            const QRect& geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setText(caption);
    if (!glyph.isEmpty()) {
        button->setIcon(LazyIcon(glyph));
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

TFileTextValidator::TFileTextValidator(QObject* parent, bool upperCase, TEncodingOf encoding)
    : QValidator(parent), FUpperCase(upperCase), FEncoding(std::move(encoding)) {}

bool TFileTextValidator::IsAcceptable(const QString& text, TTextEncoding encoding) {
    // U+FEFF opening a field could open the file, where it would be read as the byte-order mark.
    return FirstUnencodable(text, encoding) < 0 && !text.contains(u'\t') && !text.contains(u'\r') &&
           !text.contains(u'\n') && !text.startsWith(QChar(0xFEFF));
}

QValidator::State TFileTextValidator::validate(QString& input, int&) const {
    if (!IsAcceptable(input, FEncoding ? FEncoding() : TTextEncoding::Cp1251)) return Invalid;
    if (FUpperCase) input = AnsiUpperCase(input);
    return Acceptable;
}
