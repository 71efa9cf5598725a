// The rest of a practice journey on an injected clock, which journey the numbers page offers, and how a
// span is worded.
#include "Clock.h"
#include "Rest.h"

#include <QTest>

#include <optional>

// Checks how long a journey has rested, which one is offered, what is asked before a walk, which
// place a group falls on and how a span reads. No case waits for real time: a TFakeClock is set to
// one fixed instant and last uses are given as distances from it. JourneyRest turns a last use and
// a clock into a TRest, which WalkQuestion then words. The two declarations here let test columns
// carry these types, and they must stay outside any namespace.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(QList<TJourneyUse>)

namespace {
// Wall time in milliseconds. Only the distance from it matters to the cases, so another value
// would do as long as the subtractions below stay positive.
constexpr qint64 kNow = 1'800'000'000'000;
constexpr qint64 kMin = 60'000;
} // namespace

class TestRest : public QObject {
    Q_OBJECT

private slots:
    void rest_data() {
        QTest::addColumn<std::optional<qint64>>("lastUsed");
        QTest::addColumn<qint64>("restMs");
        QTest::addColumn<bool>("resting");
        QTest::addColumn<qint64>("rested");
        QTest::addColumn<qint64>("left");
        // An empty optional means no use on record. Such a journey is not resting, and both spans
        // are zero.
        QTest::newRow("never used") << std::optional<qint64>() << kDefaultRestMs << false << qint64(0)
                                    << qint64(0);
        QTest::newRow("used just now")
            << std::optional<qint64>(kNow) << kDefaultRestMs << true << qint64(0) << kDefaultRestMs;
        // The default rest is a day, so one hour gone leaves 24 - 1 = 23 hours.
        QTest::newRow("an hour ago") << std::optional<qint64>(kNow - kHourMs) << kDefaultRestMs << true
                                     << kHourMs << 23 * kHourMs;
        QTest::newRow("a minute short of a day") << std::optional<qint64>(kNow - kDefaultRestMs + kMin)
                                                 << kDefaultRestMs << true << kDefaultRestMs - kMin << kMin;
        // Together with the row above this fixes the border: the rest is over once the time gone
        // equals the rest asked, not only after it is exceeded.
        QTest::newRow("exactly a day") << std::optional<qint64>(kNow - kDefaultRestMs) << kDefaultRestMs
                                       << false << kDefaultRestMs << qint64(0);
        // The rested time goes on growing after the rest is over, here to 48 hours, while the time
        // left stops at zero instead of turning negative.
        QTest::newRow("two days") << std::optional<qint64>(kNow - 2 * kDefaultRestMs) << kDefaultRestMs
                                  << false << 2 * kDefaultRestMs << qint64(0);
        QTest::newRow("the learner's 2 hours, 3 hours on")
            << std::optional<qint64>(kNow - 3 * kHourMs) << 2 * kHourMs << false << 3 * kHourMs << qint64(0);
        // Of 48 hours 24 are gone and 24 are left, which is why both columns hold the same value.
        QTest::newRow("the learner's 48 hours, a day on")
            << std::optional<qint64>(kNow - kDefaultRestMs) << 48 * kHourMs << true << kDefaultRestMs
            << kDefaultRestMs;
        QTest::newRow("no rest asked")
            << std::optional<qint64>(kNow) << qint64(0) << false << qint64(0) << qint64(0);
        // The last use lies an hour ahead of the clock. The rested time is held at zero rather
        // than minus one hour, so the time left is the full 24 hours and not 25.
        QTest::newRow("clock put back before the use")
            << std::optional<qint64>(kNow + kHourMs) << kDefaultRestMs << true << qint64(0) << kDefaultRestMs;
    }
    void rest() {
        QFETCH(std::optional<qint64>, lastUsed);
        QFETCH(qint64, restMs);
        QFETCH(bool, resting);
        QFETCH(qint64, rested);
        QFETCH(qint64, left);
        TFakeClock clock;
        clock.SetWall(kNow);
        const TRest rest = JourneyRest(lastUsed, restMs, clock);
        // This flag is what tells a journey never used from one used this instant, since the
        // rested time is zero for both.
        QCOMPARE(rest.NeverUsed, !lastUsed.has_value());
        QCOMPARE(rest.Resting(), resting);
        QCOMPARE(rest.RestedMs, rested);
        QCOMPARE(rest.LeftMs, left);
    }

    void restEndsAsTheClockMoves() {
        TFakeClock clock;
        clock.SetWall(kNow);
        QVERIFY(JourneyRest(kNow, kDefaultRestMs, clock).Resting());
        // One millisecond short of the span still counts as resting; the next one ends it. The
        // rest is worked out anew at each call, so an earlier TRest must not be kept as the clock
        // moves.
        clock.Advance(kDefaultRestMs - 1);
        QVERIFY(JourneyRest(kNow, kDefaultRestMs, clock).Resting());
        clock.Advance(1);
        QVERIFY(!JourneyRest(kNow, kDefaultRestMs, clock).Resting());
    }

