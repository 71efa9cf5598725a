// One attempt at a long number: digits from the program's generator, memorisation and recall timed on a
// clock the test moves by hand, and the wrong groups that go to the answer log.
#include "BinaryImages.h"
#include "FixedTimes.h"
#include "NumberAttempt.h"

#include <QTest>

#include <set>

namespace {

// Fields not named here keep their defaults, so the binary and spoken tests set Discipline on the
// result before they build an attempt. A limit of 0 stands for no limit.
TNumberSettings Settings(int digits, int grouping, qint64 limitMs = 0) {
    TNumberSettings settings;
    settings.Digits = digits;
    settings.Grouping = grouping;
    settings.LimitMs = limitMs;
    return settings;
}

// Adds one and wraps at ten, so 4 becomes 5 and 9 becomes 0. The result differs from the digit it
// is given, which makes it a sure error in a recall.
QString OtherDigit(QChar digit) {
    return QString(QChar(u'0' + (digit.digitValue() + 1) % 10));
}

// The attempt's own digits typed up to `typedTo`, with the digits at `wrong` changed and the positions
// at `blank` left empty.
QString Recall(const TNumberAttempt& attempt, int typedTo, const QList<int>& wrong, const QList<int>& blank) {
    // Starts from the attempt's current number, so after EndListening has shortened it the
    // positions refer to the shortened one. The tail is blanked before the wrong digits are put
    // in, so `wrong` must stay below `typedTo`: OtherDigit needs a digit to start from.
    QString typed = attempt.Number();
    for (int i = typedTo; i < typed.size(); ++i)
        typed[i] = kBlank;
    // One character replaces one character, so the length holds and the later positions in `wrong`
    // and `blank` still point at the same digits.
    for (int i : wrong)
        typed.replace(i, 1, OtherDigit(typed[i]));
    for (int i : blank)
        typed[i] = kBlank;
    return typed;
}

} // namespace

// Lets a test table hold the settings as a column, since addColumn and QFETCH pass values through
// Qt's meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TNumberSettings)

class TestNumberAttempt : public QObject {
    Q_OBJECT

private slots:
    void digitsComeFromTheGenerator() {
        TFakeClock clock;
        // Two generators share seed 7 and the third has 8. A second generator with the same seed
        // is needed because drawing the first number has already moved `a` on.
        TRandom a, b, c;
        a.Seed(7);
        b.Seed(7);
        c.Seed(8);
        const TNumberAttempt first(Settings(kMaxNumberDigits, 2), a, clock);
        QCOMPARE(first.Number().size(), kMaxNumberDigits);
        std::set<QChar> seen;
        for (QChar d : first.Number()) {
            QVERIFY(d.isDigit());
            seen.insert(d);
        }
        // At the greatest length all ten digits are expected to turn up, so a generator that
        // leaves one out fails here even if it repeats itself faithfully.
        QCOMPARE(seen.size(), size_t(10));
        QCOMPARE(TNumberAttempt(Settings(kMaxNumberDigits, 2), b, clock).Number(), first.Number());
        QVERIFY(TNumberAttempt(Settings(kMaxNumberDigits, 2), c, clock).Number() != first.Number());
    }

    // The length and limit rows stand one step outside what is accepted: 0 digits, one more than
    // the maximum, and a limit of -1 where 0 already means none. Groups of 2 and 3 are used
    // elsewhere in these tests; 4 is refused.
    void settingsOutOfRangeAreRefused_data() {
        QTest::addColumn<TNumberSettings>("settings");
        QTest::newRow("no digits") << Settings(0, 2);
        QTest::newRow("more than the longest") << Settings(kMaxNumberDigits + 1, 2);
        QTest::newRow("groups of four") << Settings(40, 4);
        QTest::newRow("a negative limit") << Settings(40, 2, -1);
    }
    void settingsOutOfRangeAreRefused() {
        QFETCH(TNumberSettings, settings);
        TFakeClock clock;
        TRandom random;
        // The refusal comes from the constructor itself, so no attempt with bad settings ever
        // exists for the other methods to deal with.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TNumberAttempt(settings, random, clock));
    }

