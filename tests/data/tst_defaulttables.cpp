// The image tables that ship with the program, data/99.txt and data/999.txt: exact bytes, and every
// image spells its key in the consonant code. A failure lists every bad line
// as file:line: reason, so that whoever edited a table sees at once what to fix.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <optional>

namespace {

// The consonant pairs of the code, digit by digit; Й, Ь, Ъ and the vowels carry nothing.
int DigitOf(QChar upper) {
    // Two letters share each digit, and the digit is half the letter's position: Т stands at index
    // 5, so it gives 2. The string holds capitals only and the search minds case, so a small
    // letter gives -1.
    static const QString pairs = u"НМГЖДТКХЧЩПБШЛСЗВФРЦ"_qs;
    const qsizetype i = pairs.indexOf(upper);
    return i < 0 ? -1 : int(i / 2);
}

bool IsUpperLetter(QChar c) {
    // Ё is U+0401, outside the run А..Я, so the range test alone would miss it and CodeProblem
    // would call it a stray character instead of a capital without a digit.
    return (c >= u'А' && c <= u'Я') || c == u'Ё';
}
bool IsLowerLetter(QChar c) {
    return (c >= u'а' && c <= u'я') || c == u'ё';
}
bool IsLetter(QChar c) {
    return IsUpperLetter(c) || IsLowerLetter(c);
}

// Code page 1251 limited to what a valid table may hold, decoded here rather than through the program's
// own decoder so that a fault there cannot hide a fault in the data: ASCII, А..я, Ё and ё.
std::optional<QString> Decode1251(const QByteArray& bytes) {
    QString text;
    for (char ch : bytes) {
        // Where plain char is signed, 0xCC would be negative without this cast and pass for ASCII
        // in the next comparison.
        const auto b = static_cast<unsigned char>(ch);
        // ASCII keeps its value, TAB included, and 0xC0..0xFF map in one run to А..я: 0xCC gives
        // 0x0410 + 0x0C = U+041C, М. Ё and ё lie outside that run and need their own branches.
        if (b < 0x80)
            text += QChar(b);
        else if (b >= 0xC0)
            text += QChar(char16_t(0x0410 + (b - 0xC0)));
        else if (b == 0xA8)
            text += u'Ё';
        else if (b == 0xB8)
            text += u'ё';
        else
            return std::nullopt;
    }
    return text;
}

struct Entry {
    QString key;
    QString image;
};

// Splits a table file into entries; every way the bytes can be wrong goes into problems.
QList<Entry> ReadEntries(const QString& name, const QByteArray& data, int width, QStringList& problems) {
    const auto report = [&](qsizetype line, const QString& why) {
        problems << u"%1:%2: %3"_qs.arg(name).arg(line).arg(why);
    };
    QList<QByteArray> lines = data.split('\n');
    // A file that ends in LF splits into one empty piece too many, dropped here so that
    // lines.size() is the real line count. split returns at least one piece even for empty data,
    // so last() is valid.
    if (lines.last().isEmpty()) lines.removeLast();
    // Needed beside the check in the loop: if the data ends in a lone CR, its last piece ends in
    // CR and the loop would accept it. For empty data the reported line is 0.
    if (!data.endsWith("\r\n")) report(lines.size(), u"the last line does not end with CR LF"_qs);
    QList<Entry> entries;
    // A rejected line is skipped but still counts in i, so the lines after it keep their numbers
    // and expected keys.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray raw = lines[i];
        const qsizetype lineNo = i + 1;
        if (!raw.endsWith('\r')) {
            report(lineNo, u"line ends without CR LF"_qs);
            continue;
        }
        raw.chop(1);
        if (raw.contains('\r')) {
            report(lineNo, u"bare CR inside the line"_qs);
            continue;
        }
        const std::optional<QString> text = Decode1251(raw);
        if (!text) {
            report(lineNo, u"a byte outside ASCII, А..я, Ё and ё"_qs);
            continue;
        }
        const QStringList parts = text->split(u'\t');
        // The TAB after the image makes a third, empty part. Without it there are two parts, and a
        // TAB inside the image makes four.
        if (parts.size() != 3 || !parts[2].isEmpty()) {
            report(lineNo, u"not 'key TAB image TAB': \"%1\""_qs.arg(*text));
            continue;
        }
        // The key follows from the position, padded with zeros to width: the eighth line, i = 7,
        // must be 07 in the two-digit table and 007 in the three-digit one. Gaps, repeats and
        // swapped lines fail here.
        const QString expected = u"%1"_qs.arg(i, width, 10, QChar(u'0'));
        if (parts[0] != expected) {
            report(lineNo, u"key \"%1\", expected %2"_qs.arg(parts[0], expected));
            continue;
        }
        entries << Entry{parts[0], parts[1]};
    }
    const qsizetype count = width == 2 ? 100 : 1000;
    if (lines.size() != count)
        problems << u"%1: %2 lines, expected %3"_qs.arg(name).arg(lines.size()).arg(count);
    return entries;
}

