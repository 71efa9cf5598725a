/*
 * Tests a caption label that can draw offset coloured copies of its text under the main text.
 * SetUp gives a label a fixed font, colours, style and step, and RenderAlone paints it into a
 * transparent image whose pixels IsColour and Inked classify. Expected sizes come from TextSize,
 * and several drawing tests take their reference from a second label with step 0 and no copies.
 * Tests about repainting, restored size and clicks show the label in a window and run the event
 * loop; the drawing tests render it without showing anything.
 */
#include "PaintCounter.h"
#include "TextRecorder.h"
#include "ZulLabel.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "Filler.h"

namespace {

// The three colours must stay distinct for IsColour to tell which copy painted a pixel. The reds
// of kFontColour and kBottom must also differ, because roundRingsEveryGlyphPixel divides by their
// difference, here 250 - 20 = 230.
const TColor kFontColour = RGBToColor(250, 210, 30);
const TColor kBottom = RGBToColor(20, 40, 200);
const TColor kMiddle = RGBToColor(30, 200, 60);

// Bold Courier New as the program's headings use it. Without antialiasing every pixel is either a
// glyph pixel or untouched, so overlapping copies can be told apart exactly.
QFont HeadingFont(bool antialiased = false) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(27);
    font.setBold(true);
    if (!antialiased) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The main text takes its colour from the palette's WindowText role, while the copies have colour
// setters of their own. Leave antialiased false where a test expects every inked pixel to have one
// exact colour.
void SetUp(TZulLabel& label, const QString& caption, TLStyle style, int step, bool antialiased = false) {
    label.setFont(HeadingFont(antialiased));
    QPalette pal = label.palette();
    pal.setColor(QPalette::WindowText, ToQColor(kFontColour));
    label.setPalette(pal);
    label.SetColorBottom(kBottom);
    label.SetColorMiddle(kMiddle);
    label.SetLStyle(style);
    label.SetStep(step);
    label.SetCaption(caption);
}

// The label alone, over nothing: untouched pixels stay fully transparent.
QImage RenderAlone(TZulLabel& label) {
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty flags leave out the window background, which QWidget::render() draws by default. With
    // it, alpha would no longer tell whether the label painted a pixel.
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool IsColour(const QImage& image, int x, int y, TColor c) {
    const QRgb px = image.pixel(x, y);
    return qAlpha(px) == 255 && RGBToColor(qRed(px), qGreen(px), qBlue(px)) == c;
}

// Positions outside the image count as not inked. copiesLandWhereTheyBelong relies on this when it
// shifts a position back by a copy's offset: at x = 0 with step 2 it asks for x = -2.
bool Inked(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) != 0;
}

QString Describe(const QImage& image, int x, int y) {
    const QRgb px = image.pixel(x, y);
    return QStringLiteral("(%1, %2, %3, alpha %4)")
        .arg(qRed(px))
        .arg(qGreen(px))
        .arg(qBlue(px))
        .arg(qAlpha(px));
}

QSize TextSize(const QString& caption) {
    const QFontMetrics fm(HeadingFont());
    return QSize(fm.horizontalAdvance(caption), fm.height());
}

} // namespace

// QtTest pairs each slot ending in _data with the test of the same name and runs that test once
// per row. The tests share no fixture: each builds its own labels.
class TestZulLabel : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void sizeFollowsText_data();
    void sizeFollowsText();
    void sizeFollowsFontChange();
    void sizeRestoredAtPaint();
    void copiesLandWhereTheyBelong_data();
    void copiesLandWhereTheyBelong();
    void roundRingsEveryGlyphPixel();
    void noneLeavesEmptyMargin();
    void negativeStepDrawsAsZero();
    void ampersandIsPlainText();
    void backgroundShowsThrough();
    void sameValueRepaints_data();
    void sameValueRepaints();
    void clickSignals();
    void longCaptionDrawsOnlyWhatIsSeen_data();
    void longCaptionDrawsOnlyWhatIsSeen();
};

