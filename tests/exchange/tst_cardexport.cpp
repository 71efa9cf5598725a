// The flash-card file: its header lines, one card per number of each table with the number kept as text,
// lines that would make a useless or broken card left out or mended, and a failed write that leaves the
// old file as it was.
#include "CardExport.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Every export must begin with exactly these bytes, even one without cards. They are plain ASCII,
// so their length in bytes equals their length in characters, which the read-back test relies on.
const QByteArray kHeader = "#separator:Tab\n#html:false\n#notetype:Basic (and reversed card)\n#deck:Velmo\n"
                           "#columns:Front\tBack\tTags\n#tags column:3\n";

TTextLines Table(const QStringList& lines) {
    TTextLines table;
    for (const QString& line : lines)
        table.Append(line);
    return table;
}

// A CSV reader as card programs have it: a field that opens with a quote runs to the closing quote, a
// doubled quote inside standing for one; anywhere else a quote is an ordinary character.
QList<QStringList> ReadTabCsv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // True only before the first character of a field. It is what tells an opening quote from an
    // ordinary one, as in Дюйм 1".
    bool fieldStart = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                // One quote is kept and the second skipped. In """Вий"" Гоголя" the first quote
                // opens the field, each pair after it gives one quote, and the last one closes it.
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == u'"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == u'\t' || c == u'\n') {
            // This is reached only outside quotes, so a TAB or line break within a quoted field
            // stays part of that field.
            record << field;
            field.clear();
            fieldStart = true;
            if (c == u'\n') {
                records << record;
                record.clear();
            }
        } else {
            field += c;
            fieldStart = false;
        }
    }
    // A record is stored when its line break is met, so a last line without one would be dropped
    // and the count in the caller would show it.
    return records;
}

} // namespace

class TestCardExport : public QObject {
    Q_OBJECT
private slots:
    void cards_data() {
        QTest::addColumn<QStringList>("lines99");
        QTest::addColumn<QStringList>("lines999");
        QTest::addColumn<QString>("cards");
        QTest::addColumn<int>("count99");
        QTest::addColumn<int>("count999");
        // The tag tells which table a card came from, and the cards of the two-digit table come
        // first.
        QTest::newRow("numbers keep their zeros")
            << QStringList{u"00\tМуМия\t"_qs, u"07\tНоСок\t"_qs} << QStringList{u"007\tДжеймс Бонд"_qs}
            << u"00\tМуМия\t00-99\n07\tНоСок\t00-99\n007\tДжеймс Бонд\t000-999\n"_qs << 2 << 1;
        QTest::newRow("blanks around key and image trimmed")
            << QStringList{u"  42 \t  ЧаН  \t"_qs} << QStringList{} << u"42\tЧаН\t00-99\n"_qs << 1 << 0;
        // Blanks alone, nothing after the TAB and no TAB at all each count as no image, and the
        // counts leave such lines out.
        QTest::newRow("empty images left out")
            << QStringList{u"01\t\t"_qs, u"02\t \t "_qs, u"03"_qs, u"04\tМеЧ"_qs} << QStringList{u"100\t"_qs}
            << u"04\tМеЧ\t00-99\n"_qs << 1 << 0;
        // The width is judged per table: 007 is refused among two-digit numbers and 07 among
        // three-digit ones.
        QTest::newRow("keys that are not a number of the table left out")
            << QStringList{u"7\tНога"_qs, u"007\tБонд"_qs, u"a1\tЯщик"_qs, u"\tКот"_qs, u"12\tДоН"_qs}
            << QStringList{u"07\tНоСок"_qs, u"1000\tТысяча"_qs, u"123\tДиНаМо"_qs}
            << u"12\tДоН\t00-99\n123\tДиНаМо\t000-999\n"_qs << 1 << 1;
        QTest::newRow("the first line of a number wins")
            << QStringList{u"05\tПоС"_qs, u"05\tПёС"_qs} << QStringList{} << u"05\tПоС\t00-99\n"_qs << 1 << 0;
        // Only the first TAB separates number and image. A later one belongs to the image, and
        // left as it is it would start another field of the card.
        QTest::newRow("tab and line breaks inside an image become spaces")
            << QStringList{u"09\tБаК\tзаметка"_qs, u"08\tВе\rД\nро"_qs} << QStringList{}
            << u"09\tБаК заметка\t00-99\n08\tВе Д ро\t00-99\n"_qs << 2 << 0;
        // A quote anywhere in the image makes the whole field quoted, not only one at its start.
        // The image of a single quote becomes four: two around it and the one inside doubled.
        QTest::newRow("an image with double quotes is quoted, its quotes doubled")
            << QStringList{u"10\t\"Вий\" Гоголя"_qs, u"11\tКот \"Бегемот\""_qs, u"12\t\""_qs}
            << QStringList{u"100\tДюйм 1\"\t"_qs}
            << u"10\t\"\"\"Вий\"\" Гоголя\"\t00-99\n11\t\"Кот \"\"Бегемот\"\"\"\t00-99\n12\t\"\"\"\"\t00-99\n"
               u"100\t\"Дюйм 1\"\"\"\t000-999\n"_qs
            << 3 << 1;
        QTest::newRow("characters beyond code page 1251")
            << QStringList{u"11\tЯя ☃ 日本"_qs} << QStringList{} << u"11\tЯя ☃ 日本\t00-99\n"_qs << 1 << 0;
        QTest::newRow("empty tables give the header alone")
            << QStringList{} << QStringList{} << QString() << 0 << 0;
    }
    void cards() {
        QFETCH(QStringList, lines99);
        QFETCH(QStringList, lines999);
        QFETCH(QString, cards);
        QFETCH(int, count99);
        QFETCH(int, count999);
        const TCardExport result = MakeCardExport(Table(lines99), Table(lines999));
        // The whole file is compared as bytes, so the encoding, the line ends and the order of the
        // cards are checked together.
        QCOMPARE(result.Bytes, kHeader + cards.toUtf8());
        QCOMPARE(result.Cards99, count99);
        QCOMPARE(result.Cards999, count999);
    }

