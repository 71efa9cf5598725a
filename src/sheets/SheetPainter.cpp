/*
 * Paints text, fitted image words, lines and frames on a paged device. Callers give places in
 * millimetres; a scale taken from the device at construction turns them into device units just
 * before each drawing call. Wrapped text goes through one layout helper both when it is measured
 * and when it is drawn, so that a height worked out beforehand matches what lands on the page.
 * Font problems and a device that cannot start or turn a page end in a TVelmoError.
 */
#include "SheetPainter.h"

#include "AnsiText.h"
#include "VelmoError.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextLayout>

#include <algorithm>

const QString TSheetPainter::kFamily = QStringLiteral("Liberation Sans");

namespace {

const QColor kCodeRed(200, 0, 0);

// A font that would silently fall back to another family, or draw Cyrillic as empty boxes, makes a
// sheet nobody can read: better say so.
void CheckFont(const QFont& font) {
    // The first test finds a family that is not installed; the second asks which font Qt really
    // chose, since a QFont keeps the requested name even when another is substituted.
    if (!QFontDatabase::families().contains(font.family()) || QFontInfo(font).family() != font.family())
        throw TVelmoError(
            QStringLiteral("Для печати нужен шрифт «%1» (пакет fonts-liberation2), он не найден.")
                .arg(font.family()));
    const QFontMetricsF metrics(font);
    // A sample, not the whole alphabet: Ё and ё are in it because Unicode puts them outside the
    // unbroken run А–я.
    for (const QChar c : u"0123456789АБВЁЖЩЯабвёжщя№«»"_qs)
        if (!metrics.inFont(c))
            throw TVelmoError(QStringLiteral("В шрифте «%1» нет знака «%2»: лист нельзя напечатать.")
                                  .arg(font.family(), QString(c)));
}

// The layout of `text` wrapped to `width` device units, lines placed from the top.
void LayOut(QTextLayout& layout, qreal width, Qt::Alignment align,
            QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere) {
    QTextOption option(align);
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width comes before the height is read: setting it is what fills the line with text.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

qreal LaidOutHeight(const QTextLayout& layout) {
    // Lines are stacked from 0, so the bottom of the last one is the height of all, in device
    // units. The guard keeps lineAt from being asked for line -1.
    return layout.lineCount() == 0 ? 0 : layout.lineAt(layout.lineCount() - 1).rect().bottom();
}

// The capitals of an image word in red.
QList<QTextLayout::FormatRange> CodeLetterFormats(const QString& text) {
    QList<QTextLayout::FormatRange> formats;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsCyrUpper(text[i])) continue;
        // Neighbouring capitals share one range: "АБв" gives a single range of length 2, "МяЧ"
        // gives two of length 1.
        if (!formats.isEmpty() && formats.last().start + formats.last().length == i) {
            ++formats.last().length;
            continue;
        }
        QTextLayout::FormatRange range;
        range.start = int(i);
        range.length = 1;
        range.format.setForeground(kCodeRed);
        formats << range;
    }
    return formats;
}

} // namespace

TSheetPainter::TSheetPainter(QPagedPaintDevice& device) : FDevice(device) {
    // Checked before painting begins, so a missing font leaves the device untouched. Font() needs
    // no scale and can be called this early.
    CheckFont(Font(10));
    if (!FPainter.begin(&device))
        throw TVelmoError(QStringLiteral("Не удалось начать печать: устройство вывода недоступно."));
    // At 1200 dpi this is about 47.24 units to a millimetre. The horizontal resolution serves both
    // axes, and a page size or margins changed later would not reach these three values.
    FUnitsPerMm = device.logicalDpiX() / 25.4;
    FWidth = device.width() / FUnitsPerMm;
    FHeight = device.height() / FUnitsPerMm;
}

TSheetPainter::~TSheetPainter() {
    if (FPainter.isActive()) FPainter.end();
}

QRectF TSheetPainter::Mm(const QRectF& mm) const {
    return QRectF(Mm(mm.x()), Mm(mm.y()), Mm(mm.width()), Mm(mm.height()));
}

void TSheetPainter::NewPage() {
    if (!FDevice.newPage()) throw TVelmoError(QStringLiteral("Не удалось начать новую страницу."));
}

