// The spaced-repetition scheduler: published schedules it must reproduce, how cards move between the
// learning steps and review, the bounds of difficulty, stability and interval, and the chance of recall.
#include "Fsrs.h"

#include <QDateTime>
#include <QTest>

#include <stdexcept>

// Data tables hold their cells by meta type, so both enums are registered for the columns and
// QFETCH calls below that use them.
Q_DECLARE_METATYPE(TRating)
Q_DECLARE_METATYPE(TFsrsState)

char* toString(TFsrsState state) {
    // QCOMPARE calls this overload to print a state when a comparison fails. The names are indexed
    // by the enum's number, so their order must match the enum's, and a state added there needs a
    // name here or the lookup runs past the end. Qt Test frees the returned text with delete[],
    // hence a fresh copy from qstrdup and not a pointer into the static array.
    static const char* const names[] = {"New", "Learning", "Review", "Relearning"};
    return qstrdup(names[static_cast<int>(state)]);
}

namespace {

// Times are in milliseconds and 64 bits wide. The type matters in the products below: 28 * kDay is
// 2,419,200,000, already more than a 32-bit int can hold.
constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kDay = 24 * 60 * kMinute;
// An arbitrary moment, 2022-11-29 12:30 UTC; only differences of time matter to the scheduler.
const qint64 kStart = QDateTime(QDate(2022, 11, 29), QTime(12, 30), Qt::UTC).toMSecsSinceEpoch();

// Turns a table's plain numbers into scheduler steps, in the same order. Nothing is checked here:
// an empty list gives no steps at all, and a zero passes through so that the scheduler's own
// refusal can be tested.
std::vector<std::chrono::minutes> Minutes(const QList<int>& values) {
    std::vector<std::chrono::minutes> steps;
    for (int value : values)
        steps.emplace_back(value);
    return steps;
}

// Builds a card in the middle of its life without going through earlier reviews. Reps and Lapses
// keep their defaults, which is why transitions() can expect exactly one repetition after one
// review. The due time is set to the last review, so the tests pick the moment of the next review
// freely.
TFsrsCard Card(TFsrsState state, int step, double stability, double difficulty, qint64 lastReviewMs) {
    TFsrsCard card;
    card.State = state;
    card.Step = step;
    card.Stability = stability;
    card.Difficulty = difficulty;
    card.LastReviewMs = lastReviewMs;
    card.DueMs = lastReviewMs;
    return card;
}

// Returns a draw that always gives the first or always the last of the n choices, and checks it is
// asked for at least one choice.
TFsrsScheduler::TDraw Extreme(bool last) {
    // The flag is captured by value because the returned function outlives this call. Without the
    // check an empty range would go unnoticed: with n = 0 the last choice would come out as -1 and
    // shift a due time by a day or more instead of failing.
    return [last](int n) {
        if (n < 1) throw std::logic_error("draw from an empty range");
        return last ? n - 1 : 0;
    };
}

} // namespace

// The current time is always passed to the scheduler as an argument, so results don't depend on
// the clock. Every test builds its own scheduler and shares no state with the others. A slot whose
// name ends in _data fills the table for the slot of the same name, which then runs once per row;
// a cell's type must match its column exactly, hence 0LL for qint64 columns.
class TestFsrs : public QObject {
    Q_OBJECT
private slots:
    // Every review made exactly when the card falls due: the whole days between each review and the
    // next due time follow the published schedule, through learning, a lapse and relearning.
    void reviewsWhenDue_followPublishedSchedule() {
        const TFsrsScheduler scheduler;
        // Thirteen ratings in all: six Good, two Again, five Good. The sixth Good brings the card
        // to a 498-day interval, so the first Again is a lapse from review and the second falls
        // within relearning.
        QList<TRating> ratings(6, TRating::Good);
        ratings << TRating::Again << TRating::Again;
        ratings << QList<TRating>(5, TRating::Good);
        TFsrsCard card;
        qint64 now = kStart;
        QList<qint64> days;
        for (TRating rating : ratings) {
            card = scheduler.Review(card, rating, now);
            // The wait is taken before now moves on to the due time; the other way round it would
            // always be 0. The division drops the part of a day, so a learning or relearning step
            // of some minutes shows as 0.
            days << (card.DueMs - now) / kDay;
            now = card.DueMs;
        }
        QCOMPARE(days, (QList<qint64>{0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21}));
        QCOMPARE(card.Reps, 13);
        // Two Again ratings but one lapse: the second was given while the card was already
        // relearning, and forgetting counts as a lapse just when it happens in review.
        QCOMPARE(card.Lapses, 1);
    }

