// Table and list files in code page 1251 or UTF-8: which a file is read as, what its lines are, and that
// a save writes it back in the same encoding, byte for byte.
#include "Cp1251.h"
#include "TestFiles.h"
#include "TextCoding.h"
#include "TextLines.h"
#include "VelmoError.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TTextEncoding)

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

QByteArray Utf8(const QString& text) {
    return text.toUtf8();
}

QByteArray Cp(const QString& text) {
    return EncodeCp1251(text);
}

} // namespace

class TestTextCoding : public QObject {
    Q_OBJECT
private slots:
    void detection_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<QStringList>("lines");
        const auto utf8 = TTextEncoding::Utf8, cp = TTextEncoding::Cp1251;
        const QString table = u"00\tМуМия\t\r\n01\tНоЖ\t\r\n"_qs;
        const QStringList tableLines = {u"00\tМуМия\t"_qs, u"01\tНоЖ\t"_qs};
        QTest::newRow("UTF-8") << Utf8(table) << utf8 << false << tableLines;
        QTest::newRow("UTF-8 with BOM") << kBom + Utf8(table) << utf8 << true << tableLines;
        QTest::newRow("UTF-8 outside code page 1251")
            << Utf8(u"07\tΩμέγα 🐈\t\r\n"_qs) << utf8 << false << QStringList{u"07\tΩμέγα 🐈\t"_qs};
        QTest::newRow("UTF-8, LF only") << Utf8(u"a\nб\n"_qs) << utf8 << false << QStringList{"a", u"б"_qs};
        QTest::newRow("BOM and ASCII") << kBom + "00\tmoon\t\r\n"
                                       << utf8 << true << QStringList{"00\tmoon\t"};
        QTest::newRow("BOM alone") << kBom << utf8 << true << QStringList{};
        QTest::newRow("a second BOM is text")
            << kBom + kBom + "a" << utf8 << true << QStringList{u"\uFEFFa"_qs};
        QTest::newRow("ASCII only") << QByteArray("00\tmoon\t\r\n") << cp << false
                                    << QStringList{"00\tmoon\t"};
        QTest::newRow("empty") << QByteArray() << cp << false << QStringList{};
        QTest::newRow("code page 1251") << Cp(table) << cp << false << tableLines;
        QTest::newRow("code page 1251, capitals and Ё")
            << Cp(u"ЁЖИК ВЁДРА\r\n"_qs) << cp << false << QStringList{u"ЁЖИК ВЁДРА"_qs};
        // The rare code page text whose bytes are also UTF-8 is read as UTF-8.
        QTest::newRow("code page bytes that are UTF-8")
            << Cp(u"Рё"_qs) << utf8 << false << QStringList{u"и"_qs};
        QTest::newRow("UTF-8 and code page lines mixed")
            << Utf8(u"кот\r\n"_qs) + Cp(u"пёс\r\n"_qs) << cp << false
            << QStringList{DecodeCp1251(Utf8(u"кот"_qs)), u"пёс"_qs};
        QTest::newRow("BOM then code page")
            << kBom + Cp(u"пёс"_qs) << cp << false << QStringList{u"п»їпёс"_qs};
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << cp << false << QStringList{u"АЇ"_qs};
        QTest::newRow("overlong three bytes")
            << QByteArray("\xE0\x80\xAF") << cp << false << QStringList{u"а\u0402Ї"_qs};
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << cp << false
                                   << QStringList{u"н\u00A0\u0402"_qs};
        QTest::newRow("past U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << cp << false << QStringList{u"ф\u0452\u0402\u0402"_qs};
        QTest::newRow("cut short at the end") << Utf8(u"кот"_qs).chopped(1) << cp << false
                                              << QStringList{DecodeCp1251(Utf8(u"кот"_qs).chopped(1))};
        QTest::newRow("cut short by a line end")
            << QByteArray("\xD0\r\n\xBA\r\n") << cp << false << QStringList{u"Р"_qs, u"є"_qs};
    }
    void detection() {
        QFETCH(QByteArray, bytes);
        QFETCH(TTextEncoding, encoding);
        QFETCH(bool, bom);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(WriteBytes(path, bytes));
        TTextLines list;
        list.LoadFromFile(path);
        QCOMPARE(list.Lines(), lines);
        QCOMPARE(list.Coding().Encoding, encoding);
        QCOMPARE(list.Coding().Bom, bom);

        // Saved unchanged, the file is what it was, but that every line now ends with CR LF.
        list.SaveToFile(path);
        QByteArray expected = bytes;
        if (!expected.isEmpty() && !expected.endsWith('\n') && expected != kBom) expected += "\r\n";
        expected.replace("\r\n", "\n").replace("\n", "\r\n");
        QCOMPARE(ReadBytes(path), expected);
        TTextLines again;
        again.LoadFromFile(path);
        QCOMPARE(again.Lines(), lines);
        QCOMPARE(again.Coding(), list.Coding());
    }

