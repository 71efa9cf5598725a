/*
 * Tests TStrGrid, a table of strings whose rows can be written and read as one text with a TAB
 * after each cell. The operations test is driven by a table: each case is a short script that
 * Apply runs step by step on a fresh grid, and the result is then compared through the grid's own
 * accessors and through its Qt model. The other tests show the grid or measure it, to cover a long
 * table, a custom cell painter, editing in place and sizes. Cells are addressed as column then
 * row, while model indexes and TRows take the row first.
 */
#include "Strgrids.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTest>

namespace {

using TRows = QList<QStringList>;

// Closes a cell in row text. It stands after every cell, the last one included, and does not
// merely separate them.
const QChar kTab(u'\t');

// Runs one line of a case script against the grid:
//   cols N | rows N | cell C R text | text R text (SetRowText) | clear R N | copy R1 R2 (row text of R1
//   set into R2). The text is everything after the arguments, spaces and TABs included.
void Apply(TStrGrid& grid, const QString& line) {
    // Fields are split at single spaces and an absent or non-numeric one becomes 0, so both
    // numbers can be parsed before the step is known. The text is taken from its field to the end
    // of the line: "text 0  07 " yields " 07 " with its leading space.
    const QString op = line.section(u' ', 0, 0);
    const int a = line.section(u' ', 1, 1).toInt();
    const int b = line.section(u' ', 2, 2).toInt();
    if (op == QLatin1String("cols"))
        grid.SetColCount(a);
    else if (op == QLatin1String("rows"))
        grid.SetRowCount(a);
    else if (op == QLatin1String("cell"))
        grid.SetCells(a, b, line.section(u' ', 3));
    else if (op == QLatin1String("text"))
        grid.SetRowText(line.section(u' ', 2), a);
    else if (op == QLatin1String("clear"))
        grid.ClearRows(a, b);
    else if (op == QLatin1String("copy"))
        grid.SetRowText(grid.GetRowText(a), b);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step: ") + line));
}

// Builds the outer list from rows and the inner ones from columns, although the arguments come in
// the grid's order, columns first.
TRows Blank(int cols, int rows) {
    return TRows(rows, QStringList(cols));
}

} // namespace

class TestStrGrid : public QObject {
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void loadsManyRows();
    void drawCellReplacesDefaultDrawing();
    void editInPlaceHonoursValidator();
    void rowHeightAndColumnWidth();
};