    // Reviews at fixed gaps regardless of due times, including a same-day one and a learning card seen a
    // day later: the memory model ends where the published numbers say.
    void reviewsAtGivenGaps_reachPublishedMemory() {
        const TFsrsScheduler scheduler;
        // Each pair is the whole days since the previous review and the rating given then. The
        // first gap of 0 belongs to the new card, the second makes a same-day review, and the gap
        // of 1 meets the card a day later.
        const QList<std::pair<int, TRating>> history{{0, TRating::Again}, {0, TRating::Good},
                                                     {1, TRating::Good},  {3, TRating::Good},
                                                     {8, TRating::Good},  {21, TRating::Good}};
        TFsrsCard card;
        qint64 now = kStart + 7 * kMinute;
        for (const auto& [gap, rating] : history) {
            // The gap is added before the review, and the card's due time is ignored: memory must
            // depend on the time really elapsed, not on the wait that was planned.
            now += gap * kDay;
            card = scheduler.Review(card, rating, now);
        }
        // The expected values are rounded to a few decimals, so they are compared with a
        // tolerance; an exact comparison would fail on the digits left out.
        QVERIFY2(qAbs(card.Stability - 53.62691) < 1e-4,
                 qPrintable(QString::number(card.Stability, 'g', 10)));
        QVERIFY2(qAbs(card.Difficulty - 6.3574867) < 1e-4,
                 qPrintable(QString::number(card.Difficulty, 'g', 10)));
    }

