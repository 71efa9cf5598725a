#pragma once

#include <QPointer>
#include <QString>
#include <QTableView>

#include <functional>

class QValidator;
class TStrGridModel;

struct TGridDrawState {
    bool Selected = false; // the cell lies in the selection
    bool Focused = false;  // the cell is the current one and the grid has the keyboard focus
};

using TDrawCellEvent =
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)>;

// Editable text grid that can also read and write a whole row as one line of text: every cell's text
// followed by a TAB. Cells are addressed column first, then row, both from 0; a cell never written
// reads as empty.
//
// Like the platform grid it stands in for, it keeps at least one column and one row: a count below 1
// becomes 1. Shrinking a count discards the cells beyond it, so growing again shows them empty.
// Reading a cell outside the grid yields the empty string; writing one is ignored.
class TStrGrid : public QTableView {
    Q_OBJECT

public:
    explicit TStrGrid(QWidget* parent = nullptr);
    ~TStrGrid() override;

    int ColCount() const;
    void SetColCount(int value);
    int RowCount() const;
    void SetRowCount(int value);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    // Blanks rows first .. first+count-1, growing the grid when they reach past its end. A first row
    // beyond RowCount (RowCount itself is accepted), a count below 1, a negative first row, or a range
    // whose end does not fit an int changes nothing.
    void ClearRows(int first, int count);
    // The row as one line: every cell followed by a TAB. Empty for a row outside the grid.
    QString GetRowText(int row) const;
    // Splits the text at its TABs into the cells of the row, after blanking the row; a piece without a
    // closing TAB and pieces beyond the last column are dropped. On row RowCount the grid grows by
    // one row first. A negative row, or one beyond RowCount, is left alone: nothing is written.
    void SetRowText(QString text, int row);

    // Replaces the grid's own drawing of every cell, background, text and focus frame alike; the grid
    // lines are still drawn by the grid. The handler's drawing is clipped to its cell, and a text too wide
    // for its cell is shown whole in a tooltip. An empty function restores the default drawing.
    void SetOnDrawCell(TDrawCellEvent handler);
    // Applied to every in-place editor opened from now on, so that characters can be refused as they
    // are typed. The grid does not take ownership; a validator that is destroyed simply stops applying.
    void SetEditValidator(QValidator* validator);

    int DefaultRowHeight() const;
    // Sets the height of every row, present and future; below 1 becomes 1.
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);

private:
    friend class TStrGridDelegate;

    TStrGridModel* FModel;
    TDrawCellEvent FOnDrawCell;
    QPointer<QValidator> FEditValidator;
};
