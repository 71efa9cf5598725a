// The cards replayed from the answer log: the grade of an answer, the day rule (only a card's first
// answer of a calendar day moves its schedule), the image rule (a card whose image changed starts over),
// and the deck read from a real log file agreeing with the same answers replayed in memory.
#include "Cards.h"
#include "LogKit.h"

#include <QTemporaryDir>
#include <QTest>

// Makes TAnswer known to Qt's meta-type system, which the typed columns of the test tables and
// QFETCH go through. The macro belongs at global scope, so it stands before the unnamed namespace.
Q_DECLARE_METATYPE(TAnswer)

namespace {

const TCardId kCard{TLogDrill::Images99, TLogDirection::NumberToImage, u"07"_qs};

// Whole days since 1970-01-01 in UTC, rounded down on both sides of zero. Plain division would
// round -1 ms up to day 0; shifted by kDayMs - 1 first, it gives day -1. Logs from WriteLog use
// UTC days by default, so replayed and logged answers fall on the same days.
qint64 DayOf(qint64 ms) {
    return ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs;
}

// An answer of kCard typed right with no help, which Grade rates Good. Without an image the field
// stays a null string, as for answers logged before images were kept.
TAnswer Good(qint64 at, const QString& image = QString()) {
    TAnswer a = Answer(kCard.Drill, kCard.Direction, kCard.Key, at, 800, 1500);
    a.Image = image;
    return a;
}

// Something was typed after 800 ms but never the right answer, so the time to right is -1 and the
// answer is marked unanswered, which Grade rates Again.
TAnswer Again(qint64 at, const QString& image = QString()) {
    TAnswer a = Answer(kCard.Drill, kCard.Direction, kCard.Key, at, 800, -1, false, false, true);
    a.Image = image;
    return a;
}

// Feeds a fresh deck with default settings in list order. The day rule depends on that order, so a
// card's answers must be listed oldest first.
TCardDeck Replay(const QList<TAnswer>& answers) {
    TCardDeck deck;
    for (const TAnswer& a : answers)
        deck.Add(a, DayOf(a.ShownAtMs));
    return deck;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: the latter fills the table,
// and the test then runs once per row. The early tests work in memory through Replay; the later
// ones go through a log file in a temporary folder of their own.
class TestCards : public QObject {
    Q_OBJECT
private slots:
    void gradeOfAnAnswer_data() {
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<int>("rating");
        // The think time is fixed at 500 ms, so the rows differ just in what decides the grade.
        // Both rows with help have the same 1200 ms to right as the Good one, yet rate Again.
        const auto a = [](qint64 right, bool hint, bool shown, bool unanswered) {
            return Answer(kCard.Drill, kCard.Direction, kCard.Key, kJanuary2026, 500, right, hint, shown,
                          unanswered);
        };
        QTest::newRow("right alone") << a(1200, false, false, false) << int(TRating::Good);
        QTest::newRow("right after the hint") << a(1200, true, false, false) << int(TRating::Again);
        QTest::newRow("right after the answer") << a(1200, false, true, false) << int(TRating::Again);
        QTest::newRow("left unanswered") << a(-1, false, false, true) << int(TRating::Again);
    }
    void gradeOfAnAnswer() {
        QFETCH(TAnswer, answer);
        QFETCH(int, rating);
        QCOMPARE(int(TCardDeck::Grade(answer)), rating);
    }

    // Answers at hours from kJanuary2026: only the first of each UTC day counts. The expected card is the
    // scheduler's on those first answers alone.
    void onlyTheFirstAnswerOfADayMovesTheSchedule_data() {
        QTest::addColumn<QList<TAnswer>>("answers");
        // Indexes into the answers column of those expected to move the schedule.
        QTest::addColumn<QList<int>>("counted");
        const qint64 h = 3600 * 1000;
        QTest::newRow("one answer") << QList<TAnswer>{Good(kJanuary2026)} << QList<int>{0};
        QTest::newRow("a slip later the same day is practice")
            << QList<TAnswer>{Good(kJanuary2026), Again(kJanuary2026 + h), Again(kJanuary2026 + 2 * h)}
            << QList<int>{0};
        QTest::newRow("a wrong first answer is not mended the same day")
            << QList<TAnswer>{Again(kJanuary2026), Good(kJanuary2026 + h)} << QList<int>{0};
        // Depends on the time of day in kJanuary2026: 14 hours and 1 ms later must be past UTC
        // midnight, while the 2 hours of the slip row must not reach it. Moving the constant to
        // midnight would break this row. The third answer shares the second's day and is not
        // counted.
        QTest::newRow("next day counts, even within 24 hours")
            << QList<TAnswer>{Good(kJanuary2026), Good(kJanuary2026 + 14 * h + 1),
                              Again(kJanuary2026 + 15 * h)}
            << QList<int>{0, 1};
        // Days 0, 1 and 5, so the first answers are at indexes 0, 2 and 4. The Good at index 3
        // must not soften the Again at index 2.
        QTest::newRow("three days, two answers each") << QList<TAnswer>{Good(kJanuary2026),
                                                                        Again(kJanuary2026 + h),
                                                                        Again(kJanuary2026 + kDayMs),
                                                                        Good(kJanuary2026 + kDayMs + h),
                                                                        Good(kJanuary2026 + 5 * kDayMs),
                                                                        Good(kJanuary2026 + 5 * kDayMs + h)}
                                                      << QList<int>{0, 2, 4};
    }
    void onlyTheFirstAnswerOfADayMovesTheSchedule() {
        QFETCH(QList<TAnswer>, answers);
        QFETCH(QList<int>, counted);
        const TCardState card = Replay(answers).Card(kCard);
        const TFsrsScheduler scheduler;
        TFsrsCard expected;
        // Each review starts from the card the previous one returned, beginning with a default
        // card. The scheduler has default settings, as does the deck in Replay; the two must match
        // for the results to agree.
        for (int i : counted)
            expected = scheduler.Review(expected, TCardDeck::Grade(answers[i]), answers[i].ShownAtMs);
        QCOMPARE(card.Fsrs.Reps, expected.Reps);
        QCOMPARE(card.Fsrs.DueMs, expected.DueMs);
        QCOMPARE(card.Fsrs.Stability, expected.Stability);
        QCOMPARE(card.Fsrs.Difficulty, expected.Difficulty);
        QCOMPARE(card.ReviewDay, DayOf(answers[counted.last()].ShownAtMs));
        // LastGood follows the very last answer, even one the schedule ignored. In the slip row
        // the counted answer is Good but the last is Again, so LastGood is false.
        QCOMPARE(card.LastGood, TCardDeck::Grade(answers.last()) == TRating::Good);
    }

    // Answers one day apart for the images given; the card is asked about for the image it has now. Reps
    // is how many answers the card counts (0: a new card).
    void aCardWhoseImageChangedStartsOver_data() {
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("reps");
        QTest::newRow("same image") << QStringList{u"лиса"_qs, u"лиса"_qs} << u"лиса"_qs << 2;
        QTest::newRow("capitals and spaces are not a change")
            << QStringList{u"ЛиСа"_qs, u"лиса "_qs} << u"  ЛИСА"_qs << 2;
        // No answer carries the new image here, so the change shows up only when the card is asked
        // for with its present image.
        QTest::newRow("changed in the table since") << QStringList{u"лиса"_qs, u"лиса"_qs} << u"лось"_qs << 0;
        QTest::newRow("changed between answers")
            << QStringList{u"лиса"_qs, u"лось"_qs, u"лось"_qs} << u"лось"_qs << 2;
        // Going back does not revive the old history: the second answer starts the card over, the
        // third starts it over again, and one review is left.
        QTest::newRow("changed and changed back")
            << QStringList{u"лиса"_qs, u"лось"_qs, u"лиса"_qs} << u"лиса"_qs << 1;
        // A missing image counts as unknown, not as different, so old answers keep their reviews
        // whatever image the card has now.
        QTest::newRow("answers kept before images were")
            << QStringList{QString(), QString()} << u"лиса"_qs << 2;
        QTest::newRow("an old answer, then images") << QStringList{QString(), u"лиса"_qs} << u"лиса"_qs << 2;
    }
    void aCardWhoseImageChangedStartsOver() {
        QFETCH(QStringList, images);
        QFETCH(QString, now);
        QFETCH(int, reps);
        QList<TAnswer> answers;
        // One answer a day, so that the day rule drops none and Reps depends on the images alone.
        for (int i = 0; i < images.size(); ++i)
            answers << Good(kJanuary2026 + i * kDayMs, images[i]);
        const TCardState card = Replay(answers).Card(kCard, now);
        QCOMPARE(card.Fsrs.Reps, reps);
        QCOMPARE(card.IsNew(), reps == 0);
    }

    // A month of answers of several cards, written through the program's log and read back, gives the
    // cards the same answers give in memory; today's answers all count for the "again" rule.
    void deckReadFromTheLogAgreesWithTheReplay() {
        QList<TAnswer> answers;
        const QStringList keys{u"07"_qs, u"12"_qs, u"31"_qs};
        int n = 0;
        // A card gets one to three answers a day: on day 0, key 07 gets 1 + 7 % 3 = 2 and key 12
        // gets 1. They are ten minutes apart, in time order within a card but not across cards.
        // Every fifth answer overall, by n, is left unanswered.
        for (int day = 0; day < 30; ++day)
            for (const QString& key : keys)
                for (int i = 0; i < 1 + (day + key.toInt()) % 3; ++i, ++n) {
                    TAnswer a = Answer(TLogDrill::Images99, TLogDirection::NumberToImage, key,
                                       kJanuary2026 + day * kDayMs + i * 600000 + key.toInt() * 1000, 700,
                                       n % 5 == 0 ? -1 : 1500, false, false, n % 5 == 0);
                    // Card 12 changes its image from day 20 on; the other two keep theirs
                    // throughout.
                    a.Image = day < 20 || key != u"12" ? u"образ"_qs : u"другой"_qs;
                    answers << a;
                }
        answers << Answer(TLogDrill::Letters, TLogDirection::LetterToDigit, u"Н"_qs, kJanuary2026, 500, 900);
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), answers);
        const TCardDeck read = ReadCardDeck(path);
        const TCardDeck replayed = Replay(answers);
        // Three image cards and the single letter card.
        QCOMPARE(read.Size(), 4);
        for (const QString& key : keys) {
            const TCardId id{TLogDrill::Images99, TLogDirection::NumberToImage, key};
            // Asking with both images covers a card that matches and one that has to start over,
            // for every key.
            for (const QString& image : {u"образ"_qs, u"другой"_qs}) {
                const TCardState a = read.Card(id, image), b = replayed.Card(id, image);
                QCOMPARE(a.Fsrs.Reps, b.Fsrs.Reps);
                QCOMPARE(a.Fsrs.DueMs, b.Fsrs.DueMs);
                QCOMPARE(a.Fsrs.Stability, b.Fsrs.Stability);
                QCOMPARE(a.LastGood, b.LastGood);
                QCOMPARE(a.LastDay, b.LastDay);
            }
        }
        QCOMPARE(
            read.Card({TLogDrill::Images99, TLogDirection::NumberToImage, u"12"_qs}, u"образ"_qs).Fsrs.Reps,
            0);
        QCOMPARE(read.Card({TLogDrill::Letters, TLogDirection::LetterToDigit, u"Н"_qs}).Fsrs.Reps, 1);
    }