    // Columns from newState on describe the card after one review. The wait is in milliseconds
    // from that review to the next due time, and elapsed is the time from the previous review to
    // this one.
    void transitions_data() {
        QTest::addColumn<QList<int>>("learningSteps");
        QTest::addColumn<QList<int>>("relearningSteps");
        QTest::addColumn<TFsrsState>("state");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<TRating>("rating");
        QTest::addColumn<TFsrsState>("newState");
        QTest::addColumn<int>("newStep");
        QTest::addColumn<qint64>("wait");
        QTest::addColumn<int>("lapses");
        using S = TFsrsState;
        using R = TRating;
        const QList<int> learn{1, 10};
        const QList<int> relearn{10};
        const qint64 soon = 10 * kMinute;
        // The starting card has stability 5 and difficulty 5 unless it is new. A same-day Good or Easy
        // leaves stability 5 and 8.13 (interval 5 and 8 days); after 5 days in review, Hard, Good and Easy
        // give 12.4, 17.4 and 28.2, and Again 0.95.
        QTest::newRow("new again") << learn << relearn << S::New << 0 << 0LL << R::Again << S::Learning << 0
                                   << kMinute << 0;
        // The mean of 1 and 10 minutes is 5.5 minutes, or 330,000 ms. Multiplying by kMinute
        // before halving keeps the half minute, which 11 / 2 in whole numbers would lose.
        QTest::newRow("new hard: mean of the first two steps")
            << learn << relearn << S::New << 0 << 0LL << R::Hard << S::Learning << 0 << 11 * kMinute / 2 << 0;
        QTest::newRow("new good") << learn << relearn << S::New << 0 << 0LL << R::Good << S::Learning << 1
                                  << 10 * kMinute << 0;
        QTest::newRow("new easy: first stability w3")
            << learn << relearn << S::New << 0 << 0LL << R::Easy << S::Review << 0 << 8 * kDay << 0;
        QTest::newRow("learning 0 good") << learn << relearn << S::Learning << 0 << soon << R::Good
                                         << S::Learning << 1 << 10 * kMinute << 0;
        QTest::newRow("learning 0 easy")
            << learn << relearn << S::Learning << 0 << soon << R::Easy << S::Review << 0 << 8 * kDay << 0;
        QTest::newRow("learning 1 again")
            << learn << relearn << S::Learning << 1 << soon << R::Again << S::Learning << 0 << kMinute << 0;
        // The averaging of Hard belongs to the first step alone. On a later step the card stays
        // where it is and waits that step's own 10 minutes.
        QTest::newRow("learning 1 hard: that step again") << learn << relearn << S::Learning << 1 << soon
                                                          << R::Hard << S::Learning << 1 << 10 * kMinute << 0;
        // Good on the last step moves the card to review and sets its step back to 0. The same-day
        // review leaves stability at 5, so the wait is 5 days.
        QTest::newRow("learning 1 good: graduates")
            << learn << relearn << S::Learning << 1 << soon << R::Good << S::Review << 0 << 5 * kDay << 0;
        // A card can carry a step number from a longer list than the one now set. Step 3 with a
        // single step left must graduate, not index past the end of the list.
        QTest::newRow("learning past shortened steps") << QList<int>{1} << relearn << S::Learning << 3 << soon
                                                       << R::Good << S::Review << 0 << 5 * kDay << 0;
        // With no second step to average with, Hard waits one and a half times the step: 5 minutes
        // become 7.5, or 450,000 ms.
        QTest::newRow("one learning step hard: 1.5 times it")
            << QList<int>{5} << relearn << S::Learning << 0 << soon << R::Hard << S::Learning << 0
            << 15 * kMinute / 2 << 0;
        QTest::newRow("three steps, middle hard") << QList<int>{1, 10, 60} << relearn << S::Learning << 1
                                                  << soon << R::Hard << S::Learning << 1 << 10 * kMinute << 0;
        QTest::newRow("three steps, middle good") << QList<int>{1, 10, 60} << relearn << S::Learning << 1
                                                  << soon << R::Good << S::Learning << 2 << 60 * kMinute << 0;
        // Without steps even a failed new card goes straight to review and waits a whole day, the
        // shortest interval. It isn't a lapse, since the card was not in review before.
        QTest::newRow("no learning steps")
            << QList<int>{} << relearn << S::New << 0 << 0LL << R::Again << S::Review << 0 << kDay << 0;
        // This row and the next two give the stabilities 12.4, 17.4 and 28.2 named above, rounded
        // to 12, 17 and 28 days.
        QTest::newRow("review hard") << learn << relearn << S::Review << 0 << 5 * kDay << R::Hard << S::Review
                                     << 0 << 12 * kDay << 0;
        QTest::newRow("review good") << learn << relearn << S::Review << 0 << 5 * kDay << R::Good << S::Review
                                     << 0 << 17 * kDay << 0;
        QTest::newRow("review easy") << learn << relearn << S::Review << 0 << 5 * kDay << R::Easy << S::Review
                                     << 0 << 28 * kDay << 0;
        QTest::newRow("review again: relearning") << learn << relearn << S::Review << 0 << 5 * kDay
                                                  << R::Again << S::Relearning << 0 << 10 * kMinute << 1;
        // The lapse is counted although there is no relearning step to go to. The card stays in
        // review, and its stability of 0.95 rounds to one day.
        QTest::newRow("review again, no relearning steps")
            << learn << QList<int>{} << S::Review << 0 << 5 * kDay << R::Again << S::Review << 0 << kDay << 1;
        QTest::newRow("relearning again") << learn << relearn << S::Relearning << 0 << soon << R::Again
                                          << S::Relearning << 0 << 10 * kMinute << 0;
        QTest::newRow("relearning hard: one step, 1.5 times it")
            << learn << relearn << S::Relearning << 0 << soon << R::Hard << S::Relearning << 0 << 15 * kMinute
            << 0;
        QTest::newRow("relearning good: back to review")
            << learn << relearn << S::Relearning << 0 << soon << R::Good << S::Review << 0 << 5 * kDay << 0;
        // Relearning follows the same rule for Hard as learning: the mean of 10 and 30 minutes is
        // 20.
        QTest::newRow("relearning two steps, hard")
            << learn << QList<int>{10, 30} << S::Relearning << 0 << soon << R::Hard << S::Relearning << 0
            << 20 * kMinute << 0;
    }
    void transitions() {
        QFETCH(QList<int>, learningSteps);
        QFETCH(QList<int>, relearningSteps);
        QFETCH(TFsrsState, state);
        QFETCH(int, step);
        QFETCH(qint64, elapsed);
        QFETCH(TRating, rating);
        QFETCH(TFsrsState, newState);
        QFETCH(int, newStep);
        QFETCH(qint64, wait);
        QFETCH(int, lapses);
        TFsrsParams params;
        params.LearningSteps = Minutes(learningSteps);
        params.RelearningSteps = Minutes(relearningSteps);
        const TFsrsScheduler scheduler(params);
        const qint64 now = kStart + elapsed;
        // A new card is the default one, without a last review, stability or difficulty; passing
        // it through Card() would give it a history it can't have. Its step and elapsed cells are
        // therefore 0.
        const TFsrsCard before = state == TFsrsState::New ? TFsrsCard{} : Card(state, step, 5, 5, kStart);
        const TFsrsCard after = scheduler.Review(before, rating, now);
        QCOMPARE(after.State, newState);
        QCOMPARE(after.Step, newStep);
        QCOMPARE(after.DueMs - now, wait);
        QCOMPARE(after.LastReviewMs, now);
        QCOMPARE(after.Lapses, lapses);
        QCOMPARE(after.Reps, 1);
    }

