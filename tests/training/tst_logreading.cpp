// The whole reading of the log behind the statistics window: the figures of the answers, the attempts at
// long numbers and at dates with their bests and the sprints' records, each as its own reader gives it,
// read through one connection to the file.
#include "LogKit.h"
#include "LogReading.h"
#include "ResultKit.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList Items(const QList<TItemStats>& items) {
    return Lines(items, [](const TItemStats& i) {
        return QStringLiteral("%1/%2/%3: %4 answers, median %5, last %6")
            .arg(DrillText(i.Drill), DirectionText(i.Direction), i.Key)
            .arg(i.Answers)
            .arg(i.MedianThinkMs)
            .arg(i.LastThinkMs);
    });
}

QStringList Confusions(const QList<TConfusionStats>& confusions) {
    return Lines(confusions, [](const TConfusionStats& c) {
        return QStringLiteral("%1 -> %2 x%3").arg(c.Key, c.Given).arg(c.Count);
    });
}

QStringList Attempts(const QList<TNumberRecord>& attempts) {
    return Lines(attempts, [](const TNumberRecord& a) {
        return QStringLiteral("#%1 %2 / %3: %4").arg(a.Id).arg(a.Number, a.Typed).arg(a.Score);
    });
}

QStringList Bests(const QList<TNumberBest>& bests) {
    return Lines(bests, [](const TNumberBest& b) {
        return QStringLiteral("%1 digits: %2 in %3 ms").arg(b.Digits).arg(b.Score).arg(b.MemorisingMs);
    });
}

QStringList DatesAttempts(const QList<TDatesRecord>& attempts) {
    return Lines(attempts, [](const TDatesRecord& a) {
        return QStringLiteral("#%1 %2 dates: %3 half points").arg(a.Id).arg(a.Count()).arg(a.HalfPoints);
    });
}

QStringList DatesBests(const QList<TDatesBest>& bests) {
    return Lines(bests, [](const TDatesBest& b) {
        return QStringLiteral("%1 dates: %2 half points in %3 ms")
            .arg(b.Count)
            .arg(b.HalfPoints)
            .arg(b.MemorisingMs);
    });
}

// Two dates shown on day three, memorised for `memorisingMs` and recalled in the order shown as `typed`,
// nothing typed wrong: a point for each year typed.
TDatesRecord TwoDates(const QList<std::optional<int>>& typed, qint64 memorisingMs) {
    TDatesRecord record;
    record.StartedAtMs = kJune2024 + 2 * kDayMs;
    record.MemorisingMs = memorisingMs;
    record.Years = {1812, 1066};
    record.Events = {u"Пингвин чинит мост"_qs, u"Слон читает письмо"_qs};
    record.Order = {0, 1};
    record.Typed = typed;
    for (int i = 0; i < 2; ++i)
        record.Right += typed[i] == record.Years[i];
    record.HalfPoints = 2 * record.Right;
    return record;
}

QStringList Sprints(const QList<TSprint>& sprints) {
    return Lines(sprints, [](const TSprint& s) {
        return QStringLiteral("%1 %2-%3: %4").arg(DrillText(s.Drill)).arg(s.Lo).arg(s.Hi).arg(s.Right);
    });
}

