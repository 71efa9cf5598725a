// The table editor's grid with images longer than their cells: each cell's drawing stays inside the
// cell, and the whole image is one tooltip away.
#include "AppFixture.h"
#include "Controls.h"
#include "Strgrids.h"
#include "TextRecorder.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

const QString kLong = u"НаНа и большая белая собака на синем диване"_qs;

bool IsInk(const QColor& c) {
    // The editor writes capitals in red and other letters in navy; the fills are light greys and yellow.
    return c.lightness() < 150;
}

// The first and the last column of the image holding ink within `rect`; (-1, -1) without ink.
std::pair<int, int> InkColumns(const QImage& image, const QRect& rect) {
    int first = -1, last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (IsInk(image.pixelColor(x, y))) {
                if (first < 0) first = x - rect.left();
                last = x - rect.left();
                break;
            }
    return {first, last};
}

} // namespace

class TestEditorGrid : public QObject {
    Q_OBJECT
private slots:
    void longImageStaysInsideItsCell_data() {
        QTest::addColumn<bool>("current");
        QTest::newRow("plain") << false;
        QTest::newRow("current cell, bold") << true;
    }
    void longImageStaysInsideItsCell() {
        QFETCH(bool, current);
        TAppFixture app(Cp(u"00\t"_qs + kLong + u"\t\r\n01\tГусь\t\r\n"_qs), AppFixtureDefault999());
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iEdit99")->trigger();
        TStrGrid* grid = Ctl<TStrGrid>(form, "GridAnswer");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(current ? 0 : 1, current ? 1 : 0));
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        const QImage image = grid->viewport()->grab().toImage();
        QVERIFY(cell.right() + 4 < image.width()); // the grid's blank area lies to the right of the cell

        int inkInside = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                inkInside += IsInk(image.pixelColor(x, y));
            for (int x = cell.right() + 2; x < image.width(); ++x)
                QVERIFY2(!IsInk(image.pixelColor(x, y)), qPrintable(u"ink at %1,%2"_qs.arg(x).arg(y)));
        }
        QVERIFY(inkInside > 50);
        // Nothing on the disk changed by looking.
        QCOMPARE(app.Read("99.txt"), Cp(u"00\t"_qs + kLong + u"\t\r\n01\tГусь\t\r\n"_qs));
    }

    // A character beyond the basic plane in a UTF-8 table is one glyph in its cell, where and as wide as
    // the font draws it, not its two halves drawn as two unknown characters.
    void characterBeyondTheBasicPlaneIsDrawnWhole_data() {
        QTest::addColumn<QString>("image");
        QTest::newRow("emoji") << u"🙂"_qs;
        QTest::newRow("mathematical letter") << u"𝐀"_qs;
        QTest::newRow("emoji with a skin tone") << u"👍🏽"_qs;
    }
    void characterBeyondTheBasicPlaneIsDrawnWhole() {
        QFETCH(QString, image);
        TAppFixture app((u"00\t"_qs + image + u"\t\r\n01\tГусь\t\r\n"_qs).toUtf8(), AppFixtureDefault999());
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iEdit99")->trigger();
        TStrGrid* grid = Ctl<TStrGrid>(form, "GridAnswer");
        QCOMPARE(grid->Cells(1, 0), image);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        const std::pair<int, int> drawn = InkColumns(grid->viewport()->grab().toImage(), cell);

        // The same text drawn at once by the font, where the cell's text begins.
        QImage expected(cell.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            QFont font = grid->font();
            font.setBold(false);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(7, 2 + QFontMetrics(font).ascent(), image);
        }
        const std::pair<int, int> whole = InkColumns(expected, expected.rect());
        QVERIFY(whole.first >= 0);
        QVERIFY2(
            qAbs(drawn.first - whole.first) <= 1 && qAbs(drawn.second - whole.second) <= 1,
            qPrintable(u"ink in columns %1..%2 of the cell, the font draws it in %3..%4"_qs.arg(drawn.first)
                           .arg(drawn.second)
                           .arg(whole.first)
                           .arg(whole.second)));
    }

    // A table line of any length: the painter is handed only the characters the cell has room for, the
    // line's first ones, whichever column holds it.
    void hugeCellDrawsOnlyWhatFits_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        const QString huge = u"Большая Белая собака "_qs.repeated(5000);
        QTest::newRow("image") << u"00\t"_qs + huge + u"\t"_qs << 1;
        QTest::newRow("key without a TAB") << huge << 0;
    }
    void hugeCellDrawsOnlyWhatFits() {
        QFETCH(QString, line);
        QFETCH(int, column);
        TAppFixture app(Cp(line + u"\r\n01\tГусь\t\r\n"_qs), AppFixtureDefault999());
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iEdit99")->trigger();
        TStrGrid* grid = Ctl<TStrGrid>(form, "GridAnswer");
        QVERIFY(grid->Cells(column, 0).size() > 100000);
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        TTextRecorder recorder(grid->viewport()->size());
        grid->viewport()->render(&recorder, QPoint(), QRegion(cell));
        const int room = cell.width() / QFontMetrics(grid->font()).averageCharWidth() + 4;
        QVERIFY2(recorder.Characters() <= room, qPrintable(QString::number(recorder.Characters())));
        QString drawn;
        for (const TTextRecorder::TDrawn& d : recorder.Drawn)
            drawn += d.Text;
        QVERIFY(drawn.size() >= room / 3);
        QVERIFY(grid->Cells(column, 0).startsWith(drawn));
    }

    void cutOffImageIsShownWholeInATooltip_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("tip");
        QTest::newRow("long image") << 0 << 1 << kLong;
        QTest::newRow("short image") << 1 << 1 << QString();
        QTest::newRow("key") << 1 << 0 << QString();
        QTest::newRow("empty row") << 2 << 1 << QString();
    }
    void cutOffImageIsShownWholeInATooltip() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, tip);
        TAppFixture app(Cp(u"00\t"_qs + kLong + u"\t\r\n01\tГусь\t\r\n02\t\t\r\n"_qs),
                        AppFixtureDefault999());
        TFormMain* form = app.Start();
        Ctl<QAction>(form, "iEdit99")->trigger();
        TStrGrid* grid = Ctl<TStrGrid>(form, "GridAnswer");
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QHelpEvent event(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestEditorGrid)
#include "tst_editorgrid.moc"