    // Only whole days since the last review count, and less than one of them is a same-day review.
    void elapsedTime_countsInWholeDays_data() {
        // Each row reviews one card at two moments, early and late, and says whether the outcome
        // must be the same. Pairs within one whole day must agree, and pairs on either side of a
        // day's boundary must differ, even when one millisecond lies between them.
        QTest::addColumn<TRating>("rating");
        QTest::addColumn<qint64>("early");
        QTest::addColumn<qint64>("late");
        QTest::addColumn<bool>("same");
        const qint64 almostDay = kDay - 1;
        QTest::newRow("good within the first day") << TRating::Good << qint64(kMinute) << almostDay << true;
        QTest::newRow("again within the first day") << TRating::Again << qint64(kMinute) << almostDay << true;
        QTest::newRow("good across the first day") << TRating::Good << almostDay << kDay << false;
        QTest::newRow("hard across the first day") << TRating::Hard << almostDay << kDay << false;
        // Three days and one millisecond less than four days both count as 3 whole days, while the
        // next row steps from 3 to 4.
        QTest::newRow("good within the fourth day") << TRating::Good << 3 * kDay << 4 * kDay - 1 << true;
        QTest::newRow("good across the fourth day") << TRating::Good << 4 * kDay - 1 << 4 * kDay << false;
        // A last review lying in the future, as after the clock is set back, counts as no days
        // elapsed and so gives the same result as a review a minute later.
        QTest::newRow("clock set back") << TRating::Good << -kDay << qint64(kMinute) << true;
    }
    void elapsedTime_countsInWholeDays() {
        QFETCH(TRating, rating);
        QFETCH(qint64, early);
        QFETCH(qint64, late);
        QFETCH(bool, same);
        const TFsrsScheduler scheduler;
        // Stability 30, so that every rating changes it both on the same day and later.
        const TFsrsCard card = Card(TFsrsState::Review, 0, 30, 5, kStart);
        // Review returns a new card and leaves its argument as it was, so both reviews start from
        // the same state. Equal whole days give identical inputs, which is why the doubles may be
        // compared exactly.
        const TFsrsCard a = scheduler.Review(card, rating, kStart + early);
        const TFsrsCard b = scheduler.Review(card, rating, kStart + late);
        QCOMPARE(a.Stability == b.Stability, same);
        QCOMPARE(scheduler.Retrievability(card, kStart + early) ==
                     scheduler.Retrievability(card, kStart + late),
                 same);
    }

