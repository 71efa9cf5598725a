// The statistics window as the learner meets it: a log written through the program's own log with
// known think times, the window opened as the menu opens it, and what it shows read back: the colours
// of the cells from their pixels, the chart's points, the lists, the drill a double click starts and the
// exported file.
#include "AppFixture.h"
#include "ChartsApi.h"
#include "Clock.h"
#include "Controls.h"
#include "Days.h"
#include "FixedTimes.h"
#include "HeatMap.h"
#include "ImageDrill.h"
#include "LogReading.h"
#include "LogWindowKit.h"
#include "NoModules.h"
#include "NumberHistory.h"
#include "Sprint.h"
#include "StatsWindow.h"
#include "TestFiles.h"
#include "TrainingLog.h"

#include <QAccessible>
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <tuple>

namespace {

// What a cell looks like at a glance.
QString Kind(const QColor& pixel) {
    const QColor c = pixel.toHsv();
    if (c.hsvSaturation() < 20) return c.value() < 90 ? u"dark"_qs : u"grey"_qs;
    if (c.value() < 90) return u"dark"_qs;
    if (c.hsvHue() >= 90 && c.hsvHue() <= 150) return u"green"_qs;
    if (c.hsvHue() <= 15 || c.hsvHue() >= 345) return u"red"_qs;
    return u"between"_qs;
}

// The map's picture and what the parts of one cell look like in it: its middle, the top right corner
// (the mark of a hint) and the middle of its left edge (the frame of a confusion).
struct TProbe {
    QString Middle, Corner, Edge;
};

TProbe Probe(THeatMap* map, int index) {
    const QImage image = map->grab().toImage();
    const QRect r = map->CellRect(index);
    return {Kind(image.pixelColor(r.center())), Kind(image.pixelColor(r.right() - 2, r.top() + 2)),
            Kind(image.pixelColor(r.left(), r.center().y()))};
}

// What a chart of attempts shows: the scored part and the rest of each bar, and the line of the time spent
// memorising.
struct TChartBars {
    QStringList Legend;
    QList<qreal> Scored, Rest;
    QList<QPointF> Memorising;
};

TChartBars Bars(QChart* chart) {
    TChartBars shown;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
            if (bars->barSets().size() != 2) return {};
            for (const QBarSet* set : bars->barSets())
                shown.Legend << set->label();
            for (int i = 0; i < bars->barSets()[0]->count(); ++i) {
                shown.Scored << bars->barSets()[0]->at(i);
                shown.Rest << bars->barSets()[1]->at(i);
            }
        }
        if (auto* line = qobject_cast<QLineSeries*>(series)) shown.Memorising = line->points();
    }
    return shown;
}

// The first `columns` texts of every row of a list.
QList<QStringList> Rows(QTreeWidget* list, int columns) {
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}

// A learner's practice on a clock of the test's own: each question comes up when the previous one is done.
struct TPractice {
    QTemporaryDir Dir;
    TMessages Messages;
    TTextLines Images99, Images999;
    TTrainingLog Log{QTimeZone::utc()};
    TFakeClock Clock{kJune2024};
    QList<std::tuple<int, int, bool>> Started;
    QPointer<TStatsWindow> Window;

    TPractice() {
        LoadImageTableFile(Images99, qEnvironmentVariable("VELMO_SOURCE_DIR") + u"/data"_qs, true);
        LoadImageTableFile(Images999, qEnvironmentVariable("VELMO_SOURCE_DIR") + u"/data"_qs, false);
        Log.Open(Dir.path());
    }
    ~TPractice() { delete Window; }

    void Ask(TDrill drill, TDirection direction, const QString& key, qint64 think, bool hint = false,
             const QStringList& confusions = {}) {
        Log.QuestionEnded(Record(drill, direction, key, Clock.WallMs(), think, think + 700, hint, false,
                                 false, confusions));
        Clock.Advance(think + 2000);
    }
    void NextDay() { Clock.Advance(kDayMs); }
    // An attempt at a long number of `digits`, memorised for `memoriseMs`, recalled with the first
    // `wrong` digits changed, kept in the log as the numbers page keeps it.
    void Attempt(int digits, qint64 memoriseMs, int wrong) {
        TRandom random;
        random.Seed(digits * 1000 + wrong);
        TNumberAttempt attempt({digits, 2, 0}, random, Clock);
        Clock.Advance(memoriseMs);
        attempt.EndMemorising();
        Clock.Advance(30000);
        QString typed = attempt.Number();
        for (int i = 0; i < wrong; ++i)
            typed[i] = QChar(u'0' + (typed[i].digitValue() + 1) % 10);
        attempt.EndRecall(typed);
        KeepNumberAttempt(Log.FilePath(), attempt, QTimeZone::utc());
        Clock.Advance(60000);
    }

    // An attempt at dates (DatesAttempt) kept now, as the dates page keeps it.
    void Dates(int count, int wrong, int blank, qint64 memorisingMs) {
        KeepDatesAttempt(Log.FilePath(), DatesAttempt(Clock.WallMs(), count, wrong, blank, memorisingMs),
                         QTimeZone::utc());
        Clock.Advance(memorisingMs + 120000);
    }

