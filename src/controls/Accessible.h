#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QPointer>

// What screen readers get from the widgets that paint their own content: Qt describes its stock widgets
// by itself, but a painted label or table is one blank rectangle to it until the widget says what it
// shows.

// Makes TInterface (constructed from the widget) the accessible interface of every TWidget. Call it from
// TWidget's constructor: Qt asks the factories once per object, the first time anything wants to read the
// object, which is never before the object exists; the factory is installed on the first call only.
template <class TWidget, class TInterface> void InstallAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& key, QObject* object) -> QAccessibleInterface* {
            if (key != QLatin1String(TWidget::staticMetaObject.className())) return nullptr;
            auto* widget = qobject_cast<TWidget*>(object);
            return widget ? new TInterface(widget) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// A cell of a painted table: its row and its column. Row -1 is no cell.
struct TCellPos {
    int Row = -1;
    int Column = -1;
    bool IsValid() const { return Row >= 0 && Column >= 0; }
};

// The accessible table of a widget that paints a grid of cells: a subclass says how many rows and
// columns there are, what a cell says and where it is drawn; the cells themselves are made here, each
// when a screen reader first asks for it, and kept while the table lives, so that a reader holding one
// keeps talking about the same cell. A cell's text is read afresh on every question: the widget may
// repaint it with other figures at any time.
class TAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TAccessibleTable(QWidget* widget);
    ~TAccessibleTable() override;

    virtual int Rows() const = 0;
    virtual int Columns() const = 0;
    virtual QString CellText(int row, int column) const = 0;
    // Where the cell is painted, in the widget's coordinates; the whole widget unless a subclass knows.
    virtual QRect CellRect(int row, int column) const;
    virtual QString ColumnTitle(int column) const;
    virtual QString RowTitle(int row) const;
    // The cell that has the keyboard's attention; none unless a subclass has one.
    virtual TCellPos CurrentCell() const;
    // Whether the cell does something when activated, and doing it: what Enter on it does.
    virtual bool CanActivate(int row, int column) const;
    virtual void Activate(int row, int column);

    // The widget painting the table; null once it is gone.
    QWidget* Widget() const { return widget(); }
    // The child index of a cell, row by row.
    int ChildIndex(int row, int column) const { return row * Columns() + column; }

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void DropCells();

    mutable QHash<QPair<int, int>, QAccessible::Id> FCells;
};

// Tells a screen reader that the keyboard moved to that cell of the widget's table, as an item view does
// for its current item. Nothing happens while no screen reader listens.
void AnnounceCurrentCell(QWidget* table, TCellPos cell);
// Tells a screen reader that every cell of the widget's table may say something else now.
void AnnounceTableReset(QWidget* table);
