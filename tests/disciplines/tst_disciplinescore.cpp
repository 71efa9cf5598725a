// The scores of the disciplines as competitions give them: spoken numbers up to the first slip, binary
// digits row by row in rows of 30, dates a point for a right year and half a point off for a wrong one.
#include "CountingDigits.h"
#include "DisciplineScore.h"

#include <QTest>

namespace {

// `count` binary digits in an uneven pattern, as binary digits shown.
QString Bits(int count) {
    QString bits;
    for (int i = 0; i < count; ++i)
        bits += (i * 7 % 3) ? u'1' : u'0';
    return bits;
}

// `text` with the digit at `position` changed to another one.
QString Slip(QString text, int position) {
    text[position] = text[position] == u'1' ? u'0' : u'1';
    return text;
}

} // namespace

class TestDisciplineScore : public QObject {
    Q_OBJECT

private slots:
    void spoken_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("score");
        const QString shown = Digits(100);
        QTest::newRow("all right") << shown << 100;
        QTest::newRow("a slip at the 43rd digit") << Slip(shown, 42) << 42;
        QTest::newRow("the first digit wrong") << Slip(shown, 0) << 0;
        QTest::newRow("a blank at the 11th digit") << shown.left(10) + u' ' + shown.mid(11) << 10;
        QTest::newRow("the recall ends after 30") << shown.left(30) << 30;
        QTest::newRow("the recall ends after 30, blanks after it")
            << shown.left(30) + QString(70, u' ') << 30;
        QTest::newRow("nothing") << QString() << 0;
        QTest::newRow("right after a slip counts nothing") << Slip(shown, 5) << 5;
    }
    void spoken() {
        QFETCH(QString, typed);
        QFETCH(int, score);
        QCOMPARE(SpokenScore(Digits(100), typed), score);
    }

    void binary_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("score");
        QTest::addColumn<QList<int>>("rows");
        const QString bits = Bits(75);
        QTest::newRow("a row all right") << 30 << bits.left(30) << 30 << QList<int>{30};
        QTest::newRow("a row with one error") << 30 << Slip(bits.left(30), 7) << 15 << QList<int>{15};
        QTest::newRow("a row with two errors") << 30 << Slip(Slip(bits.left(30), 7), 8) << 0 << QList<int>{0};
        QTest::newRow("a blank is an error")
            << 30 << bits.left(10) + u' ' + bits.mid(11, 19) << 15 << QList<int>{15};
        QTest::newRow("a blank at the end is where the recall ends")
            << 30 << bits.left(29) + u' ' << 29 << QList<int>{29};
        QTest::newRow("three rows, the second with one error")
            << 75 << Slip(bits, 40) << 30 + 15 + 15 << QList<int>{30, 15, 15};
        QTest::newRow("the recall ends inside the second row")
            << 75 << bits.left(42) << 30 + 12 << QList<int>{30, 12, 0};
        QTest::newRow("and with one error there, half rounded up")
            << 75 << Slip(bits.left(43), 35) << 30 + 7 << QList<int>{30, 7, 0};
        QTest::newRow("nothing typed") << 75 << QString() << 0 << QList<int>{0, 0, 0};
    }
    void binary() {
        QFETCH(int, count);
        QFETCH(QString, typed);
        QFETCH(int, score);
        QFETCH(QList<int>, rows);
        const TNumberResult result = ScoreBinary(Bits(count), typed);
        QCOMPARE(result.Score, score);
        QList<int> rowScores;
        for (const TNumberRow& row : result.Rows)
            rowScores << row.Score;
        QCOMPARE(rowScores, rows);
    }

    void dates_data() {
        QTest::addColumn<QList<std::optional<int>>>("typed");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("blank");
        QTest::addColumn<double>("score");
        using Y = std::optional<int>;
        QTest::newRow("all right") << QList<Y>{1066, 1812, 2099, 1000} << 4 << 0 << 0 << 4.0;
        QTest::newRow("one wrong") << QList<Y>{1066, 1813, 2099, 1000} << 3 << 1 << 0 << 2.5;
        QTest::newRow("blanks cost nothing") << QList<Y>{1066, Y(), Y(), 1000} << 2 << 0 << 2 << 2.0;
        QTest::newRow("more wrong than right, never below 0")
            << QList<Y>{1067, 1813, 2098, 1000} << 1 << 3 << 0 << 0.0;
        QTest::newRow("nothing written") << QList<Y>{Y(), Y(), Y(), Y()} << 0 << 0 << 4 << 0.0;
    }
    void dates() {
        QFETCH(QList<std::optional<int>>, typed);
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, blank);
        QFETCH(double, score);
        const TDatesResult result = ScoreDates({1066, 1812, 2099, 1000}, typed);
        QCOMPARE(result.Right, right);
        QCOMPARE(result.Wrong, wrong);
        QCOMPARE(result.Blank, blank);
        QCOMPARE(result.Score(), score);
    }

    void datesRecallMustMatchTheDatesShown() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ScoreDates({1066, 1812}, {1066}));
    }
};

QTEST_MAIN(TestDisciplineScore)
#include "tst_disciplinescore.moc"
