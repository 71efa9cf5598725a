// Image-word suggestions: which words fit a number, how they are written, in what order they come, and
// what the learner gets when the dictionary is not there.
#include "Suggest.h"
#include "TableCheck.h"
#include "TestFiles.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// If VELMO_SOURCE_DIR is not set the path starts at /tests, no dictionary is found there, and the
// tests that need words fail.
QString FixtureDic() {
    return qEnvironmentVariable("VELMO_SOURCE_DIR") + u"/tests/drills/fixtures/nouns.dic"_qs;
}

// Compared word for word with what the suggester reports, so a change of wording there has to be
// made here too. This one is for a .dic or .aff that is not there, the next for files that are
// there but give no usable nouns.
const QString kMissing =
    u"Словарь русского языка не установлен (пакет hunspell-ru): подсказки недоступны."_qs;
const QString kUnreadable = u"Словарь русского языка не удалось прочитать: подсказки недоступны."_qs;

// The encoder's call returns a proxy that does its work when turned into a QByteArray, so hasError
// has to be asked after that line. Text that cannot be encoded gives a null array, which the tests
// can tell from real bytes.
QByteArray Encoded(const QString& text, const char* encoding) {
    QStringEncoder encoder(encoding);
    QByteArray bytes = encoder(text);
    return encoder.hasError() ? QByteArray() : bytes;
}

} // namespace

