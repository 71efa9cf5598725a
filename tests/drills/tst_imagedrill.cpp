// The number–image drill: drawing questions from an interval of a table, and checking answers.
#include "AnsiText.h"
#include "ImageDrill.h"
#include "TableKit.h"
#include "UnitTT.h"

#include <QHash>
#include <QSet>
#include <QTest>

namespace {

QString Key(int i, bool twoDigit) {
    return QStringLiteral("%1").arg(i, twoDigit ? 2 : 3, 10, QLatin1Char('0'));
}

// Every line a distinct image with capitals of its own, written as the editor writes it.
QString Image(int i) {
    return u"обРаз-"_qs + QString::number(i);
}

TTextLines MakeTable(int lines, bool twoDigit) {
    TTextLines table;
    for (int i = 0; i < lines; ++i)
        table.Append(Key(i, twoDigit) + u'\t' + Image(i) + u'\t');
    return table;
}

// The line a question was drawn from, found from the question and its answer alone; -1 when none fits.
class TPositions {
public:
    explicit TPositions(const TTextLines& table) : FTable(table) {
        for (int i = 0; i < table.Count(); ++i)
            FByKey.insert(SplitTrimmed(table.Get(i), u'\t').Head, i);
    }
    int Of(const TImageQuestion& q) const {
        const int at = FByKey.value(q.AskLetters ? q.Answer : q.Question, -1);
        if (at < 0) return -1;
        const QString image = SplitTrimmed(FTable.Get(at), u'\t').Tail;
        return (q.AskLetters ? AnsiUpperCase(image) == q.Question : image == q.Answer) ? at : -1;
    }

private:
    const TTextLines& FTable;
    QHash<QString, int> FByKey;
};

} // namespace

class TestImageDrill : public QObject {
    Q_OBJECT
private slots:
    void positionsStayInTheInterval_data() {
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<int>("lines");
        QTest::addColumn<TInterval>("interval");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("full 100-line table, 00..99: never fails")
            << true << 100 << TInterval{0, 99} << 0 << 99;
        QTest::newRow("05..07") << true << 100 << TInterval{5, 7} << 5 << 7;
        QTest::newRow("20..20: whole range") << true << 100 << TInterval{20, 20} << 0 << 99;
        QTest::newRow("30..10: whole range") << true << 100 << TInterval{30, 10} << 0 << 99;
        QTest::newRow("from 0") << true << 100 << TInterval{0, 3} << 0 << 3;
        QTest::newRow("bounds past the range are brought in") << true << 100 << TInterval{-5, 140} << 0 << 99;
        QTest::newRow("short table: up to its last line") << true << 50 << TInterval{40, 99} << 40 << 49;
        QTest::newRow("interval from the last line") << true << 50 << TInterval{49, 99} << 49 << 49;
        QTest::newRow("100..102") << false << 1000 << TInterval{100, 102} << 100 << 102;
        QTest::newRow("full 1000-line table") << false << 1000 << TInterval{0, 999} << 0 << 999;
        QTest::newRow("500..500: whole range") << false << 1000 << TInterval{500, 500} << 0 << 999;
        QTest::newRow("three-digit range, 100-line table") << false << 100 << TInterval{0, 999} << 0 << 99;
    }
    void positionsStayInTheInterval() {
        QFETCH(bool, twoDigit);
        QFETCH(int, lines);
        QFETCH(TInterval, interval);
        QFETCH(int, lo);
        QFETCH(int, hi);
        const TTextLines table = MakeTable(lines, twoDigit);
        TRandom random, twin;
        random.Seed(7);
        twin.Seed(7);
        const TPositions positions(table);
        QSet<int> reached;
        const int draws = 30 * (hi - lo + 1) + 1000;
        for (int i = 0; i < draws; ++i) {
            const TImageQuestion q = MakeImageQuestion(table, interval, twoDigit, false, false, random);
            QVERIFY(q.Valid);
            const int at = positions.Of(q);
            QVERIFY2(at >= lo && at <= hi, qPrintable(q.Question));
            reached.insert(at);
            // First the kind of question, then the line: the same two draws on a twin generator.
            const bool askLetters = twin.Next(99) > 49;
            QCOMPARE(q.AskLetters, askLetters);
            QCOMPARE(at, lo + twin.Next(hi - lo + 1));
        }
        QCOMPARE(int(reached.size()), hi - lo + 1);
    }

