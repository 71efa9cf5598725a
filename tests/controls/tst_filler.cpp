/*
 * Checks the TFiller widget mainly by reading pixels back from the image that Render() returns and
 * comparing them with colours worked out by hand. The picture tests set size, mode, block size,
 * colours and Center, render, and then pass regions to AreaHas or single points to ColorAt; the
 * setter, repaint and click tests drive the widget itself. Size and mode have to be set before
 * Center, because SetCenter measures its limit from both at the moment of the call. Each gradient
 * colour is step k of n between two end colours, and n may be fractional, so a last step can
 * overshoot and be clamped to 0..255.
 */
#include "Filler.h"
#include "PaintCounter.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

// Goes through the separate channels because QRgb and TColor pack them in a different order: the
// TColor 9815795 is 0x95C6F3, with red 243 in the low byte, green 198 and blue 149. Alpha is
// dropped. The point must lie inside the image.
TColor ColorAt(const QImage& image, int x, int y) {
    const QRgb px = image.pixel(x, y);
    return RGBToColor(qRed(px), qGreen(px), qBlue(px));
}

// Messages show the three channels in decimal, so that a mismatch can be set directly against the
// values in the tables.
QString Describe(TColor c) {
    return QStringLiteral("(%1, %2, %3)").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c));
}

// The start page's filler, as the main window sets it up.
void SetUpTitle(TFiller& filler) {
    // With this size and blocks of 10 there are 41 columns and 25 rows of blocks, hence 41 + 25 -
    // 1 = 65 diagonals. The tests that use this set-up rely on these numbers, so a change here
    // invalidates their tables.
    filler.resize(404, 248);
    filler.SetFillMode(fmDiag);
    filler.SetColorBegin(9815795);
    filler.SetColorEnd(1052688);
    filler.SetFillBlockSize(10);
    filler.SetLogo(true);
    filler.SetCenter(0);
}

// Every pixel of the rectangle (right and bottom exclusive, clipped to the image) has the colour.
bool AreaHas(const QImage& image, QRect area, TColor expected, QString* failure) {
    // Clipping lets callers pass whole blocks at the edge: block column 40 covers x 400..409 and
    // is cut to 400..403. An area wholly outside the image becomes empty and passes without a
    // pixel being read.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ColorAt(image, x, y) != expected) {
                *failure = QStringLiteral("pixel (%1, %2) is %3, expected %4")
                               .arg(x)
                               .arg(y)
                               .arg(Describe(ColorAt(image, x, y)), Describe(expected));
                // Stops at the first wrong pixel. The message is written on this path alone, so it
                // is meaningful only after a false result.
                return false;
            }
    return true;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot named like another plus _data fills
// a table first; its partner then runs once for each row and reads it with QFETCH. The two names
// must match exactly, or the partner finds no data.
class TestFiller : public QObject {
    Q_OBJECT

private slots:
    void constructorDefaults();
    void setterStores_data();
    void setterStores();
    void centerLimitTakenAtAssignment();
    void sameValueRepaints_data();
    void sameValueRepaints();

    void titlePageDiagonals_data();
    void titlePageDiagonals();
    void horzCenterMiddleBands();
    void probes_data();
    void probes();
    void stepColor_data();
    void stepColor();
    void diagBlocksShareTheirDiagonalsColour_data();
    void diagBlocksShareTheirDiagonalsColour();
    void diagIgnoresCenterOtherThanMiddle();
    void equalColoursGiveFlatFill();
    void logoStaysInItsAreas();
    void logoOnSmallFillerIsClipped();
    void emptyFillerRendersNothing();
    void paintShowsRenderedPicture();
    void clickSignals();
};

// Needs neither a size nor a window, since it reads plain stored values. 1052688 is grey 16 in
// every channel and 16777215 is white.
void TestFiller::constructorDefaults() {
    TFiller filler;
    QCOMPARE(filler.FillMode(), fmHorz);
    QCOMPARE(filler.ColorBegin(), TColor(1052688));
    QCOMPARE(filler.ColorEnd(), TColor(16777215));
    QCOMPARE(filler.Center(), 0);
    QCOMPARE(filler.FillBlockSize(), 1);
    QCOMPARE(filler.Logo(), false);
}

