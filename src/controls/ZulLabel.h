#pragma once

#include "Clickable.h"
#include "Colors.h"

#include <QString>

class QPainter;
#include <QWidget>

enum TLStyle : quint8 { lsNone, lsShadow, ls3D, lsRound };

// One-line caption drawn several times at small offsets (shadow, 3-D pair or a ring of eight copies)
// so that it stays legible on a coloured page. It paints glyphs only and never its background, so
// whatever lies beneath shows around and between the letters.
//
// The main text takes the palette's foreground colour (QPalette::WindowText) and the widget's font.
//
// Size: the label is always (text width + 2*Step) x (text height + 2*Step). It resizes itself as soon
// as the caption, the font or the step changes, rather than on the next paint, because a resize from
// inside paintEvent is a second geometry change in the middle of a repaint. Should something else
// resize it anyway, the next paint puts the size back.
//
// A negative Step is stored and read back as given but draws as Step 0: plain text, no margin, every
// copy hidden under the main text. Offsets that would push copies outside the widget have no use, and
// this way the label is never smaller than its text. A step beyond any screen size is capped so that
// the geometry arithmetic cannot overflow.
//
// A screen reader reads the caption as the label's name (unless the label was given a name of its own),
// as a heading when the label is one, and hears of every new caption.
class TZulLabel : public TClickable {
    Q_OBJECT
    Q_PROPERTY(TLStyle LStyle READ LStyle WRITE SetLStyle)
    Q_PROPERTY(quint32 ColorMiddle READ ColorMiddle WRITE SetColorMiddle)
    Q_PROPERTY(quint32 ColorBottom READ ColorBottom WRITE SetColorBottom)
    Q_PROPERTY(int Step READ Step WRITE SetStep)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TZulLabel(QWidget* parent = nullptr);
    explicit TZulLabel(const QString& caption, QWidget* parent = nullptr);

    TLStyle LStyle() const { return FLStyle; }
    TColor ColorMiddle() const { return FColorMiddle; }
    TColor ColorBottom() const { return FColorBottom; }
    int Step() const { return FStep; }
    QString Caption() const { return FCaption; }

    // Every setter repaints, even when the value is the one already held.
    void SetLStyle(TLStyle value);
    void SetColorMiddle(TColor value);
    void SetColorBottom(TColor value);
    void SetStep(int value);
    void SetCaption(const QString& value);
    bool IsHeading() const { return FHeading; }
    void SetHeading(bool value) { FHeading = value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Margin() const;
    QSize TextBlockSize() const;
    void FitToText();
    void TextBlockChanged();
    void DrawCaption(QPainter& painter, const QRect& area, const QPoint& at, int ascent) const;

    TLStyle FLStyle = lsNone;
    TColor FColorMiddle = clWhite;
    TColor FColorBottom = clBlack;
    int FStep = 1;
    QString FCaption;
    bool FHeading = false;
    // Measured once per caption and font: a caption may be a whole table line of any length.
    int FTextWidth = 0;
};
