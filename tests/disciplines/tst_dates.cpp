// The material of the dates and binary disciplines: the events of an events file (the shipped one
// included), the dates drawn from them, the recall's new order, and six binary digits read as a number
// of the 00–99 table.
#include "BinaryImages.h"
#include "Dates.h"
#include "DisciplineScore.h"
#include "Random.h"

#include <QFile>
#include <QSet>
#include <QTest>

// The random tests seed TRandom with a fixed number, so that each run sees the same draws and a
// failure can be repeated.
class TestDates : public QObject {
    Q_OBJECT

private slots:
    void eventsFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("lines, any line break, trimmed")
            << u"Пингвин чинит мост\r\n  Робот печёт пироги \nСлон учится плавать\r"_qs
            << QStringList{u"Пингвин чинит мост"_qs, u"Робот печёт пироги"_qs, u"Слон учится плавать"_qs};
        QTest::newRow("blank lines left out")
            << u"\n\nСова пишет роман\n \t \n"_qs << QStringList{u"Сова пишет роман"_qs};
        QTest::newRow("a repeat left out, letter case aside")
            << u"Сова пишет роман\nСОВА ПИШЕТ РОМАН\nсова пишет роман"_qs
            << QStringList{u"Сова пишет роман"_qs};
        // The whole line goes, not just the character, while a TAB at the end of a line is
        // trimmed. The letter after \x1b is Cyrillic; a Latin c there would be read as another hex
        // digit.
        QTest::newRow("a control character inside left out")
            << u"Сова\tпишет роман\nЁж собирает грибы\nКот\x1bспит"_qs
            << QStringList{u"Ёж собирает грибы"_qs};
        QTest::newRow("nothing") << QString() << QStringList();
    }
    void eventsFromText() {
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        QCOMPARE(EventsFromText(text), events);
    }

    // The events the program ships with: enough for the longest list, each short and each once.
    void shippedEvents() {
        QFile file(QString::fromLocal8Bit(qgetenv("VELMO_SOURCE_DIR")) + u"/data/events.txt"_qs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf8(bytes);
        // Decoding replaces invalid UTF-8 with U+FFFD, so bytes that come through the round trip
        // unchanged were valid.
        QCOMPARE(text.toUtf8(), bytes);
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        // Nothing may be left for EventsFromText to clean up: a blank or CR at a line end, a
        // repeat or a control character would make the lists differ. Empty lines are left out on
        // both sides.
        QCOMPARE(EventsFromText(text), lines);
        QVERIFY2(lines.size() >= 300, qPrintable(QString::number(lines.size())));
        for (const QString& event : lines)
            QVERIFY2(event.size() <= 32 && event.count(u' ') >= 1, qPrintable(event));
    }

    void drawnDates() {
        const QStringList events{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs};
        TRandom random;
        random.Seed(7);
        const QList<TDate> dates = DrawDates(events, 4, random);
        QCOMPARE(dates.size(), 4);
        QSet<QString> drawn;
        for (const TDate& date : dates) {
            QVERIFY(events.contains(date.Event));
            QVERIFY(date.Year >= kFirstYear && date.Year <= kLastYear);
            drawn.insert(date.Event);
        }
        // A set drops repeats, so four entries mean that no event was drawn twice.
        QCOMPARE(drawn.size(), 4);
        // No more dates than events.
        QCOMPARE(DrawDates(events, 9, random).size(), 5);
        // The years reach both ends of the range.
        int lowest = kLastYear, highest = kFirstYear;
        // Each bound starts at the opposite end of the range, so the drawn years alone move it.
        // The 300 draws of 5 give 1500 years, and some must fall within 20 years of either end.
        for (int i = 0; i < 300; ++i)
            for (const TDate& date : DrawDates(events, 5, random)) {
                lowest = std::min(lowest, date.Year);
                highest = std::max(highest, date.Year);
            }
        QVERIFY(lowest < kFirstYear + 20 && highest > kLastYear - 20);
    }

    void recallOrderIsAShuffle() {
        TRandom random;
        random.Seed(3);
        QList<int> order = RecallOrder(50, random);
        QList<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        QList<int> all;
        for (int i = 0; i < 50; ++i)
            all << i;
        // Sorted, the order must be 0 to 49, so each index occurs exactly once. The unsorted copy
        // is kept for the two comparisons below.
        QCOMPARE(sorted, all);
        QVERIFY(order != all);
        random.Seed(3);
        QCOMPARE(RecallOrder(50, random), order);
    }

    void binaryImages_data() {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<QString>("number");
        QTest::newRow("000 000") << u"000000"_qs << u"00"_qs;
        QTest::newRow("111 111") << u"111111"_qs << u"77"_qs;
        // Three bits make one digit from 0 to 7: 101 is 5 and 011 is 3, so 53. The digits are
        // written side by side; the plain value of the six bits would be 43.
        QTest::newRow("101 011") << u"101011"_qs << u"53"_qs;
        QTest::newRow("001 100") << u"001100"_qs << u"14"_qs;
        // A wrong length, or a digit other than 0 and 1, gives an empty string instead of a
        // number.
        QTest::newRow("five digits") << u"10101"_qs << QString();
        QTest::newRow("not binary") << u"102011"_qs << QString();
    }
    void binaryImages() {
        QFETCH(QString, bits);
        QFETCH(QString, number);
        QCOMPARE(ImageNumberOfBits(bits), number);
    }
};

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