    void bothKindsAreAsked() {
        const TTextLines table = MakeTable(100, true);
        TRandom random;
        random.Seed(3);
        int images = 0;
        for (int i = 0; i < 2000; ++i)
            images += MakeImageQuestion(table, {0, 99}, true, false, false, random).AskLetters;
        QVERIFY2(images > 900 && images < 1080, qPrintable(QString::number(images)));
    }

    void noQuestion_data() {
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<int>("lines");
        QTest::addColumn<TInterval>("interval");
        QTest::newRow("empty two-digit table") << true << 0 << TInterval{0, 99};
        QTest::newRow("empty three-digit table") << false << 0 << TInterval{0, 999};
        QTest::newRow("interval past a short table") << true << 50 << TInterval{60, 80};
        QTest::newRow("interval just past a short table") << true << 50 << TInterval{50, 99};
        QTest::newRow("three-digit interval past a 100-line table") << false << 100 << TInterval{100, 102};
    }
    void noQuestion() {
        QFETCH(bool, twoDigit);
        QFETCH(int, lines);
        QFETCH(TInterval, interval);
        const TTextLines table = MakeTable(lines, twoDigit);
        TRandom random, twin;
        random.Seed(11);
        twin.Seed(11);
        for (int i = 0; i < 50; ++i) {
            const TImageQuestion q = MakeImageQuestion(table, interval, twoDigit, false, false, random);
            QVERIFY(!q.Valid);
            QVERIFY(q.Question.isEmpty());
            QVERIFY(q.Answer.isEmpty());
            // The kind is still drawn, the line is not.
            QCOMPARE(q.AskLetters, twin.Next(99) > 49);
        }
    }

    void numbersOnlyAsksKeys() {
        const TTextLines table = MakeTable(100, true);
        TRandom random, twin;
        random.Seed(5);
        twin.Seed(5);
        for (int i = 0; i < 2000; ++i) {
            const TImageQuestion q = MakeImageQuestion(table, {10, 29}, true, true, false, random);
            QVERIFY(q.Valid);
            QVERIFY(!q.AskLetters);
            // Only the line is drawn.
            const int at = 10 + twin.Next(20);
            QCOMPARE(q.Question, Key(at, true));
            QCOMPARE(q.Answer, Image(at));
        }
    }

