// The import plan: a row per number, grouped and named; duplicates of the list and of earlier rows, and
// rows the list's file cannot hold, unticked; a number with digits left without images marked but ticked;
// applying it adds the ticked rows at the end of the list in one save, and a failed save leaves the file as
// it was.
#include "ImportPlan.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Shorthand for the tables: the fields are filled in order, the name and then the phones, and each
// phone is itself a braced number, its types and, where given, its own label.
TContact Contact(const QString& name, const QList<TContactPhone>& phones) {
    return {name, phones};
}

// Loads from bytes rather than lines because the plan depends on the encoding the list was read
// in: the same name is refused for a code page 1251 list and accepted for a UTF-8 one.
TTextLines ListOf(const QByteArray& bytes) {
    TTextLines list;
    list.LoadFromBytes(bytes);
    return list;
}

// "subscriber | number | kind | note | ticked or not"
QStringList RowLines(const QList<TImportRow>& rows) {
    // Flattens each row to one string, so a failed comparison shows the whole row. An empty kind
    // or note still keeps its place between the bars, as in "A | n/a |  |  | x".
    QStringList lines;
    for (const TImportRow& row : rows)
        lines << QStringList{row.Subscriber, row.Number, row.Kind, ImportNoteText(row.Note),
                             row.Ticked ? "x" : "-"}
                     .join(QStringLiteral(" | "));
    return lines;
}

// The second line has a place but neither subscriber nor number. It is there so that an imported
// number without digits could wrongly match it, which a case below rules out.
const QStringList kList = {u"Сосед\t8 (916) 123-45-67\tкухня\tчайник"_qs, u"\t\tспальня\t"_qs,
                           u"Врач\t+7 495 000-00-01\tприхожая\tшприц"_qs};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. The tests go from the key that decides duplicates, through the plan