void TestStrGrid::operations_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<TRows>("expected");

    // A QString copy of the TAB lets the scripts below be joined with plain string literals.
    const QString t = kTab;
    QTest::newRow("fresh grid: five by five, empty") << QStringList{} << Blank(5, 5);
    QTest::newRow("two closed pieces fill two cells")
        << QStringList{"cols 2", "rows 1", "text 0 a" + t + "b" + t} << TRows{{"a", "b"}};
    QTest::newRow("row text round trip")
        << QStringList{"cols 2", "rows 2", "text 0 ключ" + t + "образ" + t, "copy 0 1"}
        << TRows{{"ключ", "образ"}, {"ключ", "образ"}};
    QTest::newRow("unclosed second piece is dropped")
        << QStringList{"cols 2", "rows 1", "text 0 a" + t + "b"} << TRows{{"a", ""}};
    // A piece counts only when a TAB closes it. "ab" has none, so nothing is stored, yet the old
    // "x" is still blanked: setting row text replaces the whole row.
    QTest::newRow("text without TAB leaves the row empty")
        << QStringList{"cols 2", "rows 1", "cell 0 0 x", "text 0 ab"} << TRows{{"", ""}};
    QTest::newRow("pieces beyond the last column are ignored")
        << QStringList{"cols 2", "rows 1", "text 0 a" + t + "b" + t + "c" + t} << TRows{{"a", "b"}};
    QTest::newRow("two TABs alone blank both cells")
        << QStringList{"cols 2", "rows 1", "cell 0 0 x", "cell 1 0 y", "text 0 " + t + t} << TRows{{"", ""}};
    QTest::newRow("empty first piece")
        << QStringList{"cols 2", "rows 1", "text 0 " + t + "b" + t} << TRows{{"", "b"}};
    // The expected cells are all empty here; the TABs themselves are checked in operations(),
    // which rebuilds the row text from the cells.
    QTest::newRow("empty row reads as one TAB per column") << QStringList{"cols 3", "rows 1"} << Blank(3, 1);
    QTest::newRow("old text never survives a shorter row")
        << QStringList{"cols 2", "rows 1", "text 0 a" + t + "b" + t, "text 0 c" + t} << TRows{{"c", ""}};
    QTest::newRow("spaces are kept as they are")
        << QStringList{"cols 2", "rows 1", "text 0  07 " + t + " образ " + t} << TRows{{" 07 ", " образ "}};
    // The extra TAB closes an empty third piece in the first row, which falls beyond the last
    // column and is ignored.
    QTest::newRow("loader's extra TAB closes a last piece without one")
        << QStringList{"cols 2", "rows 2", "text 0 07" + t + "доСКа" + t + t, "text 1 08" + t + "сейф" + t}
        << TRows{{"07", "доСКа"}, {"08", "сейф"}};
    QTest::newRow("three columns, three pieces")
        << QStringList{"cols 3", "rows 1", "text 0 a" + t + "b" + t + "c" + t} << TRows{{"a", "b", "c"}};
    // A cell is not escaped when read: the row reads as "a", TAB, "b", TAB, TAB, so the copy gets
    // two cells where the source had one.
    QTest::newRow("cell holding a TAB splits when read back")
        << QStringList{"cols 2", "rows 1", "cell 0 0 a" + t + "b", "copy 0 1"}
        << TRows{{"a" + t + "b", ""}, {"a", "b"}};

    // Row text may land on the first row after the end, which is then added. One row further would
    // leave a gap, so it is ignored.
    QTest::newRow("row text on RowCount grows by one row")
        << QStringList{"cols 2", "rows 2", "text 2 x" + t + "y" + t} << TRows{{"", ""}, {"", ""}, {"x", "y"}};
    QTest::newRow("row text beyond RowCount writes nothing")
        << QStringList{"cols 2", "rows 2", "text 3 x" + t + "y" + t} << Blank(2, 2);
    QTest::newRow("row text on a negative row writes nothing")
        << QStringList{"cols 2", "rows 1", "cell 0 0 keep", "text -1 x" + t + "y" + t} << TRows{{"keep", ""}};

    // ClearRows follows the same rule: starting at RowCount it appends, and starting beyond it
    // does nothing.
    QTest::newRow("clear from RowCount appends three empty rows")
        << QStringList{"cols 2", "rows 2", "cell 0 1 a", "clear 2 3"}
        << TRows{{"", ""}, {"a", ""}, {"", ""}, {"", ""}, {"", ""}};
    QTest::newRow("clear beyond RowCount changes nothing")
        << QStringList{"cols 2", "rows 2", "cell 0 1 a", "clear 3 1"} << TRows{{"", ""}, {"a", ""}};
    QTest::newRow("clear with count 0 changes nothing")
        << QStringList{"cols 2", "rows 2", "cell 0 1 a", "clear 1 0"} << TRows{{"", ""}, {"a", ""}};
    QTest::newRow("clear with a negative count changes nothing")
        << QStringList{"cols 2", "rows 2", "cell 0 1 a", "clear 1 -2"} << TRows{{"", ""}, {"a", ""}};
    QTest::newRow("clear from a negative row changes nothing")
        << QStringList{"cols 2", "rows 2", "cell 0 0 a", "clear -1 2"} << TRows{{"a", ""}, {"", ""}};
    // Clearing four rows from row 1 covers rows 1..4, so the three existing rows grow to five and
    // row 0 keeps its text.
    QTest::newRow("clear blanks its rows and grows past the end")
        << QStringList{"cols 2", "rows 3", "cell 0 0 a", "cell 1 1 b", "cell 0 2 c", "clear 1 4"}
        << TRows{{"a", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}};

    // Shrinking discards the cells for good: when the count grows again, the regained column or
    // row comes back empty.
    QTest::newRow("fewer columns drop their cells for good")
        << QStringList{"cols 3", "rows 1", "text 0 a" + t + "b" + t + "c" + t, "cols 2", "cols 3"}
        << TRows{{"a", "b", ""}};
    QTest::newRow("fewer rows drop their cells for good")
        << QStringList{"cols 1", "rows 3", "cell 0 2 z", "rows 2", "rows 3"} << Blank(1, 3);
    QTest::newRow("counts below 1 become 1") << QStringList{"cols 0", "rows -4"} << Blank(1, 1);
    QTest::newRow("cells outside the grid are not written")
        << QStringList{"cols 2", "rows 1", "cell 2 0 x", "cell 0 1 x", "cell -1 0 x"} << Blank(2, 1);
}