// One qint64 column carries colours as well as ints, and the test casts back to the setter's type.
// A streamed value must have exactly its column's type, hence the LL suffixes and the int(...)
// around each mode.
void TestFiller::setterStores_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("stored");

    const qint64 intMin = std::numeric_limits<int>::min();
    const qint64 intMax = std::numeric_limits<int>::max();
    // Size 404 x 248 throughout: the limit of Center is 248 in fmHorz and 404 otherwise.
    QTest::newRow("ColorBegin black becomes grey 16") << "ColorBegin" << int(fmHorz) << 0LL << 1052688LL;
    // The replacement by grey 16 applies to 0 itself: the next value, 1, is already kept.
    QTest::newRow("ColorBegin 1 kept") << "ColorBegin" << int(fmHorz) << 1LL << 1LL;
    QTest::newRow("ColorBegin white kept") << "ColorBegin" << int(fmHorz) << 16777215LL << 16777215LL;
    QTest::newRow("ColorEnd black becomes grey 16") << "ColorEnd" << int(fmHorz) << 0LL << 1052688LL;
    QTest::newRow("ColorEnd 9815795 kept") << "ColorEnd" << int(fmHorz) << 9815795LL << 9815795LL;
    // The block size is clamped to 1..50, and the rows sit on each limit, one step outside it and
    // at the ends of the int range.
    QTest::newRow("FillBlockSize 0 -> 1") << "FillBlockSize" << int(fmHorz) << 0LL << 1LL;
    QTest::newRow("FillBlockSize -5 -> 1") << "FillBlockSize" << int(fmHorz) << -5LL << 1LL;
    QTest::newRow("FillBlockSize int min -> 1") << "FillBlockSize" << int(fmHorz) << intMin << 1LL;
    QTest::newRow("FillBlockSize 1 kept") << "FillBlockSize" << int(fmHorz) << 1LL << 1LL;
    QTest::newRow("FillBlockSize 50 kept") << "FillBlockSize" << int(fmHorz) << 50LL << 50LL;
    QTest::newRow("FillBlockSize 51 -> 50") << "FillBlockSize" << int(fmHorz) << 51LL << 50LL;
    QTest::newRow("FillBlockSize int max -> 50") << "FillBlockSize" << int(fmHorz) << intMax << 50LL;
    // Of the negative values -1 is kept, because it selects the middle; -2 and below fall back to
    // 0. The upper limit is inclusive, and a value above it becomes 0, not the limit: in fmVert
    // 404 stays while 405 gives 0.
    QTest::newRow("Center -1 kept") << "Center" << int(fmHorz) << -1LL << -1LL;
    QTest::newRow("Center -2 -> 0") << "Center" << int(fmHorz) << -2LL << 0LL;
    QTest::newRow("Center int min -> 0") << "Center" << int(fmDiag) << intMin << 0LL;
    QTest::newRow("Center horz at height kept") << "Center" << int(fmHorz) << 248LL << 248LL;
    QTest::newRow("Center horz above height -> 0") << "Center" << int(fmHorz) << 249LL << 0LL;
    QTest::newRow("Center horz under width but above height -> 0") << "Center" << int(fmHorz) << 300LL << 0LL;
    QTest::newRow("Center vert above height kept") << "Center" << int(fmVert) << 300LL << 300LL;
    QTest::newRow("Center vert at width kept") << "Center" << int(fmVert) << 404LL << 404LL;
    QTest::newRow("Center vert above width -> 0") << "Center" << int(fmVert) << 405LL << 0LL;
    QTest::newRow("Center diag at width kept") << "Center" << int(fmDiag) << 404LL << 404LL;
    QTest::newRow("Center diag above width -> 0") << "Center" << int(fmDiag) << 405LL << 0LL;
    QTest::newRow("Center int max -> 0") << "Center" << int(fmVert) << intMax << 0LL;
}