    void difficultyStaysWithinOneToTen_data() {
        QTest::addColumn<double>("w4");
        QTest::addColumn<double>("w7");
        QTest::addColumn<TFsrsState>("state");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<TRating>("rating");
        QTest::addColumn<double>("expected");
        const double w4 = 6.4133;
        const double w7 = 0.001;
        // Easy would lower the difficulty further, but 1 is already the lowest allowed.
        QTest::newRow("easy on the easiest") << w4 << w7 << TFsrsState::Review << 1.0 << TRating::Easy << 1.0;
        QTest::newRow("first again, high w4")
            << 20.0 << w7 << TFsrsState::New << 0.0 << TRating::Again << 10.0;
        QTest::newRow("first easy, low w4") << -5.0 << w7 << TFsrsState::New << 0.0 << TRating::Easy << 1.0;
        // With full mean reversion the new difficulty is D0(4) itself, outside 1..10 for these w4.
        QTest::newRow("reversion to a high D0(4)")
            << 30.0 << 1.0 << TFsrsState::Review << 5.0 << TRating::Good << 10.0;
        QTest::newRow("reversion to a low D0(4)")
            << -5.0 << 1.0 << TFsrsState::Review << 5.0 << TRating::Good << 1.0;
        // D0(4) = -16.18 here; reverting towards 1 instead would give 9.1.
        QTest::newRow("reversion to an unclamped D0(4)")
            << -5.0 << 0.1 << TFsrsState::Review << 10.0 << TRating::Good << 7.381506929683827;
    }
    void difficultyStaysWithinOneToTen() {
        QFETCH(double, w4);
        QFETCH(double, w7);
        QFETCH(TFsrsState, state);
        QFETCH(double, difficulty);
        QFETCH(TRating, rating);
        QFETCH(double, expected);
        TFsrsParams params;
        // The other weights keep their defaults, and the expected 7.38 in the last row rests on
        // them too: a tenth of -16.18 plus nine tenths of 10. The target of the reversion is used
        // unclamped, and the bounds apply to the result.
        params.W[4] = w4;
        params.W[7] = w7;
        const TFsrsScheduler scheduler(params);
        const TFsrsCard card =
            state == TFsrsState::New ? TFsrsCard{} : Card(state, 0, 10, difficulty, kStart);
        const double actual = scheduler.Review(card, rating, kStart + 10 * kDay).Difficulty;
        QVERIFY2(qAbs(actual - expected) < 1e-9, qPrintable(QString::number(actual, 'g', 17)));
    }

    // Three ways for stability to reach the floor of 0.001: a first stability of zero, a failure
    // on the same day, and a failure long after. The floor keeps stability above zero, as the
    // recall curve divides the elapsed time by it.
    void stabilityNeverBelowFloor_data() {
        QTest::addColumn<TFsrsState>("state");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("w0");
        QTest::addColumn<qint64>("elapsed");
        QTest::newRow("first review with w0 zero") << TFsrsState::New << 0.0 << 0.0 << 0LL;
        QTest::newRow("same-day again") << TFsrsState::Learning << 0.001 << 0.212 << 5 * kMinute;
        QTest::newRow("later-day again") << TFsrsState::Review << 0.001 << 0.212 << 400 * kDay;
    }
    void stabilityNeverBelowFloor() {
        QFETCH(TFsrsState, state);
        QFETCH(double, stability);
        QFETCH(double, w0);
        QFETCH(qint64, elapsed);
        TFsrsParams params;
        params.W[0] = w0;
        const TFsrsScheduler scheduler(params);
        const TFsrsCard card = state == TFsrsState::New ? TFsrsCard{} : Card(state, 0, stability, 10, kStart);
        QCOMPARE(scheduler.Review(card, TRating::Again, kStart + elapsed).Stability, 0.001);
    }

