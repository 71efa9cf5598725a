/*
 * Answers a screen reader by asking the live THeatMap each time and keeps no copy of the cells.
 * Rows and columns go through IndexAt to a cell index, and GridPos turns an index back, so the
 * reader's table follows the painted field.
 */
#include "HeatMapAccessible.h"

#include "HeatMap.h"

#include <QGroupBox>

THeatMapAccessible::THeatMapAccessible(THeatMap* map) : TAccessibleTable(map) {}

THeatMap* THeatMapAccessible::Map() const {
    return static_cast<THeatMap*>(widget());
}

int THeatMapAccessible::Rows() const {
    return Map() ? Map()->GridRows() : 0;
}

int THeatMapAccessible::Columns() const {
    return Map() ? Map()->GridColumns() : 0;
}

// The tooltip's lines, one after another: a reader says a name as one phrase.
QString THeatMapAccessible::CellText(int row, int column) const {
    // The trim also drops the four spaces that TStatsView::ItemLines puts before its line of
    // confusions.
    QStringList lines = Map()->TipOf(Map()->IndexAt({row, column})).split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(QStringLiteral("; "));
}

QRect THeatMapAccessible::CellRect(int row, int column) const {
    return Map()->CellRect(Map()->IndexAt({row, column}));
}

TCellPos THeatMapAccessible::CurrentCell() const {
    return Map()->GridPos(Map()->Current());
}

bool THeatMapAccessible::CanActivate(int, int) const {
    return Map()->Activates();
}

void THeatMapAccessible::Activate(int row, int column) {
    const int index = Map()->IndexAt({row, column});
    // This is the signal a double click emits, so the reader's action takes the same path.
    if (index >= 0) emit Map()->CellActivated(index);
}

QString THeatMapAccessible::text(QAccessible::Text t) const {
    const QWidget* map = widget();
    if (map && t == QAccessible::Name && map->accessibleName().isEmpty())
        if (const auto* group = qobject_cast<const QGroupBox*>(map->parentWidget())) return group->title();
    // The keys are explained only while someone listens to CellActivated.
    if (map && t == QAccessible::Description && map->accessibleDescription().isEmpty() && Map()->Activates())
        return QStringLiteral("Стрелки — клетки, Enter — тренировка десятка с этой клеткой");
    return TAccessibleTable::text(t);
}