// Runs the script on a new grid, then checks counts, cells and row texts, with the model having to
// agree with the accessors.
void TestStrGrid::operations() {
    QFETCH(QStringList, steps);
    QFETCH(TRows, expected);

    TStrGrid grid;
    for (const QString& step : steps)
        Apply(grid, step);

    const int rows = int(expected.size());
    // Reading the first row needs at least one; the tables always have it, since the grid itself
    // never goes below 1 x 1.
    const int cols = int(expected.first().size());
    QCOMPARE(grid.RowCount(), rows);
    QCOMPARE(grid.ColCount(), cols);
    QCOMPARE(grid.model()->rowCount(), rows);
    QCOMPARE(grid.model()->columnCount(), cols);
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < cols; ++c) {
            QCOMPARE(grid.Cells(c, r), expected[r][c]);
            QCOMPARE(grid.model()->index(r, c).data().toString(), expected[r][c]);
            // Rebuilds the row text independently, one TAB after each cell, for the comparison
            // with GetRowText below.
            line += expected[r][c] + kTab;
        }
        QCOMPARE(grid.GetRowText(r), line);
        // Reading just outside the grid has to give an empty string without changing anything.
        QCOMPARE(grid.Cells(cols, r), QString());
    }
    QCOMPARE(grid.GetRowText(rows), QString());
    QCOMPARE(grid.GetRowText(-1), QString());
    QCOMPARE(grid.Cells(0, rows), QString());
}

void TestStrGrid::loadsManyRows() {
    // The image-table editor's load and save on a long table.
    const int count = 100000;
    TStrGrid grid;
    grid.SetColCount(2);
    grid.resize(293, 194);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // The rows exist before the loop starts, so each SetRowText fills an existing row and none is
    // appended. The grid is already visible, so the writes happen with a live view attached.
    grid.SetRowCount(count);
    for (int i = 0; i < count; ++i)
        grid.SetRowText(
            QString::number(i) + kTab + QStringLiteral("образ ") + QString::number(i) + kTab + kTab, i);
    QCOMPARE(grid.RowCount(), count);
    QCOMPARE(grid.model()->rowCount(), count);
    // The text went in with two closing TABs and comes back with one, because a grid of two
    // columns closes exactly two cells.
    for (int i : {0, 1, 4242, count - 1})
        QCOMPARE(grid.GetRowText(i),
                 QString::number(i) + kTab + QStringLiteral("образ ") + QString::number(i) + kTab);

    // Scrolling to the end shows that the view, and not only the stored data, knows all the rows.
    // The probe stays 2 pixels above the bottom edge and is polled while the layout settles.
    grid.scrollToBottom();
    QTRY_COMPARE(grid.rowAt(grid.viewport()->height() - 2), count - 1);
}

void TestStrGrid::drawCellReplacesDefaultDrawing() {
    TStrGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    // The cells take 35 + 100 by 3 * 23 pixels and fit in 160 x 100, so every one of them is
    // painted without scrolling.
    grid.SetColWidth(0, 35);
    grid.SetColWidth(1, 100);
    grid.SetDefaultRowHeight(23);
    for (int r = 0; r < 3; ++r)
        grid.SetRowText(QStringLiteral("WW\tWWWW\t"), r);
    grid.resize(160, 100);

    // One record for each handler call, kept so that position, rectangle and state can be checked
    // after painting.
    struct TCall {
        int Col;
        int Row;
        QRect Rect;
        TGridDrawState State;
    };
    QList<TCall> calls;
    const QColor paint(200, 20, 20);
    grid.SetOnDrawCell([&](QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state) {
        calls.append({col, row, rect, state});
        painter.fillRect(rect, paint);
        // Left behind on purpose: the next cell must not be drawn with it.
        painter.setClipRect(QRect(0, 0, 1, 1));
    });

    // The Focused state depends on real keyboard focus, so the window must be active and the grid
    // focused before the picture is taken.
    grid.show();
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    // Cell (0, 1) current and selected, cell (1, 2) selected as well.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    // Select adds to the selection without clearing it, so two cells end up selected but only one
    // is current. This separates Selected from Focused.
    grid.selectionModel()->select(grid.model()->index(2, 1), QItemSelectionModel::Select);

    // Drops the calls of earlier paints, made before the selection was complete; the search below
    // would find those first.
    calls.clear();
    const QImage image = grid.grab().toImage();

    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            const auto call = std::find_if(calls.begin(), calls.end(),
                                           [&](const TCall& k) { return k.Col == c && k.Row == r; });
            QVERIFY2(call != calls.end(),
                     qPrintable(QStringLiteral("cell (%1, %2) not drawn").arg(c).arg(r)));
            // visualRect is relative to the viewport, as is the rectangle given to the handler,
            // while the grabbed image covers the whole grid. The viewport position is therefore
            // added before any pixel is read.
            const QRect rect = grid.visualRect(grid.model()->index(r, c));
            QCOMPARE(call->Rect, rect);
            QCOMPARE(call->State.Selected, (c == 0 && r == 1) || (c == 1 && r == 2));
            QCOMPARE(call->State.Focused, c == 0 && r == 1);

            // Only the handler's fill shows inside the cell: no text, no selection, no focus frame.
            const QRect inside = rect.translated(grid.viewport()->pos()).adjusted(1, 1, -2, -2);
            // A complete fill in every cell also proves that the 1 x 1 clip set by the handler did
            // not carry over from one cell to the next.
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    QVERIFY2(image.pixelColor(x, y) == paint,
                             qPrintable(QStringLiteral("(%1, %2) in cell (%3, %4) is %5")
                                            .arg(x)
                                            .arg(y)
                                            .arg(c)
                                            .arg(r)
                                            .arg(image.pixelColor(x, y).name())));
        }

    // An empty handler brings the grid's own drawing back: the text shows again.
    grid.SetOnDrawCell({});
    const QImage plain = grid.grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(0, 1)).translated(grid.viewport()->pos());
    // Cell (1, 0) is neither selected nor current, so a pixel unlike its inner top-left corner
    // shows that the text is drawn.
    bool differs = false;
    for (int y = cell.top() + 1; y < cell.bottom() && !differs; ++y)
        for (int x = cell.left() + 1; x < cell.right() && !differs; ++x)
            differs = plain.pixel(x, y) != plain.pixel(cell.left() + 1, cell.top() + 1);
    QVERIFY(differs);
}