void TestZulLabel::defaults() {
    TZulLabel label;
    QCOMPARE(label.LStyle(), lsNone);
    QCOMPARE(label.ColorMiddle(), TColor(16777215));
    QCOMPARE(label.ColorBottom(), TColor(0));
    QCOMPARE(label.Step(), 1);
    QCOMPARE(label.Caption(), QString());
}

// margin is the expected extra on one side, so the size grows by twice that amount. It equals the
// step whatever the style, lsNone included, except that a negative step counts as 0: step -3 must
// not make the label 6 pixels smaller than its text.
void TestZulLabel::sizeFollowsText_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("margin");

    const QString title = QStringLiteral("М Н Е М О Т Е Х Н И К А");
    QTest::newRow("round, step 1: two pixels more each way") << title << int(lsRound) << 1 << 1;
    QTest::newRow("none, step 3") << title << int(lsNone) << 3 << 3;
    QTest::newRow("3D, step 2") << QStringLiteral("Кодирование") << int(ls3D) << 2 << 2;
    QTest::newRow("step 0: exactly the text") << title << int(lsRound) << 0 << 0;
    QTest::newRow("empty caption: width 2 step") << QString() << int(lsRound) << 4 << 4;
    QTest::newRow("negative step: exactly the text") << title << int(lsShadow) << -3 << 0;
}

void TestZulLabel::sizeFollowsText() {
    QFETCH(QString, caption);
    QFETCH(int, style);
    QFETCH(int, step);
    QFETCH(int, margin);

    TZulLabel label;
    SetUp(label, caption, TLStyle(style), step);
    const QSize expected = TextSize(caption) + QSize(2 * margin, 2 * margin);
    QCOMPARE(label.size(), expected);
    QCOMPARE(label.sizeHint(), expected);
    if (caption.isEmpty()) QCOMPARE(label.width(), 2 * step);
}

void TestZulLabel::sizeFollowsFontChange() {
    TZulLabel label;
    SetUp(label, QStringLiteral("Вопрос"), lsRound, 1);
    QFont bigger = HeadingFont();
    bigger.setPixelSize(40);
    // No setter of the label follows, so the font change by itself must refit the size. The 2
    // added below is both margins of step 1.
    label.setFont(bigger);
    const QFontMetrics fm(bigger);
    QCOMPARE(label.size(), QSize(fm.horizontalAdvance(QStringLiteral("Вопрос")) + 2, fm.height() + 2));
}

void TestZulLabel::sizeRestoredAtPaint() {
    QWidget window;
    window.resize(500, 100);
    auto* label = new TZulLabel(&window);
    SetUp(*label, QStringLiteral("Вопрос"), lsRound, 1);
    const QSize fitted = label->size();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The wrong size may last until the next paint, so the check keeps the event loop running
    // instead of comparing at once. The window is exposed first because a hidden widget gets no
    // paint events.
    label->resize(300, 80);
    QTRY_COMPARE(label->size(), fitted);
}

void TestZulLabel::copiesLandWhereTheyBelong_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("step");
    for (int step : {0, 1, 2, 3}) {
        QTest::addRow("none, step %d", step) << int(lsNone) << step;
        QTest::addRow("shadow, step %d", step) << int(lsShadow) << step;
        QTest::addRow("3D, step %d", step) << int(ls3D) << step;
        QTest::addRow("round, step %d", step) << int(lsRound) << step;
    }
}

