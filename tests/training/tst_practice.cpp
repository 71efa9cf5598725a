// How each practice mode chooses among the items of an interval — the review's order, the slow items,
// the rounds of confusions — and the sprints' records kept in the log.
#include "LogKit.h"
#include "Practice.h"
#include "ResultKit.h"
#include "Sprint.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 kDay0 = kJanuary2026 / kDayMs;

TPracticeItem Item(const QString& key, int position, TLogDirection direction = TLogDirection::NumberToImage) {
    return {{TLogDrill::Images99, direction, key}, u"образ "_qs + key, u"образ "_qs + key, position};
}

QList<TPracticeItem> Items(int count) {
    QList<TPracticeItem> items;
    for (int i = 0; i < count; ++i)
        items << Item(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i);
    return items;
}

TAnswer Asked(const TPracticeItem& item, qint64 at, bool good) {
    TAnswer a = Answer(item.Card.Drill, item.Card.Direction, item.Card.Key, at, 700, good ? 1500 : -1, false,
                       false, !good);
    a.Image = item.Image;
    return a;
}

// The keys in the order the review asks them, each answered as `good` says, until nothing is left or
// `limit` questions.
QStringList ReviewOrder(TCardDeck& deck, const QList<TPracticeItem>& items, qint64 now, int limit,
                        const std::function<bool(const QString&)>& good) {
    QStringList asked;
    int last = -1;
    for (int i = 0; i < limit; ++i) {
        const TReviewPlan plan =
            PlanReview(deck, items, now, now / kDayMs, (now / kDayMs + 1) * kDayMs, last);
        if (plan.Next < 0) break;
        last = plan.Next;
        asked << items[last].Card.Key;
        deck.Add(Asked(items[last], now, good(items[last].Card.Key)), now / kDayMs);
        now += 5000;
    }
    return asked;
}

// Everything the schedule and the statistics say of a log, spelled out for comparing two logs.
QStringList Figures(const QString& path, const QList<TPracticeItem>& items, qint64 now) {
    QStringList lines;
    const TCardDeck deck = ReadCardDeck(path);
    for (const TPracticeItem& item : items) {
        const TCardState c = deck.Card(item.Card, item.Image);
        lines << QStringLiteral("card %1/%2: %3 %4 %5 %6 %7 %8 %9 last %10 %11 %12")
                     .arg(int(item.Card.Direction))
                     .arg(item.Card.Key)
                     .arg(int(c.Fsrs.State))
                     .arg(c.Fsrs.Stability, 0, 'g', 12)
                     .arg(c.Fsrs.Difficulty, 0, 'g', 12)
                     .arg(c.Fsrs.DueMs)
                     .arg(c.Fsrs.Reps)
                     .arg(c.Fsrs.Lapses)
                     .arg(c.ReviewDay)
                     .arg(c.LastMs)
                     .arg(c.LastDay)
                     .arg(c.LastGood);
    }
    const qint64 today = now / kDayMs, tomorrow = (today + 1) * kDayMs;
    const TDueCounts due = CountDue(deck, items, today, tomorrow);
    const TReviewPlan plan = PlanReview(deck, items, now, today, tomorrow, -1);
    lines << QStringLiteral("due %1 %2, review %3 %4 next %5")
                 .arg(due.Today)
                 .arg(due.Week)
                 .arg(plan.Due)
                 .arg(plan.New)
                 .arg(plan.Next);
    const auto recent = ReadRecentThinkTimes(path, TLogDrill::Images99, 5);
    for (const TPracticeItem& item : items) {
        QStringList times;
        for (qint64 t : recent.value(item.Card))
            times << QString::number(t);
        lines << QStringLiteral("recent %1/%2: %3")
                     .arg(int(item.Card.Direction))
                     .arg(item.Card.Key, times.join(u' '));
    }
    const TSlowPlan slow = PlanSlow(recent, items, 1000, -1);
    lines << QStringLiteral("slow %1 next %2").arg(slow.Left).arg(slow.Next);
    const TLogStats stats = ReadLogStats(path);
    for (const TItemStats& i : stats.Items)
        lines << QStringLiteral("item %1/%2/%3: %4 median %5 last %6 hints %7 shown %8 seen %9")
                     .arg(int(i.Drill))
                     .arg(int(i.Direction))
                     .arg(i.Key)
                     .arg(i.Answers)
                     .arg(i.MedianThinkMs)
                     .arg(i.LastThinkMs)
                     .arg(i.HintRate)
                     .arg(i.AnswerRate)
                     .arg(i.LastSeenMs);
    for (const TDayStats& d : stats.Days)
        lines << QStringLiteral("day %1: %2 median %3")
                     .arg(d.Day.toString(Qt::ISODate))
                     .arg(d.Answers)
                     .arg(d.MedianThinkMs);
    for (const TItemStats& i : stats.Slowest)
        lines << QStringLiteral("slowest %1/%2").arg(int(i.Direction)).arg(i.Key);
    return lines;
}

} // namespace

