// Code page 1251, letter case, trimming and the two splitters.
#include "AnsiText.h"
#include "Cp1251.h"
#include "Random.h"
#include "UnitTT.h"
#include "VelmoError.h"

#include <QTest>

class TestText : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = DecodeCp1251(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(EncodeCp1251(text), all);
        // No two bytes may decode to the same character, or the round trip above would be luck.
        QSet<QChar> seen(text.begin(), text.end());
        QCOMPARE(seen.size(), 256);
    }

    void knownBytes_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("text");
        QTest::newRow("А") << 0xC0 << u"А"_qs;
        QTest::newRow("я") << 0xFF << u"я"_qs;
        QTest::newRow("Ё") << 0xA8 << u"Ё"_qs;
        QTest::newRow("ё") << 0xB8 << u"ё"_qs;
        QTest::newRow("№") << 0xB9 << u"№"_qs;
        QTest::newRow("euro") << 0x88 << u"€"_qs;
        QTest::newRow("undefined 0x98") << 0x98 << QString(QChar(0x98));
        QTest::newRow("TAB") << 0x09 << u"\t"_qs;
    }
    void knownBytes() {
        QFETCH(int, byte);
        QFETCH(QString, text);
        QCOMPARE(DecodeCp1251(QByteArray(1, char(byte))), text);
        QCOMPARE(EncodeCp1251(text), QByteArray(1, char(byte)));
    }

    void unencodableIsRefusedNotReplaced_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstBad");
        QTest::newRow("Greek") << u"doSKa α"_qs << 6;
        QTest::newRow("emoji") << u"кот 🐈"_qs << 4;
        QTest::newRow("CJK first") << u"中"_qs << 0;
    }
    void unencodableIsRefusedNotReplaced() {
        QFETCH(QString, text);
        QFETCH(int, firstBad);
        QCOMPARE(FirstNonCp1251(text), qsizetype(firstBad));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, EncodeCp1251(text));
        try {
            EncodeCp1251(text);
        } catch (const TVelmoError& e) {
            QVERIFY2(e.Message().contains(
                         QStringView(text).sliced(firstBad).first(text[firstBad].isHighSurrogate() ? 2 : 1)),
                     qPrintable(e.Message()));
        }
    }

    void letterCase_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::newRow("Cyrillic") << u"абвгдежзийклмнопрстуфхцчшщъыьэюя"_qs
                                  << u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_qs;
        QTest::newRow("yo") << u"ёлка"_qs << u"ЁЛКА"_qs;
        QTest::newRow("Latin and digits") << u"abc xyz 09"_qs << u"ABC XYZ 09"_qs;
        QTest::newRow("Ukrainian pairs") << u"їжак ґанок єнот"_qs << u"ЇЖАК ҐАНОК ЄНОТ"_qs;
        // Only a UTF-8 file holds these; they follow Unicode's one-to-one pairs.
        QTest::newRow("beyond the code page") << u"ωμέγα äpfel ђ"_qs << u"ΩΜΈΓΑ ÄPFEL Ђ"_qs;
    }
    void letterCase() {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QCOMPARE(AnsiUpperCase(lower), upper);
        QCOMPARE(AnsiLowerCase(upper), lower);
    }

    void caseLeavesNonPairsAlone() {
        // µ would become a Greek capital under Unicode rules, a character the files cannot hold.
        QCOMPARE(AnsiUpperCase(u"µ№«»"), u"µ№«»"_qs);
        QCOMPARE(AnsiLowerCase(u"ß"), u"ß"_qs);
        QCOMPARE(AnsiUpperCase(u"ß🐈"), u"ß🐈"_qs);
    }

    void capitalsAreCodes192to223() {
        QVERIFY(IsCyrUpper(u'А'));
        QVERIFY(IsCyrUpper(u'Я'));
        QVERIFY(!IsCyrUpper(u'Ё'));
        QVERIFY(!IsCyrUpper(u'а'));
        QVERIFY(!IsCyrUpper(u'Z'));
    }

    void trimming_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("spaces and tabs") << u" \t кухня \t"_qs << u"кухня"_qs;
        QTest::newRow("control characters") << u"\x01\x1f a b \r\n"_qs << u"a b"_qs;
        QTest::newRow("inner kept") << u"a \t b"_qs << u"a \t b"_qs;
        QTest::newRow("only blanks") << u" \t\r"_qs << QString();
        QTest::newRow("nbsp is not blank") << u"\u00a0x\u00a0"_qs << u"\u00a0x\u00a0"_qs;
    }
    void trimming() {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimCtl(text), trimmed);
    }

    void splitters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("trimmedHead");
        QTest::addColumn<QString>("trimmedTail");
        QTest::newRow("one tab") << u"07\tдоСКа\t"_qs << u"07"_qs << u"доСКа\t"_qs << u"07"_qs << u"доСКа"_qs;
        QTest::newRow("spaces around")
            << u" 07 \t доСКа \t"_qs << u" 07 "_qs << u" доСКа \t"_qs << u"07"_qs << u"доСКа"_qs;
        QTest::newRow("no separator keeps head untrimmed")
            << u" 07 "_qs << u" 07 "_qs << QString() << u" 07 "_qs << QString();
        QTest::newRow("separator first") << u"\tx"_qs << QString() << u"x"_qs << QString() << u"x"_qs;
        QTest::newRow("separator last") << u"x\t"_qs << u"x"_qs << QString() << u"x"_qs << QString();
        QTest::newRow("empty") << QString() << QString() << QString() << QString() << QString();
    }
    void splitters() {
        QFETCH(QString, text);
        QFETCH(QString, head);
        QFETCH(QString, tail);
        QFETCH(QString, trimmedHead);
        QFETCH(QString, trimmedTail);
        const TSplit plain = SplitAt(text, u'\t');
        QCOMPARE(plain.Head, head);
        QCOMPARE(plain.Tail, tail);
        const TSplit trimmed = SplitTrimmed(text, u'\t');
        QCOMPARE(trimmed.Head, trimmedHead);
        QCOMPARE(trimmed.Tail, trimmedTail);
    }

    void randomIsSeededAndInRange() {
        TRandom a, b;
        a.Seed(42);
        b.Seed(42);
        QVector<int> counts(7);
        for (int i = 0; i < 7000; ++i) {
            const int x = a.Next(7);
            QCOMPARE(b.Next(7), x);
            QVERIFY(x >= 0 && x < 7);
            ++counts[x];
        }
        for (int c : counts)
            QVERIFY2(c > 800 && c < 1200, "draws are not roughly uniform");
        QCOMPARE(a.Next(1), 0);
        QCOMPARE(a.Next(0), 0);
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