void TestZulLabel::copiesLandWhereTheyBelong() {
    // The bare glyph mask comes from a label with step 0 and no copies. Every pixel of a styled label
    // must then be what the copies make of it, in their drawing order: the ColorBottom copies first,
    // the ColorMiddle copy of ls3D over them, the main text at (S, S) over everything.
    QFETCH(int, style);
    QFETCH(int, step);
    const QString caption = QStringLiteral("Аб & 7");

    TZulLabel bare;
    SetUp(bare, caption, lsNone, 0);
    const QImage glyphs = RenderAlone(bare);

    TZulLabel label;
    SetUp(label, caption, TLStyle(style), step);
    const QImage image = RenderAlone(label);
    QCOMPARE(image.size(), glyphs.size() + QSize(2 * step, 2 * step));

    const int s = step;
    QList<QPoint> bottomCopies;
    // Each point is the offset of a copy in the styled image. With ls3D and step 2, glyph pixel
    // (10, 5) appears at (14, 5) in ColorBottom, at (10, 9) in ColorMiddle and at (12, 7) in the
    // font colour.
    if (style == lsShadow || style == ls3D) bottomCopies << QPoint(2 * s, 0);
    if (style == lsRound)
        bottomCopies << QPoint(0, 0) << QPoint(s, 0) << QPoint(2 * s, 0) << QPoint(2 * s, s)
                     << QPoint(2 * s, 2 * s) << QPoint(s, 2 * s) << QPoint(0, 2 * s) << QPoint(0, s);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            bool expectInk = true;
            TColor expected = kFontColour;
            // The branches go from the topmost layer down, the reverse of the drawing order, so
            // the first hit is the colour that stays visible. Reordering them would expect a
            // covered copy to show.
            if (Inked(glyphs, x - s, y - s)) {
                expected = kFontColour;
            } else if (style == ls3D && Inked(glyphs, x, y - 2 * s)) {
                expected = kMiddle;
            } else if (std::any_of(bottomCopies.begin(), bottomCopies.end(),
                                   [&](const QPoint& o) { return Inked(glyphs, x - o.x(), y - o.y()); })) {
                expected = kBottom;
            } else {
                expectInk = false;
            }
            if (expectInk)
                QVERIFY2(
                    IsColour(image, x, y, expected),
                    qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(Describe(image, x, y))));
            else
                QVERIFY2(
                    !Inked(image, x, y),
                    qPrintable(
                        QStringLiteral("(%1, %2) painted: %3").arg(x).arg(y).arg(Describe(image, x, y))));
        }
}

void TestZulLabel::roundRingsEveryGlyphPixel() {
    // The title as the start page shows it, antialiased: every pixel of pure font colour is fully
    // covered by the main text, so the ring copies cover all eight of its neighbours in full; each
    // neighbour is then opaque and a blend of ColorBottom with the font colour only.
    TZulLabel label;
    SetUp(label, QStringLiteral("М Н Е М О Т Е Х Н И К А"), lsRound, 1, true);
    QCOMPARE(label.size(), TextSize(label.Caption()) + QSize(2, 2));
    const QImage image = RenderAlone(label);

    int core = 0;
    int ring = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (IsColour(image, x, y, kBottom)) ++ring;
            if (!IsColour(image, x, y, kFontColour)) continue;
            ++core;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb px = image.pixel(x + dx, y + dy);
                    // On the segment from ColorBottom to the font colour, within rounding.
                    const double t =
                        double(qRed(px) - RedOf(kBottom)) / (RedOf(kFontColour) - RedOf(kBottom));
                    // t is read from the red channel and predicts the other two. Red 135 gives t =
                    // (135 - 20) / 230 = 0.5, so green must be within 2 of 125 and blue within 2
                    // of 115.
                    const auto on = [&](int got, int from, int to) {
                        return qAbs(got - (from + t * (to - from))) <= 2;
                    };
                    QVERIFY2(qAlpha(px) == 255 && on(qGreen(px), GreenOf(kBottom), GreenOf(kFontColour)) &&
                                 on(qBlue(px), BlueOf(kBottom), BlueOf(kFontColour)),
                             qPrintable(QStringLiteral("neighbour (%1, %2) of glyph pixel (%3, %4) is %5")
                                            .arg(x + dx)
                                            .arg(y + dy)
                                            .arg(x)
                                            .arg(y)
                                            .arg(Describe(image, x + dx, y + dy))));
                }
        }
    // Without these floors an image with no text at all would pass, since the neighbour checks
    // would never run.
    QVERIFY(core > 100);
    QVERIFY(ring > 100);
}