void TestStrGrid::editInPlaceHonoursValidator() {
    TStrGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetRowText(QStringLiteral("07\tдоска\t"), 0);
    grid.SetRowText(QStringLiteral("старое\t\t"), 1);
    // The pattern has to match the whole text, so anything containing an x is refused as it is
    // typed.
    QRegularExpressionValidator refuseX(QRegularExpression(QStringLiteral("[^x]*")));
    grid.SetEditValidator(&refuseX);
    grid.resize(300, 120);
    grid.show();
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();

    // F2 opens the editor on the current cell with its text.
    grid.setCurrentIndex(grid.model()->index(0, 1));
    QTest::keyClick(&grid, Qt::Key_F2);
    // Item views create their editors as children of the viewport, which is why the search starts
    // there.
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QStringLiteral("доска"));
    editor->selectAll();
    // Each x is refused on its own, so "axbx" leaves "ab". Selecting everything first makes the
    // typing replace the old text.
    QTest::keyClicks(editor, QStringLiteral("axbx"));
    QCOMPARE(editor->text(), QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid.Cells(1, 0), QStringLiteral("ab"));

    // Typing on a cell opens the editor as well and replaces the old text; the validator still refuses.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    // The key that opens the editor is also its first character: q replaces the old text, the x is
    // refused and w follows, giving "qw".
    QTest::keyClick(&grid, Qt::Key_Q);
    editor = grid.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("xw"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid.Cells(0, 1), QStringLiteral("qw"));
    QCOMPARE(grid.GetRowText(1), QStringLiteral("qw\t\t"));

    // A double click opens it too.
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    // QTest's double click is the second click alone; the first comes before it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    // This last editor is only opened and read, never committed, so the cell keeps its text.
    QTRY_VERIFY(grid.viewport()->findChild<QLineEdit*>());
    editor = grid.viewport()->findChild<QLineEdit*>();
    QCOMPARE(editor->text(), QStringLiteral("07"));
}

void TestStrGrid::rowHeightAndColumnWidth() {
    TStrGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    QVERIFY(grid.horizontalHeader()->isHidden());
    QVERIFY(grid.verticalHeader()->isHidden());
    QVERIFY(grid.showGrid());

    grid.SetDefaultRowHeight(23);
    QCOMPARE(grid.DefaultRowHeight(), 23);
    // Rows added after the call must take the default height as well, not only the four that
    // existed then.
    grid.SetRowCount(6);
    for (int r = 0; r < 6; ++r)
        QCOMPARE(grid.rowHeight(r), 23);
    // Smaller than any style's minimum for the font: still honoured.
    grid.SetDefaultRowHeight(5);
    QCOMPARE(grid.rowHeight(0), 5);

    grid.SetColWidth(0, 35);
    grid.SetColWidth(1, 239);
    QCOMPARE(grid.ColWidth(0), 35);
    QCOMPARE(grid.ColWidth(1), 239);
    // Column 2 does not exist in a grid of two. Setting its width is ignored and must not add a
    // column.
    grid.SetColWidth(2, 50);
    QCOMPARE(grid.ColCount(), 2);
}

// The moc output is included here because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestStrGrid)
#include "tst_strgrid.moc"
