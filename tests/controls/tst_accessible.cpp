// The painted widgets as a screen reader reads them, through Qt's accessibility interfaces: the outlined
// label named by its caption, and the painted table with its cells. (What a reader hears of a change
// needs the platform's bridge switched on, which only a real session does: tests/app/atspi_check.sh.)
#include "Accessible.h"
#include "ZulLabel.h"

#include <QTest>

namespace {

// A grid of rows × columns painted cells of 10 × 10 pixels, each saying where it is; the keyboard is on
// one of them, and activating a cell is counted.
class TGrid : public QWidget {
    Q_OBJECT
public:
    // The size makes the cells tile the widget exactly, matching the 10-pixel steps of CellRect: 3
    // rows by 4 columns give 40 × 30 pixels.
    TGrid(int rows, int columns) : FRows(rows), FColumns(columns) {
        InstallAccessible<TGrid, TGridAccessible>();
        setFocusPolicy(Qt::StrongFocus);
        resize(columns * 10, rows * 10);
    }
    int FRows, FColumns;
    TCellPos FCurrent{0, 0};
    QList<TCellPos> FActivated;

    // Keeps no copy of the grid's state: each answer is read from the widget when asked, so a test
    // that changes FRows or FCurrent directly changes what the interface reports next.
    class TGridAccessible : public TAccessibleTable {
    public:
        explicit TGridAccessible(TGrid* grid) : TAccessibleTable(grid) {}
        int Rows() const override { return Grid()->FRows; }
        int Columns() const override { return Grid()->FColumns; }
        QString CellText(int row, int column) const override {
            return QStringLiteral("ряд %1, место %2").arg(row).arg(column);
        }
        // In the widget's own coordinates, x from the column and y from the row: row 1, column 2
        // starts at (20, 10).
        QRect CellRect(int row, int column) const override { return QRect(column * 10, row * 10, 10, 10); }
        TCellPos CurrentCell() const override { return Grid()->FCurrent; }
        // Row 0 refuses activation and the rows below accept it, which gives cellActionActivates
        // both cases from one grid.
        bool CanActivate(int row, int) const override { return row > 0; }
        void Activate(int row, int column) override { Grid()->FActivated << TCellPos{row, column}; }