// lsNone draws no copies but still reserves the margin, here 3 pixels on each side, and it must
// stay blank. The count at the end keeps an empty image from passing.
void TestZulLabel::noneLeavesEmptyMargin() {
    TZulLabel label;
    SetUp(label, QStringLiteral("Вопрос"), lsNone, 3);
    const QImage image = RenderAlone(label);
    const QRect inner = image.rect().adjusted(3, 3, -3, -3);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!Inked(image, x, y)) continue;
            QVERIFY2(inner.contains(x, y),
                     qPrintable(QStringLiteral("margin pixel (%1, %2) painted").arg(x).arg(y)));
            QVERIFY(IsColour(image, x, y, kFontColour));
            ++inked;
        }
    QVERIFY(inked > 0);
}

// Step() must return the -2 it was given, while size and drawing treat it as 0. The copies then
// lie exactly under the main text, so each style must match the plain label pixel for pixel.
void TestZulLabel::negativeStepDrawsAsZero() {
    const QString caption = QStringLiteral("Кодирование");
    for (int style : {int(lsShadow), int(ls3D), int(lsRound)}) {
        TZulLabel plain;
        SetUp(plain, caption, lsNone, 0);
        TZulLabel negative;
        SetUp(negative, caption, TLStyle(style), -2);
        QCOMPARE(negative.Step(), -2);
        QCOMPARE(negative.size(), plain.size());
        QVERIFY(RenderAlone(negative) == RenderAlone(plain));
    }
}

void TestZulLabel::ampersandIsPlainText() {
    // "&&" must not collapse to one mnemonic ampersand: the width counts both characters.
    TZulLabel label;
    SetUp(label, QStringLiteral("A&&B"), lsNone, 0);
    QCOMPARE(label.width(), TextSize(QStringLiteral("A&&B")).width());
    QVERIFY(label.width() > TextSize(QStringLiteral("A&B")).width());
}

void TestZulLabel::backgroundShowsThrough() {
    // The start page: the outlined title lies over the gradient filler.
    TFiller page;
    page.resize(404, 248);
    page.SetFillMode(fmDiag);
    page.SetColorBegin(9815795);
    page.SetColorEnd(1052688);
    page.SetFillBlockSize(10);
    page.SetLogo(true);
    auto* label = new TZulLabel(&page);
    SetUp(*label, QStringLiteral("М Н Е М О Т Е Х Н И К А"), lsRound, 1, true);
    label->SetColorBottom(clBlack);
    label->move(17, 77);

    // Render() gives the filler's picture without the label, while QWidget's render() below also
    // paints the child. Comparing both at the label's place separates what it painted from what it
    // left alone.
    const QImage background = page.Render();
    const QImage glyphs = RenderAlone(*label);
    QImage composed(page.size(), QImage::Format_RGB32);
    page.render(&composed);

    int through = 0;
    for (int y = 0; y < label->height(); ++y)
        for (int x = 0; x < label->width(); ++x) {
            const QPoint at = label->pos() + QPoint(x, y);
            // Pixels with an alpha between 1 and 254 are skipped: they blend letter and page, so
            // neither source image holds their final value.
            const int alpha = qAlpha(glyphs.pixel(x, y));
            if (alpha == 0) {
                QCOMPARE(composed.pixel(at), background.pixel(at));
                ++through;
            } else if (alpha == 255) {
                QCOMPARE(composed.pixel(at), glyphs.pixel(x, y));
            }
        }
    // Far more of the label's area is page than letters.
    QVERIFY(through > label->width() * label->height() / 2);
}