    // What a card program sees: the lines after the header read as CSV with TAB between fields, each card
    // three fields, the image as it stands in the table.
    void quotedImagesReadBackAsOneCardEach() {
        // The last image has a TAB between pairs of quotes, so quoting and the change of TAB to a
        // space meet in one field.
        const QStringList images{u"\"Вий\" Гоголя"_qs, u"Кот \"Бегемот\""_qs, u"\""_qs, u"\"\"\t\"\""_qs};
        QStringList lines;
        for (int i = 0; i < images.size(); ++i)
            lines << QStringLiteral("%1\t").arg(i, 2, 10, QChar(u'0')) + images[i];
        const QString text = QString::fromUtf8(MakeCardExport(Table(lines), Table({})).Bytes);
        const QList<QStringList> records = ReadTabCsv(text.mid(QString::fromLatin1(kHeader).size()));
        // The counts are compared before the loop, which would otherwise index past the end of a
        // shorter list.
        QCOMPARE(records.size(), images.size());
        for (int i = 0; i < images.size(); ++i) {
            const QString image = QString(images[i]).replace(u'\t', u' ');
            QCOMPARE(records[i],
                     (QStringList{QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')), image, u"00-99"_qs}));
        }
    }

    void savedFileHoldsTheBytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"карточки.txt"_qs);
        // Older content is put there first, so the comparison below also shows that it is replaced
        // and not added to.
        QVERIFY(WriteBytes(path, "older export"));
        const TCardExport cards = MakeCardExport(Table({u"00\tМуМия"_qs}), Table({u"000\tМаМонт"_qs}));
        SaveCardExport(path, cards);
        QCOMPARE(ReadBytes(path), kHeader + u"00\tМуМия\t00-99\n000\tМаМонт\t000-999\n"_qs.toUtf8());
    }

    void failedSaveLeavesTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"карточки.txt"_qs);
        QVERIFY(WriteBytes(path, "older export"));
        // The snapshot is taken after the old file is written and before the save, so it must come
        // out the same afterwards.
        const QStringList before = FolderSnapshot(dir.path());
        QStringList lines;
        // Both %1 are filled by the one arg call. A card comes to 34 bytes in UTF-8, so the
        // hundred make 3400, well over the limit of 512.
        for (int i = 0; i < 100; ++i)
            lines << QStringLiteral("%1\tОбраз номер %1").arg(i, 2, 10, QChar(u'0'));
        const TCardExport cards = MakeCardExport(Table(lines), Table({}));
        bool thrown = false;
        {
            // The limit lives only inside this block and is gone before the folder is read again.
            // The outcome is kept in a flag so that it can be checked outside.
            TFileSizeLimit limit(512);
            try {
                SaveCardExport(path, cards);
            } catch (const TVelmoError&) {
                thrown = true;
            }
        }
        QVERIFY(thrown);
        QCOMPARE(FolderSnapshot(dir.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestCardExport)
#include "tst_cardexport.moc"