// A log with something in every part: answers on two days with confusions, attempts at two lengths on a
// third (whose wrong group is an answer of that day), two attempts at dates, the sprints of two drills.
QString FilledLog(const QString& folder) {
    using D = TLogDrill;
    using R = TLogDirection;
    const QString path =
        WriteLog(folder, {Answer(D::Images99, R::NumberToImage, u"34"_qs, kJune2024, 400, 900, false, false,
                                 false, {u"мак"_qs}),
                          Answer(D::Images99, R::NumberToImage, u"34"_qs, kJune2024 + 1000, 800, 1200),
                          Answer(D::Letters, R::LetterToDigit, u"Н"_qs, kJune2024 + kDayMs, 300, 500, false,
                                 false, false, {u"7"_qs}),
                          Answer(D::Images999, R::ImageToNumber, u"034"_qs, kJune2024 + kDayMs, 2500, 3000)});
    TFakeClock clock;
    clock.SetWall(kJune2024 + 2 * kDayMs);
    KeepNumberAttempt(path, Finished(clock, Run(20, 2, 0, 30000, 30000, -1, {0})), QTimeZone::utc());
    KeepNumberAttempt(path, Finished(clock, Run(40, 2, 0, 80000)), QTimeZone::utc());
    KeepNumberAttempt(path, Finished(clock, Run(20, 2, 0, 25000), 2), QTimeZone::utc());
    KeepDatesAttempt(path, TwoDates({1812, 1066}, 50000), QTimeZone::utc());
    KeepDatesAttempt(path, TwoDates({1812, std::nullopt}, 20000), QTimeZone::utc());
    KeepSprint(path, Round(D::Images99, 0, 99, 12, kJune2024), QTimeZone::utc());
    KeepSprint(path, Round(D::Letters, 0, 999, 30, kJune2024 + 1000), QTimeZone::utc());
    return path;
}

} // namespace

class TestLogReading : public QObject {
    Q_OBJECT

private slots:
    void wholeReadingIsEachReaderAtOnce_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("slowest");
        QTest::addColumn<int>("confusions");
        QTest::newRow("top one") << 1 << 1 << 1;
        // Three items have think times; two answers and a wrong group of a number gave another's answer.
        QTest::newRow("top ten") << 10 << 3 << 3;
    }
    void wholeReadingIsEachReaderAtOnce() {
        QFETCH(int, top);
        QFETCH(int, slowest);
        QFETCH(int, confusions);
        QTemporaryDir dir;
        const QString path = FilledLog(dir.path());

        const qint64 before = LogConnectionsMade();
        const TLogReading reading = ReadWholeLog(path, top);
        QCOMPARE(LogConnectionsMade() - before, 1);

        const TLogStats stats = ReadLogStats(path, top);
        QCOMPARE(Items(reading.Stats.Items), Items(stats.Items));
        QCOMPARE(Items(reading.Stats.Slowest), Items(stats.Slowest));
        QCOMPARE(reading.Stats.Slowest.size(), slowest);
        QCOMPARE(Days(reading.Stats.Days), Days(stats.Days));
        QCOMPARE(reading.Stats.Days.size(), 3);
        QCOMPARE(Confusions(reading.Stats.Confusions), Confusions(stats.Confusions));
        QCOMPARE(reading.Stats.Confusions.size(), confusions);
        QCOMPARE(Attempts(reading.Attempts), Attempts(ReadNumberHistory(path)));
        QCOMPARE(reading.Attempts.size(), 3);
        QCOMPARE(Bests(reading.NumberBests), Bests(ReadNumberBests(path)));
        QCOMPARE(Bests(reading.NumberBests),
                 (QStringList{u"20 digits: 20 in 25000 ms"_qs, u"40 digits: 40 in 80000 ms"_qs}));
        QCOMPARE(Sprints(reading.SprintBests), Sprints(ReadSprintBests(path)));
        QCOMPARE(Sprints(reading.SprintBests), (QStringList{u"letters 0-999: 30"_qs, u"99 0-99: 12"_qs}));
        QCOMPARE(DatesAttempts(reading.DatesAttempts), DatesAttempts(ReadDatesHistory(path)));
        QCOMPARE(reading.DatesAttempts.size(), 2);
        QCOMPARE(DatesBests(reading.DatesBests), DatesBests(ReadDatesBests(path)));
        QCOMPARE(DatesBests(reading.DatesBests), QStringList{u"2 dates: 4 half points in 50000 ms"_qs});
        // Each reader alone opens the file for itself.
        QCOMPARE(LogConnectionsMade() - before, 1 + 6);
    }
};

QTEST_MAIN(TestLogReading)
#include "tst_logreading.moc"
