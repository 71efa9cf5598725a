// The sheet of a long number: how its rows fall into groups of images, and how a recall of it is scored
// row by row, each case worked out by hand.
#include "CountingDigits.h"
#include "NumberScore.h"

#include <QTest>

namespace {

// The recall of Digits(count) typed up to `typedTo`, with the digits at `wrong` typed one higher and the
// positions at `blank` left empty.
QString Recall(int count, int typedTo, const QList<int>& wrong = {}, const QList<int>& blank = {}) {
    // The edits run in a fixed order: the untyped tail first, then the wrong digits, then the
    // blanks. A position listed in both `wrong` and `blank` therefore ends up blank, and a wrong
    // digit placed past `typedTo` would count as typed.
    QString typed = Digits(count);
    for (int i = typedTo; i < count; ++i)
        typed[i] = kBlank;
    // The replacement is worked out from the position, not read from the string: position 7 gets
    // 8, position 50 gets 1, and position 9 wraps to 0. It is an error only because the number
    // holds i % 10 at position i.
    for (int i : wrong)
        typed[i] = QChar(u'0' + (i + 1) % 10);
    for (int i : blank)
        typed[i] = kBlank;
    return typed;
}

// Half-open: Range(10, 19) gives 10 to 18 and leaves 19 alone.
QList<int> Range(int from, int to) {
    QList<int> positions;
    for (int i = from; i < to; ++i)
        positions << i;
    return positions;
}

// The sizes of the groups, run-length coded within a row ("3×12 2×2"), rows apart by " | ".
QString Sizes(const QList<TNumberGroup>& groups) {
    QStringList rows;
    QStringList runs;
    int row = 0, size = 0, run = 0;
    // Writes the run so far as size×length. The guard matters for the first group, whose size
    // differs from the initial 0 before anything has been counted.
    const auto closeRun = [&] {
        if (run > 0) runs << QStringLiteral("%1×%2").arg(size).arg(run);
        run = 0;
    };
    for (const TNumberGroup& group : groups) {
        // A new row closes the run even when the size stays the same; otherwise two rows of pairs
        // would read "2×40" instead of "2×20 | 2×20".
        if (group.Start / kNumberRowLength != row) {
            closeRun();
            rows << runs.join(u' ');
            runs.clear();
            row = group.Start / kNumberRowLength;
        }
        if (group.Digits.size() != size) closeRun();
        size = int(group.Digits.size());
        ++run;
    }
    // The loop writes a run or a row only when the next one begins, so the last of each is still
    // pending here.
    closeRun();
    rows << runs.join(u' ');
    return rows.join(QStringLiteral(" | "));
}

} // namespace