// Size and mode are set before the property because SetCenter depends on both: 300 is kept in
// fmVert, where the limit is 404, but becomes 0 in fmHorz, where it is 248.
void TestFiller::setterStores() {
    QFETCH(QString, property);
    QFETCH(int, mode);
    QFETCH(qint64, value);
    QFETCH(qint64, stored);

    TFiller filler;
    filler.resize(404, 248);
    filler.SetFillMode(TFillMode(mode));
    if (property == QLatin1String("ColorBegin")) {
        filler.SetColorBegin(TColor(value));
        QCOMPARE(qint64(filler.ColorBegin()), stored);
    } else if (property == QLatin1String("ColorEnd")) {
        filler.SetColorEnd(TColor(value));
        QCOMPARE(qint64(filler.ColorEnd()), stored);
    } else if (property == QLatin1String("FillBlockSize")) {
        filler.SetFillBlockSize(int(value));
        QCOMPARE(qint64(filler.FillBlockSize()), stored);
    } else if (property == QLatin1String("Center")) {
        filler.SetCenter(int(value));
        QCOMPARE(qint64(filler.Center()), stored);
    } else {
        // Without this branch a misspelt property name would let its row pass with nothing tested.
        QFAIL("unknown property in the table");
    }
}

void TestFiller::centerLimitTakenAtAssignment() {
    TFiller filler;
    filler.resize(404, 248);
    filler.SetFillMode(fmVert);
    filler.SetCenter(300);
    QCOMPARE(filler.Center(), 300);

    // Neither a change of mode nor of size checks the stored value again...
    filler.SetFillMode(fmHorz);
    filler.resize(100, 100);
    QCOMPARE(filler.Center(), 300);

    // ...but the next assignment measures the limit afresh.
    filler.SetCenter(300);
    // The limit is now the height of 100, so 300 falls back to 0, while 100 lies exactly on the
    // limit and is kept.
    QCOMPARE(filler.Center(), 0);
    filler.SetCenter(100);
    QCOMPARE(filler.Center(), 100);
}

void TestFiller::sameValueRepaints_data() {
    QTest::addColumn<QString>("property");
    QTest::newRow("FillMode") << "FillMode";
    QTest::newRow("ColorBegin") << "ColorBegin";
    QTest::newRow("ColorEnd") << "ColorEnd";
    QTest::newRow("Center") << "Center";
    QTest::newRow("FillBlockSize") << "FillBlockSize";
    QTest::newRow("Logo") << "Logo";
}

// Calls each setter with the value it already holds and expects a repaint all the same. A setter
// that returned early on an equal value would make the final check time out.
void TestFiller::sameValueRepaints() {
    QFETCH(QString, property);

    QWidget window;
    window.resize(404, 248);
    // The window owns the filler and deletes it. The counter is declared after the window and so
    // is destroyed first; Qt removes a destroyed event filter from the object it watched.
    auto* filler = new TFiller(&window);
    SetUpTitle(*filler);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TPaintCounter counter;
    filler->installEventFilter(&counter);
    // A quiet start: the repaint that follows can only come from the call below.
    QVERIFY(counter.SettleAndReset());
    // One more pass through the event loop shows that no paint is still queued; a late one would
    // be counted as the setter's.
    QCoreApplication::processEvents();
    QCOMPARE(counter.Count, 0);

    if (property == QLatin1String("FillMode"))
        filler->SetFillMode(filler->FillMode());
    else if (property == QLatin1String("ColorBegin"))
        filler->SetColorBegin(filler->ColorBegin());
    else if (property == QLatin1String("ColorEnd"))
        filler->SetColorEnd(filler->ColorEnd());
    else if (property == QLatin1String("Center"))
        filler->SetCenter(filler->Center());
    else if (property == QLatin1String("FillBlockSize"))
        filler->SetFillBlockSize(filler->FillBlockSize());
    else if (property == QLatin1String("Logo"))
        filler->SetLogo(filler->Logo());
    // A repaint may be delivered later by the event loop, so the count is polled until it rises or
    // the macro times out.
    QTRY_VERIFY(counter.Count > 0);
}