    // Memorisation runs from the sheet to Enter, or to the limit however late the limit is noticed;
    // recall runs from then to its Enter.
    void timesComeFromTheClock_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("memorising");
        QTest::addColumn<qint64>("expectedMemorising");
        QTest::addColumn<bool>("timeIsUp");
        QTest::newRow("no limit") << qint64(0) << 125 * kSecond << 125 * kSecond << false;
        QTest::newRow("Enter before the limit") << 60 * kSecond << 42 * kSecond << 42 * kSecond << false;
        // Reaching the limit counts as time up: 60 s gone of 60 s leaves 0 ms, and TimeIsUp is
        // already true.
        QTest::newRow("the limit to the millisecond") << 60 * kSecond << 60 * kSecond << 60 * kSecond << true;
        // 61500 ms have passed but 60000 are reported, so LeftMs is 60000 - 60000 = 0 and does not
        // fall to -1500.
        QTest::newRow("the limit noticed late") << 60 * kSecond << qint64(61500) << 60 * kSecond << true;
    }
    void timesComeFromTheClock() {
        QFETCH(qint64, limit);
        QFETCH(qint64, memorising);
        QFETCH(qint64, expectedMemorising);
        QFETCH(bool, timeIsUp);
        TFakeClock clock(5000);
        // Wall time is set apart from the clock's starting value because the attempt uses both:
        // StartedAtMs is a wall time, while the memorising and recall figures are spans.
        clock.SetWall(kJune2024);
        TRandom random;
        TNumberAttempt attempt(Settings(80, 2, limit), random, clock);
        QCOMPARE(attempt.StartedAtMs(), kJune2024);
        QCOMPARE(attempt.Phase(), TNumberPhase::Memorising);
        // Without a limit LeftMs is -1, which keeps "no limit" distinct from 0, a limit that has
        // been used up.
        QCOMPARE(attempt.LeftMs(), limit > 0 ? limit : -1);
        clock.Advance(memorising);
        QCOMPARE(attempt.TimeIsUp(), timeIsUp);
        QCOMPARE(attempt.MemorisingMs(), expectedMemorising);
        QCOMPARE(attempt.LeftMs(), limit > 0 ? limit - expectedMemorising : -1);
        // Recall has no time of its own until memorisation is ended, even in the rows where the
        // limit has already passed.
        QCOMPARE(attempt.RecallMs(), 0);
        attempt.EndMemorising();
        QCOMPARE(attempt.Phase(), TNumberPhase::Recalling);
        clock.Advance(30 * kSecond);
        // Ending memorisation freezes its figure while the clock runs on. In the late row recall
        // counts from the call at 61500 ms, so 30 s later it reads 30 s, and the 1.5 s past the
        // limit belong to neither span.
        QCOMPARE(attempt.MemorisingMs(), expectedMemorising);
        QCOMPARE(attempt.RecallMs(), 30 * kSecond);
        clock.Advance(12 * kSecond);
        attempt.EndRecall(attempt.Number());
        // Ten more minutes after the end must change nothing: recall stays at 30 + 12 = 42 s and
        // the start time is still the one taken at construction.
        clock.Advance(600 * kSecond);
        QCOMPARE(attempt.Phase(), TNumberPhase::Done);
        QCOMPARE(attempt.MemorisingMs(), expectedMemorising);
        QCOMPARE(attempt.RecallMs(), 42 * kSecond);
        QCOMPARE(attempt.StartedAtMs(), kJune2024);
    }

    // The order is Memorising, Recalling, Done. A call made in the wrong phase throws
    // std::logic_error and leaves the phase as it was, which is why EndMemorising still works
    // after the refused EndRecall.
    void phasesGoOneWay() {
        TFakeClock clock;
        TRandom random;
        TNumberAttempt attempt(Settings(20, 3), random, clock);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, attempt.EndRecall(QString()));
        attempt.EndMemorising();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, attempt.EndMemorising());
        attempt.EndRecall(u"12"_qs);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, attempt.EndRecall(QString()));
        // A short recall is filled up with blanks to the length of the number: 2 digits typed and
        // 18 blanks make 20. Code that compares the two strings by position can rely on equal
        // lengths.
        QCOMPARE(attempt.Typed().size(), 20);
        QCOMPARE(attempt.Typed().mid(2), QString(18, kBlank));
    }

    // Groups of three, 40 digits: groups 0..11 are triples (positions 0..35), groups 12 and 13 the pairs
    // at 36 and 38.
    void wrongGroupsBecomeAnswers_data() {
        QTest::addColumn<int>("typedTo");
        QTest::addColumn<QList<int>>("wrong");
        QTest::addColumn<QList<int>>("blank");
        QTest::addColumn<QList<int>>("groups");
        // Runs parallel to `groups`: entry i tells whether answer i carries what was typed as a
        // confusion. A group with a blank in it gives none.
        QTest::addColumn<QList<bool>>("confused");
        using L = QList<int>;
        using B = QList<bool>;
        QTest::newRow("all right") << 40 << L{} << L{} << L{} << B{};
        QTest::newRow("one wrong digit: its group, confused with what was typed")
            << 40 << L{4} << L{} << L{1} << B{true};
        QTest::newRow("two wrong digits of one group: one answer") << 40 << L{3, 5} << L{} << L{1} << B{true};
        QTest::newRow("a blank: the group, no confusion") << 40 << L{} << L{7} << L{2} << B{false};
        QTest::newRow("a pair from the 00-99 table") << 40 << L{39} << L{} << L{13} << B{true};
        QTest::newRow("groups the recall never reached are not tried")
            << 12 << L{0} << L{} << L{0} << B{true};
        // Position 12 is typed and right, 13 and 14 lie past the end of the recall. Group 4 is
        // unfinished but not wrong, so it gives no answer.
        QTest::newRow("a group cut by the end of the recall, right so far") << 13 << L{} << L{} << L{} << B{};
        // The same cut, but the one digit typed in group 4 is wrong. That makes an answer, without
        // a confusion since the group is not complete.
        QTest::newRow("a group cut by the end of the recall, wrong so far")
            << 13 << L{12} << L{} << L{4} << B{false};
        QTest::newRow("nothing typed") << 0 << L{} << L{} << L{} << B{};
        QTest::newRow(
            "groups skipped whole before the last digit typed are not tried, the last one half-typed is")
            << 40 << L{} << L{3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                              21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}
            << L{13} << B{false};
        // Group 1 (positions 3 to 5) is wholly blank and passed over. Group 2 (6 to 8) has only
        // its last digit, so it counts as tried and becomes an answer.
        QTest::newRow("a skipped group beside a half-typed one")
            << 40 << L{} << L{3, 4, 5, 6, 7} << L{2} << B{false};
    }
    void wrongGroupsBecomeAnswers() {
        QFETCH(int, typedTo);
        QFETCH(QList<int>, wrong);
        QFETCH(QList<int>, blank);
        QFETCH(QList<int>, groups);
        QFETCH(QList<bool>, confused);
        TFakeClock clock;
        clock.SetWall(kJune2024);
        TRandom random;
        random.Seed(40);
        TNumberAttempt attempt(Settings(40, 3), random, clock);
        // An attempt still being memorised gives an empty list and does not throw.
        QVERIFY(NumberAnswers(attempt).isEmpty());
        clock.Advance(90 * kSecond);
        attempt.EndMemorising();
        const QString typed = Recall(attempt, typedTo, wrong, blank);
        attempt.EndRecall(typed);

        const QList<TAnswer> answers = NumberAnswers(attempt);
        // Checked before the loop because the loop indexes `groups` and `confused` by answer; a
        // failed QCOMPARE returns from the test at once.
        QCOMPARE(answers.size(), groups.size());
        for (int i = 0; i < answers.size(); ++i) {
            const TNumberGroup& group = attempt.Groups()[groups[i]];
            const TAnswer& answer = answers[i];
            QCOMPARE(answer.Key, group.Digits);
            QCOMPARE(answer.Drill, group.Digits.size() == 2 ? TLogDrill::Images99 : TLogDrill::Images999);
            QCOMPARE(answer.Direction, TLogDirection::NumberToImage);
            // The answers carry the attempt's start as the time shown, although recall began 90 s
            // later.
            QCOMPARE(answer.ShownAtMs, kJune2024);
            // A wrong group is logged as unanswered, with -1 for both times, since a long recall
            // has no reaction time for a single group.
            QVERIFY(answer.Unanswered);
            QCOMPARE(answer.MsToFirstKey, -1);
            QCOMPARE(answer.MsToRight, -1);
            QCOMPARE(answer.Confusions,
                     confused[i] ? QStringList{typed.mid(group.Start, group.Digits.size())} : QStringList());
        }
    }

    // Binary digits: only 0 and 1 drawn, six to a group in rows of 30 (a short last row ends in what is
    // left), scored by rows of 30, and each wrong group of six the question of its number 00-77 in the
    // 00-99 drill, confused with the number of what was typed.
    void binaryDigits_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<QList<int>>("wrong");
        QTest::addColumn<QList<int>>("blank");
        QTest::addColumn<int>("typedTo");
        QTest::addColumn<int>("score");
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QList<bool>>("confused");
        using L = QList<int>;
        using B = QList<bool>;
        QTest::newRow("all right") << 60 << L{} << L{} << 60 << 60 << L{} << B{};
        // One error halves its row: 30 for the first and 15 for the second make 45. Position 31
        // lies in group 31 / 6 = 5.
        QTest::newRow("one wrong digit in the second row")
            << 60 << L{31} << L{} << 60 << 45 << L{5} << B{true};
        QTest::newRow("a blank: its group, no confusion")
            << 60 << L{} << L{7} << 60 << 45 << L{1} << B{false};
        // Two errors in one row bring it to 0, leaving the second row's 30. Positions 0 and 29
        // belong to groups 0 and 4, so two answers come out.
        QTest::newRow("two errors in a row") << 60 << L{0, 29} << L{} << 60 << 30 << L{0, 4} << B{true, true};
        QTest::newRow("the recall ends inside a row") << 60 << L{} << L{} << 40 << 40 << L{} << B{};
        // The row ends with the recall, after 12 digits, and one error halves that to 6.
        QTest::newRow("groups never reached are not answers")
            << 60 << L{1} << L{} << 12 << 6 << L{0} << B{true};
        // 30 for the full row and half of the last 4 digits make 32. The wrong digit lies in a
        // group of four, which is no question of the drill, so no answer is made.
        QTest::newRow("a short last group has no image") << 34 << L{32} << L{} << 34 << 32 << L{} << B{};
    }
    void binaryDigits() {
        QFETCH(int, digits);
        QFETCH(QList<int>, wrong);
        QFETCH(QList<int>, blank);
        QFETCH(int, typedTo);
        QFETCH(int, score);
        QFETCH(QList<int>, groups);
        QFETCH(QList<bool>, confused);
        TFakeClock clock;
        clock.SetWall(kJune2024);
        TRandom random;
        random.Seed(2);
        // Grouping is given as 2, yet the groups come out six digits long: for binary numbers the
        // discipline decides the group size.
        TNumberSettings settings = Settings(digits, 2);
        settings.Discipline = TSheetDiscipline::Binary;
        TNumberAttempt attempt(settings, random, clock);
        QCOMPARE(attempt.Number().size(), digits);
        QVERIFY(attempt.Number().contains(u'0') && attempt.Number().contains(u'1'));
        // The zeros and ones together make up the whole length, so no other character was drawn.
        QCOMPARE(attempt.Number().count(u'0') + attempt.Number().count(u'1'), digits);
        // End is one past the last digit, hence the - 1: a group from 24 to 30 ends at position
        // 29, still in row 0.
        for (const TNumberGroup& group : attempt.Groups()) {
            // Every group stays within its row of 30.
            QCOMPARE(group.Start / kBinaryRowLength, (group.End() - 1) / kBinaryRowLength);
            QVERIFY(group.Digits.size() == 6 || group.End() == digits);
        }
        attempt.EndMemorising();
        // Recall is not used here because OtherDigit would turn a 1 into a 2; a wrong binary digit
        // has to be the other of the two.
        QString typed = attempt.Number();
        for (int i : wrong)
            typed[i] = typed[i] == u'0' ? u'1' : u'0';
        for (int i : blank)
            typed[i] = kBlank;
        for (int i = typedTo; i < digits; ++i)
            typed[i] = kBlank;
        attempt.EndRecall(typed);
        QCOMPARE(attempt.Result().Score, score);

        const QList<TAnswer> answers = NumberAnswers(attempt);
        QCOMPARE(answers.size(), groups.size());
        for (int i = 0; i < answers.size(); ++i) {
            const TNumberGroup& group = attempt.Groups()[groups[i]];
            QCOMPARE(answers[i].Drill, TLogDrill::Images99);
            // The key is the image's number worked out from the six bits, not the bits as they
            // stand in the group, and the confusion below is converted in the same way.
            QCOMPARE(answers[i].Key, ImageNumberOfBits(group.Digits));
            QCOMPARE(answers[i].Confusions,
                     confused[i] ? QStringList{ImageNumberOfBits(typed.mid(group.Start, 6))} : QStringList());
        }
    }

    // Spoken numbers: scored by the first slip, each row its share of that count so that the sheet's row
    // figures add up to the score; a stop after the first `heard` digits makes the attempt those alone.
    void spokenDigits_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("heard");
        QTest::addColumn<QList<int>>("wrong");
        QTest::addColumn<int>("typedTo");
        QTest::addColumn<int>("score");
        QTest::addColumn<QList<int>>("rowScores");
        using L = QList<int>;
        QTest::newRow("all right") << 100 << 100 << L{} << 100 << 100 << L{40, 40, 20};
        // Positions count from 0, so 42 is the 43rd digit and 42 right ones stand before it. Over
        // rows of 40 that is 40 + 2 + 0.
        QTest::newRow("a slip at the 43rd digit scores 42")
            << 100 << 100 << L{42} << 100 << 42 << L{40, 2, 0};
        QTest::newRow("errors after the first slip change nothing")
            << 100 << 100 << L{42, 43, 90} << 100 << 42 << L{40, 2, 0};
        QTest::newRow("a slip at the first digit") << 100 << 100 << L{0} << 100 << 0 << L{0, 0, 0};
        QTest::newRow("the recall ends early") << 100 << 100 << L{} << 55 << 55 << L{40, 15, 0};
        // Rows follow the digits heard: 30 of them make one row, and the 70 never heard leave no
        // empty rows behind.
        QTest::newRow("stopped after 30 heard") << 100 << 30 << L{} << 30 << 30 << L{30};
        QTest::newRow("stopped after one heard") << 100 << 1 << L{} << 1 << 1 << L{1};
    }
    void spokenDigits() {
        QFETCH(int, digits);
        QFETCH(int, heard);
        QFETCH(QList<int>, wrong);
        QFETCH(int, typedTo);
        QFETCH(int, score);
        QFETCH(QList<int>, rowScores);
        TFakeClock clock;
        TRandom random;
        random.Seed(5);
        TNumberSettings settings = Settings(digits, 2);
        settings.Discipline = TSheetDiscipline::Spoken;
        TNumberAttempt attempt(settings, random, clock);
        // Copied before listening ends, because EndListening cuts the attempt's own number and the
        // test then compares it with the start of this one.
        const QString drawn = attempt.Number();
        clock.Advance(heard * 1000);
        // A stop part way goes through EndListening with the count heard; a number heard to its
        // end closes with EndMemorising like any other.
        if (heard < digits)
            attempt.EndListening(heard);
        else
            attempt.EndMemorising();
        QCOMPARE(attempt.Settings().Digits, heard);
        QCOMPARE(attempt.Number(), drawn.left(heard));
        // The groups are cut along with the number. With one digit heard the last group ends at 1,
        // although the grouping is 2.
        QCOMPARE(attempt.Groups().last().End(), heard);
        QCOMPARE(attempt.MemorisingMs(), heard * 1000);
        attempt.EndRecall(Recall(attempt, typedTo, wrong, {}));
        QCOMPARE(attempt.Result().Score, score);
        QList<int> rows;
        for (const TNumberRow& row : attempt.Result().Rows)
            rows << row.Score;
        QCOMPARE(rows, rowScores);
    }

    void listeningEndsOnce() {
        TFakeClock clock;
        TRandom random;
        TNumberSettings settings = Settings(20, 2);
        settings.Discipline = TSheetDiscipline::Spoken;
        TNumberAttempt attempt(settings, random, clock);
        // Counts of 0 and 21 for a number of 20 are refused as bad arguments and leave the attempt
        // listening, so the 10 that follows is accepted.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, attempt.EndListening(0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, attempt.EndListening(21));
        attempt.EndListening(10);
        // 5 would fit the 10 digits left, so this refusal is about the phase: listening is already
        // over.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, attempt.EndListening(5));
    }
};

// Runs the slots without a GUI application. The moc file included below is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNumberAttempt)
#include "tst_numberattempt.moc"
