#pragma once

#include "Clickable.h"
#include "Colors.h"

#include <QImage>
#include <QWidget>

enum TFillMode : quint8 { fmHorz, fmVert, fmDiag };

// Covers its whole area with a stepped colour gradient: horizontal bands, vertical bands, or square
// blocks laid out in diagonals, each band or block one flat colour, with an optional two-line pixel
// emblem near the bottom-right corner. The picture is built in an off-screen image and reaches the
// screen in one copy.
//
// The filler is meant to cover its page: the page gives it its own size (a layout with no margins, or
// an explicit geometry), and the filler paints whatever size it is given.
class TFiller : public TClickable {
    Q_OBJECT
    Q_PROPERTY(TFillMode FillMode READ FillMode WRITE SetFillMode)
    Q_PROPERTY(quint32 ColorBegin READ ColorBegin WRITE SetColorBegin)
    Q_PROPERTY(quint32 ColorEnd READ ColorEnd WRITE SetColorEnd)
    Q_PROPERTY(int Center READ Center WRITE SetCenter)
    Q_PROPERTY(int FillBlockSize READ FillBlockSize WRITE SetFillBlockSize)
    Q_PROPERTY(bool Logo READ Logo WRITE SetLogo)

public:
    explicit TFiller(QWidget* parent = nullptr);

    TFillMode FillMode() const { return FFillMode; }
    TColor ColorBegin() const { return FColorBegin; }
    TColor ColorEnd() const { return FColorEnd; }
    int Center() const { return FCenter; }
    int FillBlockSize() const { return FFillBlockSize; }
    bool Logo() const { return FLogo; }

    // Every setter repaints, even when the value is the one already held.
    void SetFillMode(TFillMode value);
    // Black (0) is stored as red, green and blue 16.
    void SetColorBegin(TColor value);
    void SetColorEnd(TColor value);
    // -1 means the middle. The largest value accepted is the current height in fmHorz and the current
    // width otherwise, taken now and not checked again when the mode or the size changes later;
    // anything below -1 or above that limit becomes 0.
    void SetCenter(int value);
    // Held between 1 and 50.
    void SetFillBlockSize(int value);
    void SetLogo(bool value);

    // The exact picture that a paint puts on the screen, at the filler's current size; a null image
    // when the filler has no area.
    QImage Render() const;

    // The colour of gradient step k (k = 1, 2, ...) from a toward b over n steps. A step count that
    // gives no finite increment (n = 0 above all) leaves every step at colour a: such a run has no
    // band to paint anyway, and no division result can leak into a pixel.
    static TColor StepColor(TColor a, TColor b, double n, int k);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TFillMode FFillMode = fmHorz;
    TColor FColorBegin = 0;
    TColor FColorEnd = clWhite;
    int FCenter = 0;
    bool FLogo = false;
    int FFillBlockSize = 1;
    int FCenterLimit = 0;
};