    void intervalClamped_data() {
        QTest::addColumn<double>("stability");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("days");
        QTest::newRow("tiny stability") << 0.01 << 36500 << 1;
        QTest::newRow("rounds down") << 17.49 << 36500 << 17;
        QTest::newRow("rounds up") << 17.51 << 36500 << 18;
        // The bound has to apply before the number becomes an int, since 1e12 days doesn't fit in
        // 32 bits.
        QTest::newRow("huge stability") << 1e12 << 36500 << 36500;
        QTest::newRow("lower maximum") << 100.0 << 30 << 30;
    }
    void intervalClamped() {
        QFETCH(double, stability);
        QFETCH(int, maximum);
        QFETCH(int, days);
        TFsrsParams params;
        params.MaximumInterval = maximum;
        const TFsrsScheduler scheduler(params);
        QCOMPARE(scheduler.Interval(stability), days);
        // Graduating applies the same bounds to the due time.
        const TFsrsCard card = Card(TFsrsState::Relearning, 0, stability, 5, kStart);
        // Good on the single relearning step returns the card to review. Being on the same day, it
        // changes none of these stabilities enough to alter the rounded interval, so the due time
        // must match Interval() for the stability in the table.
        QCOMPARE(scheduler.Review(card, TRating::Good, kStart + 10 * kMinute).DueMs,
                 kStart + 10 * kMinute + days * kDay);
    }

    // A lower desired retention lets the item fade further before it is asked again.
    void intervalFollowsDesiredRetention_data() {
        QTest::addColumn<double>("retention");
        QTest::addColumn<int>("days");
        QTest::newRow("0.9: the stability itself") << 0.9 << 100;
        QTest::newRow("0.8: longer") << 0.8 << 332;
        QTest::newRow("0.95: shorter") << 0.95 << 40;
    }
    void intervalFollowsDesiredRetention() {
        QFETCH(double, retention);
        QFETCH(int, days);
        TFsrsParams params;
        params.DesiredRetention = retention;
        const TFsrsScheduler scheduler(params);
        QCOMPARE(scheduler.Interval(100), days);
        // At the interval's end the chance of recall is the desired retention, give or take a rounded day.
        const TFsrsCard card = Card(TFsrsState::Review, 0, 100, 5, kStart);
        // Rounding moves the interval by at most half a day, so a day before it recall must still
        // be above the desired retention and a day after it below. For 0.9 and stability 100, that
        // is day 99 and day 101.
        QVERIFY(scheduler.Retrievability(card, kStart + (days - 1) * kDay) > retention);
        QVERIFY(scheduler.Retrievability(card, kStart + (days + 1) * kDay) < retention);
    }

    void retrievabilityFallsWithTime_data() {
        QTest::addColumn<double>("stability");
        QTest::newRow("fresh") << 0.5;
        QTest::newRow("young") << 3.0;
        QTest::newRow("mature") << 250.0;
    }
    void retrievabilityFallsWithTime() {
        QFETCH(double, stability);
        const TFsrsScheduler scheduler;
        const TFsrsCard card = Card(TFsrsState::Review, 0, stability, 5, kStart);
        QCOMPARE(scheduler.Retrievability(card, kStart), 1.0);
        double previous = 1;
        for (qint64 days : {1, 2, 5, 30, 365, 3650}) {
            const double recall = scheduler.Retrievability(card, kStart + days * kDay);
            // Recall must fall strictly at every step and never reach zero, even for a stability
            // of half a day after ten years.
            QVERIFY2(recall < previous && recall > 0, qPrintable(QString::number(days)));
            previous = recall;
        }
        // By definition of stability, 90% of it is left after that many days.
        if (stability >= 1) {
            // Elapsed time counts in whole days, so the check needs a whole-number stability: 3
            // and 250 fit, while 0.5 would become day 0, where recall is still 1.
            const qint64 days = qint64(stability);
            QCOMPARE(scheduler.Retrievability(card, kStart + days * kDay), 0.9);
        }
        // An item never reviewed has nothing to recall yet.
        QCOMPARE(scheduler.Retrievability(TFsrsCard{}, kStart), 0.0);
    }

