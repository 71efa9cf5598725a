/*
 * Presents a table widget to screen readers as a grid of cells that are made only when asked for.
 * The table creates a cell in cellAt, registers it with Qt and remembers its id in FCells; the
 * cell keeps just its row and column and asks the table for everything else. Cells leave FCells
 * when a model change puts them outside the table, or all together when the table interface is
 * destroyed. The two free functions at the end tell assistive tools that the current cell moved or
 * the contents were replaced.
 */
#include "Accessible.h"

#include <QWidget>

namespace {

// Holds no text or state of its own, so changed contents need no new cell. FTable is a plain
// pointer that the cell does not own: the table must delete its cells before it goes away itself.
class TAccessibleCell : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
public:
    TAccessibleCell(TAccessibleTable* table, int row, int column)
        : FTable(table), FRow(row), FColumn(column) {}

    // A screen reader may still hold a cell after the table has shrunk, so the position is
    // compared with the present size on each call.
    bool isValid() const override {
        return FTable->isValid() && FRow < FTable->Rows() && FColumn < FTable->Columns();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FTable->window(); }
    QAccessibleInterface* parent() const override { return FTable; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? FTable->CellText(FRow, FColumn) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // CellRect answers in widget coordinates, while accessibility wants screen ones. Only the
    // corner needs mapping; the size carries over.
    QRect rect() const override {
        const QWidget* widget = FTable->Widget();
        if (!widget || !isValid()) return {};
        const QRect cell = FTable->CellRect(FRow, FColumn);
        return QRect(widget->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QWidget* widget = FTable->Widget();
        // An invalid cell reports nothing else, since the flags below read the widget.
        if (!widget || !isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = widget->focusPolicy() != Qt::NoFocus;
        state.selectable = state.focusable;
        state.selected = isSelected();
        // Being the current cell is not enough: the widget must hold the keyboard focus too, or
        // the reader would see focus in a table the learner has left.
        state.focused = state.selected && widget->hasFocus();
        state.invisible = !widget->isVisible();
        return state;
    }
    // The caller casts the untyped pointer straight back to the interface it asked for. With
    // several base classes their addresses differ, so each must be cast to its exact type before
    // it is returned.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        const TCellPos current = FTable->CurrentCell();
        return current.Row == FRow && current.Column == FColumn;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FColumn; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return FTable; }

    QStringList actionNames() const override {
        return isValid() && FTable->CanActivate(FRow, FColumn) ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        // The conditions of actionNames are checked again, because the table may have changed
        // between listing the action and calling it.
        if (name == pressAction() && isValid() && FTable->CanActivate(FRow, FColumn))
            FTable->Activate(FRow, FColumn);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }

private:
    TAccessibleTable* FTable;
    int FRow;
    int FColumn;
};

} // namespace

TAccessibleTable::TAccessibleTable(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}

// The cells point back at this object, so they are deleted while it still exists.
TAccessibleTable::~TAccessibleTable() {
    DropCells();
}

// Qt's registry owns the registered cells; deleting by id destroys the object and its registration
// together. FCells holds only ids, which mean nothing afterwards and are cleared.
void TAccessibleTable::DropCells() {
    for (const QAccessible::Id id : std::as_const(FCells))
        QAccessible::deleteAccessibleInterface(id);
    FCells.clear();
}

// Fallback for a table that does not know its cell geometry: each cell claims the whole widget, so
// childAt finds the first cell for a point inside it.
QRect TAccessibleTable::CellRect(int, int) const {
    return widget() ? widget()->rect() : QRect();
}

QString TAccessibleTable::ColumnTitle(int) const {
    return {};
}

QString TAccessibleTable::RowTitle(int) const {
    return {};
}

TCellPos TAccessibleTable::CurrentCell() const {
    return {};
}

// By default cells offer no press action. A table that wants one overrides this together with
// Activate, as the cell calls Activate only after a yes here.
bool TAccessibleTable::CanActivate(int, int) const {
    return false;
}

void TAccessibleTable::Activate(int, int) {}

QAccessible::Role TAccessibleTable::role() const {
    return QAccessible::Table;
}

int TAccessibleTable::childCount() const {
    return Rows() * Columns();
}

// Children are numbered row by row: with 4 columns, index 6 is row 1, column 2. The check for no
// columns also keeps the division from dividing by zero.
QAccessibleInterface* TAccessibleTable::child(int index) const {
    const int columns = Columns();
    if (index < 0 || columns <= 0 || index >= childCount()) return nullptr;
    return cellAt(index / columns, index % columns);
}

int TAccessibleTable::indexOfChild(const QAccessibleInterface* child) const {
    // The parent check turns away interfaces belonging to other objects, whose row and column
    // would mean nothing here.
    if (!child || child->parent() != this) return -1;
    const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? ChildIndex(cell->rowIndex(), cell->columnIndex()) : -1;
}

// Takes screen coordinates and tries the cells row by row; the first rectangle containing the
// point wins. The cost grows with the number of cells, and a point between cells gives null.
QAccessibleInterface* TAccessibleTable::childAt(int x, int y) const {
    const QWidget* w = widget();
    if (!w) return nullptr;
    const QPoint at = w->mapFromGlobal(QPoint(x, y));
    for (int row = 0; row < Rows(); ++row)
        for (int column = 0; column < Columns(); ++column)
            if (CellRect(row, column).contains(at)) return cellAt(row, column);
    return nullptr;
}

void* TAccessibleTable::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TAccessibleTable::caption() const {
    return nullptr;
}

QAccessibleInterface* TAccessibleTable::summary() const {
    return nullptr;
}

// Repeated requests for one position give the same interface as long as its id stays in FCells, so
// clients can compare cells by identity. Registration hands the new cell to Qt, which is why it is
// not deleted here.
QAccessibleInterface* TAccessibleTable::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= Rows() || column >= Columns()) return nullptr;
    const QPair<int, int> key(row, column);
    if (const auto found = FCells.constFind(key); found != FCells.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* cell = new TAccessibleCell(const_cast<TAccessibleTable*>(this), row, column);
    FCells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

// Selection means the current cell, so there is at most one.
int TAccessibleTable::selectedCellCount() const {
    return CurrentCell().IsValid() ? 1 : 0;
}

QList<QAccessibleInterface*> TAccessibleTable::selectedCells() const {
    const TCellPos current = CurrentCell();
    if (QAccessibleInterface* cell = current.IsValid() ? cellAt(current.Row, current.Column) : nullptr)
        return {cell};
    return {};
}

QString TAccessibleTable::columnDescription(int column) const {
    return ColumnTitle(column);
}

QString TAccessibleTable::rowDescription(int row) const {
    return RowTitle(row);
}

// Row and column selection is reported as empty throughout, in agreement with the select and
// unselect calls below, which refuse.
int TAccessibleTable::selectedColumnCount() const {
    return 0;
}

int TAccessibleTable::selectedRowCount() const {
    return 0;
}

int TAccessibleTable::columnCount() const {
    return Columns();
}

int TAccessibleTable::rowCount() const {
    return Rows();
}

QList<int> TAccessibleTable::selectedColumns() const {
    return {};
}

QList<int> TAccessibleTable::selectedRows() const {
    return {};
}

bool TAccessibleTable::isColumnSelected(int) const {
    return false;
}

bool TAccessibleTable::isRowSelected(int) const {
    return false;
}

// The learner chooses a cell with the keyboard; a screen reader does not select whole rows or columns.
bool TAccessibleTable::selectRow(int) {
    return false;
}

bool TAccessibleTable::selectColumn(int) {
    return false;
}

bool TAccessibleTable::unselectRow(int) {
    return false;
}

bool TAccessibleTable::unselectColumn(int) {
    return false;
}

void TAccessibleTable::modelChange(QAccessibleTableModelChangeEvent* event) {
    // A cell is only its place in the table, so the cells that are still inside it stay what they were;
    // those that fell outside go.
    Q_UNUSED(event);
    // Rows and Columns must already give the new size when this runs. If a table goes from 5 rows
    // to 3, the cells made for rows 3 and 4 are deleted and the others keep their ids. Erasing
    // returns the next iterator, so only the surviving branch advances it.
    for (auto it = FCells.begin(); it != FCells.end();) {
        if (it.key().first < Rows() && it.key().second < Columns()) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(*it);
        it = FCells.erase(it);
    }
}

void AnnounceCurrentCell(QWidget* table, TCellPos cell) {
    // With no assistive tool active, the work of building an interface is skipped.
    if (!QAccessible::isActive() || !table || !cell.IsValid()) return;
    // The widget may have an accessible interface of another kind, which has no ChildIndex; then
    // nothing is announced.
    const auto* iface = dynamic_cast<TAccessibleTable*>(QAccessible::queryAccessibleInterface(table));
    if (!iface) return;
    QAccessibleEvent focus(table, QAccessible::Focus);
    // The event is sent for the widget, with the child index telling which cell has the focus.
    focus.setChild(iface->ChildIndex(cell.Row, cell.Column));
    QAccessible::updateAccessibility(&focus);
}

// Call it after the new contents are in place: Qt passes the event to the table's modelChange,
// which measures its cells against the current size.
void AnnounceTableReset(QWidget* table) {
    if (!QAccessible::isActive() || !table) return;
    QAccessibleTableModelChangeEvent reset(table, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}