// Diagonal k takes step k of n = 65.3 from ColorBegin (243, 198, 149) to grey 16. For k = 41 red
// is 243 - 227 * 41 / 65.3 = 100.47, which gives 100. The blocks column tells how many blocks the
// diagonal crosses: at most 25, the number of block rows, and fewer near the two corners.
void TestFiller::titlePageDiagonals_data() {
    QTest::addColumn<int>("diagonal");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<TColor>("expected");
    QTest::newRow("1 (top-left block)") << 1 << 1 << RGBToColor(240, 195, 147);
    QTest::newRow("2") << 2 << 2 << RGBToColor(236, 192, 145);
    QTest::newRow("10") << 10 << 10 << RGBToColor(208, 170, 129);
    QTest::newRow("25") << 25 << 25 << RGBToColor(156, 128, 98);
    QTest::newRow("41") << 41 << 25 << RGBToColor(100, 84, 65);
    QTest::newRow("50") << 50 << 16 << RGBToColor(69, 59, 47);
    QTest::newRow("65 (bottom-right block)") << 65 << 1 << RGBToColor(17, 17, 17);
}

void TestFiller::titlePageDiagonals() {
    QFETCH(int, diagonal);
    QFETCH(int, blocks);
    QFETCH(TColor, expected);

    TFiller filler;
    SetUpTitle(filler);
    const QImage image = filler.Render();
    QCOMPARE(image.size(), QSize(404, 248));

    // 41 block columns by 25 block rows of 10 x 10; the last column and row are cut by the image edge.
    const int nx = 41;
    const int ny = 25;
    int seen = 0;
    // The bounds keep both indices inside the grid. For diagonal 50 the column i runs from 25 to
    // 40 while the row j falls from 24 to 9, which makes 16 blocks.
    for (int i = std::max(0, diagonal - ny); i <= std::min(diagonal - 1, nx - 1); ++i) {
        const int j = diagonal - 1 - i;
        ++seen;
        QString failure;
        QVERIFY2(AreaHas(image, QRect(i * 10, j * 10, 10, 10), expected, &failure),
                 qPrintable(QStringLiteral("block (%1, %2): %3").arg(i).arg(j).arg(failure)));
    }
    // Guards the loop itself: with an empty range no block would be compared and the test would
    // pass.
    QCOMPARE(seen, blocks);
}

void TestFiller::horzCenterMiddleBands() {
    // Centre line at row 124. The first run covers rows 0..124 with n = 12.5 in 13 bands, the last
    // one rows 120..123; the second starts at row 123, so that row takes the second run's colour, and
    // runs with n = 12.6 down to its thirteenth band, rows 243..247.
    TFiller filler;
    filler.resize(30, 248);
    filler.SetFillMode(fmHorz);
    filler.SetFillBlockSize(10);
    filler.SetCenter(-1);
    filler.SetColorBegin(RGBToColor(100, 10, 100));
    filler.SetColorEnd(RGBToColor(200, 250, 101));
    const QImage image = filler.Render();

    // A band starts where a row differs in column 0 from the row above. This finds every start
    // because neighbouring bands never share a colour here: red alone moves by about 8 per band.
    QList<int> bandStarts;
    for (int y = 0; y < image.height(); ++y)
        if (y == 0 || ColorAt(image, 0, y) != ColorAt(image, 0, y - 1)) bandStarts << y;
    // Thirteen starts for each run; the short step from 120 to 123 is where the second run takes
    // over.
    QList<int> expectedStarts;
    for (int y = 0; y <= 120; y += 10)
        expectedStarts << y;
    for (int y = 123; y <= 243; y += 10)
        expectedStarts << y;
    QCOMPARE(bandStarts, expectedStarts);

    // Both rows are inclusive, so the height passed to AreaHas is Last - First + 1.
    struct TBand {
        int First;
        int Last;
        TColor Colour;
    };
    // Hand-worked: red rises by 8 per band in the first run (100 / 12.5) and ends past ColorEnd at
    // 204; green overshoots 250 and is clamped to 255; the second run falls by 100 / 12.6 per band
    // and ends below ColorBegin.
    const TBand bands[] = {
        {0, 9, RGBToColor(108, 29, 100)},      {110, 119, RGBToColor(196, 240, 101)},
        {120, 122, RGBToColor(204, 255, 101)}, {123, 132, RGBToColor(192, 231, 101)},
        {133, 142, RGBToColor(184, 212, 101)}, {233, 242, RGBToColor(105, 21, 100)},
        {243, 247, RGBToColor(97, 2, 100)},
    };
    // As an example, rows 133..142 are step 2 of the second run: red is 200 - 2 * 100 / 12.6 =
    // 184.1 and green 250 - 2 * 240 / 12.6 = 211.9, giving 184 and 212.
    for (const TBand& band : bands) {
        QString failure;
        QVERIFY2(AreaHas(image, QRect(0, band.First, 30, band.Last - band.First + 1), band.Colour, &failure),
                 qPrintable(failure));
    }
}