class TestPractice : public QObject {
    Q_OBJECT
private slots:
    // New cards come in the interval's order; a card answered right today is done for the day.
    void reviewOfNewCardsGoesInOrder() {
        TCardDeck deck;
        const QList<TPracticeItem> items = Items(4);
        QCOMPARE(ReviewOrder(deck, items, kJanuary2026, 10, [](const QString&) { return true; }),
                 (QStringList{u"00"_qs, u"01"_qs, u"02"_qs, u"03"_qs}));
        const TReviewPlan done =
            PlanReview(deck, items, kJanuary2026 + 60000, kDay0, (kDay0 + 1) * kDayMs, -1);
        QCOMPARE(done.Next, -1);
        QCOMPARE(done.Due, 0);
        QCOMPARE(done.New, 0);
        // Learnt today, due again within minutes by the learning steps: not before tomorrow.
        QCOMPARE(done.NextDueMs, (kDay0 + 1) * kDayMs);
    }

    // A card answered wrong comes round again, but not twice in a row while another one is waiting;
    // once answered right, it is done for the day.
    void aForgottenCardComesRoundAgainToday() {
        TCardDeck deck;
        const QList<TPracticeItem> items = Items(3);
        int slips = 2;
        const QStringList order = ReviewOrder(
            deck, items, kJanuary2026, 10, [&](const QString& key) { return key != u"01" || slips-- <= 0; });
        QCOMPARE(order, (QStringList{u"00"_qs, u"01"_qs, u"02"_qs, u"01"_qs, u"01"_qs}));
    }

    // Days later: the due cards first, the most overdue first; then the new ones in order; the counts
    // say what is waiting.
    void dueCardsComeFirstMostOverdueFirst() {
        TCardDeck deck;
        const QList<TPracticeItem> items = Items(5);
        // 03 learnt on day 0, 01 on day 2, 04 on day 2 but forgotten: each falls due some days later.
        deck.Add(Asked(items[3], kJanuary2026, true), kDay0);
        deck.Add(Asked(items[1], kJanuary2026 + 2 * kDayMs, true), kDay0 + 2);
        deck.Add(Asked(items[4], kJanuary2026 + 2 * kDayMs, false), kDay0 + 2);
        const qint64 later = kJanuary2026 + 40 * kDayMs;
        const TReviewPlan plan =
            PlanReview(deck, items, later, later / kDayMs, (later / kDayMs + 1) * kDayMs, -1);
        QCOMPARE(plan.Due, 3);
        QCOMPARE(plan.New, 2);
        QStringList byDue;
        for (int i : {3, 1, 4})
            byDue << items[i].Card.Key;
        std::sort(byDue.begin(), byDue.end(), [&](const QString& a, const QString& b) {
            return deck.Card(items[a.toInt()].Card).Fsrs.DueMs < deck.Card(items[b.toInt()].Card).Fsrs.DueMs;
        });
        const QStringList order = ReviewOrder(deck, items, later, 10, [](const QString&) { return true; });
        QCOMPARE(order, byDue + QStringList({u"00"_qs, u"02"_qs}));
    }

