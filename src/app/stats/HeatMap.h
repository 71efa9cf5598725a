#pragma once

#include "Accessible.h"
#include "StatsView.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

// A field of coloured cells, one per item, painted by hand: a thousand cells as widgets would be slow to
// make, and a painted field can be read back pixel by pixel. A cell is filled with its colour; a dark
// corner means the hint or the answer was shown, a dark frame that another item's answer was given.
// Cells are addressed by position: the letters pair after pair, the numbers in table order.
//
// The keyboard moves a frame from cell to cell with the arrows, as the cells lie on the screen, and shows
// the cell's tooltip; Enter on a cell does what a double click does. A screen reader reads the map as a
// table of the same rows and columns, each cell named by its tooltip.
class THeatMap : public QWidget {
    Q_OBJECT
public:
    enum class TLayout {
        Letters,  // ten digits of two letters each, the digit above, the letters below
        Hundred,  // 00–99 in ten rows of ten, tens down, units across
        Thousand, // 000–999 as ten such blocks, five across, each titled with its hundred
    };

    THeatMap(QWidget* parent, const char* name, TLayout layout);

    // Letters only: the letter under each cell.
    void SetLetters(const QStringList& letters);
    // Exactly as many cells as the layout has: 20, 100 or 1000.
    void SetCells(const QList<TCellView>& cells);
    const QList<TCellView>& Cells() const { return FCells; }
    // The tooltip of a cell, asked for when the pointer rests on it.
    void SetTips(std::function<QString(int index)> tipOf) { FTipOf = std::move(tipOf); }
    QString TipOf(int index) const { return FTipOf ? FTipOf(index) : QString(); }

    int CellCount() const;
    // Where the cell is painted now, in the widget's coordinates.
    QRect CellRect(int index) const;
    // The cell under `point`, or -1.
    int CellAt(QPoint point) const;

    // The cells as rows and columns, as they lie on the screen: the letters in one row of twenty, the
    // hundred in ten rows of ten, the thousand in twenty rows of fifty (its blocks five across).
    int GridRows() const;
    int GridColumns() const;
    TCellPos GridPos(int index) const;
    int IndexAt(TCellPos pos) const;
    // The cell the keyboard is on: the first one until the learner moves.
    int Current() const { return FCurrent; }
    // Whether a double click or Enter on a cell does anything: someone listens to CellActivated.
    bool Activates() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A double click on a cell, or Enter on the current one.
    void CellActivated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The size of a cell and the corner of the whole field, both following the widget's size.
    struct TPlace {
        int Pitch;
        QPoint Origin;
    };
    TPlace Place() const;
    QRect CellRect(int index, const TPlace& place) const;
    int Band() const;
    // Makes the cell current; `tip` shows its tooltip beside it, for a move the pointer did not make.
    void MoveTo(TCellPos pos, bool tip);
    void PaintCurrent(QPainter& painter, const QRect& cell) const;

    TLayout FLayout;
    QStringList FLetters;
    QList<TCellView> FCells;
    std::function<QString(int index)> FTipOf;
    int FCurrent = 0;
};

// The key to the colours and marks, painted with the same hand as the cells.
class THeatLegend : public QWidget {
    Q_OBJECT
public:
    THeatLegend(QWidget* parent, const char* name);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A cell as THeatMap paints it; also the legend's samples.
void PaintCell(QPainter& painter, const QRect& rect, const QColor& fill, bool hinted, bool confused);