// Each row renders one filler and checks a single pixel, so the point is chosen to fall on a
// particular step or on the border between two.
void TestFiller::probes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("center");
    QTest::addColumn<TColor>("colorBegin");
    QTest::addColumn<TColor>("colorEnd");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("expected");

    // n = 2 in the first run: increments of 0.5, 2.5 and -0.5 land exactly on halves, which go to the
    // even neighbour (half away from zero would give 101, 103, 99).
    const TColor a = RGBToColor(100, 100, 100);
    const TColor b = RGBToColor(101, 105, 99);
    QTest::newRow("halves to even, step 1")
        << int(fmHorz) << QSize(10, 20) << 4 << 7 << a << b << QPoint(0, 0) << RGBToColor(100, 102, 100);
    // Step 2 of 2 lands exactly on colour b. Row 5 belongs to the second block of four and lies
    // just before row 6, where the second run begins.
    QTest::newRow("halves to even, step 2")
        << int(fmHorz) << QSize(10, 20) << 4 << 7 << a << b << QPoint(9, 5) << RGBToColor(101, 105, 99);

    // Center 0: the first run is empty and the second starts at row -1 with n = 2.2, from ColorEnd
    // back toward ColorBegin; its first band shows only 9 rows and its third overshoots to the clamp.
    const TColor grey16 = 1052688;
    // Both straight modes share the expected values because the size is swapped with the mode;
    // along() puts the probe v pixels down the gradient and 3 pixels across it. The steps are 255
    // - 239 / 2.2 = 146.4, then 37.7, then -70.9, which is clamped to 0.
    for (int mode : {int(fmHorz), int(fmVert)}) {
        const bool horz = mode == fmHorz;
        const QSize size = horz ? QSize(10, 20) : QSize(20, 10);
        const auto along = [&](int v) { return horz ? QPoint(3, v) : QPoint(v, 3); };
        const char* name = horz ? "horz" : "vert";
        QTest::addRow("%s center 0, first band", name)
            << mode << size << 10 << 0 << grey16 << clWhite << along(0) << RGBToColor(146, 146, 146);
        QTest::addRow("%s center 0, first band end", name)
            << mode << size << 10 << 0 << grey16 << clWhite << along(8) << RGBToColor(146, 146, 146);
        QTest::addRow("%s center 0, second band", name)
            << mode << size << 10 << 0 << grey16 << clWhite << along(9) << RGBToColor(38, 38, 38);
        QTest::addRow("%s center 0, clamped last band", name)
            << mode << size << 10 << 0 << grey16 << clWhite << along(19) << RGBToColor(0, 0, 0);
    }

    // The middle of the vertical mode is half the width, mirroring the bands of the horizontal case.
    const TColor vb = RGBToColor(100, 10, 100);
    const TColor ve = RGBToColor(200, 250, 101);
    // Column 122 is the last one with the first run's colour and 123 the first one of the second
    // run, so this pair fixes the border between them.
    QTest::newRow("vert center -1, column 122") << int(fmVert) << QSize(248, 5) << 10 << -1 << vb << ve
                                                << QPoint(122, 2) << RGBToColor(204, 255, 101);
    QTest::newRow("vert center -1, column 123") << int(fmVert) << QSize(248, 5) << 10 << -1 << vb << ve
                                                << QPoint(123, 2) << RGBToColor(192, 231, 101);
    QTest::newRow("vert center -1, last column")
        << int(fmVert) << QSize(248, 5) << 10 << -1 << vb << ve << QPoint(247, 4) << RGBToColor(97, 2, 100);

    // fmDiag with the middle: 11 x 6 blocks, 16 diagonals, n = (52 + 27 - 1) / 10 = 7.8, and the turn at
    // diagonal 8, which takes step 2 from ColorEnd back toward ColorBegin.
    const TColor tb = 9815795;
    const TColor te = 1052688;
    const QSize diag(104, 54);
    // Point (65, 5) is in block (6, 0), on diagonal 7: red is 243 - 227 * 7 / 7.8 = 39.3. On
    // diagonal 8 the count starts from the other end, 16 + 2 * 227 / 7.8 = 74.2.
    QTest::newRow("diag center -1, diagonal 7")
        << int(fmDiag) << diag << 10 << -1 << tb << te << QPoint(65, 5) << RGBToColor(39, 35, 30);
    QTest::newRow("diag center -1, diagonal 8 turns")
        << int(fmDiag) << diag << 10 << -1 << tb << te << QPoint(75, 5) << RGBToColor(74, 63, 50);
    QTest::newRow("diag center -1, diagonal 8 lower block")
        << int(fmDiag) << diag << 10 << -1 << tb << te << QPoint(25, 51) << RGBToColor(74, 63, 50);
    QTest::newRow("diag center -1, diagonal 9")
        << int(fmDiag) << diag << 10 << -1 << tb << te << QPoint(85, 5) << RGBToColor(103, 86, 67);
    // Diagonal 16 is step 10 of only 7.8. Red would be 16 + 10 * 227 / 7.8 = 307 and is clamped to
    // 255, while green at 249.3 and blue at 186.51 still fit and are just rounded.
    QTest::newRow("diag center -1, last diagonal beyond ColorBegin")
        << int(fmDiag) << diag << 10 << -1 << tb << te << QPoint(103, 53) << RGBToColor(255, 249, 187);

    // 1-pixel blocks: 41 x 31 blocks, n = 71, pixel (x, y) on diagonal x + y + 1.
    QTest::newRow("diag block 1, diagonal 9")
        << int(fmDiag) << QSize(40, 30) << 1 << 0 << tb << te << QPoint(5, 3) << RGBToColor(214, 175, 132);
    // The last pixel is on diagonal 39 + 29 + 1 = 69, where red is 243 - 227 * 69 / 71 = 22.4.
    QTest::newRow("diag block 1, diagonal 69")
        << int(fmDiag) << QSize(40, 30) << 1 << 0 << tb << te << QPoint(39, 29) << RGBToColor(22, 21, 20);

    // One pixel, 1-pixel blocks and the middle: n = 1, so the first step lands exactly on ColorEnd.
    QTest::newRow("diag 1x1 center -1")
        << int(fmDiag) << QSize(1, 1) << 1 << -1 << tb << te << QPoint(0, 0) << TColor(1052688);
}