    // A card answered for another image is new again, and its item is asked as new.
    void aChangedImageMakesTheCardNew() {
        TCardDeck deck;
        QList<TPracticeItem> items = Items(2);
        deck.Add(Asked(items[0], kJanuary2026, true), kDay0);
        deck.Add(Asked(items[1], kJanuary2026, true), kDay0);
        items[1].Image = u"новый образ"_qs;
        // Later the same day: 00 is done for today, 01 is new.
        const TReviewPlan plan =
            PlanReview(deck, items, kJanuary2026 + 3600000, kDay0, (kDay0 + 1) * kDayMs, -1);
        QCOMPARE(plan.New, 1);
        QCOMPARE(plan.Next, 1);
    }

    void medianOfThinkTimes_data() {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<qint64>("median");
        QTest::newRow("none") << QList<qint64>{} << qint64(-1);
        QTest::newRow("odd") << QList<qint64>{3000, 1000, 2000} << qint64(2000);
        QTest::newRow("even") << QList<qint64>{1000, 4000, 2000, 3000} << qint64(2500);
        QTest::newRow("nothing typed is slowest")
            << QList<qint64>{-1, 500, -1} << std::numeric_limits<qint64>::max();
        QTest::newRow("one untyped of four") << QList<qint64>{-1, 500, 700, 900} << qint64(800);
    }
    void medianOfThinkTimes() {
        QFETCH(QList<qint64>, times);
        QFETCH(qint64, median);
        QCOMPARE(MedianThinkMs(times), median);
    }

    // Slow items come slowest first, and keep coming until their median is under the target; items
    // never answered, or outside the interval, are not asked.
    void slowItemsComeUntilTheyAreQuick() {
        const QList<TPracticeItem> items = Items(4);
        QHash<TCardId, QList<qint64>> recent;
        recent[items[0].Card] = {900, 1000};
        recent[items[1].Card] = {3000, 2500, 2600};
        recent[items[2].Card] = {5000, -1};
        recent[Item(u"50"_qs, 50).Card] = {9000};
        TSlowPlan plan = PlanSlow(recent, items, 2000, -1);
        QCOMPARE(plan.Left, 2);
        QCOMPARE(plan.Next, 2);
        // Not the same one twice in a row while another is slow.
        QCOMPARE(PlanSlow(recent, items, 2000, 2).Next, 1);
        recent[items[1].Card] = {2600, 900, 1000};
        plan = PlanSlow(recent, items, 2000, 2);
        QCOMPARE(plan.Left, 1);
        QCOMPARE(plan.Next, 2);
        recent[items[2].Card] = {1500, 1600, 1700};
        plan = PlanSlow(recent, items, 2000, 2);
        QCOMPARE(plan.Left, 0);
        QCOMPARE(plan.Next, -1);
        QCOMPARE(PlanSlow(recent, items, 1500, -1).Left, 1);
    }

    // The most frequent pairs first, each as the item and then the one whose answer was given for it;
    // a pair confused both ways is one pair; pairs outside the interval are left out.
    void confusionRoundAlternatesThePairs() {
        QList<TPracticeItem> items = Items(6);
        items << Item(u"03"_qs, 3, TLogDirection::ImageToNumber);
        items.last().Answer = u"03"_qs;
        const auto c = [](TLogDirection direction, const QString& key, const QString& given, int count) {
            return TConfusionStats{TLogDrill::Images99, direction, key, given, count};
        };
        const QList<TConfusionStats> confusions{
            c(TLogDirection::NumberToImage, u"01"_qs, u"образ 04"_qs, 3),
            c(TLogDirection::NumberToImage, u"02"_qs, u"образ 05"_qs, 7),
            c(TLogDirection::NumberToImage, u"05"_qs, u"образ 02"_qs, 2),
            c(TLogDirection::NumberToImage, u"00"_qs, u"образ 77"_qs, 9),
            c(TLogDirection::ImageToNumber, u"03"_qs, u"01"_qs, 1),
            c(TLogDirection::NumberToImage, u"03"_qs, u"образ 00"_qs, 1),
        };
        QCOMPARE(ConfusionRound(confusions, items, 5), (QList<int>{2, 5, 1, 4, 3, 0}));
        QCOMPARE(ConfusionRound(confusions, items, 1), (QList<int>{2, 5}));
        QVERIFY(ConfusionRound({}, items, 5).isEmpty());
    }

