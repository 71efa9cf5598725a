// The consonant code and the letter–digit drill: the table, encoding, checking answers, drawing questions.
#include "CodeTable.h"

#include <QSet>
#include <QTest>

namespace {

// The two draws a question is made of, taken from a twin of the drill's generator.
struct TDraws {
    bool AskLetters;
    int N;
};

TDraws NextDraws(TRandom& twin) {
    const bool askLetters = twin.Next(99) > 49;
    return {askLetters, twin.Next(999)};
}

constexpr int kDraws = 20000;

void AddSeeds() {
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 1") << quint64(1);
    QTest::newRow("seed 2") << quint64(2);
    QTest::newRow("seed 20240613") << quint64(20240613);
}

} // namespace

class TestCodeDrill : public QObject {
    Q_OBJECT
private slots:
    void table() {
        const TCodePairs& pairs = DefaultCodePairs();
        QCOMPARE(pairs[0], u"НМ"_qs);
        QCOMPARE(pairs[9], u"РЦ"_qs);
        QCOMPARE(CodeHintText(), u"0-НМ 1-ГЖ 2-ДТ 3-КХ 4-ЧЩ 5-ПБ 6-ШЛ 7-СЗ 8-ВФ 9-РЦ"_qs);
        QCOMPARE(CodeLetters(), u"НМГЖДТКХЧЩПБШЛСЗВФРЦ"_qs);
    }

