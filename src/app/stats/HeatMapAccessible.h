#pragma once

#include "Accessible.h"

class THeatMap;

// A heat map as a screen reader reads it: a table of its cells as they lie on the screen, each named by
// what its tooltip says, the one the keyboard is on selected; a cell that starts a drill says so and
// starts it when the reader activates it.
class THeatMapAccessible : public TAccessibleTable {
public:
    explicit THeatMapAccessible(THeatMap* map);

    int Rows() const override;
    int Columns() const override;
    QString CellText(int row, int column) const override;
    QRect CellRect(int row, int column) const override;
    TCellPos CurrentCell() const override;
    bool CanActivate(int row, int column) const override;
    void Activate(int row, int column) override;

    // Named as the group it is shown in, unless it has a name of its own.
    QString text(QAccessible::Text t) const override;

private:
    THeatMap* Map() const;
};
