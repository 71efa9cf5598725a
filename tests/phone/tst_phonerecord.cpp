// The phone-list line: how the record pages read it, how a store writes it, what freeing a locus leaves,
// and the list name and counter shown above a record.
#include "PhoneRecord.h"

#include <QTest>

// Each public operation on a list line is checked against literal input and literal results. Most
// tests are pairs: the slot ending in _data adds rows, and the slot without that ending runs once
// per row and fetches the columns by name, so a column's name and type must agree with its QFETCH.
// Reading leaves blanks as they stand while writing trims them, so reading and writing a line
// again may change it; both halves and the round trip are pinned. The tests share no state.
class TestPhoneRecord : public QObject {
    Q_OBJECT

private slots:
    // Which places of a journey hold a contact of a list, which a free locus, which are not in the list.
    void placesAgainstAList() {
        const QStringList list{u"Сосед\t123\t Кухня \tчайник"_qs, u"\t\tбалкон\t"_qs, u"Врач\t03\tкухня\t"_qs,
                               u"Мама\t45\tприхожая, зеркало\t"_qs, QString()};
        // Holders come back in the order of the places asked for, not of the list. The whole loci
        // field has to match, though case and outer blanks do not count: "прихожая" is not found
        // in "прихожая, зеркало", while "кухня" matches " Кухня ". Two records have the kitchen,
        // and the first one, Сосед, is the holder.
        const QList<TPlaceHolder> holders =
            PlaceHolders({u"прихожая"_qs, u"кухня"_qs, u"балкон"_qs, u"прихожая, зеркало"_qs}, list);
        QStringList shown;
        // InList is looked at first, because an empty subscriber alone does not tell a free locus
        // from a place the list lacks.
        for (const TPlaceHolder& h : holders)
            shown << (h.InList ? (h.Subscriber.isEmpty() ? u"free"_qs : h.Subscriber) : u"-"_qs);
        QCOMPARE(shown, (QStringList{u"-"_qs, u"Сосед"_qs, u"free"_qs, u"Мама"_qs}));
    }

    void readRecord_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("four fields") << u"Сосед\t123\tкухня\tчайник"_qs
                                     << QStringList{u"Сосед"_qs, "123", u"кухня"_qs, u"чайник"_qs};
        // Blanks and control characters survive reading; taking them off is left to WriteRecord
        // and FreedLocusLine.
        QTest::newRow("untrimmed") << " a \t b\tc \t\x01" << QStringList{" a ", " b", "c ", "\x01"};
        QTest::newRow("fifth field ignored") << "a\tb\tc\td\te\tf" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty fifth field") << "a\tb\tc\td\t" << QStringList{"a", "b", "c", "d"};
        // Fields the line lacks read as empty. QString compares null and empty as equal, so either
        // form passes.
        QTest::newRow("three fields") << "a\tb\tc" << QStringList{"a", "b", "c", ""};
        QTest::newRow("two fields") << "a\tb" << QStringList{"a", "b", "", ""};
        QTest::newRow("one field") << "a b" << QStringList{"a b", "", "", ""};
        QTest::newRow("empty line") << "" << QStringList{"", "", "", ""};
        QTest::newRow("freed locus") << u"\t\tкухня\t"_qs << QStringList{"", "", u"кухня"_qs, ""};
        QTest::newRow("only TABs") << "\t\t\t\t\t" << QStringList{"", "", "", ""};
    }
    void readRecord() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        const TPhoneRecord r = ReadRecord(line);
        QCOMPARE((QStringList{r.Subscriber, r.Number, r.Loci, r.Symbol}), fields);
    }

    void writeRecord_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        // Trimming works on the ends only: the TAB, \r, \x01 and \x1f go, but the two blanks
        // inside the name stay.
        QTest::newRow("trimmed") << QStringList{u"  Иван  Петров "_qs, "\t+7 (000) 1\r", u"\x01 кухня\x1f"_qs,
                                                u" чайник"_qs}
                                 << u"Иван  Петров\t+7 (000) 1\tкухня\tчайник"_qs;
        QTest::newRow("all empty") << QStringList{"", " ", "\t", ""} << "\t\t\t";
        QTest::newRow("freed locus") << QStringList{"", "", u" кухня "_qs, ""} << u"\t\tкухня\t"_qs;
        // QString::trimmed() would strip U+00A0 as white space, so this row fails if the trimming
        // is switched to it.
        QTest::newRow("non-breaking space kept")
            << QStringList{u"\u00A0a"_qs, "b", "c", "d"} << u"\u00A0a\tb\tc\td"_qs;
    }
    void writeRecord() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        QCOMPARE(WriteRecord({fields[0], fields[1], fields[2], fields[3]}), line);
    }

    void fifthFieldLostOnRewrite() {
        QCOMPARE(WriteRecord(ReadRecord(" a\tb \tc\td\te")), "a\tb\tc\td");
        QCOMPARE(WriteRecord(ReadRecord("a")), "a\t\t\t");
    }

    void freedLocusLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("freed");
        // Only the third field is kept, trimmed, and it stays third because the empty fields keep
        // their TABs. A line with fewer than three fields has no locus to keep and becomes three
        // bare TABs.
        QTest::newRow("full record") << u"Сосед\t(000) 123-45-67\t кухня \tчайник"_qs << u"\t\tкухня\t"_qs;
        QTest::newRow("fifth field dropped") << "a\tb\tc\td\te"
                                             << "\t\tc\t";
        QTest::newRow("three fields") << "a\tb\t\x01 c d\x02"
                                      << "\t\tc d\t";
        QTest::newRow("two fields") << "a\tb"
                                    << "\t\t\t";
        QTest::newRow("one field") << "a"
                                   << "\t\t\t";
        QTest::newRow("empty line") << ""
                                    << "\t\t\t";
        QTest::newRow("already free") << u"\t\tкухня\t"_qs << u"\t\tкухня\t"_qs;
    }
    void freedLocusLine() {
        QFETCH(QString, line);
        QFETCH(QString, freed);
        QCOMPARE(FreedLocusLine(line), freed);
    }

    void listNameOf_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::newRow("Cyrillic") << u"Работа.lst"_qs << u"Работа"_qs;
        // One ".lst" comes off, not every one.
        QTest::newRow("typed extension kept") << u"Работа.lst.lst"_qs << u"Работа.lst"_qs;
        QTest::newRow("only the extension") << ".lst"
                                            << "";
        QTest::newRow("shorter than four") << "lst"
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks kept") << " a .lst"
                                     << " a ";
    }
    void listNameOf() {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QCOMPARE(ListNameOf(fileName), name);
    }

    void counterText_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // The index counts from 0 and the text from 1, so index 2 of 12 reads "3 из 12".
        QTest::newRow("middle") << 2 << 12 << u"3 из 12"_qs;
        QTest::newRow("first of one") << 0 << 1 << u"1 из 1"_qs;
        QTest::newRow("pending counted") << 5 << 6 << u"6 из 6"_qs;
        QTest::newRow("no leading zeros") << 99 << 1000 << u"100 из 1000"_qs;
    }
    void counterText() {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(CounterText(index, count), text);
    }
};

// No GUI application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPhoneRecord)
#include "tst_phonerecord.moc"