    // A sprint over lo..hi kept now, as the practice bar keeps it.
    void Sprint(TLogDrill drill, int lo, int hi, int asked, int right) {
        TSprint sprint;
        sprint.Drill = drill;
        sprint.Lo = lo;
        sprint.Hi = hi;
        sprint.StartedAtMs = Clock.WallMs();
        sprint.Asked = asked;
        sprint.Right = right;
        KeepSprint(Log.FilePath(), sprint, QTimeZone::utc());
    }

    TStatsWindow* Show() {
        Window = ShowStatsWindow(Log, Images99, Images999, nullptr, [this](int lo, int hi, bool twoDigit) {
            Started.append({lo, hi, twoDigit});
        });
        if (!QTest::qWaitForWindowExposed(Window)) qWarning("the statistics window did not come up");
        return Window;
    }
};

// Every kind of cell, in each of the three maps.
void PractiseEveryKind(TPractice& p) {
    const auto n2i = TDirection::NumberToImage, i2n = TDirection::ImageToNumber;
    for (qint64 think : {600, 700, 800})
        p.Ask(TDrill::Images99, n2i, u"07"_qs, think);
    for (qint64 think : {5200, 6000, 7000})
        p.Ask(TDrill::Images99, n2i, u"58"_qs, think);
    // One slow slip among quick answers: the median stays quick.
    for (qint64 think : {600, 9000, 700})
        p.Ask(TDrill::Images99, n2i, u"12"_qs, think);
    p.Ask(TDrill::Images99, n2i, u"23"_qs, 900, true);
    p.Ask(TDrill::Images99, i2n, u"41"_qs, 900, false, {u"45"_qs});
    p.Ask(TDrill::Images99, n2i, u"66"_qs, 800);
    p.Ask(TDrill::Images99, i2n, u"66"_qs, 6000);
    p.Ask(TDrill::Images999, n2i, u"345"_qs, 600);
    p.Ask(TDrill::Images999, i2n, u"999"_qs, 8000);
    p.Ask(TDrill::Images999, n2i, u"500"_qs, 700, true);
    p.Ask(TDrill::Letters, TDirection::LetterToDigit, u"Н"_qs, 700);
    p.Ask(TDrill::Letters, TDirection::LetterToDigit, u"Ц"_qs, 6000);
    p.Ask(TDrill::Letters, TDirection::LetterToDigit, u"Г"_qs, 800, false, {u"0"_qs});
    // The letter drill's numbers have no cell of their own; they must not colour a table's cell.
    p.Ask(TDrill::Letters, TDirection::NumberToLetters, u"34"_qs, 9000);
}

// Day 1: three answers, median 0,7 s; day 2: none; day 3: two answers, median of 3 and 5 s.
void PractiseThreeDays(TPractice& p) {
    for (qint64 think : {600, 700, 800})
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"10"_qs, think);
    p.NextDay();
    p.NextDay();
    for (qint64 think : {3000, 5000})
        p.Ask(TDrill::Images999, TDirection::ImageToNumber, u"100"_qs, think);
}

} // namespace