    void letterCaseOfImageQuestions_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("showCase");
        QTest::addColumn<QString>("imageQuestion");
        QTest::newRow("table's capitals kept") << u"07\tдоСКа\t"_qs << true << u"доСКа"_qs;
        QTest::newRow("all capitals") << u"07\tдоСКа\t"_qs << false << u"ДОСКА"_qs;
        QTest::newRow("ё kept") << u"07\tёлКа\t"_qs << true << u"ёлКа"_qs;
        QTest::newRow("ё in capitals") << u"07\tёлКа\t"_qs << false << u"ЁЛКА"_qs;
        QTest::newRow("spaces around trimmed") << u" 07 \t  доСКа \t"_qs << true << u"доСКа"_qs;
    }
    void letterCaseOfImageQuestions() {
        QFETCH(QString, line);
        QFETCH(bool, showCase);
        QFETCH(QString, imageQuestion);
        const TTextLines table = Lines({line});
        TRandom random;
        random.Seed(1);
        int images = 0, keys = 0;
        for (int i = 0; i < 100; ++i) {
            const TImageQuestion q = MakeImageQuestion(table, {0, 99}, true, false, showCase, random);
            QVERIFY(q.Valid);
            if (q.AskLetters) {
                QCOMPARE(q.Question, imageQuestion);
                QCOMPARE(q.Answer, u"07"_qs);
                ++images;
            } else {
                QCOMPARE(q.Question, u"07"_qs);
                QCOMPARE(AnsiUpperCase(q.Answer), AnsiUpperCase(imageQuestion));
                ++keys;
            }
        }
        QVERIFY(images > 0 && keys > 0);
    }

    void matching_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("askLetters");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("number, answer in capitals")
            << u"01"_qs << false << u"доска"_qs << u"ДОСКА"_qs << true;
        QTest::newRow("number, answer in lower case")
            << u"01"_qs << false << u"доска"_qs << u"доска"_qs << true;
        QTest::newRow("number, answer in mixed case")
            << u"01"_qs << false << u"доска"_qs << u"доСКа"_qs << true;
        QTest::newRow("number, spaces around")
            << u"01"_qs << false << u"доска"_qs << u"  ДОСКА \t"_qs << true;
        QTest::newRow("number, incomplete") << u"01"_qs << false << u"доска"_qs << u"ДОСК"_qs << false;
        QTest::newRow("number, empty answer") << u"01"_qs << false << u"доска"_qs << QString() << false;
        QTest::newRow("number, blank answer") << u"01"_qs << false << u"доска"_qs << u"   "_qs << false;
        QTest::newRow("key with spaces around") << u"02"_qs << false << u"кот"_qs << u"КОТ"_qs << true;
        QTest::newRow("image in capitals") << u"ДОСКА"_qs << true << u"01"_qs << u"01"_qs << true;
        QTest::newRow("image as the table has it") << u"доСКа"_qs << true << u"01"_qs << u"01"_qs << true;
        QTest::newRow("image, spaces around") << u"ДОСКА"_qs << true << u"01"_qs << u" 01 "_qs << true;
        QTest::newRow("image, wrong number") << u"ДОСКА"_qs << true << u"01"_qs << u"1"_qs << false;
        QTest::newRow("duplicate image: first line wins")
            << u"КОТ"_qs << true << u"02"_qs << u"02"_qs << true;
        QTest::newRow("duplicate image: second line refused")
            << u"КОТ"_qs << true << u"02"_qs << u"03"_qs << false;
        QTest::newRow("second line's number asks its image")
            << u"03"_qs << false << u"кот"_qs << u"кот"_qs << true;
        QTest::newRow("ё") << u"ЁЛКА"_qs << true << u"04"_qs << u"04"_qs << true;
        QTest::newRow("ё answered in lower case") << u"04"_qs << false << u"ёлка"_qs << u"ёлка"_qs << true;
        QTest::newRow("no matching number") << u"99"_qs << false << QString() << u"кот"_qs << false;
        QTest::newRow("no matching number, empty answer")
            << u"99"_qs << false << QString() << QString() << false;
        QTest::newRow("no matching image") << u"МЫШЬ"_qs << true << QString() << u"05"_qs << false;
        QTest::newRow("line without an image") << u"05"_qs << false << QString() << QString() << false;
    }
    void matching() {
        QFETCH(QString, question);
        QFETCH(bool, askLetters);
        QFETCH(QString, expected);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        const TTextLines table = Lines({
            u"00\tНоль\t"_qs,
            u"01\t  доСКа  \t"_qs,
            u" 02 \tкот\t"_qs,
            u"03\tКОТ\t"_qs,
            u"04\tЁлка\t"_qs,
            u"05"_qs,
        });
        QCOMPARE(ExpectedImageAnswer(table, question, askLetters), expected);
        QCOMPARE(IsImageAnswerRight(table, question, askLetters, answer), right);
    }

    // What the page of long numbers shows for a group: the image with the capitals that mark the code's
    // letters, not the answer's lower case.
    void imageAsWritten_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("image");
        QTest::newRow("capitals kept") << u"01"_qs << u"доСКа"_qs;
        QTest::newRow("key with spaces around") << u"02"_qs << u"кот"_qs;
        QTest::newRow("ё") << u"04"_qs << u"Ёлка"_qs;
        QTest::newRow("line without an image") << u"05"_qs << QString();
        QTest::newRow("no such key") << u"99"_qs << QString();
    }
    void imageAsWritten() {
        QFETCH(QString, key);
        QFETCH(QString, image);
        const TTextLines table =
            Lines({u"01\t  доСКа  \t"_qs, u" 02 \tкот\t"_qs, u"04\tЁлка\t"_qs, u"05"_qs});
        QCOMPARE(ImageAsWritten(table, key), image);
    }

    // The whole table is searched, so a question drawn from any interval finds its line.
    void everyDrawnQuestionHasItsAnswer() {
        const TTextLines table = MakeTable(100, true);
        TRandom random;
        random.Seed(9);
        for (int i = 0; i < 500; ++i) {
            const TImageQuestion q = MakeImageQuestion(table, {90, 99}, true, false, i % 2, random);
            QVERIFY(IsImageAnswerRight(table, q.Question, q.AskLetters, q.Answer));
            QVERIFY(IsImageAnswerRight(table, q.Question, q.AskLetters, u" "_qs + AnsiUpperCase(q.Answer)));
        }
    }
};

QTEST_GUILESS_MAIN(TestImageDrill)
#include "tst_imagedrill.moc"