QFont TSheetPainter::Font(qreal points, bool bold) const {
    QFont font(kFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Glyphs are placed by their outlines, as on paper, not snapped to a screen's pixels.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal TSheetPainter::Heading(const QString& title, const QString& right) {
    const QFont font = Font(14, true);
    FPainter.setFont(font);
    FPainter.setPen(Qt::black);
    const qreal height = QFontMetricsF(font, &FDevice).height() / FUnitsPerMm;
    const QRectF box = Mm(QRectF(0, 0, FWidth, height));
    FPainter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!right.isEmpty()) {
        FPainter.setFont(Font(10));
        FPainter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, right);
    }
    Line(QPointF(0, height + 1), QPointF(FWidth, height + 1), 0.3, Qt::black);
    // The rule lies 1 mm below the text and the body starts 2 mm below the rule: a text height of
    // 6 puts the rule at 7 and returns 9.
    return height + 3;
}

void TSheetPainter::Text(QPointF at, const QString& text, const QFont& font, const QColor& colour) {
    FPainter.setFont(font);
    FPainter.setPen(colour);
    const QFontMetricsF metrics(font, &FDevice);
    // drawText takes the baseline, so the ascent is added to make `at` the top left corner.
    FPainter.drawText(QPointF(Mm(at.x()), Mm(at.y()) + metrics.ascent()), text);
}

qreal TSheetPainter::TextHeight(const QString& text, const QFont& font, qreal width) const {
    QTextLayout layout(text, font, &FDevice);
    LayOut(layout, Mm(width), Qt::AlignLeft);
    return LaidOutHeight(layout) / FUnitsPerMm;
}

void TSheetPainter::WrappedText(const QRectF& box, const QString& text, const QFont& font, bool codeLetters,
                                Qt::Alignment align) {
    QTextLayout layout(text, font, &FDevice);
    if (codeLetters) layout.setFormats(CodeLetterFormats(text));
    LayOut(layout, Mm(box.width()), align & Qt::AlignHorizontal_Mask);
    QPointF at = Mm(box).topLeft();
    // Text taller than the box gets no negative offset: it starts at the top and loses its end,
    // not its beginning. A box of 20 units with 12 of text shifts it by 4.
    if (align & Qt::AlignVCenter)
        at.ry() += std::max<qreal>(0, (Mm(box.height()) - LaidOutHeight(layout)) / 2);
    // Save and restore keep the clip from cutting whatever is drawn next.
    FPainter.save();
    FPainter.setClipRect(Mm(box));
    FPainter.setPen(Qt::black);
    layout.draw(&FPainter, at);
    FPainter.restore();
}

bool TSheetPainter::Fits(const QString& text, const QFont& font, const QRectF& box) const {
    // A word is broken only when nothing else helps, also at a hyphen ("МяЧ-Попрыгун"): first the font
    // shrinks until each word, laid out alone on one line, is no wider than the box.
    // The red letters are runs of their own, measured as they will be drawn.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        QTextLayout alone(word, font, &FDevice);
        alone.setFormats(CodeLetterFormats(word));
        LayOut(alone, Mm(box.width()), Qt::AlignLeft, QTextOption::NoWrap);
        // NoWrap leaves the word whole, so its natural width can exceed the box and show that it
        // would have to be broken.
        if (alone.lineCount() > 0 && alone.lineAt(0).naturalTextWidth() > Mm(box.width())) return false;
    }
    QTextLayout layout(text, font, &FDevice);
    layout.setFormats(CodeLetterFormats(text));
    LayOut(layout, Mm(box.width()), Qt::AlignHCenter);
    return LaidOutHeight(layout) <= Mm(box.height());
}

void TSheetPainter::FittedImage(const QRectF& box, const QString& text, qreal points, qreal minPoints) {
    QFont font = Font(points);
    qreal size = points;
    // The size goes down by half a point and stops exactly at the minimum: from 8 with a minimum
    // of 7.2 it tries 8 and 7.5, then takes 7.2 without testing it.
    while (size > minPoints && !Fits(text, font, box)) {
        size = std::max(minPoints, size - 0.5);
        font.setPointSizeF(size);
    }
    WrappedText(box, text, font, true, Qt::AlignCenter);
}

void TSheetPainter::Line(QPointF from, QPointF to, qreal widthMm, const QColor& colour) {
    // The painter works in device units, so the pen's width is scaled like the coordinates.
    FPainter.setPen(QPen(colour, Mm(widthMm)));
    FPainter.drawLine(QPointF(Mm(from.x()), Mm(from.y())), QPointF(Mm(to.x()), Mm(to.y())));
}

void TSheetPainter::Frame(const QRectF& box, qreal widthMm, const QColor& colour) {
    FPainter.setPen(QPen(colour, Mm(widthMm)));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(Mm(box));
}
