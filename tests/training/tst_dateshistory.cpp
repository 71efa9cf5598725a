// Attempts at dates in the answer log: the wrong years that come round as image cards, and an attempt kept
// and read back with the best at its count.
#include "DatesHistory.h"
#include "FixedTimes.h"
#include "LogKit.h"
#include "LogStats.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// One date shown as `year`, recalled as `typed` (none for a blank).
TDatesRecord OneDate(TYearSplit split, int year, std::optional<int> typed) {
    TDatesRecord record;
    record.StartedAtMs = kJune2024;
    record.Split = split;
    record.Years = {year};
    record.Events = {u"Пингвин чинит мост"_qs};
    record.Order = {0};
    record.Typed = {typed};
    return record;
}

// Three dates, the recall in another order: the first right, the second wrong, the third blank.
TDatesRecord ThreeDates(qint64 memorisingMs, int halfPoints) {
    TDatesRecord record;
    record.StartedAtMs = kJune2024;
    record.LimitMs = 5 * 60 * kSecond;
    record.MemorisingMs = memorisingMs;
    record.RecallMs = 40 * kSecond;
    record.Years = {1987, 1203, 2050};
    record.Events = {u"Пингвин чинит мост"_qs, u"Кот\tпоёт"_qs, u"Слон читает письмо"_qs};
    record.Order = {2, 0, 1};
    record.Typed = {std::nullopt, 1987, 1213};
    record.Right = 1;
    record.Wrong = 1;
    record.HalfPoints = halfPoints;
    return record;
}

} // namespace

class TestDatesHistory : public QObject {
    Q_OBJECT

private slots:
    // Each part of a wrong year that has an image is a card of its table, confused with what was typed.
    void wrongYearsBecomeCards_data() {
        QTest::addColumn<bool>("thousands");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("typed");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("right") << false << 1987 << 1987 << QStringList();
        QTest::newRow("second half wrong") << false << 1987 << 1957 << QStringList{u"99 87→57"_qs};
        QTest::newRow("both halves wrong")
            << false << 1987 << 2086 << QStringList{u"99 19→20"_qs, u"99 87→86"_qs};
        QTest::newRow("1+3: the last three digits") << true << 1987 << 1957 << QStringList{u"999 987→957"_qs};
        QTest::newRow("1+3: the first digit has no image") << true << 1987 << 2987 << QStringList();
        QTest::newRow("blank: not tried") << false << 1987 << -1 << QStringList();
        QTest::newRow("a short year typed") << false << 1005 << 5 << QStringList{u"99 10→00"_qs};
    }
    void wrongYearsBecomeCards() {
        QFETCH(bool, thousands);
        QFETCH(int, year);
        QFETCH(int, typed);
        QFETCH(QStringList, cards);
        const TDatesRecord record = OneDate(thousands ? TYearSplit::Thousands : TYearSplit::Halves, year,
                                            typed < 0 ? std::nullopt : std::optional(typed));
        QStringList got;
        for (const TAnswer& answer : DatesAnswers(record)) {
            QVERIFY(answer.Unanswered);
            QCOMPARE(answer.ShownAtMs, kJune2024);
            QCOMPARE(answer.Direction, TLogDirection::NumberToImage);
            got << QStringLiteral("%1 %2→%3")
                       .arg(answer.Drill == TLogDrill::Images99 ? u"99"_qs : u"999"_qs, answer.Key,
                            answer.Confusions.join(u','));
        }
        QCOMPARE(got, cards);
    }

    // An attempt is kept whole and read back as it was; the best at its count is the most points, of equal
    // points the quicker memorisation; its wrong year comes round in the drill.
    void keptAndReadBack() {
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), {});
        const TDatesKept first = KeepDatesAttempt(path, ThreeDates(90 * kSecond, 2), QTimeZone::utc());
        QVERIFY(first.IsBest);
        QVERIFY(!KeepDatesAttempt(path, ThreeDates(95 * kSecond, 2), QTimeZone::utc()).IsBest);
        const TDatesKept quicker = KeepDatesAttempt(path, ThreeDates(80 * kSecond, 2), QTimeZone::utc());
        QVERIFY(quicker.IsBest);
        QCOMPARE(quicker.Best.MemorisingMs, 80 * kSecond);

        const QList<TDatesRecord> history = ReadDatesHistory(path);
        QCOMPARE(history.size(), 3);
        const TDatesRecord expected = ThreeDates(90 * kSecond, 2);
        const TDatesRecord& read = history[0];
        QCOMPARE(read.Years, expected.Years);
        QCOMPARE(read.Events, expected.Events);
        QCOMPARE(read.Order, expected.Order);
        QCOMPARE(read.Typed, expected.Typed);
        QCOMPARE(read.LimitMs, expected.LimitMs);
        QCOMPARE(read.RecallMs, expected.RecallMs);
        QCOMPARE(read.Right, 1);
        QCOMPARE(read.Wrong, 1);
        QCOMPARE(read.HalfPoints, 2);
        const QList<TDatesBest> bests = ReadDatesBests(path);
        QCOMPARE(bests.size(), 1);
        QCOMPARE(bests[0].Count, 3);
        QCOMPARE(bests[0].MemorisingMs, 80 * kSecond);

        const TLogStats stats = ReadLogStats(path);
        QCOMPARE(stats.Items.size(), 1);
        QCOMPARE(stats.Items[0].Key, u"03"_qs);
        QCOMPARE(stats.Confusions.size(), 1);
        QCOMPARE(stats.Confusions[0].Given, u"13"_qs);
        // Kept beside their attempt, the cards are no glances at a question: each of the three counts.
        QCOMPARE(stats.Items[0].Answers, 3);
    }

    void recordsThatDisagreeAreRefused() {
        TDatesRecord record = ThreeDates(1000, 0);
        record.Typed.removeLast();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DatesAnswers(record));
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), {});
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, KeepDatesAttempt(path, record));
        QVERIFY(ReadDatesHistory(path).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDatesHistory)
#include "tst_dateshistory.moc"