    // The lowest and highest due days are those reached with the first and the last draw. At the
    // maximum of 36500, 5% is 1825 days: the spread reaches down to 34675 but is cut off at the
    // top.
    void fuzzSpreadsLongIntervals_data() {
        QTest::addColumn<double>("stability");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::newRow("two days: not spread") << 2.0 << 2 << 2;
        QTest::newRow("three days: a day either way") << 3.0 << 2 << 4;
        QTest::newRow("hundred days: 5% either way") << 100.0 << 95 << 105;
        QTest::newRow("at the maximum: never past it") << 36500.0 << 36500 - 1825 << 36500;
    }
    void fuzzSpreadsLongIntervals() {
        QFETCH(double, stability);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        TFsrsParams params;
        params.Fuzz = true;
        // Good on the second learning step, ten minutes after the last review, graduates the card
        // with its stability unchanged, so the table's stability is also the interval before it is
        // spread.
        const TFsrsCard card = Card(TFsrsState::Learning, 1, stability, 5, kStart);
        const qint64 now = kStart + 10 * kMinute;
        const TFsrsScheduler first(params, Extreme(false));
        const TFsrsScheduler last(params, Extreme(true));
        QCOMPARE(first.Review(card, TRating::Good, now).DueMs, now + lowest * kDay);
        QCOMPARE(last.Review(card, TRating::Good, now).DueMs, now + highest * kDay);
        // Learning steps are never spread.
        QCOMPARE(last.Review(card, TRating::Again, now).DueMs, now + kMinute);
    }

    // Each row spoils a single setting and leaves the rest usable, so the refusal can have no
    // other cause. The zero step stands second, which shows that steps after the first are checked
    // as well.
    void refusesUnusableParams_data() {
        QTest::addColumn<double>("retention");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<double>("w20");
        QTest::addColumn<QList<int>>("learningSteps");
        QTest::addColumn<bool>("fuzzWithoutRandom");
        const QList<int> steps{1, 10};
        QTest::newRow("retention 0") << 0.0 << 36500 << 0.1542 << steps << false;
        QTest::newRow("retention 1") << 1.0 << 36500 << 0.1542 << steps << false;
        QTest::newRow("maximum 0") << 0.9 << 0 << 0.1542 << steps << false;
        QTest::newRow("no decay") << 0.9 << 36500 << 0.0 << steps << false;
        QTest::newRow("zero step") << 0.9 << 36500 << 0.1542 << QList<int>{1, 0} << false;
        QTest::newRow("fuzz without random") << 0.9 << 36500 << 0.1542 << steps << true;
    }
    void refusesUnusableParams() {
        QFETCH(double, retention);
        QFETCH(int, maximum);
        QFETCH(double, w20);
        QFETCH(QList<int>, learningSteps);
        QFETCH(bool, fuzzWithoutRandom);
        TFsrsParams params;
        params.DesiredRetention = retention;
        params.MaximumInterval = maximum;
        params.W[20] = w20;
        params.LearningSteps = Minutes(learningSteps);
        params.Fuzz = fuzzWithoutRandom;
        // The constructor itself must throw, before any card is reviewed. No draw is passed, which
        // matters just for the row that turns fuzz on.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TFsrsScheduler{params});
    }

    void refusesUnknownRating() {
        const TFsrsScheduler scheduler;
        // Ratings run from 1 to 4, so 0 and 5 are the nearest values outside. An enum can hold
        // them after a cast, and the scheduler has to check at run time.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, scheduler.Review(TFsrsCard{}, TRating(0), kStart));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, scheduler.Review(TFsrsCard{}, TRating(5), kStart));
    }
};

// Runs the tests with a core application and no window system. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