class TestStats : public QObject {
    Q_OBJECT
private slots:
    void cellsShowThinkTimeAndHelp_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("corner");
        QTest::addColumn<QString>("edge");
        QTest::newRow("quick number") << u"Map99"_qs << 7 << u"green"_qs << u"green"_qs << u"green"_qs;
        QTest::newRow("slow number") << u"Map99"_qs << 58 << u"red"_qs << u"red"_qs << u"red"_qs;
        QTest::newRow("one slip among quick answers")
            << u"Map99"_qs << 12 << u"green"_qs << u"green"_qs << u"green"_qs;
        QTest::newRow("never asked") << u"Map99"_qs << 99 << u"grey"_qs << u"grey"_qs << u"grey"_qs;
        QTest::newRow("asked only by the letter drill")
            << u"Map99"_qs << 34 << u"grey"_qs << u"grey"_qs << u"grey"_qs;
        QTest::newRow("hinted") << u"Map99"_qs << 23 << u"green"_qs << u"dark"_qs << u"green"_qs;
        QTest::newRow("confused") << u"Map99"_qs << 41 << u"green"_qs << u"green"_qs << u"dark"_qs;
        QTest::newRow("slower way round counts") << u"Map99"_qs << 66 << u"red"_qs << u"red"_qs << u"red"_qs;
        QTest::newRow("quick three digits")
            << u"Map999"_qs << 345 << u"green"_qs << u"green"_qs << u"green"_qs;
        QTest::newRow("slow three digits") << u"Map999"_qs << 999 << u"red"_qs << u"red"_qs << u"red"_qs;
        QTest::newRow("hinted three digits")
            << u"Map999"_qs << 500 << u"green"_qs << u"dark"_qs << u"green"_qs;
        QTest::newRow("never asked three digits")
            << u"Map999"_qs << 0 << u"grey"_qs << u"grey"_qs << u"grey"_qs;
        QTest::newRow("quick letter Н") << u"MapLetters"_qs << 0 << u"green"_qs << u"green"_qs << u"green"_qs;
        QTest::newRow("slow letter Ц") << u"MapLetters"_qs << 19 << u"red"_qs << u"red"_qs << u"red"_qs;
        QTest::newRow("confused letter Г")
            << u"MapLetters"_qs << 2 << u"green"_qs << u"green"_qs << u"dark"_qs;
        QTest::newRow("never asked letter М")
            << u"MapLetters"_qs << 1 << u"grey"_qs << u"grey"_qs << u"grey"_qs;
    }
    void cellsShowThinkTimeAndHelp() {
        QFETCH(QString, map);
        QFETCH(int, index);
        QFETCH(QString, middle);
        QFETCH(QString, corner);
        QFETCH(QString, edge);
        TPractice p;
        PractiseEveryKind(p);
        const TProbe probe = Probe(Ctl<THeatMap>(p.Show(), map.toLatin1()), index);
        QCOMPARE(probe.Middle, middle);
        QCOMPARE(probe.Corner, corner);
        QCOMPARE(probe.Edge, edge);
    }

    void directionChoiceRecoloursTheNumbers() {
        TPractice p;
        PractiseEveryKind(p);
        TStatsWindow* form = p.Show();
        THeatMap* map = Ctl<THeatMap>(form, "Map99");
        QComboBox* direction = Ctl<QComboBox>(form, "CBDirection");
        const QStringList expected[] = {{u"red"_qs, u"green"_qs, u"green"_qs},
                                        {u"green"_qs, u"green"_qs, u"grey"_qs},
                                        {u"red"_qs, u"grey"_qs, u"green"_qs}};
        for (int choice = 2; choice >= 0; --choice) {
            direction->setCurrentIndex(choice);
            // 66 both ways, 07 only as a number, 41 only as an image.
            QCOMPARE((QStringList{Probe(map, 66).Middle, Probe(map, 7).Middle, Probe(map, 41).Middle}),
                     expected[choice]);
        }
    }

    void tooltipNamesTheItemAndItsFigures() {
        TPractice p;
        PractiseEveryKind(p);
        TStatsWindow* form = p.Show();
        // Resting the pointer on 07.
        THeatMap* map = Ctl<THeatMap>(form, "Map99");
        const QPoint at = map->CellRect(7).center();
        QHelpEvent rest(QEvent::ToolTip, at, map->mapToGlobal(at));
        QApplication::sendEvent(map, &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        QVERIFY2(tip.startsWith(u"07 — НоСок\nчисло → образ: 3 раза, медиана 0,7 с, последний 0,8 с"_qs),
                 qPrintable(tip));
        QVERIFY2(tip.contains(u"образ → число: ещё не спрашивалось"_qs), qPrintable(tip));
        const QString confused = map->TipOf(41);
        QVERIFY2(confused.contains(u"отвечено: «45» (1)"_qs), qPrintable(confused));
        const QString letter = Ctl<THeatMap>(form, "MapLetters")->TipOf(19);
        QVERIFY2(letter.startsWith(u"Ц — цифра 9\n1 раз, медиана 6,0 с"_qs), qPrintable(letter));
    }

    void chartHasAnswersAndMedianPerDay() {
        TPractice p;
        PractiseThreeDays(p);
        QChart* chart = Ctl<QChartView>(p.Show(), "ChartDays")->chart();
        QBarSeries* bars = nullptr;
        QLineSeries* median = nullptr;
        for (QAbstractSeries* series : chart->series()) {
            if (auto* b = qobject_cast<QBarSeries*>(series)) bars = b;
            if (auto* l = qobject_cast<QLineSeries*>(series)) median = l;
        }
        QVERIFY(bars && median);
        QCOMPARE(bars->barSets().size(), 1);
        QList<qreal> perDay;
        for (int i = 0; i < bars->barSets()[0]->count(); ++i)
            perDay << bars->barSets()[0]->at(i);
        QCOMPARE(perDay, (QList<qreal>{3, 0, 2}));
        QCOMPARE(median->points(), (QList<QPointF>{{0, 0.7}, {2, 4.0}}));
        QCOMPARE(median->attachedAxes().size(), 2);
        QCOMPARE(bars->attachedAxes().size(), 2);
        QVERIFY(median->attachedAxes()[1] != bars->attachedAxes()[1]);
    }

    void listsShowSlowestItemsAndConfusions() {
        TPractice p;
        PractiseEveryKind(p);
        p.Ask(TDrill::Images99, TDirection::ImageToNumber, u"41"_qs, 900, false, {u"45"_qs});
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"58"_qs, 900, false, {u"мост"_qs});
        TStatsWindow* form = p.Show();
        const auto rows = [](QTreeWidget* list) {
            QStringList lines;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList columns;
                for (int c = 0; c < list->columnCount(); ++c)
                    columns << list->topLevelItem(i)->text(c);
                lines << columns.join(u" | "_qs);
            }
            return lines;
        };
        QCOMPARE(rows(Ctl<QTreeWidget>(form, "ListSlowest")).mid(0, 4),
                 (QStringList{u"34 → КХЧЩ | 9,0 с | 1"_qs, u"ЦаРиЦа → 999 | 8,0 с | 1"_qs,
                              u"Ц → 9 | 6,0 с | 1"_qs, u"ШиЛо → 66 | 6,0 с | 1"_qs}));
        QCOMPARE(rows(Ctl<QTreeWidget>(form, "ListConfusions")),
                 (QStringList{u"оЧаГ → 41 | 45 | 2"_qs, u"Г → 1 | 0 | 1"_qs, u"58 → ПоВар | мост | 1"_qs}));
    }

    void doubleClickStartsTheDrillOnTheRowOfTen_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<bool>("twoDigit");
        QTest::newRow("34") << u"Map99"_qs << 34 << 30 << 39 << true;
        QTest::newRow("00") << u"Map99"_qs << 0 << 0 << 9 << true;
        QTest::newRow("99") << u"Map99"_qs << 99 << 90 << 99 << true;
        QTest::newRow("345") << u"Map999"_qs << 345 << 340 << 349 << false;
        QTest::newRow("009") << u"Map999"_qs << 9 << 0 << 9 << false;
        QTest::newRow("999") << u"Map999"_qs << 999 << 990 << 999 << false;
    }
    void doubleClickStartsTheDrillOnTheRowOfTen() {
        QFETCH(QString, map);
        QFETCH(int, index);
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(bool, twoDigit);
        TPractice p;
        PractiseEveryKind(p);
        THeatMap* heat = Ctl<THeatMap>(p.Show(), map.toLatin1());
        QTest::mouseDClick(heat, Qt::LeftButton, {}, heat->CellRect(index).center());
        QCOMPARE(p.Started, (QList<std::tuple<int, int, bool>>{{lo, hi, twoDigit}}));
    }

    // The lists lead to the drill too: a number's row of ten, nothing for the letter drill.
    void doubleClickOnAListedItemStartsItsRow() {
        TPractice p;
        PractiseEveryKind(p);
        QTreeWidget* slowest = Ctl<QTreeWidget>(p.Show(), "ListSlowest");
        for (int row = 0; row < 4; ++row) {
            const QPoint at = slowest->visualItemRect(slowest->topLevelItem(row)).center();
            // A view takes a double click only on the item its first click pressed.
            QTest::mouseClick(slowest->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(slowest->viewport(), Qt::LeftButton, {}, at);
        }
        // 34 of the letter drill, 999, Ц, 58.
        QCOMPARE(p.Started, (QList<std::tuple<int, int, bool>>{{990, 999, false}, {50, 59, true}}));
    }

    void doubleClickOnALetterStartsNothing() {
        TPractice p;
        PractiseEveryKind(p);
        THeatMap* letters = Ctl<THeatMap>(p.Show(), "MapLetters");
        QTest::mouseDClick(letters, Qt::LeftButton, {}, letters->CellRect(0).center());
        QVERIFY(p.Started.isEmpty());
    }

    // A screen reader reads a map as a table of its cells as they lie on the screen, each named by what
    // its tooltip says, line after line.
    void cellsReadAsTheirTooltips_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("says");
        QTest::newRow("07") << u"Map99"_qs << 7 << 0 << 7
                            << u"07 — НоСок; число → образ: 3 раза, медиана 0,7 с, последний 0,8 с; "
                               "образ → число: ещё не спрашивалось"_qs;
        QTest::newRow("41, confused") << u"Map99"_qs << 41 << 4 << 1
                                      << u"образ → число: 1 раз, медиана 0,9 с, последний 0,9 с; "
                                         "вместо верного отвечено: «45» (1)"_qs;
        QTest::newRow("345, the fourth block")
            << u"Map999"_qs << 345 << 4 << 35 << u"число → образ: 1 раз, медиана 0,6 с"_qs;
        QTest::newRow("500, the block below the first") << u"Map999"_qs << 500 << 10 << 0 << u"500 — "_qs;
        QTest::newRow("999, the last")
            << u"Map999"_qs << 999 << 19 << 49 << u"образ → число: 1 раз, медиана 8,0 с"_qs;
        QTest::newRow("Ц") << u"MapLetters"_qs << 19 << 0 << 19 << u"Ц — цифра 9; 1 раз, медиана 6,0 с"_qs;
    }
    void cellsReadAsTheirTooltips() {
        QFETCH(QString, map);
        QFETCH(int, index);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, says);
        TPractice p;
        PractiseEveryKind(p);
        THeatMap* heat = Ctl<THeatMap>(p.Show(), map.toLatin1());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(heat);
        QVERIFY(iface && iface->tableInterface());
        QCOMPARE(iface->role(), QAccessible::Table);
        QCOMPARE(iface->tableInterface()->rowCount() * iface->tableInterface()->columnCount(),
                 heat->CellCount());
        QAccessibleInterface* cell = iface->tableInterface()->cellAt(row, column);
        QVERIFY(cell);
        const QString name = cell->text(QAccessible::Name);
        QVERIFY2(name.contains(says), qPrintable(name));
        QStringList lines = heat->TipOf(index).split(u'\n');
        for (QString& line : lines)
            line = line.trimmed();
        QCOMPARE(name, lines.join(u"; "_qs));
        QCOMPARE(cell->rect(),
                 QRect(heat->mapToGlobal(heat->CellRect(index).topLeft()), heat->CellRect(index).size()));
    }

    // The keyboard walks a map as it lies on the screen, a frame showing where it is; Enter starts the
    // drill on that cell's row of ten, as a double click does, and on the letters nothing.
    void arrowsAndEnterStartTheDrill_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<std::tuple<int, int, bool>>>("started");
        using TStarts = QList<std::tuple<int, int, bool>>;
        QTest::newRow("27") << u"Map99"_qs << u"rrrrrrrdd"_qs << 27 << TStarts{{20, 29, true}};
        QTest::newRow("down past the edge")
            << u"Map99"_qs << u"dddddddddddd"_qs << 90 << TStarts{{90, 99, true}};
        QTest::newRow("end of the row") << u"Map99"_qs << u"dE"_qs << 19 << TStarts{{10, 19, true}};
        QTest::newRow("back home") << u"Map99"_qs << u"rrrdlH"_qs << 10 << TStarts{{10, 19, true}};
        QTest::newRow("into the next block")
            << u"Map999"_qs << u"rrrrrrrrrrrr"_qs << 102 << TStarts{{100, 109, false}};
        QTest::newRow("into the block below")
            << u"Map999"_qs << u"dddddddddd"_qs << 500 << TStarts{{500, 509, false}};
        QTest::newRow("the last") << u"Map999"_qs << u"dddddddddddddddddddE"_qs << 999
                                  << TStarts{{990, 999, false}};
        QTest::newRow("a letter") << u"MapLetters"_qs << u"rrr"_qs << 3 << TStarts{};
    }
    void arrowsAndEnterStartTheDrill() {
        QFETCH(QString, map);
        QFETCH(QString, keys);
        QFETCH(int, index);
        using TStarts = QList<std::tuple<int, int, bool>>;
        QFETCH(TStarts, started);
        TPractice p;
        PractiseEveryKind(p);
        THeatMap* heat = Ctl<THeatMap>(p.Show(), map.toLatin1());
        heat->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(heat->hasFocus());
        for (const QChar key : keys)
            QTest::keyClick(heat, key == u'r'   ? Qt::Key_Right
                                  : key == u'l' ? Qt::Key_Left
                                  : key == u'u' ? Qt::Key_Up
                                  : key == u'd' ? Qt::Key_Down
                                  : key == u'E' ? Qt::Key_End
                                                : Qt::Key_Home);
        QCOMPARE(heat->Current(), index);
        // The frame: black round the cell, white on its edge.
        const QImage image = heat->grab().toImage();
        const QRect cell = heat->CellRect(index);
        QCOMPARE(image.pixel(cell.center().x(), cell.top() - 1), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(cell.center().x(), cell.top()), qRgb(255, 255, 255));
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(heat)->tableInterface();
        QCOMPARE(table->selectedCells().value(0),
                 table->cellAt(heat->GridPos(index).Row, heat->GridPos(index).Column));
        QTest::keyClick(heat, Qt::Key_Return);
        QCOMPARE(p.Started, started);
    }

    // A reader can start the drill from a cell it is reading, as Enter would.
    void readerActivatesACell() {
        TPractice p;
        PractiseEveryKind(p);
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(Ctl<THeatMap>(p.Show(), "Map99"))
                                         ->tableInterface()
                                         ->cellAt(3, 4);
        QVERIFY(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(p.Started, (QList<std::tuple<int, int, bool>>{{30, 39, true}}));
    }

    // Enter on a listed item starts its row as a double click does.
    void enterOnAListedItemStartsItsRow() {
        TPractice p;
        PractiseEveryKind(p);
        QTreeWidget* slowest = Ctl<QTreeWidget>(p.Show(), "ListSlowest");
        slowest->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(slowest->hasFocus());
        // 34 of the letter drill first, then 999.
        for (int row = 0; row < 2; ++row) {
            QTest::keyClick(slowest, Qt::Key_Down);
            QTest::keyClick(slowest, Qt::Key_Return);
        }
        QCOMPARE(p.Started, (QList<std::tuple<int, int, bool>>{{990, 999, false}}));
    }

    // The chart's figures as a screen reader reads them: a row for every day, empty days included.
    void dailyChartReadsAsATable() {
        TPractice p;
        PractiseThreeDays(p);
        QAccessibleInterface* chart =
            QAccessible::queryAccessibleInterface(Ctl<QChartView>(p.Show(), "ChartDays"));
        QAccessibleTableInterface* table = chart->tableInterface();
        QVERIFY(table);
        QCOMPARE(chart->text(QAccessible::Name), u"Ответы и медиана по дням"_qs);
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->cellAt(row, column)->text(QAccessible::Name);
            rows << cells.join(u" | "_qs);
        }
        QCOMPARE(rows, (QStringList{u"01.06.2024 | 3 ответа | медиана 0,7 с"_qs,
                                    u"02.06.2024 | 0 ответов | медианы нет"_qs,
                                    u"03.06.2024 | 2 ответа | медиана 4,0 с"_qs}));
        QCOMPARE(table->columnDescription(1), u"ответов"_qs);
    }

    // On a 1024 × 768 screen at a scale of 1.5 or 2 the window has 683 × 512 or 512 × 384 points, less
    // the desktop's panels: the window takes that size, its buttons stay in view, and Tab brings every
    // control into view as it reaches it.
    void smallScreenKeepsEveryControlInReach_data() {
        QTest::addColumn<QSize>("room");
        QTest::newRow("scale 1.5") << QSize(683, 512) * 0.95;
        QTest::newRow("scale 2") << QSize(512, 384) * 0.95;
    }
    void smallScreenKeepsEveryControlInReach() {
        QFETCH(QSize, room);
        TPractice p;
        PractiseEveryKind(p);
        TStatsWindow* form = p.Show();
        form->TabsProgress->setCurrentIndex(0);
        form->resize(room);
        QCOMPARE(form->size(), room);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // In view: a good part of it inside the window and, for what scrolls, inside the pane.
        const QScrollArea* pane = Ctl<QScrollArea>(form, "ScrollStats");
        const auto inView = [form, pane](QWidget* w) {
            QRect room = form->rect();
            if (pane->isAncestorOf(w))
                room &= QRect(pane->viewport()->mapTo(form, QPoint(0, 0)), pane->viewport()->size());
            const QRect seen = QRect(w->mapTo(form, QPoint(0, 0)), w->size()) & room;
            return seen.width() >= std::min(w->width(), 40) && seen.height() >= std::min(w->height(), 20);
        };
        for (QWidget* button :
             {static_cast<QWidget*>(form->BtnClose), static_cast<QWidget*>(form->BtnExport)})
            QVERIFY(form->rect().contains(QRect(button->mapTo(form, QPoint(0, 0)), button->size())));
        QSet<QString> reached;
        form->CBDirection->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 30 && QApplication::focusWidget(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus->objectName().isEmpty()) reached << focus->objectName();
            QVERIFY2(inView(focus), qPrintable(focus->objectName()));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        for (const char* name : {"CBDirection", "MapLetters", "Map99", "Map999", "ChartDays", "ListSlowest",
                                 "ListConfusions", "BtnExport", "BtnClose"})
            QVERIFY2(reached.contains(QLatin1String(name)), name);
    }

    // The file the learner chose holds the whole log, the answers of the last moments included; a
    // cancelled dialog writes nothing; a file that cannot be written is one message.
    void exportWritesTheWholeLogWhereTheLearnerChose() {
        TPractice p;
        PractiseEveryKind(p);
        TStatsWindow* form = p.Show();
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"88"_qs, 1000); // after the window was opened
        QString suggested;
        QString chosen = p.Dir.filePath(u"мои ответы.csv"_qs);
        TStatsWindow::SetExportPathResponder([&](const QString& s) {
            suggested = s;
            return chosen;
        });
        Ctl<QPushButton>(form, "BtnExport")->click();
        QCOMPARE(suggested, p.Dir.filePath(u"velmo-log.csv"_qs));
        const QList<QByteArray> lines = ReadBytes(chosen).split('\n');
        QVERIFY2(lines.value(0).startsWith("id,drill,direction,item,"), lines.value(0).constData());
        QCOMPARE(lines.size(), 1 + 21 + 1); // header, the answers, nothing after the last line end
        QVERIFY(lines.value(21).contains(",99,number-image,88,"));

        chosen.clear();
        const QStringList before = FolderSnapshot(p.Dir.path());
        Ctl<QPushButton>(form, "BtnExport")->click();
        QCOMPARE(FolderSnapshot(p.Dir.path()), before);

        chosen = p.Dir.filePath(u"нет такой папки/ответы.csv"_qs);
        Ctl<QPushButton>(form, "BtnExport")->click();
        TStatsWindow::SetExportPathResponder({});
        QCOMPARE(p.Messages.Settled().size(), 1);
        QCOMPARE(FolderSnapshot(p.Dir.path()), before);
    }

    // Opened again from the menu, the one window shows the answers given since.
    void openingAgainShowsTheNewAnswers() {
        TPractice p;
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"50"_qs, 7000);
        TStatsWindow* first = p.Show();
        QCOMPARE(Probe(Ctl<THeatMap>(first, "Map99"), 50).Middle, u"red"_qs);
        for (int i = 0; i < 4; ++i)
            p.Ask(TDrill::Images99, TDirection::NumberToImage, u"50"_qs, 600);
        QCOMPARE(p.Show(), first);
        QCOMPARE(Probe(Ctl<THeatMap>(first, "Map99"), 50).Middle, u"green"_qs);
    }

    // A refresh reads all it shows, the answers' figures, the attempts and the records, through one
    // opening of the log, and shows what was added since.
    void refreshOpensTheLogOnce() {
        TPractice p;
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"50"_qs, 7000);
        p.Attempt(20, 30500, 1);
        TStatsWindow* form = p.Show();
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"50"_qs, 600);
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"50"_qs, 600);
        p.Attempt(40, 80000, 0);
        p.Sprint(TLogDrill::Letters, 0, 999, 12, 11);

        const qint64 before = LogFiles().ConnectionsMade();
        form->Refresh();
        QCOMPARE(LogFiles().ConnectionsMade() - before, 1);
        QCOMPARE(Probe(Ctl<THeatMap>(form, "Map99"), 50).Middle, u"green"_qs);
        QCOMPARE(Ctl<QTreeWidget>(form, "ListBests")->topLevelItemCount(), 2);
        QCOMPARE(Ctl<QTreeWidget>(form, "ListSprints")->topLevelItemCount(), 1);
        QCOMPARE(Ctl<QTreeWidget>(form, "ListSprints")->topLevelItem(0)->text(1), u"11"_qs);
    }

    // Each attempt a bar as tall as its number, the digits right at its foot, its memorisation time on
    // the line; the best at each length below: the highest score, of equal ones the quicker.
    void numbersTabShowsEveryAttemptAndTheBests() {
        TPractice p;
        p.Attempt(40, 95000, 0);
        p.Attempt(40, 80000, 2);
        p.Attempt(20, 30500, 1);
        p.Attempt(40, 70000, 0);
        TStatsWindow* form = p.Show();
        auto* tabs = Ctl<QTabWidget>(form, "TabsProgress");
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->tabText(1), u"Запоминание чисел"_qs);
        const TChartBars bars = Bars(Ctl<QChartView>(form, "ChartNumbers")->chart());
        QCOMPARE(bars.Legend, (QStringList{u"цифр верно"_qs, u"остальные цифры"_qs}));
        QCOMPARE(bars.Scored, (QList<qreal>{40, 38, 19, 40}));
        QCOMPARE(bars.Rest, (QList<qreal>{0, 2, 1, 0}));
        QCOMPARE(bars.Memorising, (QList<QPointF>{{0, 95}, {1, 80}, {2, 30.5}, {3, 70}}));

        // 20 digits, one wrong in its only row of 20: half of 20.
        QCOMPARE(Rows(Ctl<QTreeWidget>(form, "ListBests"), 3),
                 (QList<QStringList>{{u"20 цифр"_qs, u"10"_qs, u"0:30,5"_qs},
                                     {u"40 цифр"_qs, u"40"_qs, u"1:10,0"_qs}}));
    }

    // The attempts at dates on a tab of their own: each a bar as tall as its count of dates with its points
    // at its foot, a wrong year half a point off; below, the best at each count, the most points and of
    // equal ones the quicker, written as the dates page writes points. They are neither long numbers nor
    // binary digits.
    void datesTabShowsEveryAttemptAndTheBests() {
        TPractice p;
        p.Dates(10, 0, 0, 95000);
        p.Dates(10, 1, 0, 80000);
        p.Dates(3, 1, 0, 25000);
        p.Dates(5, 1, 1, 30500);
        p.Dates(5, 0, 2, 40000);
        p.Dates(10, 0, 0, 70000);
        p.Attempt(20, 30500, 1);
        TStatsWindow* form = p.Show();
        auto* tabs = Ctl<QTabWidget>(form, "TabsProgress");
        auto* chart = Ctl<QChartView>(form, "ChartDates");
        QCOMPARE(tabs->tabText(tabs->indexOf(chart->parentWidget())), u"Даты"_qs);

        const TChartBars bars = Bars(chart->chart());
        QCOMPARE(bars.Legend, (QStringList{u"очков"_qs, u"не набрано"_qs}));
        QCOMPARE(bars.Scored, (QList<qreal>{10, 8.5, 1.5, 2.5, 3, 10}));
        QCOMPARE(bars.Rest, (QList<qreal>{0, 1.5, 1.5, 2.5, 2, 0}));
        QCOMPARE(bars.Memorising, (QList<QPointF>{{0, 95}, {1, 80}, {2, 25}, {3, 30.5}, {4, 40}, {5, 70}}));

        auto* bests = Ctl<QTreeWidget>(form, "ListDatesBests");
        QCOMPARE(bests->headerItem()->text(0), u"Рекорд на числе дат"_qs);
        QCOMPARE(Rows(bests, 3), (QList<QStringList>{{u"3 даты"_qs, u"1,5"_qs, u"0:25,0"_qs},
                                                     {u"5 дат"_qs, u"3"_qs, u"0:40,0"_qs},
                                                     {u"10 дат"_qs, u"10"_qs, u"1:10,0"_qs}}));
        QCOMPARE(Rows(Ctl<QTreeWidget>(form, "ListBests"), 1), QList<QStringList>{{u"20 цифр"_qs}});
        QCOMPARE(Ctl<QTreeWidget>(form, "ListBinaryBests")->topLevelItemCount(), 0);
    }

    // Only the last attempts fit the chart; their numbers say which they are.
    void numbersChartShowsTheLatestAttempts() {
        TPractice p;
        const int total = kChartAttempts + 3;
        for (int i = 0; i < total; ++i)
            p.Attempt(20, 10000 + i * 1000, 0);
        QChart* chart = Ctl<QChartView>(p.Show(), "ChartNumbers")->chart();
        QLineSeries* time = nullptr;
        for (QAbstractSeries* series : chart->series())
            if (auto* l = qobject_cast<QLineSeries*>(series)) time = l;
        QVERIFY(time);
        QCOMPARE(time->count(), kChartAttempts);
        QCOMPARE(time->at(0).y(), 13.0);
        auto* x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(x);
        QVERIFY2(x->categoriesLabels().constLast().startsWith(QStringLiteral("№%1<br>").arg(total)),
                 qPrintable(x->categoriesLabels().constLast()));
    }

    // What the review has due: a card answered once is due again today, one answered on two days later
    // in the week; the sprints' records in a tab of their own.
    void dueCardsAndSprintRecordsAreShown() {
        TPractice p;
        SetAppClock(&p.Clock);
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"10"_qs, 700);
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"20"_qs, 700);
        p.NextDay();
        p.Ask(TDrill::Images99, TDirection::NumberToImage, u"10"_qs, 700);
        p.Sprint(TLogDrill::Images99, 0, 99, 25, 24);
        TStatsWindow* form = p.Show();
        SetAppClock(nullptr);
        const QString summary = Ctl<QLabel>(form, "LabelSummary")->text();
        QVERIFY2(summary.contains(u"\nПовторение: сегодня 1, в следующие 7 дней ещё 1."_qs),
                 qPrintable(summary));
        auto* sprints = Ctl<QTreeWidget>(form, "ListSprints");
        QCOMPARE(sprints->topLevelItemCount(), 1);
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << sprints->topLevelItem(0)->text(c);
        QCOMPARE(row, (QStringList{u"00–99, от 00 до 99"_qs, u"24"_qs, u"24,0"_qs, u"02.06.2024"_qs}));
    }

    // Without the module of the charts the window says so once, naming the module's file, in a message and
    // where each chart would be, and shows its figures and lists all the same.
    void withoutTheChartsModuleTheFiguresStillShow() {
        TAppFixture app;
        TFormMain* form = app.Start();
        {
            const TNoModules none;
            Ctl<QAction>(form, "iStats")->trigger();
        }
        auto* window = Ctl<TStatsWindow>(form, "FormStats");
        QCOMPARE(app.Messages.size(), 1);
        QVERIFY2(app.Messages[0].contains(u"libvelmo-charts.so"_qs), qPrintable(app.Messages[0]));
        for (const char* chart : {"ChartDays", "ChartNumbers", "ChartSpoken", "ChartBinary", "ChartDates"})
            QCOMPARE(Ctl<QLabel>(window, chart)->text(), app.Messages[0]);
        QVERIFY(Ctl<QLabel>(window, "LabelSummary")->text().startsWith(u"Ответов пока нет"_qs));
        QCOMPARE(Ctl<THeatMap>(window, "Map99")->CellCount(), 100);
        QVERIFY(app.Errors.isEmpty());
        window->close();
    }

    void emptyLogShowsGreyCellsAndSaysSo() {
        TPractice p;
        TStatsWindow* form = p.Show();
        for (const char* name : {"MapLetters", "Map99", "Map999"}) {
            THeatMap* map = Ctl<THeatMap>(form, name);
            for (int i = 0; i < map->CellCount(); i += 7)
                QCOMPARE(Probe(map, i).Middle, u"grey"_qs);
        }
        QVERIFY(Ctl<QLabel>(form, "LabelSummary")->text().startsWith(u"Ответов пока нет"_qs));
        QCOMPARE(Ctl<QTreeWidget>(form, "ListSlowest")->topLevelItemCount(), 0);
        QCOMPARE(Ctl<QTreeWidget>(form, "ListBests")->topLevelItemCount(), 0);
        QCOMPARE(Ctl<QTreeWidget>(form, "ListSprints")->topLevelItemCount(), 0);
        QVERIFY(!Ctl<QLabel>(form, "LabelSummary")->text().contains(u"Повторение"_qs));
        QCOMPARE(Ctl<QTreeWidget>(form, "ListDatesBests")->topLevelItemCount(), 0);
        // Each chart names the command that makes its first attempt.
        const QList<std::pair<const char*, QString>> charts = {{"ChartNumbers", u"Запоминание чисел"_qs},
                                                               {"ChartBinary", u"Двоичные цифры"_qs},
                                                               {"ChartDates", u"Даты"_qs}};
        for (const auto& [name, command] : charts)
            QCOMPARE(Ctl<QChartView>(form, name)->chart()->title(),
                     u"Попыток пока нет: «Тесты» → «%1»"_qs.arg(command));
    }
};

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