    // A letter's digit answers two letters: the one at the same place in its pair is the pair asked.
    void aLetterIsPairedWithTheLetterAtTheSamePlace() {
        QList<TPracticeItem> items;
        const QString letters = u"НМГЖДТКХЧЩ"_qs;
        for (int i = 0; i < letters.size(); ++i)
            items.append({{TLogDrill::Letters, TLogDirection::LetterToDigit, QString(letters[i])},
                          QString(),
                          QString::number(i / 2),
                          i});
        const QList<TConfusionStats> confusions{
            {TLogDrill::Letters, TLogDirection::LetterToDigit, u"Ж"_qs, u"4"_qs, 2},
            {TLogDrill::Letters, TLogDirection::LetterToDigit, u"Д"_qs, u"3"_qs, 1}};
        QCOMPARE(ConfusionRound(confusions, items, 5), (QList<int>{3, 9, 4, 6}));
    }

    // Each round is kept; the best of a drill and interval is the most right answers, the earliest of a
    // tie; other intervals and drills have records of their own.
    void sprintRecordsPerDrillAndInterval() {
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), {});
        const TSprintKept first =
            KeepSprint(path, Round(TLogDrill::Images99, 0, 99, 20, kJanuary2026), QTimeZone::utc());
        QVERIFY(first.IsBest);
        const TSprintKept worse =
            KeepSprint(path, Round(TLogDrill::Images99, 0, 99, 18, kJanuary2026 + 1000), QTimeZone::utc());
        QVERIFY(!worse.IsBest);
        QCOMPARE(worse.Best.Right, 20);
        QCOMPARE(worse.Best.StartedAtMs, kJanuary2026);
        const TSprintKept tie =
            KeepSprint(path, Round(TLogDrill::Images99, 0, 99, 20, kJanuary2026 + 2000), QTimeZone::utc());
        QVERIFY(!tie.IsBest);
        QVERIFY(KeepSprint(path, Round(TLogDrill::Images99, 10, 19, 5, kJanuary2026 + 3000), QTimeZone::utc())
                    .IsBest);
        QVERIFY(
            KeepSprint(path, Round(TLogDrill::Images999, 0, 999, 9, kJanuary2026), QTimeZone::utc()).IsBest);
        QVERIFY(
            KeepSprint(path, Round(TLogDrill::Letters, 0, 999, 31, kJanuary2026), QTimeZone::utc()).IsBest);
        QStringList bests;
        for (const TSprint& s : ReadSprintBests(path))
            bests << QStringLiteral("%1 %2-%3: %4 @%5")
                         .arg(int(s.Drill))
                         .arg(s.Lo)
                         .arg(s.Hi)
                         .arg(s.Right)
                         .arg(s.StartedAtMs - kJanuary2026);
        QCOMPARE(bests, (QStringList{u"0 0-999: 31 @0"_qs, u"1 0-99: 20 @0"_qs, u"1 10-19: 5 @3000"_qs,
                                     u"2 0-999: 9 @0"_qs}));
        QCOMPARE(Rows(path, u"SELECT count(*), sum(asked) FROM sprint"_qs), QStringList{u"6 | 115"_qs});
    }
    // A question only glanced at (nothing typed, no hint, no answer shown) is not an answer: a log holding
    // such rows, as earlier versions wrote them, schedules, counts and times everything as the same log
    // without them.
    void glancesChangeNothing() {
        const QList<TPracticeItem> items{Item(u"07"_qs, 7), Item(u"12"_qs, 12), Item(u"31"_qs, 31),
                                         Item(u"07"_qs, 7, TLogDirection::ImageToNumber)};
        const auto glance = [](const TPracticeItem& item, qint64 at) {
            TAnswer a =
                Answer(item.Card.Drill, item.Card.Direction, item.Card.Key, at, -1, -1, false, false, true);
            a.Image = item.Image;
            return a;
        };
        QList<TAnswer> answers, withGlances;
        for (int day = 0; day < 12; ++day) {
            const qint64 at = kJanuary2026 + day * kDayMs;
            answers << Asked(items[0], at, day % 4 != 3) << Asked(items[1], at + 60000, true);
            if (day % 3 == 0) answers << Asked(items[3], at + 120000, day != 6);
            // Glanced at before its answer of the day, after it, and on days it was not answered.
            withGlances << glance(items[0], at - 1000)
                        << answers.mid(answers.size() - (day % 3 == 0 ? 3 : 2));
            withGlances << glance(items[1], at + 90000) << glance(items[2], at + 100000);
            if (day % 3 != 0) withGlances << glance(items[3], at + 120000);
        }
        QTemporaryDir plain, glanced;
        const QString plainLog = WriteLog(plain.path(), answers);
        const QString glancedLog = WriteLog(glanced.path(), withGlances);
        QCOMPARE(Rows(glancedLog, u"SELECT count(*) FROM answer"_qs).value(0).toInt(), withGlances.size());
        const qint64 now = kJanuary2026 + 12 * kDayMs;
        QCOMPARE(Figures(glancedLog, items, now), Figures(plainLog, items, now));
    }

    // The statistics' count of cards due today is the review's: a card answered right today waits for
    // tomorrow in both, even when its schedule comes round again later today.
    void dueTodayIsWhatTheReviewAsks() {
        const QList<TPracticeItem> items = Items(3);
        TCardDeck deck;
        // 00 answered right for the first time today: its learning step falls due in minutes.
        deck.Add(Asked(items[0], kJanuary2026, true), kDay0);
        // 01 answered yesterday, due today; 02 forgotten today.
        deck.Add(Asked(items[1], kJanuary2026 - 3 * kDayMs, true), kDay0 - 3);
        deck.Add(Asked(items[2], kJanuary2026, false), kDay0);
        QVERIFY(deck.Card(items[0].Card, items[0].Image).Fsrs.DueMs < (kDay0 + 1) * kDayMs);
        const qint64 evening = (kDay0 + 1) * kDayMs - 60000;
        const TReviewPlan plan = PlanReview(deck, items, evening, kDay0, (kDay0 + 1) * kDayMs, -1);
        const TDueCounts due = CountDue(deck, items, kDay0, (kDay0 + 1) * kDayMs);
        QCOMPARE(plan.Due, 2);
        QCOMPARE(due.Today, plan.Due);
        QCOMPARE(due.Week, 1);
    }

    // A round without a right answer is kept but is no record: not announced, not listed, and the next
    // round with right answers is the record.
    void sprintWithoutARightAnswerIsNoRecord() {
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), {});
        TSprint s;
        s.Drill = TLogDrill::Images99;
        s.Lo = 0;
        s.Hi = 99;
        s.StartedAtMs = kJanuary2026;
        s.Asked = 4;
        const TSprintKept nothing = KeepSprint(path, s, QTimeZone::utc());
        QVERIFY(!nothing.IsBest);
        QVERIFY(!nothing.HasBest());
        QVERIFY(ReadSprintBests(path).isEmpty());
        s.StartedAtMs += 60000;
        s.Right = 1;
        const TSprintKept one = KeepSprint(path, s, QTimeZone::utc());
        QVERIFY(one.IsBest);
        s.StartedAtMs += 60000;
        s.Right = 0;
        const TSprintKept again = KeepSprint(path, s, QTimeZone::utc());
        QVERIFY(!again.IsBest);
        QCOMPARE(again.Best.Right, 1);
        QCOMPARE(ReadSprintBests(path).size(), 1);
        QCOMPARE(ReadSprintBests(path).value(0).Right, 1);
    }
};

QTEST_GUILESS_MAIN(TestPractice)
#include "tst_practice.moc"