// built with it, to writing the plan into a list file.
class TestImportPlan : public QObject {
    Q_OBJECT
private slots:
    // Two numbers are the same when their keys are equal. The key is the digits, with a leading 8
    // of an eleven-digit number turned into 7 and a 7 put before ten bare digits: 8 (916)
    // 123-45-67 gives 89161234567 and then 79161234567.
    void numberKey_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("+7") << "+7 916 123-45-67"
                            << "79161234567";
        QTest::newRow("8 is +7") << "8 (916) 123-45-67"
                                 << "79161234567";
        QTest::newRow("8, bare digits") << "89161234567"
                                        << "79161234567";
        QTest::newRow("7 without +") << "79161234567"
                                     << "79161234567";
        QTest::newRow("toll-free") << "8-800-555-35-35"
                                   << "78005553535";
        // A plus means the country code is already written, so the 8 after it must stay; turning
        // it into 7 would merge this with a different number.
        QTest::newRow("+8 is a country code") << "+8 916 123 45 67"
                                              << "89161234567";
        QTest::newRow("ten digits without trunk prefix") << "(495) 123-45-67"
                                                         << "74951234567";
        QTest::newRow("ten digits with +") << "+1 202 555 0123"
                                           << "12025550123";
        QTest::newRow("seven-digit local number") << "123-45-67"
                                                  << "1234567";
        // Only seven digits, so the 8 is not taken for a trunk prefix and nothing is replaced.
        QTest::newRow("short 8 number") << "8 916 123"
                                        << "8916123";
        // The extension is part of the key but stands apart from the digits; run together, 12
        // would change the length the prefix rules look at.
        QTest::newRow("extension apart from the number")
            << u"8 (495) 123-45-67 доб. 12"_qs << "74951234567;ext=12";
        QTest::newRow("extension after + and bare digits") << "+74951234567;ext=12"
                                                           << "74951234567;ext=12";
        // An empty key means there is nothing to compare, so the plan must not treat two empty
        // keys as equal.
        QTest::newRow("no digits") << "доб. Иван"
                                   << "";
    }
    void numberKey() {
        QFETCH(QString, number);
        QFETCH(QString, key);
        QCOMPARE(NumberKey(number), key);
    }

    void plan_data() {
        QTest::addColumn<QList<TContact>>("contacts");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("rows");
        // Three phones give three rows and a contact without phones gives none. The types pref and
        // voice name no kind, so only cell and home show up, and bare digits come out grouped.
        QTest::newRow("one row per number, grouped, kinds named")
            << QList<TContact>{Contact(u"Иван Петров"_qs, {{"+79031234567", {"cell", "pref"}},
                                                           {"8 (495) 765-43-21", {"home", "voice"}},
                                                           {"84957654322", {}}}),
                               Contact(u"Без номера"_qs, {})}
            << FileBytes(kList)
            << QStringList{u"Иван Петров | +7 903 123-45-67 | мобильный |  | x"_qs,
                           u"Иван Петров | 8 (495) 765-43-21 | домашний |  | x"_qs,
                           u"Иван Петров | 8 (495) 765-43-22 |  |  | x"_qs};
        // A known type wins over the label: cell gives мобильный although the label is Дача. With
        // pref alone there is no known kind, so School is used.
        QTest::newRow("a number's own label is its kind where no known kind names it")
            << QList<TContact>{Contact("A", {{"+79031110001", {"x-дача"}, u"Дача"_qs},
                                             {"+79031110002", {"x-дача", "cell"}, u"Дача"_qs},
                                             {"+79031110003", {"pref"}, "School"}})}
            << QByteArray()
            << QStringList{u"A | +7 903 111-00-01 | Дача |  | x"_qs,
                           u"A | +7 903 111-00-02 | мобильный |  | x"_qs,
                           u"A | +7 903 111-00-03 | School |  | x"_qs};
        QTest::newRow("already in the list, 8 and +7 alike")
            << QList<TContact>{Contact("A", {{"+79161234567", {}}, {"84950000001", {"work"}}})}
            << FileBytes(kList)
            << QStringList{u"A | +7 916 123-45-67 |  | уже в списке | -"_qs,
                           u"A | 8 (495) 000-00-01 | рабочий | уже в списке | -"_qs};
        // The first occurrence stays ticked and later ones are marked, whichever way they are
        // written: all three share the key 79031112233.
        QTest::newRow("repeated within the import")
            << QList<TContact>{Contact("A", {{"+79031112233", {}}}), Contact("B", {{"8 903 111-22-33", {}}}),
                               Contact("C", {{"+79031112233", {}}})}
            << QByteArray()
            << QStringList{"A | +7 903 111-22-33 |  |  | x", u"B | 8 903 111-22-33 |  | повтор | -"_qs,
                           u"C | +7 903 111-22-33 |  | повтор | -"_qs};
        // The list holds +7 495 000-00-01 without an extension, so extension 12 is new to it. The
        // second phone writes the same extension as x12 and repeats the first; 13 is new again.
        QTest::newRow("an extension follows the number; another extension is another number")
            << QList<TContact>{Contact("A", {{"+74950000001;ext=12", {"work"}},
                                             {"8 495 000-00-01 x12", {}},
                                             {"+7 495 000-00-01, 13", {}}})}
            << FileBytes(kList)
            << QStringList{u"A | +7 495 000-00-01 доб. 12 | рабочий |  | x"_qs,
                           u"A | 8 495 000-00-01 доб. 12 |  | повтор | -"_qs,
                           u"A | +7 495 000-00-01 доб. 13 |  |  | x"_qs};
        QTest::newRow("numbers without digits are never duplicates")
            << QList<TContact>{Contact("A", {{"n/a", {}}}), Contact("B", {{"n/a", {}}})} << FileBytes(kList)
            << QStringList{"A | n/a |  |  | x", "B | n/a |  |  | x"};
        // A row carries a single note, so the order of the checks matters. The third number also
        // ends in seven ungrouped digits, but its key is in the list and that note wins and
        // unticks it. The second was bare digits, which grouping splits, so it needs no mark.
        QTest::newRow("digits without images: marked, still ticked; a duplicate says so first")
            << QList<TContact>{Contact("A", {{"8 916 5551502", {"cell"}},
                                             {"89165551503", {}},
                                             {"8 (916) 1234567", {}},
                                             {QString(21, u'9'), {}}})}
            << FileBytes(kList)
            << QStringList{u"A | 8 916 5551502 | мобильный | цифры без образов | x"_qs,
                           u"A | 8 (916) 555-15-03 |  |  | x"_qs,
                           u"A | 8 (916) 1234567 |  | уже в списке | -"_qs,
                           u"A | "_qs + QString(21, u'9') + u" |  | цифры без образов | x"_qs};
        // Code page 1251 has Ё and € but not é, Ñ or ñ, so only the first name is refused.
        QTest::newRow("a code page 1251 list cannot hold every name")
            << QList<TContact>{Contact(u"José Ñúñez"_qs, {{"+34600000000", {"cell"}}}),
                               Contact(u"Ёлкин €"_qs, {{"+79030000000", {}}})}
            << FileBytes(kList)
            << QStringList{u"José Ñúñez | +34 600 00 00 00 | мобильный | знаки вне кодировки списка | -"_qs,
                           u"Ёлкин € | +7 903 000-00-00 |  |  | x"_qs};
        QTest::newRow("a UTF-8 list can")
            << QList<TContact>{Contact(u"José Ñúñez"_qs, {{"+34600000000", {"cell"}}})}
            << u"Сосед\t8 (916) 123-45-67\tкухня\tчайник\r\n"_qs.toUtf8()
            << QStringList{u"José Ñúñez | +34 600 00 00 00 | мобильный |  | x"_qs};
    }
    void plan() {
        QFETCH(QList<TContact>, contacts);
        QFETCH(QByteArray, list);
        QFETCH(QStringList, rows);
        QCOMPARE(RowLines(MakeImportPlan(contacts, ListOf(list))), rows);
    }

    void applyingAddsTheTickedRowsAtTheEnd() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Друзья.lst"_qs);
        QVERIFY(WriteBytes(path, FileBytes(kList)));
        TPhoneBook book;
        book.OpenList(path);
        // Row 0 is new, row 1 repeats a number of the list and starts unticked, row 2 is Пётр and
        // row 3 is Анна; the changes below rely on this order.
        QList<TImportRow> rows = MakeImportPlan(
            {Contact(u"Иван"_qs, {{"+79031234567", {}}, {"89161234567", {}}}),
             Contact(u" Пётр  Первый "_qs, {{"8 (812) 000-00-00", {}}}), Contact(u"Анна"_qs, {{"112", {}}})},
            book.FPhoneList);
        rows[3].Ticked = false; // the learner's choice
        rows[1].Ticked = true;  // a duplicate taken all the same
        // Ticked by hand although its note says the list cannot hold it: neither the count nor the
        // writing may go by the tick alone.
        rows << TImportRow{u"Ω"_qs, "1", QString(), TImportNote::Unwritable, true}; // never written
        // Rows 0, 1 and 2 count; row 3 was unticked and row 4 is unwritable.
        QCOMPARE(AddedCount(rows), 3);
        QCOMPARE(ApplyImport(book, rows), TPhoneBook::TStore::Stored);
        // Blanks around a name are dropped while the two inside Пётр  Первый stay. Each line keeps
        // all four tab-separated fields, the last two empty here.
        const QByteArray added =
            FileBytes({u"Иван\t+7 903 123-45-67\t\t"_qs, u"Иван\t8 (916) 123-45-67\t\t"_qs,
                       u"Пётр  Первый\t8 (812) 000-00-00\t\t"_qs});
        QCOMPARE(ReadBytes(path), FileBytes(kList) + added);
        QCOMPARE(book.FPhoneList.Count(), kList.size() + 3);
    }

    void failedApplyLeavesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Друзья.lst"_qs);
        QVERIFY(WriteBytes(path, FileBytes(kList)));
        TPhoneBook book;
        book.OpenList(path);
        const QList<TImportRow> rows =
            MakeImportPlan({Contact(u"Иван"_qs, {{"+79031234567", {}}})}, book.FPhoneList);
        // Taken after the list is opened, so only what the failed save does to the folder can make
        // a difference.
        const QStringList before = FolderSnapshot(dir.path());
        {
            // Sixteen bytes are less than the list needs, so the save must fail. The block ends
            // the limit before the second attempt below, which has to succeed.
            TFileSizeLimit limit(16);
            QVERIFY_THROWS_EXCEPTION(TVelmoError, (void)ApplyImport(book, rows));
        }
        QCOMPARE(FolderSnapshot(dir.path()), before);
        // The list in memory must be rolled back as well; if the row stayed there, the retry would
        // write it twice.
        QCOMPARE(book.FPhoneList.Lines(), kList);
        QCOMPARE(ApplyImport(book, rows), TPhoneBook::TStore::Stored);
        QCOMPARE(ReadBytes(path), FileBytes(kList + QStringList{u"Иван\t+7 903 123-45-67\t\t"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestImportPlan)
#include "tst_importplan.moc"