    void offered_data() {
        using P = TJourneyKind;
        const std::optional<qint64> never;
        QTest::addColumn<QList<TJourneyUse>>("journeys");
        QTest::addColumn<QString>("offered");
        QTest::newRow("none") << QList<TJourneyUse>{} << QString();
        QTest::newRow("permanent only") << QList<TJourneyUse>{{"home", P::Permanent, never}} << QString();
        // The numbers are times of last use, so the smallest is the longest rested: 100 wins over
        // 200 and 300, wherever it stands in the list.
        QTest::newRow("rested longest")
            << QList<TJourneyUse>{{"a", P::Practice, 300}, {"b", P::Practice, 100}, {"c", P::Practice, 200}}
            << "b";
        QTest::newRow("never used beats all")
            << QList<TJourneyUse>{{"a", P::Practice, 100}, {"b", P::Practice, never}} << "b";
        // On a tie the order of the list decides, so the caller's order matters.
        QTest::newRow("of equals the first")
            << QList<TJourneyUse>{{"a", P::Practice, never}, {"b", P::Practice, never}} << "a";
        // The permanent journey comes first and was never used, so it would win by both rules
        // above if its kind did not rule it out beforehand.
        QTest::newRow("a permanent never, however old")
            << QList<TJourneyUse>{{"home", P::Permanent, never}, {"a", P::Practice, 500}} << "a";
    }
    void offered() {
        QFETCH(QList<TJourneyUse>, journeys);
        QFETCH(QString, offered);
        QCOMPARE(OfferedJourney(journeys), offered);
    }

    // An empty question means the walk may start without asking.
    void walkQuestion_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::optional<qint64>>("lastUsed");
        QTest::addColumn<QString>("question");
        const QString permanent = u"Маршрут «Дом» постоянный: его места хранят то, что запомнено надолго. "
                                  "Всё равно пройти его в тренировке?"_qs;
        QTest::newRow("practice, never walked")
            << int(TJourneyKind::Practice) << std::optional<qint64>() << QString();
        QTest::newRow("practice, rested")
            << int(TJourneyKind::Practice) << std::optional<qint64>(kNow - kDefaultRestMs) << QString();
        // 5 hours 20 minutes have gone by, and the question names both that time and the whole
        // rest, worded as spans.
        QTest::newRow("practice, resting")
            << int(TJourneyKind::Practice) << std::optional<qint64>(kNow - 5 * kHourMs - 20 * kMin)
            << u"Маршрут «Дом» отдыхает только 5 ч 20 мин из 1 дн. Всё равно "
               "пройти его?"_qs;
        QTest::newRow("permanent, never walked")
            << int(TJourneyKind::Permanent) << std::optional<qint64>() << permanent;
        // For a permanent journey the rest plays no part: nine days of it lead to the same
        // question as no walk at all.
        QTest::newRow("permanent, long rested")
            << int(TJourneyKind::Permanent) << std::optional<qint64>(kNow - 9 * kDefaultRestMs) << permanent;
    }
    void walkQuestion() {
        QFETCH(int, kind);
        QFETCH(std::optional<qint64>, lastUsed);
        QFETCH(QString, question);
        TFakeClock clock;
        clock.SetWall(kNow);
        // The rest span is passed twice, once to work out the rest and once to be named in the
        // question, and the two must be the same or the question would state a wrong total.
        QCOMPARE(WalkQuestion(u"Дом"_qs, TJourneyKind(kind), JourneyRest(lastUsed, kDefaultRestMs, clock),
                              kDefaultRestMs),
                 question);
    }

    void placeOfGroup_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("perPlace");
        QTest::addColumn<int>("place");
        QTest::newRow("one a place") << 4 << 1 << 4;
        // Groups and places both count from 0, and the place is the whole part of group /
        // perPlace: 4 / 2 and 5 / 2 both give 2, and 8 / 3 gives 2 as well.
        QTest::newRow("two a place, first") << 4 << 2 << 2;
        QTest::newRow("two a place, second") << 5 << 2 << 2;
        QTest::newRow("three a place") << 8 << 3 << 2;
        QTest::newRow("the last place") << 9 << 1 << 9;
        QTest::newRow("places run out") << 10 << 1 << -1;
        // The test has ten places, 0 to 9. Group 30 at three a place would need place 30 / 3 = 10,
        // so the answer is -1.
        QTest::newRow("places run out, three a place") << 30 << 3 << -1;
    }
    void placeOfGroup() {
        QFETCH(int, group);
        QFETCH(int, perPlace);
        QFETCH(int, place);
        QCOMPARE(PlaceOfGroup(group, perPlace, 10), place);
    }

    void spans_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << u"0 мин"_qs;
        // Spans are cut down, not rounded: 59 seconds are still 0 minutes, and zero is written out
        // rather than left empty.
        QTest::newRow("59 seconds") << qint64(59'000) << u"0 мин"_qs;
        QTest::newRow("12 minutes") << 12 * kMin << u"12 мин"_qs;
        QTest::newRow("5 h 20 min") << 5 * kHourMs + 20 * kMin << u"5 ч 20 мин"_qs;
        QTest::newRow("whole hours") << 3 * kHourMs << u"3 ч"_qs;
        // At most the two largest units are shown, so the 7 minutes are dropped. A smaller unit
        // that is zero is left out, as in the whole hours above and the single day below.
        QTest::newRow("3 days 4 hours") << 3 * kDefaultRestMs + 4 * kHourMs + 7 * kMin << u"3 дн 4 ч"_qs;
        QTest::newRow("a day") << kDefaultRestMs << u"1 дн"_qs;
    }
    void spans() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(SpanText(ms), text);
    }
};

QTEST_GUILESS_MAIN(TestRest)
#include "tst_rest.moc"