    // A snapshot of the cards spares a start the replay of the answers before it, and gives the same
    // cards; one made with other scheduler settings is not used.
    void snapshotHoldsTheCardsUpToItsAnswer() {
        QList<TAnswer> first, later;
        for (int day = 0; day < 6; ++day) {
            // Days 0 and 3 are Again, the rest Good, so the snapshot is taken from a card with
            // mixed grades.
            first << (day % 3 ? Good(kJanuary2026 + day * kDayMs, u"лиса"_qs)
                              : Again(kJanuary2026 + day * kDayMs, u"лиса"_qs));
            later << (day % 2 ? Good(kJanuary2026 + (day + 6) * kDayMs, u"лиса"_qs)
                              : Again(kJanuary2026 + (day + 6) * kDayMs, u"лиса"_qs));
        }
        // The image changes after the snapshot, so the card restored from it must still start over
        // when these answers are added.
        later << Good(kJanuary2026 + 12 * kDayMs, u"лось"_qs) << Good(kJanuary2026 + 13 * kDayMs, u"лось"_qs);
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), first);
        const TCardDeck before = ReadCardDeck(path);
        QCOMPARE(before.Replayed, 6);
        SaveCardSnapshot(path, before);
        // Opens the same folder again, so these eight answers are added to the file that already
        // holds the first six and the snapshot.
        WriteLog(dir.path(), later);

        const TCardDeck read = ReadCardDeck(path);
        // Eight, not fourteen, shows that the snapshot stood in for the first six answers.
        // UpToAnswer is the last answer's row id, 6 + 8 = 14.
        QCOMPARE(read.Replayed, 8);
        QCOMPARE(read.UpToAnswer, 14);
        const TCardDeck whole = Replay(first + later);
        for (const QString& image : {u"лиса"_qs, u"лось"_qs}) {
            const TCardState a = read.Card(kCard, image), b = whole.Card(kCard, image);
            QCOMPARE(a.Fsrs.Reps, b.Fsrs.Reps);
            QCOMPARE(a.Fsrs.DueMs, b.Fsrs.DueMs);
            QCOMPARE(a.Fsrs.Stability, b.Fsrs.Stability);
            QCOMPARE(a.Fsrs.Difficulty, b.Fsrs.Difficulty);
            QCOMPARE(a.Fsrs.Lapses, b.Fsrs.Lapses);
            QCOMPARE(a.ReviewDay, b.ReviewDay);
            QCOMPARE(a.LastGood, b.LastGood);
        }
        // The retention must differ from the default the snapshot was made with; then all fourteen
        // answers are replayed.
        TFsrsParams other;
        other.DesiredRetention = 0.85;
        QCOMPARE(ReadCardDeck(path, other).Replayed, 14);
    }

    // The latest think times of each item, oldest first; nothing typed reads -1.
    void recentThinkTimesAreTheLatestOfEachItem() {
        QList<TAnswer> answers;
        // Think times run 100, 200 and so on to 800, except the seventh, which is -1. The latest
        // five are therefore 400, 500, 600, -1 and 800.
        for (int i = 0; i < 8; ++i)
            answers << Answer(TLogDrill::Images99, TLogDirection::NumberToImage, u"07"_qs,
                              kJanuary2026 + i * 1000, i == 6 ? -1 : 100 * (i + 1), 2000);
        // Same key in the other direction is an item of its own, and its list is shorter than the
        // limit of five. The 999 answer below belongs to another drill and is left out, hence two
        // items.
        answers << Answer(TLogDrill::Images99, TLogDirection::ImageToNumber, u"07"_qs, kJanuary2026, 4000,
                          5000);
        answers << Answer(TLogDrill::Images999, TLogDirection::NumberToImage, u"007"_qs, kJanuary2026, 4000,
                          5000);
        QTemporaryDir dir;
        const auto recent = ReadRecentThinkTimes(WriteLog(dir.path(), answers), TLogDrill::Images99, 5);
        QCOMPARE(recent.size(), 2);
        QCOMPARE(recent.value({TLogDrill::Images99, TLogDirection::NumberToImage, u"07"_qs}),
                 (QList<qint64>{400, 500, 600, -1, 800}));
        QCOMPARE(recent.value({TLogDrill::Images99, TLogDirection::ImageToNumber, u"07"_qs}),
                 QList<qint64>{4000});
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCards)
#include "tst_cards.moc"