    private:
        // The cast holds because the constructor accepts nothing but a TGrid.
        TGrid* Grid() const { return static_cast<TGrid*>(Widget()); }
    };
};

// Qt keeps the interface in its cache and deletes it with the object, so callers must neither
// delete it nor use it after the widget is gone.
QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// Each test builds its own widget on the stack and questions it through the interface Of()
// returns, so no state passes from one test to another.
class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void labelIsNamedByItsCaption_data() {
        QTest::addColumn<bool>("heading");
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("question") << false << QString() << int(QAccessible::StaticText) << u"Н"_qs
                                  << u"42"_qs;
        QTest::newRow("heading") << true << QString() << int(QAccessible::Heading) << u"Н"_qs << u"42"_qs;
        // A name of its own stays whatever the caption.
        QTest::newRow("named apart") << false << u"Мнемотехника"_qs << int(QAccessible::StaticText)
                                     << u"Мнемотехника"_qs << u"Мнемотехника"_qs;
    }
    void labelIsNamedByItsCaption() {
        QFETCH(bool, heading);
        QFETCH(QString, ownName);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, nameAfter);
        TZulLabel label(u"Н"_qs);
        label.SetHeading(heading);
        if (!ownName.isEmpty()) label.setAccessibleName(ownName);
        // Taken before the caption changes and asked again afterwards, so the second comparison
        // fails if the interface remembers the name it gave first.
        QAccessibleInterface* iface = Of(&label);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        label.SetCaption(u"42"_qs);
        QCOMPARE(iface->text(QAccessible::Name), nameAfter);
    }

    void tableHasACellForEveryPlace() {
        TGrid grid(3, 4);
        QAccessibleInterface* iface = Of(&grid);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Table);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(iface->childCount(), 12);
        QAccessibleInterface* cell = table->cellAt(2, 1);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), u"ряд 2, место 1"_qs);
        QCOMPARE(cell->parent(), iface);
        // Children are numbered row by row: row 2, column 1 of a table 4 columns wide is 2 * 4 + 1
        // = 9. The next line checks the way back from the number to the cell.
        QCOMPARE(iface->indexOfChild(cell), 9);
        QCOMPARE(iface->child(9), cell);
        // Asked again, the same cell: a reader holding it keeps talking about the same place.
        QCOMPARE(table->cellAt(2, 1), cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
        // Rows, columns and children count from zero, so 3, 4 and 12 are each the first value past
        // the end; the answer there must be null, not a cell of some other place.
        QVERIFY(!table->cellAt(3, 0));
        QVERIFY(!table->cellAt(0, 4));
        QVERIFY(!iface->child(12));
    }

    void cellIsFoundWhereItIsPainted() {
        TGrid grid(2, 3);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QAccessibleInterface* iface = Of(&grid);
        // childAt takes screen coordinates, hence mapToGlobal. The point (25, 15) lies in the
        // middle of the cell that spans x 20 to 29 and y 10 to 19, which is row 1, column 2; a
        // mix-up of row and column would miss it.
        const QPoint inCell = grid.mapToGlobal(QPoint(25, 15));
        QAccessibleInterface* cell = iface->childAt(inCell.x(), inCell.y());
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), u"ряд 1, место 2"_qs);
        QCOMPARE(cell->rect(), QRect(grid.mapToGlobal(QPoint(20, 10)), QSize(10, 10)));
    }

    void currentCellIsSelectedAndFocused() {
        TGrid grid(2, 3);
        grid.FCurrent = {1, 2};
        grid.show();
        grid.setFocus();
        // Keyboard focus takes effect only in an active window, so the focused state checked below
        // cannot be relied on before this wait succeeds.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QAccessibleTableInterface* table = Of(&grid)->tableInterface();
        QCOMPARE(table->selectedCellCount(), 1);
        QAccessibleInterface* current = table->selectedCells().value(0);
        QCOMPARE(current, table->cellAt(1, 2));
        QVERIFY(current->state().selected);
        QVERIFY(current->state().focused);
        // A cell that is not current must carry neither state, or a table that marked every cell
        // would pass the checks above.
        QVERIFY(!table->cellAt(0, 0)->state().selected);
        QVERIFY(!table->cellAt(0, 0)->state().focused);
    }

    void cellActionActivates_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("activates");
        QTest::newRow("a cell that starts something") << 1 << true;
        QTest::newRow("a cell that does not") << 0 << false;
    }
    void cellActionActivates() {
        QFETCH(int, row);
        QFETCH(bool, activates);
        TGrid grid(2, 3);
        QAccessibleInterface* cell = Of(&grid)->tableInterface()->cellAt(row, 1);
        QAccessibleActionInterface* action = cell->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames().contains(QAccessibleActionInterface::pressAction()), activates);
        // Called for row 0 too, although its action is not listed there: the cell itself must
        // refuse, as a caller may ask without looking at the names first.
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(grid.FActivated.size(), activates ? 1 : 0);
        // The guard keeps first() from being called on the empty list that the refusing row
        // leaves.
        if (activates) QCOMPARE(grid.FActivated.first().Column, 1);
    }

    void shrunkTableLetsItsLostCellsGo() {
        TGrid grid(3, 3);
        QAccessibleInterface* iface = Of(&grid);
        QAccessibleInterface* kept = iface->tableInterface()->cellAt(0, 0);
        QAccessibleInterface* lost = iface->tableInterface()->cellAt(2, 2);
        // The id is taken while the cell still exists. After the reset the pointer may dangle, so
        // from then on the cell can be looked up only by this number.
        const QAccessible::Id lostId = QAccessible::uniqueId(lost);
        QVERIFY(lost->isValid());
        // With two rows left, row 2 is outside the table. The cell must report itself invalid at
        // once, before any event tells the table of the change.
        grid.FRows = 2;
        QVERIFY(!lost->isValid());
        // What the platform's bridge does with the reset AnnounceTableReset sends.
        QAccessibleTableModelChangeEvent reset(&grid, QAccessibleTableModelChangeEvent::ModelReset);
        // Handed straight to the table, so the result does not depend on a bridge being active.
        // Afterwards the lost cell's id must lead nowhere, while the cell at (0, 0), still within
        // the table, must be the same object as before.
        iface->tableInterface()->modelChange(&reset);
        QVERIFY(!QAccessible::accessibleInterface(lostId));
        QCOMPARE(iface->tableInterface()->cellAt(0, 0), kept);
    }
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