void TestFiller::probes() {
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QFETCH(int, blockSize);
    QFETCH(int, center);
    QFETCH(TColor, colorBegin);
    QFETCH(TColor, colorEnd);
    QFETCH(QPoint, at);
    QFETCH(TColor, expected);

    TFiller filler;
    filler.resize(size);
    filler.SetFillMode(TFillMode(mode));
    filler.SetFillBlockSize(blockSize);
    filler.SetColorBegin(colorBegin);
    filler.SetColorEnd(colorEnd);
    filler.SetCenter(center);
    // Makes sure the row tests the Center it names: a value over the limit would have been stored
    // as 0 and another picture drawn.
    QCOMPARE(filler.Center(), center);
    const QImage image = filler.Render();
    QCOMPARE(Describe(ColorAt(image, at.x(), at.y())), Describe(expected));
}

// Calls StepColor without a widget. Each channel is a + k * (b - a) / n, rounded and then clamped
// to 0..255.
void TestFiller::stepColor_data() {
    QTest::addColumn<TColor>("a");
    QTest::addColumn<TColor>("b");
    QTest::addColumn<double>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<TColor>("expected");

    const TColor a = RGBToColor(200, 50, 0);
    const TColor b = RGBToColor(10, 60, 255);
    // With n equal to zero there is nothing to divide by, and the result is colour a at any step.
    // Negative zero belongs here too, since it compares equal to 0.0.
    QTest::newRow("n 0 keeps colour a") << a << b << 0.0 << 1 << a;
    QTest::newRow("n 0 keeps colour a at any step") << a << b << 0.0 << 7 << a;
    QTest::newRow("n negative zero keeps colour a") << a << b << -0.0 << 3 << a;
    // Dividing by 0.25 multiplies the difference by 4: red is 200 - 760, clamped to 0, green 50 +
    // 40 = 90, and blue 1020, clamped to 255.
    QTest::newRow("n quarter overshoots to both clamps") << a << b << 0.25 << 1 << RGBToColor(0, 90, 255);
    QTest::newRow("title diagonal 41")
        << TColor(9815795) << TColor(1052688) << 65.3 << 41 << RGBToColor(100, 84, 65);
    // The channels come out as 0.5, 1.5 and 7.5, and each goes to its even neighbour: 0, 2 and 8.
    QTest::newRow("halves to even") << RGBToColor(0, 0, 10) << RGBToColor(1, 3, 5) << 2.0 << 1
                                    << RGBToColor(0, 2, 8);
}

