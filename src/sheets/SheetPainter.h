#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;

// Pages of a printed sheet, drawn alike on a printer and into a PDF: every place and size in millimetres
// from the top left corner of the printable area, fonts that hold Cyrillic, and image words with their
// code letters (the capitals) in red, as the table editor shows them.
class TSheetPainter {
public:
    // The font family of every sheet; Debian's fonts-liberation2 ships it with the program.
    static const QString kFamily;

    // Starts painting on the device, whose page size and margins the caller has set. Throws TVelmoError
    // when the font is missing or lacks Cyrillic, or when the device cannot be painted on.
    explicit TSheetPainter(QPagedPaintDevice& device);
    ~TSheetPainter();
    TSheetPainter(const TSheetPainter&) = delete;
    TSheetPainter& operator=(const TSheetPainter&) = delete;

    QPainter& Painter() { return FPainter; }
    // The printable area of a page, in millimetres.
    qreal Width() const { return FWidth; }
    qreal Height() const { return FHeight; }
    // Device units of a length in millimetres, and a rectangle given in millimetres.
    qreal Mm(qreal mm) const { return mm * FUnitsPerMm; }
    QRectF Mm(const QRectF& mm) const;

    // Ends the page and starts the next one.
    void NewPage();
    QFont Font(qreal points, bool bold = false) const;

    // The sheet's heading at the top of the page, with `right` (a page number) at the right edge; returns
    // the height it took, in millimetres.
    qreal Heading(const QString& title, const QString& right = QString());
    // Plain text in one line from `at` (millimetres, the top left corner), in `colour`.
    void Text(QPointF at, const QString& text, const QFont& font, const QColor& colour = Qt::black);

    // Text wrapped to `width` millimetres; its height in millimetres. With `codeLetters`, the capitals
    // (А–Я) are in red. AlignVCenter centres the lines in the box's height.
    qreal TextHeight(const QString& text, const QFont& font, qreal width) const;
    void WrappedText(const QRectF& box, const QString& text, const QFont& font, bool codeLetters,
                     Qt::Alignment align = Qt::AlignLeft);
    // An image word in the middle of a box: its font shrinks from `points` towards `minPoints` until the
    // wrapped words fit the box, none of them broken; what still does not fit is cut at the box's edge.
    void FittedImage(const QRectF& box, const QString& text, qreal points, qreal minPoints);

    // A thin grey line or rectangle, in millimetres.
    void Line(QPointF from, QPointF to, qreal widthMm = 0.2, const QColor& colour = Qt::gray);
    void Frame(const QRectF& box, qreal widthMm = 0.2, const QColor& colour = Qt::gray);

private:
    bool Fits(const QString& text, const QFont& font, const QRectF& box) const;

    QPagedPaintDevice& FDevice;
    QPainter FPainter;
    qreal FUnitsPerMm = 1;
    qreal FWidth = 0;
    qreal FHeight = 0;
};