    // Every byte value survives in a code page file, every character of every plane in a UTF-8 one.
    void wholeRangesRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray page;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n') page.append(char(b));
        QString wide;
        for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x3000 ? 1 : 97)
            if (c < 0xD800 || c > 0xDFFF) wide += QString::fromUcs4(&c, 1);
        QTest::newRow("code page 1251") << page + "\r\n";
        QTest::newRow("UTF-8") << Utf8(wide) + "\r\n";
        QTest::newRow("UTF-8 with BOM") << kBom + Utf8(wide) + "\r\n";
    }
    void wholeRangesRoundTrip() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(WriteBytes(path, bytes));
        TTextLines list;
        list.LoadFromFile(path);
        list.SaveToFile(path);
        QCOMPARE(ReadBytes(path), bytes);
    }

    // An edited list is written in the encoding its file had; a list that read no file, in code page 1251.
    void editsAreWrittenInTheFilesEncoding_data() {
        QTest::addColumn<QByteArray>("file"); // "<none>": the list read no file
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved"); // "<refused>": the save throws and writes nothing
        const QString rows = u"00\tМуМия\t\r\n01\tНоЖ\t\r\n"_qs;
        QTest::newRow("UTF-8, Greek typed")
            << Utf8(rows) << u"01\tΝόμος\t"_qs << Utf8(u"00\tМуМия\t\r\n01\tΝόμος\t\r\n"_qs);
        QTest::newRow("UTF-8 with BOM, Cyrillic typed")
            << kBom + Utf8(rows) << u"01\tНоЖи\t"_qs << kBom + Utf8(u"00\tМуМия\t\r\n01\tНоЖи\t\r\n"_qs);
        QTest::newRow("UTF-8, the last wide character deleted")
            << Utf8(rows) << u"01\tknife\t"_qs << Utf8(u"00\tМуМия\t\r\n01\tknife\t\r\n"_qs);
        QTest::newRow("ASCII, Cyrillic typed") << QByteArray("00\tmoon\t\r\n01\tnose\t\r\n")
                                               << u"01\tНоЖ\t"_qs << Cp(u"00\tmoon\t\r\n01\tНоЖ\t\r\n"_qs);
        QTest::newRow("ASCII, Greek typed")
            << QByteArray("00\tmoon\t\r\n01\tnose\t\r\n") << u"01\tΝόμος\t"_qs << QByteArray("<refused>");
        QTest::newRow("code page, Greek typed") << Cp(rows) << u"01\tΝόμος\t"_qs << QByteArray("<refused>");
        QTest::newRow("no file, Cyrillic typed")
            << QByteArray("<none>") << u"01\tНоЖ\t"_qs << Cp(u"01\tНоЖ\t\r\n"_qs);
        QTest::newRow("no file, Greek typed")
            << QByteArray("<none>") << u"01\tΝόμος\t"_qs << QByteArray("<refused>");
    }
    void editsAreWrittenInTheFilesEncoding() {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        TTextLines list;
        if (file == "<none>") {
            list.LoadMissingFile(path);
            list.Append(typed);
        } else {
            QVERIFY(WriteBytes(path, file));
            list.LoadFromFile(path);
            list.Put(1, typed);
        }
        QCOMPARE(list.CanHold(typed), saved != "<refused>");
        const QByteArray before = ReadBytes(path);
        if (saved == "<refused>") {
            QVERIFY_THROWS_EXCEPTION(TVelmoError, list.SaveToFile(path));
            QCOMPARE(ReadBytes(path), before);
        } else {
            list.SaveToFile(path);
            QCOMPARE(ReadBytes(path), saved);
        }
    }

    // Emptied and filled again, as the table editor saves, the list keeps its file's encoding; reading
    // another file or none sets it anew.
    void theEncodingGoesWithTheFileRead() {
        QTemporaryDir dir;
        const QString utf8 = dir.filePath("u.txt"), page = dir.filePath("p.txt");
        QVERIFY(WriteBytes(utf8, kBom + Utf8(u"Ωμέγα\r\n"_qs)));
        QVERIFY(WriteBytes(page, Cp(u"пёс\r\n"_qs)));
        TTextLines list;
        list.LoadFromFile(utf8);
        list.Clear();
        list.Append(u"Ω"_qs);
        list.SaveToFile(utf8);
        QCOMPARE(ReadBytes(utf8), kBom + Utf8(u"Ω\r\n"_qs));
        list.LoadFromFile(page);
        QCOMPARE(list.Coding(), TTextCoding());
        list.LoadFromFile(utf8);
        QCOMPARE(list.Coding(), (TTextCoding{TTextEncoding::Utf8, true}));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, list.LoadFromFile(dir.filePath("missing.txt")));
        QCOMPARE(list.Coding(), TTextCoding());
        list.LoadFromFile(utf8);
        list.LoadMissingFile(utf8);
        QCOMPARE(list.Coding(), TTextCoding());
    }

    void unencodableCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<int>("firstBad");
        const auto utf8 = TTextEncoding::Utf8, cp = TTextEncoding::Cp1251;
        QTest::newRow("Greek in the code page") << u"abΩ"_qs << cp << 2;
        QTest::newRow("Greek in UTF-8") << u"abΩ"_qs << utf8 << -1;
        QTest::newRow("a pair in UTF-8") << u"🐈x"_qs << utf8 << -1;
        QTest::newRow("lone high half") << u"a"_qs + QChar(0xD83D) + u"b"_qs << utf8 << 1;
        QTest::newRow("lone low half") << QString(QChar(0xDC08)) << utf8 << 0;
        QTest::newRow("high half at the end") << u"ab"_qs + QChar(0xD83D) << utf8 << 2;
    }
    void unencodableCharacters() {
        QFETCH(QString, text);
        QFETCH(TTextEncoding, encoding);
        QFETCH(int, firstBad);
        QCOMPARE(FirstUnencodable(text, encoding), qsizetype(firstBad));
        if (firstBad < 0) {
            QCOMPARE(DecodeFileText(EncodeText(text, encoding)).Text, text);
        } else {
            try {
                EncodeText(text, encoding);
                QFAIL("no error for an unencodable character");
            } catch (const TVelmoError& e) {
                QVERIFY2(e.Message().contains(QString::number(text[firstBad].unicode(), 16).toUpper()),
                         qPrintable(e.Message()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTextCoding)
#include "tst_textcoding.moc"