void TestFiller::stepColor() {
    QFETCH(TColor, a);
    QFETCH(TColor, b);
    QFETCH(double, n);
    QFETCH(int, k);
    QFETCH(TColor, expected);
    QCOMPARE(Describe(TFiller::StepColor(a, b, n, k)), Describe(expected));
}

void TestFiller::diagBlocksShareTheirDiagonalsColour_data() {
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("center");
    for (int size : {1, 3, 10, 50})
        for (int center : {0, -1})
            QTest::addRow("block %d, center %d", size, center) << size << center;
}

void TestFiller::diagBlocksShareTheirDiagonalsColour() {
    // Every pixel of block (i, j) takes the colour of diagonal i + j, whatever the block size. From
    // block size 3 on, this gradient moves by more than one level per step, so that neighbouring
    // diagonals differ as well.
    QFETCH(int, blockSize);
    QFETCH(int, center);
    TFiller filler;
    filler.resize(237, 151);
    filler.SetFillMode(fmDiag);
    filler.SetColorBegin(clWhite);
    filler.SetColorEnd(RGBToColor(16, 16, 16));
    filler.SetFillBlockSize(blockSize);
    filler.SetCenter(center);
    const QImage image = filler.Render();

    // The first pixel met on a diagonal sets its colour, and every later pixel of that diagonal
    // has to match it.
    QHash<int, TColor> diagonalColour;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Integer division gives the block indices. These diagonals count from 0, not from 1
            // as in the title page table.
            const int diagonal = x / blockSize + y / blockSize;
            const TColor c = ColorAt(image, x, y);
            const auto known = diagonalColour.constFind(diagonal);
            if (known == diagonalColour.constEnd())
                diagonalColour.insert(diagonal, c);
            else if (*known != c)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3, its diagonal %4 elsewhere")
                                     .arg(x)
                                     .arg(y)
                                     .arg(Describe(c), Describe(*known))));
        }
    // Neighbours are compared only where they must differ. Block size 3 spreads 239 levels over
    // 129 diagonals, about 1.8 per step, but block size 1 gives only about 0.6, so equal
    // neighbours are normal there. With Center -1 the gradient turns back, so that case is left
    // out as well.
    for (auto it = diagonalColour.constBegin(); it != diagonalColour.constEnd(); ++it)
        if (diagonalColour.contains(it.key() + 1) && center == 0 && blockSize >= 3)
            QVERIFY(diagonalColour.value(it.key() + 1) != it.value());
}

void TestFiller::diagIgnoresCenterOtherThanMiddle() {
    TFiller filler;
    SetUpTitle(filler);
    const QImage atZero = filler.Render();
    // The values stay within the fmDiag limit of 404. Reading Center back proves that each one was
    // stored; otherwise a fall back to 0 would explain the unchanged picture.
    for (int center : {1, 57, 248, 404}) {
        filler.SetCenter(center);
        QCOMPARE(filler.Center(), center);
        QVERIFY2(filler.Render() == atZero,
                 qPrintable(QStringLiteral("Center %1 changed the picture").arg(center)));
    }
}