    void inRange_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("inside");
        QTest::newRow("below") << 49 << false;
        QTest::newRow("lower edge") << 50 << true;
        QTest::newRow("upper edge") << 99 << true;
        QTest::newRow("above") << 100 << false;
    }
    void inRange() {
        QFETCH(int, x);
        QFETCH(bool, inside);
        QCOMPARE(InRange(x, 50, 99), inside);
    }

    void encodeDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("askLetters");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("number 0") << u"0"_qs << false << u"0"_qs << u"НМ"_qs;
        QTest::newRow("number 80") << u"80"_qs << false << u"80"_qs << u"ВФНМ"_qs;
        QTest::newRow("number 507") << u"507"_qs << false << u"507"_qs << u"ПБНМСЗ"_qs;
        QTest::newRow("number 998") << u"998"_qs << false << u"998"_qs << u"РЦРЦВФ"_qs;
        QTest::newRow("letter Г, digit 1") << u"1"_qs << true << u"Г"_qs << u"Г"_qs;
        QTest::newRow("letter Ж, digit 1") << u"1"_qs << true << u"Ж"_qs << u"Ж"_qs;
        QTest::newRow("letter Ц, digit 9") << u"9"_qs << true << u"Ц"_qs << u"Ц"_qs;
        QTest::newRow("letter Ц, digits 99") << u"99"_qs << true << u"Ц"_qs << u"ЦЦ"_qs;
        QTest::newRow("letter Р, digit 9") << u"9"_qs << true << u"Р"_qs << u"Р"_qs;
        QTest::newRow("pair without the letter stays whole") << u"2"_qs << true << u"Г"_qs << u"ДТ"_qs;
        QTest::newRow("not a digit counts as 0") << u"x"_qs << false << u"x"_qs << u"НМ"_qs;
        QTest::newRow("empty text") << QString() << true << u"Г"_qs << QString();
    }
    void encodeDigits() {
        QFETCH(QString, text);
        QFETCH(bool, askLetters);
        QFETCH(QString, question);
        QFETCH(QString, encoded);
        QCOMPARE(EncodeDigits(DefaultCodePairs(), text, askLetters, question), encoded);
    }

    void answerCheck_data() {
        QTest::addColumn<bool>("askLetters");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("Г answered 1") << true << u"Г"_qs << u"1"_qs << true;
        QTest::newRow("Ж answered 1") << true << u"Ж"_qs << u"1"_qs << true;
        QTest::newRow("Ц answered 9") << true << u"Ц"_qs << u"9"_qs << true;
        QTest::newRow("Ц answered 99 (ЦЦ)") << true << u"Ц"_qs << u"99"_qs << false;
        QTest::newRow("Ц answered with a wrong digit") << true << u"Ц"_qs << u"8"_qs << false;
        QTest::newRow("Г answered with a wrong digit") << true << u"Г"_qs << u"2"_qs << false;
        QTest::newRow("Г answered 1 plus a wrong digit") << true << u"Г"_qs << u"12"_qs << false;
        // The code reads a character that is not a digit as 0, whose pair holds Н and М; typed for a
        // letter, it is still no digit.
        QTest::newRow("Н answered with a letter") << true << u"Н"_qs << u"Н"_qs << false;
        QTest::newRow("М answered with a Latin letter") << true << u"М"_qs << u"A"_qs << false;
        QTest::newRow("Н answered 0 and a letter") << true << u"Н"_qs << u"0Ж"_qs << false;
        QTest::newRow("Н answered with a space") << true << u"Н"_qs << u" "_qs << false;
        QTest::newRow("number 0") << false << u"0"_qs << u"НМ"_qs << true;
        QTest::newRow("number 80") << false << u"80"_qs << u"ВФНМ"_qs << true;
        QTest::newRow("number 507") << false << u"507"_qs << u"ПБНМСЗ"_qs << true;
        QTest::newRow("number 507 incomplete") << false << u"507"_qs << u"ПБНМ"_qs << false;
        QTest::newRow("number 507 with a wrong pair") << false << u"507"_qs << u"ПБНМСЖ"_qs << false;
        QTest::newRow("number 507 in lower case") << false << u"507"_qs << u"пбнмсз"_qs << false;
        QTest::newRow("number 80 in mixed case") << false << u"80"_qs << u"ВфНМ"_qs << false;
        QTest::newRow("letter, empty answer") << true << u"Г"_qs << QString() << false;
        QTest::newRow("number, empty answer") << false << u"0"_qs << QString() << false;
        QTest::newRow("letter, empty question") << true << QString() << u"1"_qs << false;
        QTest::newRow("number, empty question") << false << QString() << u"НМ"_qs << false;
        QTest::newRow("both empty") << false << QString() << QString() << false;
    }
    void answerCheck() {
        QFETCH(bool, askLetters);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        QCOMPARE(IsCodeAnswerRight(DefaultCodePairs(), askLetters, question, answer), right);
    }

    void questionText_data() {
        QTest::addColumn<bool>("askLetters");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 is Н") << true << 0 << u"Н"_qs;
        QTest::newRow("49 is Н") << true << 49 << u"Н"_qs;
        QTest::newRow("50 is М") << true << 50 << u"М"_qs;
        QTest::newRow("100 is Г") << true << 100 << u"Г"_qs;
        QTest::newRow("507 is П") << true << 507 << u"П"_qs;
        QTest::newRow("949 is Р") << true << 949 << u"Р"_qs;
        QTest::newRow("950 is Ц") << true << 950 << u"Ц"_qs;
        QTest::newRow("998 is Ц") << true << 998 << u"Ц"_qs;
        QTest::newRow("number 0") << false << 0 << u"0"_qs;
        QTest::newRow("number 7") << false << 7 << u"7"_qs;
        QTest::newRow("number 998") << false << 998 << u"998"_qs;
    }
    void questionText() {
        QFETCH(bool, askLetters);
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(CodeQuestionText(askLetters, n), text);
    }

    // Each question is made of exactly Next(99) > 49 and then Next(999), and of nothing else.
    void questionIsItsTwoDraws_data() { AddSeeds(); }
    void questionIsItsTwoDraws() {
        QFETCH(quint64, seed);
        TRandom random, twin;
        random.Seed(seed);
        twin.Seed(seed);
        for (int i = 0; i < kDraws; ++i) {
            const TCodeQuestion q = MakeCodeQuestion(random);
            const TDraws d = NextDraws(twin);
            QCOMPARE(q.AskLetters, d.AskLetters);
            QCOMPARE(q.Text, CodeQuestionText(d.AskLetters, d.N));
        }
    }

    void questionsAreLettersOrNumbers_data() { AddSeeds(); }
    void questionsAreLettersOrNumbers() {
        QFETCH(quint64, seed);
        TRandom random;
        random.Seed(seed);
        const QString letters = CodeLetters();
        QSet<QString> lettersSeen;
        int letterCount = 0;
        for (int i = 0; i < kDraws; ++i) {
            const TCodeQuestion q = MakeCodeQuestion(random);
            if (q.AskLetters) {
                QCOMPARE(q.Text.size(), 1);
                QVERIFY2(letters.contains(q.Text), qPrintable(q.Text));
                lettersSeen.insert(q.Text);
                ++letterCount;
            } else {
                bool ok = false;
                const int n = q.Text.toInt(&ok);
                QVERIFY2(ok && n >= 0 && n <= 998 && q.Text == QString::number(n), qPrintable(q.Text));
            }
        }
        QCOMPARE(lettersSeen.size(), 20);
        // 49 in 99 is 0.495; the bound is loose so that no seed can fail by chance.
        const double share = double(letterCount) / kDraws;
        QVERIFY2(share > 0.47 && share < 0.52, qPrintable(QString::number(share)));
    }

    void tsOnlyFrom950To998_data() { AddSeeds(); }
    void tsOnlyFrom950To998() {
        QFETCH(quint64, seed);
        TRandom random, twin;
        random.Seed(seed);
        twin.Seed(seed);
        int ts = 0;
        for (int i = 0; i < kDraws; ++i) {
            const TCodeQuestion q = MakeCodeQuestion(random);
            const TDraws d = NextDraws(twin);
            if (q.AskLetters && q.Text == u"Ц") {
                QVERIFY2(d.N >= 950 && d.N <= 998, qPrintable(QString::number(d.N)));
                ++ts;
            }
        }
        QVERIFY(ts > 0);
    }
};

QTEST_GUILESS_MAIN(TestCodeDrill)
#include "tst_codedrill.moc"