// Why an image cannot stand for its key under the code rule; empty when it can.
QString CodeProblem(const QString& key, const QString& image) {
    if (image.isEmpty()) return u"empty image"_qs;
    for (QChar c : image)
        if (!IsLetter(c) && c != u' ' && c != u'-')
            return u"character '%1' (only letters, space and hyphen)"_qs.arg(c);
    if (!IsLetter(image.front()) || !IsLetter(image.back()) || image.contains(u"  "_qs))
        return u"spaces or hyphens at the ends or doubled"_qs;
    QString spelled;
    for (QChar c : image) {
        // Small letters are passed over, coded or not; FirstConsonantsProblem looks at those.
        // НоСок gives Н = 0 and С = 7, so it spells 07.
        if (!IsUpperLetter(c)) continue;
        const int digit = DigitOf(c);
        if (digit < 0) return u"capital '%1' carries no digit"_qs.arg(c);
        spelled += QChar(u'0' + digit);
    }
    // Comparing whole strings also catches a wrong number of capitals: Носок spells only 0 and
    // fails for 07.
    if (spelled != key) return u"capitals spell \"%1\", not %2"_qs.arg(spelled, key);
    return {};
}

// The capitals are the first coded consonants of the image, so that the image reads back to its key
// without knowing which letters were picked.
QString FirstConsonantsProblem(const QString& key, const QString& image) {
    qsizetype seen = 0;
    for (QChar c : image) {
        // Only the length of the key matters here; CodeProblem compares its digits. Once that many
        // capitals are found the rest of the image is free: in НоСок the final к is not looked at.
        if (seen == key.size()) break;
        // Vowels, Й, spaces and hyphens are passed over: for key 40, ЧайНик counts Ч, skips а and
        // й, and counts Н.
        if (DigitOf(c.toUpper()) < 0) continue;
        if (!IsUpperLetter(c))
            return u"'%1' is a coded consonant before the last capital but is not a capital"_qs.arg(c);
        ++seen;
    }
    // An image with too few coded consonants also ends here without a complaint; CodeProblem
    // reports it, because its capitals cannot spell the key.
    return {};
}

QString TablePath(const QString& file) {
    return qEnvironmentVariable("VELMO_SOURCE_DIR") + u"/data/"_qs + file;
}

} // namespace

// The checks of the shipped tables gather their problems in a list before one QVERIFY2, since a
// failed QVERIFY2 ends the test function at once. The last two tests feed made-up input to
// ReadEntries and the two image rules and expect a certain complaint, or none.
class TestDefaultTables : public QObject {
    Q_OBJECT

    void tables() {
        // This function stands outside the slots section, so Qt Test does not run it as a test;
        // the _data slots call it. The column names and types must match the QFETCH lines.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");
        QTest::newRow("99.txt") << u"99.txt"_qs << 2;
        QTest::newRow("999.txt") << u"999.txt"_qs << 3;
    }

    // Reads one shipped table; fails the test when it is missing.
    static QList<Entry> Load(const QString& file, int width, QStringList& problems) {
        QFile f(TablePath(file));
        // Opened without QIODevice::Text, which would translate the line ends and hide the CR that
        // ReadEntries checks. A failed open adds a problem, and the caller's QVERIFY2 turns it
        // into a failure.
        if (!f.open(QIODevice::ReadOnly)) {
            problems << u"%1: cannot be read (%2)"_qs.arg(f.fileName(), f.errorString());
            return {};
        }
        return ReadEntries(f.fileName(), f.readAll(), width, problems);
    }