void TestFiller::equalColoursGiveFlatFill() {
    for (int mode : {int(fmHorz), int(fmVert), int(fmDiag)}) {
        TFiller filler;
        filler.resize(120, 90);
        filler.SetFillMode(TFillMode(mode));
        filler.SetFillBlockSize(7);
        // The middle setting brings in both runs with their overshoot, and even there a difference
        // of zero between the colours must leave every step flat.
        filler.SetCenter(-1);
        filler.SetColorBegin(clMoneyGreen);
        filler.SetColorEnd(clMoneyGreen);
        QString failure;
        QVERIFY2(AreaHas(filler.Render(), QRect(0, 0, 120, 90), clMoneyGreen, &failure), qPrintable(failure));
    }
}

void TestFiller::logoStaysInItsAreas() {
    // Over a flat page every emblem pixel shows; over the title gradient every changed pixel must be one.
    const QRect topLine(364 + 8, 208 + 9, 14, 8);
    const QRect bottomLine(364 + 3, 208 + 19, 22, 8);
    for (bool flat : {true, false}) {
        TFiller filler;
        SetUpTitle(filler);
        if (flat) filler.SetColorEnd(filler.ColorBegin());
        filler.SetLogo(false);
        const QImage without = filler.Render();
        filler.SetLogo(true);
        const QImage with = filler.Render();

        int top = 0;
        int bottom = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                // Emblem pixels are found as differences between two renders that differ only in
                // Logo. Over the gradient one may happen to equal the background and go unnoticed,
                // so the counts only have to be above zero.
                if (with.pixel(x, y) == without.pixel(x, y)) continue;
                const TColor c = ColorAt(with, x, y);
                if (topLine.contains(x, y) && c == TColor(12632256))
                    ++top;
                else if (bottomLine.contains(x, y) && c == TColor(8421504))
                    ++bottom;
                else
                    QFAIL(qPrintable(
                        QStringLiteral("emblem pixel (%1, %2) is %3").arg(x).arg(y).arg(Describe(c))));
            }
        QVERIFY(top > 0);
        QVERIFY(bottom > 0);
    }
}

void TestFiller::logoOnSmallFillerIsClipped() {
    // Origin (-10, -20): the first line lies wholly above the image, the second shows its lower rows.
    TFiller filler;
    filler.resize(30, 20);
    filler.SetColorBegin(clWhite);
    filler.SetColorEnd(clWhite);
    filler.SetLogo(true);
    const QImage image = filler.Render();
    int shown = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = ColorAt(image, x, y);
            if (c == clWhite) continue;
            // The second line starts at (-10 + 3, -20 + 19) = (-7, -1) and is 22 x 8, so the
            // visible part ends at x = 14 and y = 6. The first line ends at y = -4 and must leave
            // no pixel of its own grey.
            QCOMPARE(c, TColor(8421504));
            QVERIFY(x <= 14 && y <= 6);
            ++shown;
        }
    QVERIFY(shown > 0);
}

void TestFiller::emptyFillerRendersNothing() {
    for (const QSize size : {QSize(0, 0), QSize(0, 10), QSize(10, 0)}) {
        TFiller filler;
        filler.SetFillMode(fmDiag);
        filler.SetCenter(-1);
        filler.SetLogo(true);
        // The size is set last, so the filler holds its full set-up when it becomes empty. One
        // zero dimension is enough for Render() to return a null image.
        filler.resize(size);
        QVERIFY(filler.Render().isNull());
    }
}

void TestFiller::paintShowsRenderedPicture() {
    TFiller filler;
    SetUpTitle(filler);
    // grab() sends the widget through its paint event. QImage equality also compares the format,
    // hence the conversion before the picture is set against Render().
    const QImage painted = filler.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(painted.size(), QSize(404, 248));
    QVERIFY(painted == filler.Render());
}

void TestFiller::clickSignals() {
    TFiller filler;
    SetUpTitle(filler);
    filler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&filler));
    QSignalSpy clicked(&filler, &TFiller::clicked);
    QSignalSpy doubleClicked(&filler, &TFiller::doubleClicked);
    QTest::mouseClick(&filler, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicked.count(), 1);
    // Only doubleClicked is checked after this; how often clicked fires during a double click is
    // left open.
    QTest::mouseDClick(&filler, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(doubleClicked.count(), 1);
}

// The Q_OBJECT class is defined in a .cpp file, so the generated moc code has to be included here,
// after the class definition.
QTEST_MAIN(TestFiller)
#include "tst_filler.moc"