void TestZulLabel::sameValueRepaints_data() {
    QTest::addColumn<QString>("property");
    QTest::newRow("LStyle") << "LStyle";
    QTest::newRow("ColorMiddle") << "ColorMiddle";
    QTest::newRow("ColorBottom") << "ColorBottom";
    QTest::newRow("Step") << "Step";
}

void TestZulLabel::sameValueRepaints() {
    QFETCH(QString, property);

    QWidget window;
    window.resize(500, 100);
    auto* label = new TZulLabel(&window);
    SetUp(*label, QStringLiteral("Вопрос"), ls3D, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TPaintCounter counter;
    label->installEventFilter(&counter);
    // A quiet start: the repaint that follows can only come from the call below.
    QVERIFY(counter.SettleAndReset());
    QCoreApplication::processEvents();
    QCOMPARE(counter.Count, 0);

    // Each setter gets the value it already has, so one that returned early on an equal value
    // would fail this test.
    if (property == QLatin1String("LStyle"))
        label->SetLStyle(label->LStyle());
    else if (property == QLatin1String("ColorMiddle"))
        label->SetColorMiddle(label->ColorMiddle());
    else if (property == QLatin1String("ColorBottom"))
        label->SetColorBottom(label->ColorBottom());
    else if (property == QLatin1String("Step"))
        label->SetStep(label->Step());
    QTRY_VERIFY(counter.Count > 0);
}

void TestZulLabel::clickSignals() {
    QWidget window;
    window.resize(500, 100);
    auto* label = new TZulLabel(&window);
    SetUp(*label, QStringLiteral("Вопрос"), lsRound, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(label, &TZulLabel::clicked);
    QSignalSpy doubleClicked(label, &TZulLabel::doubleClicked);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    // Checked before the double click, which begins with an ordinary press and release and may add
    // to this count.
    QCOMPARE(clicked.count(), 1);
    QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(doubleClicked.count(), 1);
}

QTEST_MAIN(TestZulLabel)
#include "tst_zullabel.moc"

// A caption as long as a whole table line: every copy hands the painter only the characters that the
// page around the label shows, and those are the caption's own, from its start.
void TestZulLabel::longCaptionDrawsOnlyWhatIsSeen_data() {
    // copies counts the main text too: 1 for the plain label, 8 around it plus 1 for lsRound, and
    // one in each of three colours for ls3D.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("copies");
    QTest::newRow("plain") << int(lsNone) << 1;
    QTest::newRow("round") << int(lsRound) << 9;
    QTest::newRow("3-D") << int(ls3D) << 3;
}

void TestZulLabel::longCaptionDrawsOnlyWhatIsSeen() {
    QFETCH(int, style);
    QFETCH(int, copies);
    QWidget page;
    page.resize(400, 60);
    auto* label = new TZulLabel(&page);
    label->move(96, 8);
    // 38 characters repeated 5000 times make 190000. The width check below confirms that the label
    // runs far beyond the page's 400 pixels.
    const QString line = u"Большая Белая собака на синем диване, "_qs.repeated(5000);
    SetUp(*label, line, TLStyle(style), 1);
    QVERIFY(label->width() > 100 * page.width());

    TTextRecorder recorder(page.size());
    page.render(&recorder);
    QCOMPARE(recorder.Drawn.size(), copies);
    // The label starts at x = 96, which leaves 400 - 96 = 304 visible pixels. At an average
    // character width of 16, for example, that is 19 characters, and with the 4 spare ones at most
    // 23 may be drawn.
    const int seen = (page.width() - label->x()) / QFontMetrics(label->font()).averageCharWidth() + 4;
    for (const TTextRecorder::TDrawn& drawn : recorder.Drawn) {
        QVERIFY2(drawn.Text.size() <= seen, qPrintable(QString::number(drawn.Text.size())));
        // The lower bound, 15 in that example, catches a caption cut too short; startsWith() alone
        // would accept even an empty string.
        QVERIFY(drawn.Text.size() >= seen - 8);
        QVERIFY(line.startsWith(drawn.Text));
    }
}