    static QString Where(const QString& file, qsizetype index, const Entry& e) {
        return u"%1:%2: %3 \"%4\""_qs.arg(TablePath(file)).arg(index + 1).arg(e.key, e.image);
    }

private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("VELMO_SOURCE_DIR"), "VELMO_SOURCE_DIR is not set");
    }

    void bytesAreExact_data() { tables(); }
    void bytesAreExact() {
        QFETCH(QString, file);
        QFETCH(int, width);
        QStringList problems;
        const QList<Entry> entries = Load(file, width, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(entries.size(), width == 2 ? 100 : 1000);
    }

    void imagesSpellTheirKeys_data() { tables(); }
    void imagesSpellTheirKeys() {
        QFETCH(QString, file);
        QFETCH(int, width);
        QStringList problems;
        const QList<Entry> entries = Load(file, width, problems);
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (const QString why = CodeProblem(entries[i].key, entries[i].image); !why.isEmpty())
                problems << Where(file, i, entries[i]) + u": "_qs + why;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void capitalsAreTheFirstCodedConsonants_data() { tables(); }
    void capitalsAreTheFirstCodedConsonants() {
        QFETCH(QString, file);
        QFETCH(int, width);
        QStringList problems;
        const QList<Entry> entries = Load(file, width, problems);
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (const QString why = FirstConsonantsProblem(entries[i].key, entries[i].image); !why.isEmpty())
                problems << Where(file, i, entries[i]) + u": "_qs + why;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void imagesDoNotRepeat_data() { tables(); }
    void imagesDoNotRepeat() {
        QFETCH(QString, file);
        QFETCH(int, width);
        QStringList problems;
        const QList<Entry> entries = Load(file, width, problems);
        QHash<QString, qsizetype> firstLine;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // Letter case is put aside, so МуМия and мумия count as the same image. Only the first
            // occurrence is stored, so a third copy is also reported against the first.
            const QString folded = entries[i].image.toLower();
            if (const auto it = firstLine.constFind(folded); it != firstLine.constEnd())
                problems << Where(file, i, entries[i]) + u": repeats line %1"_qs.arg(*it + 1);
            else
                firstLine.insert(folded, i);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The checks above must catch what an editor can break; each row is one broken table.
    void brokenTablesAreCaught_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("reason");
        const QByteArray good = "00\t\xcc\xf3\xcc\xe8\xff\t\r\n"; // 00 МуМия
        QTest::newRow("no final CR LF") << QByteArray("00\t\xcc\xf3\xcc\xe8\xff\t") << u"CR LF"_qs;
        QTest::newRow("LF only") << QByteArray("00\t\xcc\xf3\xcc\xe8\xff\t\n") << u"without CR LF"_qs;
        QTest::newRow("no trailing TAB")
            << QByteArray("00\t\xcc\xf3\xcc\xe8\xff\r\n") << u"key TAB image TAB"_qs;
        QTest::newRow("byte outside the table") << QByteArray("00\t\x98\t\r\n") << u"byte outside"_qs;
        QTest::newRow("key out of order")
            << QByteArray(good + "02\t\xcc\xf3\xcc\xe8\xff\t\r\n") << u"expected 01"_qs;
        QTest::newRow("one-digit key") << QByteArray("0\t\xcc\xf3\xcc\xe8\xff\t\r\n") << u"expected 00"_qs;
    }
    void brokenTablesAreCaught() {
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        QStringList problems;
        ReadEntries(u"t.txt"_qs, data, 2, problems);
        // A table of one or two lines instead of 100 also draws the complaint about the count, so
        // a non-empty list proves nothing: the wanted reason must be in it.
        QVERIFY2(problems.join(u'\n').contains(reason), qPrintable(problems.join(u'\n')));
        // The complaint about the count carries no line number and is added last, so first() must
        // be one about a line.
        QVERIFY(problems.first().startsWith(u"t.txt:1: "_qs) || problems.first().startsWith(u"t.txt:2: "_qs));
    }

    void badImagesAreCaught_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("reason"); // empty: the image is fine under the rule
        QTest::newRow("empty") << u"code"_qs << u"07"_qs << QString() << u"empty image"_qs;
        QTest::newRow("digit in image") << u"code"_qs << u"07"_qs << u"НоСок1"_qs << u"character '1'"_qs;
        QTest::newRow("trailing space") << u"code"_qs << u"07"_qs << u"НоСок "_qs << u"at the ends"_qs;
        QTest::newRow("vowel capital") << u"code"_qs << u"07"_qs << u"НоСОк"_qs << u"carries no digit"_qs;
        QTest::newRow("other key") << u"code"_qs << u"08"_qs << u"НоСок"_qs << u"spell \"07\", not 08"_qs;
        QTest::newRow("too few capitals") << u"code"_qs << u"07"_qs << u"Носок"_qs << u"not 07"_qs;
        QTest::newRow("Ё is no code letter")
            << u"code"_qs << u"0"_qs << u"ЁМ"_qs << u"'Ё' carries no digit"_qs;
        QTest::newRow("phrase") << u"code"_qs << u"138"_qs << u"ёЖиК В тумане"_qs << QString();
        QTest::newRow("spells the key") << u"code"_qs << u"999"_qs << u"ЦаРиЦа"_qs << QString();
        // After Н the small с is a coded consonant, so the capital К comes too late. CodeProblem
        // would accept this image, since Н and К spell 03.
        QTest::newRow("skips a consonant") << u"first"_qs << u"03"_qs << u"НосоК"_qs << u"'с'"_qs;
        QTest::newRow("Й carries nothing") << u"first"_qs << u"40"_qs << u"ЧайНик"_qs << QString();
        QTest::newRow("later letters stay small") << u"first"_qs << u"07"_qs << u"НоСок"_qs << QString();
    }
    void badImagesAreCaught() {
        QFETCH(QString, rule);
        QFETCH(QString, key);
        QFETCH(QString, image);
        QFETCH(QString, reason);
        const QString why = rule == u"code" ? CodeProblem(key, image) : FirstConsonantsProblem(key, image);
        if (reason.isEmpty())
            QVERIFY2(why.isEmpty(), qPrintable(why));
        else
            QVERIFY2(why.contains(reason), qPrintable(u"\"%1\" lacks \"%2\""_qs.arg(why, reason)));
    }
};

// The checks need only files and strings, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestDefaultTables)
#include "tst_defaulttables.moc"