// Qt Test runs each `_data` slot first and then the slot of the same name once per table row. The
// column names and types must match the QFETCH calls.
class TestNumberScore : public QObject {
    Q_OBJECT

private slots:
    void groupsFollowTheRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("sizes");
        QTest::newRow("40 by 2") << 40 << 2 << u"2×20"_qs;
        // Thirteen triples would leave one digit over, so the last triple and that digit become
        // two pairs: 12·3 + 2·2 = 40.
        QTest::newRow("40 by 3: a row ends in two pairs") << 40 << 3 << u"3×12 2×2"_qs;
        QTest::newRow("80 by 3: every row alike") << 80 << 3 << u"3×12 2×2 | 3×12 2×2"_qs;
        QTest::newRow("200 by 2") << 200 << 2 << u"2×20 | 2×20 | 2×20 | 2×20 | 2×20"_qs;
        QTest::newRow("20 by 3: one pair at the end") << 20 << 3 << u"3×6 2×1"_qs;
        // With pairs the odd digit joins the last one: 9·2 + 3 = 21.
        QTest::newRow("21 by 2: an odd row ends in a triple") << 21 << 2 << u"2×9 3×1"_qs;
        QTest::newRow("3 by 2: a triple alone") << 3 << 2 << u"3×1"_qs;
        QTest::newRow("2 by 3: a pair alone") << 2 << 3 << u"2×1"_qs;
        // Groups never cross a row, so digit 40 cannot join the pair before it and stands alone,
        // without an image.
        QTest::newRow("41 by 2: a last row of one digit") << 41 << 2 << u"2×20 | 1×1"_qs;
        QTest::newRow("41 by 3") << 41 << 3 << u"3×12 2×2 | 1×1"_qs;
        QTest::newRow("43 by 2") << 43 << 2 << u"2×20 | 3×1"_qs;
        QTest::newRow("44 by 3") << 44 << 3 << u"3×12 2×2 | 2×2"_qs;
        QTest::newRow("45 by 3") << 45 << 3 << u"3×12 2×2 | 3×1 2×1"_qs;
        QTest::newRow("1000 by 3, the last row full")
            << 1000 << 3 << QStringList(25, u"3×12 2×2"_qs).join(u" | "_qs);
    }
    void groupsFollowTheRows() {
        QFETCH(int, count);
        QFETCH(int, grouping);
        QFETCH(QString, sizes);
        const QString digits = Digits(count);
        const QList<TNumberGroup> groups = NumberGroups(digits, grouping);
        QCOMPARE(Sizes(groups), sizes);
        // Where the next group must start; comparing it with each Start rules out gaps and
        // overlaps.
        int next = 0;
        for (const TNumberGroup& group : groups) {
            QCOMPARE(group.Start, next);
            QCOMPARE(group.Digits, digits.mid(group.Start, group.Digits.size()));
            // End() is one past the last digit, hence the - 1: a pair at 38 ends at 40, which
            // already belongs to the next row.
            QCOMPARE(group.Start / kNumberRowLength, (group.End() - 1) / kNumberRowLength);
            QCOMPARE(group.HasImage(), group.Digits.size() > 1);
            next = group.End();
        }
        // The loop alone would accept a list that stops early, or an empty one.
        QCOMPARE(next, count);
    }

    void groupingOtherThanTwoOrThreeIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, NumberGroups(Digits(10), 4));
    }

    // A row without errors scores its length, one error leaves half, rounded up, and two or more
    // leave nothing. In the row where typing stopped, the length is what was typed of it.
    void scoreRowByRow_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("rowScores");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("firstError");

        using L = QList<int>;
        QTest::newRow("full row right") << 40 << Recall(40, 40) << L{40} << 40 << -1;
        QTest::newRow("full row, one error: half") << 40 << Recall(40, 40, {7}) << L{20} << 39 << 7;
        QTest::newRow("full row, two errors: nothing") << 40 << Recall(40, 40, {7, 30}) << L{0} << 38 << 7;
        QTest::newRow("a blank inside a row is an error")
            << 40 << Recall(40, 40, {}, {10}) << L{20} << 39 << 10;
        QTest::newRow("two rows, the second with one error")
            << 80 << Recall(80, 80, {50}) << L{40, 20} << 79 << 50;
        // The untyped tail costs the row nothing, yet the first error is 55, the first position
        // not recalled; -1 is left for a recall that is right throughout.
        QTest::newRow("last row partly typed, all right") << 80 << Recall(80, 55) << L{40, 15} << 55 << 55;
        // Positions 40 to 54 are 15 digits; half is 7.5, which gives 8.
        QTest::newRow("last row partly typed, one error: half rounded up")
            << 80 << Recall(80, 55, {45}) << L{40, 8} << 54 << 45;
        QTest::newRow("last row partly typed, even, one error")
            << 80 << Recall(80, 60, {41}) << L{40, 10} << 59 << 41;
        QTest::newRow("last row partly typed, two errors")
            << 80 << Recall(80, 55, {45, 50}) << L{40, 0} << 53 << 45;
        QTest::newRow("nothing typed") << 80 << Recall(80, 0) << L{0, 0} << 0 << 0;
        QTest::newRow("an empty recall string") << 40 << QString() << L{0} << 0 << 0;
        QTest::newRow("rows after the last one typed score nothing")
            << 120 << Recall(120, 30) << L{30, 0, 0} << 30 << 30;
        // The blank row has 40 errors, but the row after it still scores in full.
        QTest::newRow("a row left blank before the last typed one scores nothing")
            << 120 << Recall(120, 120, {}, Range(40, 80)) << L{40, 0, 40} << 80 << 40;
        // Typing reaches position 20, so 21 digits count with one error: 10.5 gives 11.
        QTest::newRow("blanks before the last typed digit of a partial row are errors")
            << 40 << Recall(40, 21, {}, {19}) << L{11} << 20 << 19;
        // The digit at 19 turns blanks 10 to 18 into nine errors. Right are the ten before them
        // and the one after.
        QTest::newRow("a lone digit typed far on makes the gap count")
            << 40 << Recall(40, 20, {}, Range(10, 19)) << L{0} << 11 << 10;
        QTest::newRow("fewer than 40 digits: a full row of its own length")
            << 20 << Recall(20, 20) << L{20} << 20 << -1;
        QTest::newRow("fewer than 40 digits, one error") << 15 << Recall(15, 15, {3}) << L{8} << 14 << 3;
        QTest::newRow("fewer than 40 digits, partly typed, one error")
            << 20 << Recall(20, 9, {0}) << L{5} << 8 << 0;
        QTest::newRow("a short last row of a longer number")
            << 50 << Recall(50, 50, {45}) << L{40, 5} << 49 << 45;
        QTest::newRow("a recall longer than the number is cut")
            << 40 << Recall(40, 40) + u"123"_qs << L{40} << 40 << -1;
    }
    void scoreRowByRow() {
        QFETCH(int, count);
        QFETCH(QString, typed);
        QFETCH(QList<int>, rowScores);
        QFETCH(int, right);
        QFETCH(int, firstError);
        const TNumberResult result = ScoreNumbers(Digits(count), typed);
        QList<int> scores;
        int total = 0;
        for (const TNumberRow& row : result.Rows) {
            scores << row.Score;
            total += row.Score;
        }
        // Comparing whole lists also checks the number of rows, including those with nothing
        // typed.
        QCOMPARE(scores, rowScores);
        QCOMPARE(result.Score, total);
        QCOMPARE(result.Right, right);
        QCOMPARE(result.FirstError, firstError);
    }

    // Each digit is marked for the comparison on screen: what was typed after the last typed position is
    // told apart from what was left empty before it.
    void rowsMarkEveryDigit() {
        const QString digits = Digits(48);
        QString typed = digits;
        typed[2] = u'9';
        typed[5] = kBlank;
        // The recall now ends inside the second row, four digits short of the number.
        typed.truncate(44);
        typed[41] = u'0';
        const TNumberResult result = ScoreNumbers(digits, typed);
        QCOMPARE(result.TypedTo, 44);
        QCOMPARE(result.Rows.size(), 2);
        const TNumberRow& first = result.Rows[0];
        QCOMPARE(first.Start, 0);
        QCOMPARE(first.Digits, digits.left(40));
        QCOMPARE(first.Typed, typed.left(40));
        // One wrong digit and one blank, each counted as an error.
        QCOMPARE(first.Errors, 2);
        QVERIFY(!first.Partial);
        QCOMPARE(first.Marks[1], TDigitMark::Right);
        QCOMPARE(first.Marks[2], TDigitMark::Wrong);
        QCOMPARE(first.Marks[5], TDigitMark::Blank);
        const TNumberRow& second = result.Rows[1];
        QCOMPARE(second.Start, 40);
        // The row's text is padded with spaces to the row's full eight digits, although the recall
        // stopped after four.
        QCOMPARE(second.Typed, u"0023    "_qs);
        QVERIFY(second.Partial);
        QCOMPARE(second.Errors, 1);
        QCOMPARE(second.Marks,
                 (QList<TDigitMark>{TDigitMark::Right, TDigitMark::Wrong, TDigitMark::Right,
                                    TDigitMark::Right, TDigitMark::NotTyped, TDigitMark::NotTyped,
                                    TDigitMark::NotTyped, TDigitMark::NotTyped}));
        // Four digits typed with one error give 2; the four not typed add neither length nor
        // errors.
        QCOMPARE(second.Score, 2);
    }
};

QTEST_GUILESS_MAIN(TestNumberScore)
#include "tst_numberscore.moc"