class TestSuggest : public QObject {
    Q_OBJECT
private slots:
    // A word fits when its first coded consonants spell the key in order. For 13, жук gives ж = 1
    // and к = 3. Those consonants become capitals and the other letters go to lower case.
    void fitAndCapitals_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("written");
        QTest::newRow("жук 13") << u"жук"_qs << u"13"_qs << true << u"ЖуК"_qs;
        QTest::newRow("Й carries nothing") << u"гайка"_qs << u"13"_qs << true << u"ГайКа"_qs;
        QTest::newRow("three digits") << u"царица"_qs << u"999"_qs << true << u"ЦаРиЦа"_qs;
        QTest::newRow("Ё is a vowel") << u"ёжик"_qs << u"13"_qs << true << u"ёЖиК"_qs;
        QTest::newRow("Ъ carries nothing") << u"объём"_qs << u"50"_qs << true << u"оБъёМ"_qs;
        QTest::newRow("Ь carries nothing") << u"мель"_qs << u"06"_qs << true << u"МеЛь"_qs;
        // The consonants read г = 1, р = 9, т = 2. A key of 19 uses up the first two and т stays
        // small; with 192 in the next row it becomes a capital.
        QTest::newRow("only the key's consonants are capitals")
            << u"йогурт"_qs << u"19"_qs << true << u"йоГуРт"_qs;
        QTest::newRow("the same word for three digits") << u"йогурт"_qs << u"192"_qs << true << u"йоГуРТ"_qs;
        QTest::newRow("a double letter is two digits") << u"цирроз"_qs << u"999"_qs << true << u"ЦиРРоз"_qs;
        QTest::newRow("capitals of the input do not count")
            << u"ЖУКОВИНА"_qs << u"13"_qs << true << u"ЖуКовина"_qs;
        QTest::newRow("fewer consonants than digits") << u"жук"_qs << u"135"_qs << false << QString();
        QTest::newRow("one consonant for two digits") << u"ёж"_qs << u"10"_qs << false << QString();
        QTest::newRow("no consonant that carries a digit") << u"йо"_qs << u"00"_qs << false << QString();
        QTest::newRow("consonants in another order") << u"жук"_qs << u"31"_qs << false << QString();
        // жакет reads 1, 3, 2. The к stands between the two digits wanted and cannot be skipped to
        // reach т.
        QTest::newRow("a later consonant does not help") << u"жакет"_qs << u"12"_qs << false << QString();
        QTest::newRow("empty key") << u"жук"_qs << QString() << false << QString();
    }
    void fitAndCapitals() {
        QFETCH(QString, word);
        QFETCH(QString, key);
        QFETCH(bool, fits);
        QFETCH(QString, written);
        QCOMPARE(FitsKey(word, key), fits);
        // WriteWithCapitals is told only how many digits there are, not which, so its result means
        // something only for a word that fits.
        if (fits) {
            QCOMPARE(WriteWithCapitals(word, int(key.size())), written);
            // What the engine writes is what the table check reads back.
            QCOMPARE(CapitalDigits(written), key);
        }
    }

    void everyLetterOfTheCode_data() {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("digits");
        // The letters stand in pairs, two to a digit: н and м are 0, г and ж are 1, and so on to р
        // and ц, which are 9.
        QTest::newRow("the twenty consonants") << u"нмгждткхчщпбшлсзвфрц"_qs << u"00112233445566778899"_qs;
        QTest::newRow("upper case alike") << u"НМГЖДТКХЧЩПБШЛСЗВФРЦ"_qs << u"00112233445566778899"_qs;
        QTest::newRow("letters that carry nothing") << u"аеёиоуыэюяйьъЁЙЬЪ"_qs << QString();
        // Digits in the text are not copied through: 12 gives nothing, just like the Latin
        // letters.
        QTest::newRow("not letters of the code") << u"ab12 -"_qs << QString();
    }
    void everyLetterOfTheCode() {
        QFETCH(QString, letters);
        QFETCH(QString, digits);
        QCOMPARE(CodedDigits(letters), digits);
    }

    void suggestionsInOrder_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        // 13: word class before the alphabet (жук before гак), length before class (гак before ёжик),
        // plural headwords after singular ones (жуки), exact words before longer ones of fewer letters
        // (жокей before жакет). Never: the Е spelling of ёжик, the oblique "гайкой", the adjective
        // "жухлый", the flagless "жако", the name "Жуков", the verb "гукать", the hyphenated "жук-олень".
        QTest::newRow("13") << u"13"_qs
                            << QStringList{u"ЖуК"_qs,     u"ГаК"_qs,     u"ёЖиК"_qs,  u"ЖуКи"_qs,
                                           u"ГайКа"_qs,   u"ЖоКей"_qs,   u"ЖаКет"_qs, u"ГиКанье"_qs,
                                           u"ЖаКетка"_qs, u"ЖуКовина"_qs};
        // рыцарь and царица have exactly three coded consonants, all 9. цирроз has з left over and
        // рыцарство has с, т and в, so both come after the exact words.
        QTest::newRow("999") << u"999"_qs
                             << QStringList{u"РыЦаРь"_qs, u"ЦаРиЦа"_qs, u"ЦиРРоз"_qs, u"РыЦаРство"_qs};
        // объём has five letters but just the consonants б and м. бант is shorter yet leaves т
        // over, so it comes second.
        QTest::newRow("exact before shorter") << u"50"_qs << QStringList{u"оБъёМ"_qs, u"БаНт"_qs};
        QTest::newRow("a plural headword after a noun without a plural")
            << u"87"_qs << QStringList{u"ФаЗа"_qs, u"ВеСы"_qs};
        QTest::newRow("not the possessive adjective") << u"14"_qs << QStringList{u"ЖуЧка"_qs};
        QTest::newRow("not the comparative") << u"76"_qs << QStringList{u"ЗоЛа"_qs};
        QTest::newRow("a noun under E") << u"79"_qs << QStringList{u"ЗаРя"_qs};
        QTest::newRow("a noun that is also a verb") << u"54"_qs << QStringList{u"ПеЧь"_qs};
        QTest::newRow("three digits, not the verb") << u"132"_qs << QStringList{u"ЖаКеТ"_qs, u"ЖаКеТка"_qs};
        // A proper key with no word behind it gives an empty list, while the dictionary still
        // counts as available.
        QTest::newRow("nothing fits") << u"00"_qs << QStringList{};
    }
    void suggestionsInOrder() {
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        TImageSuggester suggester(FixtureDic());
        QVERIFY2(suggester.Available(), qPrintable(suggester.Unavailable()));
        // The limit is well above the longest list expected, so the whole order is compared and a
        // word too many would show.
        QCOMPARE(suggester.Suggest(key, 100), expected);
    }

    void limitKeepsTheBest_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("within the exact words")
            << u"13"_qs << 3 << QStringList{u"ЖуК"_qs, u"ГаК"_qs, u"ёЖиК"_qs};
        // Six words fit 13 exactly, so a limit of 8 takes them all and then the first two longer
        // ones. The cut must come after the sorting, or better words could be lost.
        QTest::newRow("reaching into longer words")
            << u"13"_qs << 8 << QStringList{u"ЖуК"_qs,   u"ГаК"_qs,   u"ёЖиК"_qs,  u"ЖуКи"_qs,
                                            u"ГайКа"_qs, u"ЖоКей"_qs, u"ЖаКет"_qs, u"ГиКанье"_qs};
        QTest::newRow("three digits") << u"999"_qs << 1 << QStringList{u"РыЦаРь"_qs};
        QTest::newRow("none asked") << u"13"_qs << 0 << QStringList{};
    }
    void limitKeepsTheBest() {
        QFETCH(QString, key);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        TImageSuggester suggester(FixtureDic());
        QCOMPARE(suggester.Suggest(key, limit), expected);
    }

    void onlyTwoOrThreeDigitsAreKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("one digit") << u"1"_qs;
        QTest::newRow("four digits") << u"1300"_qs;
        QTest::newRow("a letter") << u"1a"_qs;
        // The key is not trimmed: a space in front makes three characters that are not all digits.
        QTest::newRow("spaces") << u" 13"_qs;
        // Unicode counts these Arabic-Indic signs as digits, so a general digit test would let
        // them through. Only 0 to 9 make a key.
        QTest::newRow("other digits") << u"١٣"_qs;
        QTest::newRow("empty") << QString();
    }
    void onlyTwoOrThreeDigitsAreKeys() {
        QFETCH(QString, key);
        TImageSuggester suggester(FixtureDic());
        QVERIFY(suggester.Suggest(key).isEmpty());
        // Refusing a key says nothing about the dictionary, so it must not be reported as
        // unavailable.
        QVERIFY(suggester.Available());
    }

    void unavailableDictionary_data() {
        QTest::addColumn<QByteArray>("aff"); // null: no file
        QTest::addColumn<QByteArray>("dic");
        QTest::addColumn<QString>("message");
        const QByteArray words = "2\n\xD0\xB6\xD1\x83\xD0\xBA/K\n"; // "жук/K" in UTF-8
        QTest::newRow("not installed") << QByteArray() << QByteArray() << kMissing;
        QTest::newRow("no .aff beside the .dic") << QByteArray() << words << kMissing;
        QTest::newRow("no .dic beside the .aff") << QByteArray("SET UTF-8\n") << QByteArray() << kMissing;
        QTest::newRow("an encoding nobody knows") << QByteArray("SET NO-SUCH-CODE\n") << words << kUnreadable;
        // With FLAG long a flag is two characters, so the letters after the slash can no longer be
        // read one by one. The dictionary is refused rather than misread.
        QTest::newRow("flags of two characters")
            << QByteArray("SET UTF-8\nFLAG long\n") << words << kUnreadable;
        // The word has no flags and so is not taken for a noun. Files that can be read but yield
        // no noun count as unreadable, so the learner gets a message instead of empty lists.
        QTest::newRow("no nouns at all")
            << QByteArray("SET UTF-8\n") << QByteArray("1\nжако\n") << kUnreadable;
        // These KOI8-R bytes are not valid UTF-8. The failed decoding has to be noticed, not
        // turned into garbled words.
        QTest::newRow("UTF-8 said, KOI8-R written")
            << QByteArray("SET UTF-8\n") << Encoded(u"1\nжук/K\n"_qs, "KOI8-R") << kUnreadable;
    }
    void unavailableDictionary() {
        QFETCH(QByteArray, aff);
        QFETCH(QByteArray, dic);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!aff.isNull()) WriteBytes(dir.filePath(u"ru_RU.aff"_qs), aff);
        if (!dic.isNull()) WriteBytes(dir.filePath(u"ru_RU.dic"_qs), dic);
        TImageSuggester suggester(dir.filePath(u"ru_RU.dic"_qs));
        // Asked for words before anything else, a suggester without a usable dictionary must
        // answer with an empty list, and the reason must be there to read afterwards.
        QVERIFY(suggester.Suggest(u"13").isEmpty());
        QVERIFY(!suggester.Available());
        QCOMPARE(suggester.Unavailable(), message);
    }

    // The .aff may name an encoding in hunspell's own way, such as microsoft-cp1251, where the
    // encoder here needs windows-1251. Each row writes the words in the one and announces the
    // other, so the suggester has to match the two names.
    void encodingFromTheSetLine_data() {
        QTest::addColumn<QByteArray>("set");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray("UTF-8");
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << QByteArray("KOI8-R");
        QTest::newRow("hunspell's name for 1251")
            << QByteArray("microsoft-cp1251") << QByteArray("windows-1251");
        QTest::newRow("hunspell's name for ISO 8859-5")
            << QByteArray("ISO8859-5") << QByteArray("ISO-8859-5");
    }
    void encodingFromTheSetLine() {
        QFETCH(QByteArray, set);
        QFETCH(QByteArray, encoding);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray dic = Encoded(u"2\nжук/K\nцарица/I\n"_qs, encoding.constData());
        // Stops here if the words could not be encoded, so that the suggester is not blamed for an
        // empty file.
        QVERIFY(!dic.isEmpty());
        // SET is not on the first line and its line ends in CR LF, so the reader has to search for
        // it and keep the CR out of the name.
        QVERIFY(WriteBytes(dir.filePath(u"ru.aff"_qs), "# comment\nSET " + set + "\r\nTRY abc\r\n"));
        QVERIFY(WriteBytes(dir.filePath(u"ru.dic"_qs), dic));
        TImageSuggester suggester(dir.filePath(u"ru.dic"_qs));
        QCOMPARE(suggester.Suggest(u"13"), QStringList{u"ЖуК"_qs});
        QCOMPARE(suggester.Suggest(u"999"), QStringList{u"ЦаРиЦа"_qs});
    }

    // A new path must drop both the words and the message of the old one. The suggester goes from
    // missing to loaded and back, and 54 must stop giving печь once the fixture is gone.
    void anotherDictionaryIsReadAfresh() {
        TImageSuggester suggester(u"/nonexistent/ru_RU.dic"_qs);
        QCOMPARE(suggester.Unavailable(), kMissing);
        suggester.SetDictionaryPath(FixtureDic());
        QVERIFY(suggester.Available());
        QCOMPARE(suggester.Suggest(u"54"), QStringList{u"ПеЧь"_qs});
        suggester.SetDictionaryPath(u"/nonexistent/ru_RU.dic"_qs);
        QVERIFY(suggester.Suggest(u"54").isEmpty());
        QCOMPARE(suggester.Unavailable(), kMissing);
    }

    // The installed dictionary, where there is one: the examples the learner is promised, and every
    // suggestion for every number written so that the table check reads its number back.
    void debianDictionary_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("among");
        QTest::newRow("13") << u"13"_qs << QStringList{u"ЖуК"_qs, u"ГайКа"_qs};
        QTest::newRow("999") << u"999"_qs << QStringList{u"ЦаРиЦа"_qs};
    }
    void debianDictionary() {
        QFETCH(QString, key);
        QFETCH(QStringList, among);
        // Without a path the suggester looks for the installed dictionary. Where there is none the
        // test is skipped, since that is no fault of the code.
        TImageSuggester suggester;
        if (!suggester.Available()) QSKIP("hunspell-ru is not installed");
        // No limit is given, so the promised words must be among those the learner gets by
        // default.
        const QStringList got = suggester.Suggest(key);
        for (const QString& word : among)
            QVERIFY2(got.contains(word), qPrintable(got.join(u' ')));
    }

    void debianSuggestionsSpellTheirNumber() {
        TImageSuggester suggester;
        if (!suggester.Available()) QSKIP("hunspell-ru is not installed");
        for (int digits = 2; digits <= 3; ++digits) {
            const int count = digits == 2 ? 100 : 1000;
            for (int n = 0; n < count; ++n) {
                // Leading zeros are part of the key: 7 is asked as 07 and then as 007, which call
                // for different words.
                const QString key = QString::number(n).rightJustified(digits, u'0');
                for (const QString& word : suggester.Suggest(key)) {
                    QChar notCoded;
                    // notCoded stays null unless some capital carries no digit, so the check
                    // covers stray capitals as well as the number they spell.
                    QVERIFY2(CapitalDigits(word, &notCoded) == key && notCoded.isNull(),
                             qPrintable(key + u' ' + word));
                    // Reading back the capitals is not enough. йогуРТ would read as 92, yet йогурт
                    // does not fit 92, because г comes before р.
                    QVERIFY2(FitsKey(word, key), qPrintable(key + u' ' + word));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSuggest)
#include "tst_suggest.moc"
