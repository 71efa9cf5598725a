// CSV contacts of the common address books: the three exporters from fixture files, then separators,
// quoting, encodings and headers as small cases, and the files that are no contacts at all.
#include "ContactKit.h"
#include "ContactsCsv.h"
#include "Cp1251.h"

#include <QTest>

class TestContactsCsv : public QObject {
    Q_OBJECT
private slots:
    // The files are found through VELMO_SOURCE_DIR. If one can't be read, Fixture hands over a
    // short marker text instead, and the row fails.
    void fixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("contacts");
        // A contact without any number is kept, with nothing after the bar, and the phonetic names
        // must not show up in the result.
        QTest::newRow("Google: labels, ' ::: ', a line break in a note, phonetic names")
            << "google.csv"
            << QStringList{u"Борис Пастернак | +79160001122 (pref,cell); +79160003344 (pref,cell); "
                           u"8 (495) 111-22-33 (home)"_qs,
                           u"Такси \"Быстрое\" | 88005550011 (work)"_qs,
                           u"Анна Андреевна Горенко | +7 921 000-00-07 (cell)"_qs, u"Без Номера | "_qs};
        QTest::newRow("Outlook, comma, English headers")
            << "outlook.csv"
            << QStringList{u"John Smith | +1 202 555 0100 (work); +12025550123 (cell)"_qs,
                           u"Ольга Берггольц | 8 (812) 444-55-66 (home); +79110001234 (cell)"_qs,
                           u"Служба \"Газ\" | 104 (work)"_qs};
        QTest::newRow("Russian Outlook, semicolon, code page 1251")
            << "outlook-ru.csv"
            << QStringList{u"Сергей Есенин | 8 (495) 200-10-20 (work); +79031112233 (cell)"_qs,
                           u"Фёдор Шаляпин | 84951230000 (home); 8-916-765-43-21 (cell)"_qs};
    }
    void fixtures() {
        QFETCH(QString, file);
        QFETCH(QStringList, contacts);
        QCOMPARE(ContactLines(ParseContactsCsv(Fixture(file))), contacts);
    }

    void records_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("contacts");
        // One cell may hold several numbers parted by ":::", and each gets the cell's type. The
        // second record has an empty Name, so the name is put together from the given and family
        // names. Its empty second phone adds nothing.
        QTest::newRow("older Google export: Name, Phone N - Type")
            << QByteArray("Name,Given Name,Family Name,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 "
                          "- Value\n"
                          "Lev Landau,Lev,Landau,Work,+7 495 000-00-00,Mobile,+79160000000 ::: 89160000001\n"
                          ",Pyotr,Kapitsa,Home,123,,\n")
            << QStringList{"Lev Landau | +7 495 000-00-00 (work); +79160000000 (cell); 89160000001 (cell)",
                           "Pyotr Kapitsa | 123 (home)"};
        // The mark must not become part of the first header, or the quote after it would no longer
        // open the field. In the literal, the escaped quote also ends \xBF, which would otherwise
        // swallow the F as a hex digit.
        QTest::newRow("headers in any letter case, byte-order mark")
            << QByteArray("\xEF\xBB\xBF\"FIRST NAME\",\"last name\",\"MOBILE PHONE\"\r\nA,B,1\r\n")
            << QStringList{"A B | 1 (cell)"};
        // The header has two semicolons and no comma, and that settles the separator for all
        // lines. The commas in "Петров, мл." and "8,916" are then plain text.
        QTest::newRow("semicolons outnumber commas in the header")
            << (EncodeCp1251(u"Имя;Фамилия;Мобильный телефон\r\nИван;Петров, мл.;8,916\r\n"))
            << QStringList{u"Иван Петров, мл. | 8,916 (cell)"_qs};
        // The header has one semicolon and one comma, so counting would not decide. With the
        // semicolon named, "Mobile Phone,Home Phone" is a single column that gives both types, and
        // "1,2" is one number.
        QTest::newRow("Excel's sep= line")
            << QByteArray("sep=;\r\nFirst Name;Mobile Phone,Home Phone\r\nA;1,2\r\n")
            << QStringList{"A | 1,2 (cell,home)"};
        // The line break inside the quoted number becomes a single space, so the number stays on
        // one line.
        QTest::newRow("quotes doubled, separators and line breaks inside quotes")
            << QByteArray("Name,Mobile Phone,Notes\r\n\"Smith, \"\"Jr\"\"\",\"+1 "
                          "(202)\r\n555\",\"a\nb,c\"\r\nB,2,\r\n")
            << QStringList{"Smith, \"Jr\" | +1 (202) 555 (cell)", "B | 2 (cell)"};
        // A row that ends early just lacks the remaining cells, so A is a contact without phones.
        // A blank line and a row of separators alone make no contact.
        QTest::newRow("short rows, blank lines, LF line ends")
            << QByteArray("Name,Home Phone,Mobile Phone\n\nA\nB,5\n,,\n")
            << QStringList{"A | ", "B | 5 (home)"};
        QTest::newRow("company when there is no name")
            << QByteArray("First Name,Last Name,Company,Business Phone\n,,Acme,7\n")
            << QStringList{"Acme | 7 (work)"};
        // The comma inside the stretch doesn't separate, and the text before, within and after it
        // joins into one field: Ab, then c,d, then e.
        QTest::newRow("a quote inside an unquoted field opens a quoted stretch")
            << QByteArray("Name,Mobile Phone\nAb\"c,d\"e,1\n") << QStringList{"Abc,de | 1 (cell)"};
    }
    void utf16WithoutByteOrderMark_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("contacts");
        const QString outlook =
            u"First Name,Last Name,Mobile Phone\r\nAnna,Akhmatova,+7 921 000-00-07\r\n"_qs;
        const QString russian = u"Имя;Фамилия;Мобильный телефон\r\nАнна;Ахматова;+7 921 000-00-07\r\n"_qs;
        const auto le = [](const QString& text) {
            // The length is given explicitly because the text is full of zero bytes. The units are
            // copied in the machine's own order, so this is little-endian only on a little-endian
            // machine.
            return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        };
        const auto be = [&le](const QString& text) {
            QByteArray bytes = le(text);
            // Swapping the two bytes of each unit turns N from 4E 00 into 00 4E.
            for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
            return bytes;
        };
        QTest::newRow("little-endian, English headers")
            << le(outlook) << QStringList{u"Anna Akhmatova | +7 921 000-00-07 (cell)"_qs};
        // Cyrillic letters have 04 as their high byte, so here the zero bytes come only from
        // separators, digits, spaces and line ends, far fewer than in English text.
        QTest::newRow("little-endian, Russian headers")
            << le(russian) << QStringList{u"Анна Ахматова | +7 921 000-00-07 (cell)"_qs};
        QTest::newRow("big-endian, Russian headers")
            << be(russian) << QStringList{u"Анна Ахматова | +7 921 000-00-07 (cell)"_qs};
        // Ā is U+0100, stored as 00 01, so its zero byte stands where other letters have theirs
        // reversed. The emoji takes two units, which must stay together.
        QTest::newRow("little-endian, a letter with a zero byte and a character beyond the basic plane")
            << le(u"Name,Home Phone\nĀnna 🙂,1\n"_qs) << QStringList{u"Ānna 🙂 | 1 (home)"_qs};
    }
    void utf16WithoutByteOrderMark() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, contacts);
        QCOMPARE(ContactLines(ParseContactsCsv(bytes)), contacts);
    }

    // Left open, a quote would make the rest of the file one field: the learner is told where it opens.
    void unclosedQuoteIsNamed_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("in a record") << QByteArray("Name,Mobile Phone\r\nA,1\r\n\"B,2\r\nC,3\r\nD,4\r\n")
                                     << 3;
        QTest::newRow("after line breaks inside closed quotes, LF line ends")
            << QByteArray("Name,Mobile Phone,Notes\n\"A\",1,\"x\ny\"\nB,2,say \"hi\nC,3,\n") << 4;
        QTest::newRow("in the header") << QByteArray("Name,\"Mobile Phone\nA,1\n") << 1;
        QTest::newRow("after Excel's sep= line")
            << QByteArray("sep=;\r\nName;Mobile Phone\r\nA;\"1\r\n") << 3;
        // A quote that is the very last character still opens a stretch and has to be reported,
        // though no text follows it.
        QTest::newRow("at the very end") << QByteArray("Name,Mobile Phone\nA,1\"") << 2;
    }
    void unclosedQuoteIsNamed() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        try {
            ParseContactsCsv(bytes);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            QFAIL("read as contacts");
        } catch (const TContactsError& error) {
            QCOMPARE(error.Message(), QStringLiteral("В строке %1 открыта кавычка, которая нигде не закрыта: "
                                                     "всё, что после неё, читается как одно поле. Закройте "
                                                     "кавычку или уберите её.")
                                          .arg(line));
        }
    }

    // Qt Test pairs this with records_data by name, so the two need not stand together but must be
    // renamed together.
    void records() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, contacts);
        QCOMPARE(ContactLines(ParseContactsCsv(bytes)), contacts);
    }

    void filesWithoutTheColumnsAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("no phone column") << QByteArray("First Name,Last Name,E-mail Address\nA,B,c@d\n")
                                         << u"нет столбца с номерами телефонов"_qs;
        // "Phonetic" begins with the letters of "Phone", so a search for that word alone would
        // take this column for numbers.
        QTest::newRow("phonetic names are no phones")
            << QByteArray("First Name,Phonetic First Name\nA,a\n") << u"нет столбца с номерами телефонов"_qs;
        QTest::newRow("no name column")
            << QByteArray("Mobile Phone,Notes\n1,x\n") << u"нет столбца с именами"_qs;
        // Both columns are missing here and in the vCard, and the message about the phones is the
        // one expected.
        QTest::newRow("empty file") << QByteArray() << u"нет столбца с номерами телефонов"_qs;
        QTest::newRow("a vCard") << QByteArray("BEGIN:VCARD\r\nFN:A\r\nTEL:1\r\nEND:VCARD\r\n")
                                 << u"нет столбца с номерами телефонов"_qs;
    }
    void filesWithoutTheColumnsAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        try {
            ParseContactsCsv(bytes);
            QFAIL("read as contacts");
        } catch (const TContactsError& error) {
            // Only the telling part of the message is required, so the rest may be reworded. The
            // full text is printed when it doesn't match.
            QVERIFY2(error.Message().contains(says), qPrintable(error.Message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestContactsCsv)
#include "tst_contactscsv.moc"
