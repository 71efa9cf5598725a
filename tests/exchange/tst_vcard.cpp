// vCard files as phones and address books write them: the three versions from fixture files, and the
// forms a single card can take (folds, quoted-printable, character sets, broken nesting) as small cases.
#include "ContactKit.h"
#include "Cp1251.h"
#include "VCard.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Most tests here feed bytes to ParseVCard and compare the contacts as lines of the form "name |
// number (types) «label»; next number". The later ones go through ReadContactsFile, which chooses
// the reader, reports progress and turns failures into exceptions.
class TestVCard : public QObject {
    Q_OBJECT
private slots:
    void fixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("contacts");
        // A contact with a name and no phone is kept and ends in an empty list after the bar.
        // Numbers come out as written in the file; the parser does not group them.
        QTest::newRow("2.1: quoted-printable names broken inside a letter, bare types")
            << "phone-2.1.vcf"
            << QStringList{u"Кузьма Сергеевич Петров-Водкин (художник, Хвалынск) | +79161234567 (cell,pref); "
                           u"8 (495) 123-45-67 (home); 84957654321 (work,voice)"_qs,
                           u"Анна Ахматова | +7 (921) 555-01-02 (cell); 89215550103 (cell)"_qs,
                           u"Поликлиника №3 | 8-812-555-00-00 (work)"_qs, u"Без телефона | "_qs};
        QTest::newRow("3.0: folded lines, TYPE lists, a group with Apple's label, escapes")
            << "iphone-3.0.vcf"
            << QStringList{u"Антон Павлович Чехов | +7 916 000-11-22 (cell,voice,pref); "
                           u"84951112233 (home,voice); +7 (916) 000-33-44 (pref,other)"_qs,
                           u"Лев Толстой | +74955556677 (work)"_qs,
                           u"Иван, сосед; дача участок 5 | 89031234567 (cell)"_qs,
                           u"ООО «Ромашка»;склад | +7 495 000-00-01 (work,fax)"_qs};
        QTest::newRow("4.0: tel URIs with an extension, quoted TYPE, PREF, a sip URI left out")
            << "contacts-4.0.vcf"
            << QStringList{
                   u"Марина Цветаева | +7-916-222-33-44 (cell,voice,pref); +74951234567;ext=102 (home); "
                   u"8 (812) 333-22-11 (work); +7 926 777-88-99 (cell)"_qs,
                   u"Осип Мандельштам | 89264445566 (cell)"_qs};
    }
    void fixtures() {
        QFETCH(QString, file);
        QFETCH(QStringList, contacts);
        QCOMPARE(ContactLines(ParseVCard(Fixture(file)).Contacts), contacts);
    }

    void cards_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("contacts");
        const QByteArray ivanUtf8 = u"Иван"_qs.toUtf8();
        // A BEGIN line while a card is open ends that card and keeps what it has, unless it
        // belongs to an AGENT property as in the agent case below.
        QTest::newRow("missing END: the next BEGIN starts a new card")
            << QByteArray("BEGIN:VCARD\r\nFN:A\r\nTEL:1\r\nBEGIN:VCARD\r\nFN:B\r\nTEL:2\r\nEND:VCARD\r\n")
            << QStringList{"A | 1", "B | 2"};
        QTest::newRow("missing END at the end of the file")
            << QByteArray("BEGIN:VCARD\nFN:A\nTEL:1\n") << QStringList{"A | 1"};
        // TEL:9 and TEL:8 lie outside any card and must not reach A; the END lines without a BEGIN
        // are ignored.
        QTest::newRow("END without BEGIN and lines outside cards")
            << QByteArray(
                   "FN:Stray\nTEL:9\nEND:VCARD\nBEGIN:VCARD\nFN:A\nTEL:1\nEND:VCARD\nTEL:8\nEND:VCARD\n")
            << QStringList{"A | 1"};
        // After an empty AGENT the BEGIN opens a nested card instead of ending the outer one. The
        // inner name and number are dropped, and TEL:111 after the inner END still goes to Boss.
        QTest::newRow("2.1 agent's card inside a card")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Boss\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\n"
                          "FN:Secretary\r\nTEL:222\r\nEND:VCARD\r\nTEL:111\r\nEND:VCARD\r\n")
            << QStringList{"Boss | 111"};
        // Version decides how a fold is joined: in 2.1 the blank at the start of the next line is
        // part of the value, so the name keeps its space. In 3.0, as the next case shows, the
        // blank is only the fold mark and 12 and 34 become 1234.
        QTest::newRow("2.1 fold keeps its blank")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ivan\r\n Petrov\r\nEND:VCARD\r\n")
            << QStringList{"Ivan Petrov | "};
        QTest::newRow("3.0 fold drops its blank")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ivan\r\n Petrov\r\nTEL:12\r\n\t34\r\nEND:VCARD\r\n")
            << QStringList{"IvanPetrov | 1234"};
        // These Cyrillic bytes are not valid UTF-8, which is how the reader can tell that the file
        // is in code page 1251.
        QTest::newRow("code page 1251 file without CHARSET")
            << QByteArray("BEGIN:VCARD\r\nFN:") + EncodeCp1251(u"Иван Петров") + "\r\nTEL:1\r\nEND:VCARD\r\n"
            << QStringList{u"Иван Петров | 1"_qs};
        // The note makes the file as a whole UTF-8, yet the name must be decoded by its own
        // CHARSET. N holds the family name first, so the parts are also swapped: Петров;Иван
        // becomes Иван Петров.
        QTest::newRow("quoted-printable windows-1251 in a UTF-8 file")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=WINDOWS-1251;ENCODING=QUOTED-PRINTABLE:"
                          "=CF=E5=F2=F0=EE=E2;=C8=E2=E0=ED\r\nNOTE:") +
                   u"ёлка"_qs.toUtf8() + "\r\nTEL:1\r\nEND:VCARD\r\n"
            << QStringList{u"Иван Петров | 1"_qs};
        // The four bytes mean Иван only in KOI8-R, so the value has to stay raw until its
        // parameters are known; decoding the whole file beforehand would spoil it.
        QTest::newRow("raw KOI8-R value")
            << QByteArray("BEGIN:VCARD\r\nFN;CHARSET=KOI8-R:\xE9\xD7\xC1\xCE\r\nTEL:1\r\nEND:VCARD\r\n")
            << QStringList{u"Иван | 1"_qs};
        QTest::newRow("unknown charset: the file's own encoding")
            << QByteArray("BEGIN:VCARD\r\nFN;CHARSET=X-NOSUCH:") + ivanUtf8 + "\r\nTEL:1\r\nEND:VCARD\r\n"
            << QStringList{u"Иван | 1"_qs};
        // A trailing = joins the next line, even though that line starts with no blank. The last =
        // has no line after it: it is dropped, and the open card is kept without its END.
        QTest::newRow("bare QUOTED-PRINTABLE parameter, soft break at the very end")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nTEL:1\r\nFN;QUOTED-PRINTABLE;CHARSET=UTF-8:"
                          "=D0=98=D0=B2=\r\n=D0=B0=D0=BD=")
            << QStringList{u"Иван | 1"_qs};
        // An = counts as an escape only when two hex digits follow, so =d0=98 gives И, while a=b
        // and =ZZ stay as they are.
        QTest::newRow("quoted-printable: lower-case hex, a lone = kept")
            << QByteArray(
                   "BEGIN:VCARD\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=utf-8:=d0=98 a=b =ZZ\r\nEND:VCARD")
            << QStringList{u"И a=b =ZZ | "_qs};
        QTest::newRow("base64 name") << QByteArray("BEGIN:VCARD\nFN;ENCODING=b;CHARSET=UTF-8:0JjQstCw0L0=\n"
                                                   "TEL:1\nEND:VCARD\n")
                                     << QStringList{u"Иван | 1"_qs};
        // The mark must be removed before the lines are matched, or the first would not read as a
        // BEGIN line. The item2. prefix only groups properties and is not part of the property's
        // name.
        QTest::newRow("byte-order mark, lower-case names, a group")
            << QByteArray("\xEF\xBB\xBF") + "begin:vcard\r\nfn:" + ivanUtf8 +
                   "\r\nitem2.tel;type=cell:+1\r\nend:vcard"
            << QStringList{u"Иван | +1 (cell)"_qs};
        // The text has 38 UTF-16 units, so 76 bytes are taken. They are copied in the machine's
        // own byte order, which the FF FE mark in front declares to be little-endian.
        QTest::newRow("UTF-16 with its byte-order mark")
            << QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char*>(u"BEGIN:VCARD\r\nFN:Иван\r\nTEL:5\r\nEND:VCARD"),
                              2 * 38)
            << QStringList{u"Иван | 5"_qs};
        // Labels are joined to numbers by group within one card, in either order and any letter
        // case. HomeFAX becomes the types home and fax, and School, no known kind, becomes a
        // label. Item5 has no number, so 4 gets nothing, and item7's label in A must not reach
        // number 7 in B.
        QTest::newRow("Apple's labels: the learner's own text, its own words as kinds, before or after")
            << QByteArray("BEGIN:VCARD\r\nFN:A\r\nitem1.TEL;type=pref:1\r\nitem1.X-ABLabel:") +
                   u"Дача\\, летняя"_qs.toUtf8() +
                   "\r\nitem2.X-ABLabel:_$!<HomeFAX>!$_\r\nitem2.TEL:2\r\nitem3.TEL:3\r\n"
                   "item3.X-ABLabel:_$!<School>!$_\r\nitem4.TEL:4\r\nitem5.X-ABLabel:Other\r\n"
                   "ITEM6.TEL:6\r\nitem6.x-ablabel:_$!<mobile>!$_\r\nitem7.X-ABLabel:Next\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nFN:B\r\nitem7.TEL:7\r\nEND:VCARD\r\n"
            << QStringList{u"A | 1 (pref) «Дача, летняя»; 2 (home,fax); 3 «School»; 4; 6 (cell)"_qs, "B | 7"};
        // The type is stored in lower case while the label keeps its letters: X-My-Label gives
        // x-my-label and «My-Label». Only the first X- type becomes the label, and a bare X- gives
        // none.
        QTest::newRow("a type X-… is a label as written, beside the known types")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:A\r\nTEL;X-") + EncodeCp1251(u"Дача") +
                   ";CELL:1\r\nTEL;TYPE=home,X-My-Label,X-Second:2\r\nTEL;X-:3\r\nEND:VCARD\r\n"
            << QStringList{u"A | 1 (x-дача,cell) «Дача»; 2 (home,x-my-label,x-second) «My-Label»; 3 (x-)"_qs};
        // Quotes protect both separators, so cell;x:y is a single type. The value starts at the
        // first colon outside quotes, and later colons belong to it.
        QTest::newRow("colon inside a quoted parameter, colon in the value")
            << QByteArray("BEGIN:VCARD\nFN:Dr. Who: the Doctor\nTEL;TYPE=\"cell;x:y\":123\nEND:VCARD")
            << QStringList{"Dr. Who: the Doctor | 123 (cell;x:y)"};
        // Extension 1-2.3 becomes 123 and %20 becomes a space. The last URI has an extension but
        // no number, so it gives no phone at all.
        QTest::newRow("tel URI: the extension kept without its separators, other parameters dropped")
            << QByteArray("BEGIN:VCARD\nFN:A\nTEL;VALUE=uri:tel:+7-495-123-45-67;phone-context=x;EXT=1-2.3\n"
                          "TEL;VALUE=uri:tel:8%20495%20765-43-21;isub=5\nTEL;VALUE=uri:tel:;ext=7\nEND:VCARD")
            << QStringList{"A | +7-495-123-45-67;ext=123; 8 495 765-43-21"};
        // A lone CR ends a line too. A number of blanks counts as empty, and the second card, with
        // neither name nor number, is dropped while A is kept for its name.
        QTest::newRow("CR line ends, empty numbers and nameless numberless cards left out")
            << QByteArray("BEGIN:VCARD\rFN:A\rTEL:\rTEL;CELL: \rEND:VCARD\rBEGIN:VCARD\rNOTE:x\rEND:VCARD\r")
            << QStringList{"A | "};
        // The name falls back from FN to N and then to ORG, and a property of nothing but
        // semicolons counts as empty. The escaped comma in ORG is kept, while the plain semicolon
        // ends the company name, leaving Sales out.
        QTest::newRow("FN empty: N; N empty: ORG")
            << QByteArray(
                   "BEGIN:VCARD\nFN:\nN:;;;Dr.;\nEND:VCARD\nBEGIN:VCARD\nN:;;;;\nORG:Acme\\, Ltd;Sales\n"
                   "END:VCARD\n")
            << QStringList{"Dr. | ", "Acme, Ltd | "};
        // No card is not an error for the parser, which returns an empty list; it is
        // ReadContactsFile that refuses such a file.
        QTest::newRow("no card at all") << QByteArray("Name,Phone\nA,1\n") << QStringList{};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void cards() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, contacts);
        QCOMPARE(ContactLines(ParseVCard(bytes).Contacts), contacts);
    }

    // A file that ends inside a card, as a copy cut off does: the card read so far is kept if it has a name
    // or a number, and the file says it was cut short. A card left open in the middle of the file is ended
    // by the next one and cuts nothing short.
    void fileCutShort_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<bool>("cutShort");
        const QByteArray first("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nTEL:1\r\nEND:VCARD\r\n");
        QTest::newRow("inside a number")
            << first + "BEGIN:VCARD\r\nFN:B\r\nTEL:+7 916" << QStringList{"A | 1", "B | +7 916"} << true;
        // END:VCA does not close the card, so the file counts as cut short even though B is
        // complete.
        QTest::newRow("inside the END line")
            << first + "BEGIN:VCARD\r\nFN:B\r\nTEL:2\r\nEND:VCA" << QStringList{"A | 1", "B | 2"} << true;
        QTest::newRow("before a name or a number")
            << first + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Pet" << QStringList{"A | 1", "Pet | "} << true;
        // Nothing useful was read from the second card and it is dropped, but the flag must still
        // be set, or the loss would go untold.
        QTest::newRow("before anything the card holds")
            << first + "BEGIN:VCARD\r\nVERS" << QStringList{"A | 1"} << true;
        // Two cards are open at the end. The inner one is dropped as an agent's always is here,
        // and the outer one is kept with its name and number.
        QTest::newRow("inside an agent's card")
            << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN:Boss\nTEL:111\nAGENT:\nBEGIN:VCARD\nFN:Secr")
            << QStringList{"Boss | 111"} << true;
        QTest::newRow("whole") << first << QStringList{"A | 1"} << false;
        // Removes only the final CR LF: a complete END closes the card without a line end after
        // it.
        QTest::newRow("whole, no line end after END") << first.chopped(2) << QStringList{"A | 1"} << false;
        QTest::newRow("END missing in the middle") << QByteArray("BEGIN:VCARD\r\nFN:B\r\nTEL:2\r\n") + first
                                                   << QStringList{"B | 2", "A | 1"} << false;
        QTest::newRow("lines after the last END") << first + "\r\nTEL:9\r\n" << QStringList{"A | 1"} << false;
    }
    void fileCutShort() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, contacts);
        QFETCH(bool, cutShort);
        const TContactsFile file = ParseVCard(bytes);
        QCOMPARE(ContactLines(file.Contacts), contacts);
        QCOMPARE(file.CutShort, cutShort);
    }

    // The file's extension picks the reader; any other extension is read as what the bytes look like.
    void contactsFilesByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("contacts");
        // An empty error means the reading must succeed; otherwise it is a piece of the message
        // the exception must contain.
        QTest::addColumn<QString>("error");
        const QByteArray card("BEGIN:VCARD\r\nFN:A\r\nTEL:1\r\nEND:VCARD\r\n");
        const QByteArray csv("Name,Mobile Phone\r\nB,2\r\n");
        QTest::newRow(".vcf") << "a.vcf" << card << QStringList{"A | 1"} << QString();
        QTest::newRow(".VCF") << "a.VCF" << card << QStringList{"A | 1"} << QString();
        QTest::newRow(".csv") << "a.csv" << csv << QStringList{"B | 2 (cell)"} << QString();
        QTest::newRow(".txt holding cards") << "a.txt" << card << QStringList{"A | 1"} << QString();
        QTest::newRow(".txt holding CSV") << "a.txt" << csv << QStringList{"B | 2 (cell)"} << QString();
        // A known extension is binding: the .vcf reader is used although the bytes are CSV, and
        // the reverse holds for .csv below. Only other extensions, such as .txt, are judged by
        // content.
        QTest::newRow(".vcf without cards")
            << "a.vcf" << csv << QStringList{} << u"нет ни одного контакта"_qs;
        QTest::newRow(".csv holding cards") << "a.csv" << card << QStringList{} << u"нет столбца"_qs;
    }
    void contactsFilesByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, contacts);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath(name), bytes));
        try {
            QCOMPARE(ContactLines(ReadContactsFile(dir.filePath(name)).Contacts), contacts);
            // Reached only when nothing was thrown, so a case that expects an error fails here.
            QVERIFY(error.isEmpty());
        } catch (const TContactsError& e) {
            QVERIFY2(!error.isEmpty() && e.Message().contains(error), qPrintable(e.Message()));
        }
    }

    // What one property may take is bounded: a line of endless parameters gives a number with a few kinds,
    // and a line over the cap is skipped while the cards around it are read.
    void oneLineTakesBoundedRoom_data() {
        QTest::addColumn<QByteArray>("tel");
        // An empty list marks the cases where the number must survive with its types capped; a
        // filled one means the long line is skipped and the cards read as if it were not there.
        QTest::addColumn<QStringList>("contacts");
        QByteArray params;
        for (int i = 0; i < 100000; ++i)
            params += ";t" + QByteArray::number(i);
        QTest::newRow("100 000 bare parameters") << "TEL" + params + ":+79161234567" << QStringList{};
        QByteArray list = "TEL;TYPE=";
        for (int i = 0; i < 100000; ++i)
            list += "k" + QByteArray::number(i) + ',';
        QTest::newRow("100 000 types in one list") << list + ":+79161234567" << QStringList{};
        QTest::newRow("2 MB number") << "TEL:" + QByteArray(2 * 1024 * 1024, '5')
                                     << QStringList{"A | 1", "B | 2"};
        // Every line in the file is short, five digits and a fold, but unfolded they make a value
        // of 1.5 million digits. The cap therefore has to hold for the joined line, not only for
        // each line read.
        QTest::newRow("2 MB folded number")
            << "TEL:" + QByteArray("12345\r\n ").repeated(300000) << QStringList{"A | 1", "B | 2"};
    }
    void oneLineTakesBoundedRoom() {
        QFETCH(QByteArray, tel);
        QFETCH(QStringList, contacts);
        const QByteArray bytes = "BEGIN:VCARD\r\nFN:A\r\nTEL:1\r\n" + tel +
                                 "\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\nTEL:2\r\nEND:VCARD\r\n";
        const QList<TContact> read = ParseVCard(bytes).Contacts;
        QCOMPARE(read.size(), 2);
        if (!contacts.isEmpty()) {
            QCOMPARE(ContactLines(read), contacts);
            return;
        }
        // The first phone is TEL:1, so the long line's number is the second.
        QCOMPARE(read[0].Phones.size(), 2);
        QCOMPARE(read[0].Phones[1].Number, u"+79161234567"_qs);
        QCOMPARE(read[0].Phones[1].Types.size(), kMaxVCardParams);
        // The types are kept from the front, so the first one must be k0 or t0, whichever table
        // built the line.
        QCOMPARE(read[0].Phones[1].Types.first(),
                 read[0].Phones[1].Types.first().startsWith(u'k') ? u"k0"_qs : u"t0"_qs);
    }

    // A character of two bytes cut by a fold, or lying across the pieces a large file is checked in, keeps
    // the file UTF-8.
    void largeUtf8FileStaysUtf8_data() {
        QTest::addColumn<int>("letters");
        // Each letter takes two bytes, so the names are 65534, 65536 and 80000 bytes long, just
        // under, at and well over 64 KB.
        for (int letters : {32767, 32768, 40000})
            QTest::newRow(qPrintable(QString::number(letters))) << letters;
    }
    void largeUtf8FileStaysUtf8() {
        QFETCH(int, letters);
        const QByteArray name = u"Ж"_qs.repeated(letters).toUtf8();
        // Seven bytes are three letters and the first half of the fourth, so the fold splits a
        // character. Checked line by line, both halves would be invalid UTF-8 and the file would
        // be taken for another encoding.
        const QByteArray bytes = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name.left(7) + "\r\n " + name.mid(7) +
                                 "\r\nTEL:1\r\nEND:VCARD\r\n";
        QCOMPARE(ContactLines(ParseVCard(bytes).Contacts),
                 QStringList{u"Ж"_qs.repeated(letters) + u" | 1"_qs});
    }

    // A reading tells how far it has got as it goes, and stops where it is told to.
    void readingReportsProgressAndStops_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray cards, rows = "Name,Mobile Phone\r\n";
        // Starting at 1000000 keeps seven digits after the +7916 in every number, so all the
        // records are alike in form.
        for (int i = 0; i < 20000; ++i) {
            cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Контакт " + QByteArray::number(i) +
                     "\r\nTEL;TYPE=cell:+7916" + QByteArray::number(1000000 + i) + "\r\nEND:VCARD\r\n";
            rows += "Контакт " + QByteArray::number(i) + ",+7916" + QByteArray::number(1000000 + i) + "\r\n";
        }
        QTest::newRow("vCard") << "a.vcf" << cards;
        QTest::newRow("CSV") << "a.csv" << rows;
    }
    void readingReportsProgressAndStops() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath(name), bytes));
        QList<qint64> told;
        qint64 whole = 0;
        // The callback gets the amount done and the total, and its result decides whether the
        // reading goes on.
        const TContactsFile all = ReadContactsFile(dir.filePath(name), [&](qint64 done, qint64 total) {
            told << done;
            whole = total;
            return true;
        });
        QCOMPARE(all.Contacts.size(), 20000);
        // At least two reports are needed for the second half of the test, which stops at the
        // second one.
        QVERIFY(told.size() >= 2);
        // Equal neighbours pass: progress may stand still but must not go back.
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        QVERIFY(told.last() <= whole);
        int calls = 0;
        try {
            // Returns true on the first call and false on the second.
            ReadContactsFile(dir.filePath(name), [&calls](qint64, qint64) { return ++calls < 2; });
            QFAIL("the reading went on");
        } catch (const TContactsCancelled&) {
        }
        // Once told to stop, the reader must not call back again.
        QCOMPARE(calls, 2);
    }

    // Refused before it is read: a file larger than any address book.
    void hugeContactsFileIsRefused() {
        QTemporaryDir dir;
        QFile file(dir.filePath("huge.vcf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets the size without writing any data, one byte over the limit, so the refusal has to
        // come from the size and not from the content.
        QVERIFY(file.resize(kMaxContactsFileBytes + 1));
        file.close();
        try {
            ReadContactsFile(dir.filePath("huge.vcf"));
            // Size is a different failure from a file without contacts, so the narrower
            // TContactsError has its own handler, placed first, that fails the test; only the
            // general error with the right words passes.
            QFAIL("a huge file was read");
        } catch (const TContactsError&) {
            QFAIL("a huge file is no file without contacts");
        } catch (const TVelmoError& e) {
            QVERIFY2(e.Message().contains(u"слишком велик"_qs), qPrintable(e.Message()));
        }
    }

    // The message has to name the file, since that is how the user learns which one could not be
    // opened.
    void unreadableContactsFileSaysWhy() {
        QTemporaryDir dir;
        try {
            ReadContactsFile(dir.filePath("missing.vcf"));
            QFAIL("a missing file was read");
        } catch (const TContactsError&) {
            QFAIL("a missing file is no file without contacts");
        } catch (const TVelmoError& e) {
            QVERIFY2(e.Message().contains("missing.vcf"), qPrintable(e.Message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"
