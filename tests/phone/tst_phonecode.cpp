// Phone number to image words: how the number is cut into groups and how each group finds its image.
#include "PhoneCode.h"
#include "UnitTT.h"

#include <QTest>

namespace {

TTextLines Table(const QStringList& lines) {
    TTextLines table;
    for (const QString& line : lines)
        table.Append(line);
    return table;
}

// Each line shows one way a key can be written; the comment names the case it serves.
const TTextLines kImages99 = Table({
    u"5\tпять\t"_qs, // key without its leading zero: never matches 05
    u"05\tсало\t"_qs, u"08\tсова\t"_qs, u"12\tдно\t"_qs,
    u"34\tмоль\t"_qs, // in parentheses in 12(34)56: must not show
    u"45\tрыба\t"_qs, u"56\tлось\t"_qs, u"67\tшар\t"_qs, u"03\tкот\t"_qs,
    u"77\tпервый\t"_qs, // duplicate keys: the first wins
    u"77\tвторой\t"_qs,
    u"09"_qs,  // digits alone, no TAB: empty image
    u" 11"_qs, // no TAB: the key is not trimmed and so never matches
    u"22 "_qs,
    u"\t44\tсорок"_qs,         // the key is what stands before the first TAB: empty here
    u" \x01 04 \t  мак \t"_qs, // blanks and control characters around key and image are trimmed
    u"13\tкит\tкот"_qs,        // the image runs to the end of the line, inner TAB kept
    u"1\t2\tx"_qs,             // a one-digit key: a lone 1 is looked up as 01
});
const TTextLines kImages999 = Table({
    u"1234\tдлинный\t"_qs, // a longer key starting with the group is no match
    u"123\tдом\t"_qs,
    u"912\tпирог\t"_qs,
    u"345\tмышь\t"_qs,
    u"045\tзмей\t"_qs,
});

} // namespace

class TestPhoneCode : public QObject {
    Q_OBJECT

private slots:
    void phoneToImages_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lastTable"); // 0: no group kept, 99 or 999: the table of the last group

        QTest::newRow("area code in parentheses") << "(000) 123-45-67" << u"дом рыба шар "_qs << 99;
        QTest::newRow("long tail dropped") << "8-912-345-6789" << u"сова пирог мышь "_qs << 999;
        QTest::newRow("no separators") << "1234567"
                                       << "" << 0;
        QTest::newRow("lone digit widened") << "12 3" << u"дно кот "_qs << 99;

        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("only separators") << u" -+ абв."_qs << "" << 0;
        QTest::newRow("single digit") << "8" << u"сова "_qs << 99;
        QTest::newRow("widened, no key") << "6"
                                         << "06 " << 99;
        QTest::newRow("last digit closes the group") << "12" << u"дно "_qs << 99;
        QTest::newRow("three digits, no key") << "999"
                                              << "999 " << 999;
        QTest::newRow("three-digit key with zero") << "045" << u"змей "_qs << 999;
        QTest::newRow("prefix of a longer key") << "123" << u"дом "_qs << 999;
        QTest::newRow("four digits") << "1234"
                                     << "" << 0;
        QTest::newRow("four digits between groups") << "12 3456 45" << u"дно рыба "_qs << 99;

        QTest::newRow("parentheses skipped") << "12(34)56" << u"дно лось "_qs << 99;
        QTest::newRow("unclosed parenthesis") << "45(12" << u"рыба "_qs << 99;
        QTest::newRow("digit after parentheses") << "(1)2"
                                                 << "02 " << 99;
        QTest::newRow("both sides of parentheses") << "1(2)3" << u"01 кот "_qs << 99;
        QTest::newRow("closing parenthesis joins") << "12)34"
                                                   << "" << 0;
        QTest::newRow("joined to three digits") << "1)23" << u"дом "_qs << 999;
        QTest::newRow("group open at the end lost") << "45 12)" << u"рыба "_qs << 99;
        QTest::newRow("lost group keeps no table") << "45 123)" << u"рыба "_qs << 99;
        QTest::newRow("last group of three") << "45-123" << u"рыба дом "_qs << 999;
        QTest::newRow("last group of two") << "123 45" << u"дом рыба "_qs << 99;

        QTest::newRow("key without leading zero") << "5" << u"сало "_qs << 99;
        QTest::newRow("duplicate key") << "77" << u"первый "_qs << 99;
        QTest::newRow("key alone, no TAB") << "09"
                                           << " " << 99;
        QTest::newRow("untrimmed key, leading blank") << "11"
                                                      << "11 " << 99;
        QTest::newRow("untrimmed key, trailing blank") << "22"
                                                       << "22 " << 99;
        QTest::newRow("empty key before TAB") << "44"
                                              << "44 " << 99;
        QTest::newRow("trimmed key and image") << "4" << u"мак "_qs << 99;
        QTest::newRow("image with inner TAB") << "13" << u"кит\tкот "_qs << 99;
        QTest::newRow("one-digit key line") << "1"
                                            << "01 " << 99;

        QTest::newRow("Arabic-Indic digit separates") << u"1\u06623"_qs << u"01 кот "_qs << 99;
        QTest::newRow("fullwidth digits separate") << u"5\uFF11\uFF122"_qs << u"сало 02 "_qs << 99;
        QTest::newRow("Cyrillic and signs separate") << u"+7 доб.45"_qs << u"07 рыба "_qs << 99;
    }
    void phoneToImages() {
        QFETCH(QString, number);
        QFETCH(QString, text);
        QFETCH(int, lastTable);
        const TPhoneImages result = PhoneToImages(number, kImages99, kImages999);
        QCOMPARE(result.Text, text);
        const TTextLines* expected = lastTable == 99 ? &kImages99 : lastTable == 999 ? &kImages999 : nullptr;
        QCOMPARE(result.LastTable, expected);
    }

    // What the import marks as a number the learner would want to write otherwise: digits outside
    // parentheses that no group takes.
    void digitsWithoutImages_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("lost");
        QTest::newRow("every digit in a group") << "+7 916 123-45-67" << 0;
        QTest::newRow("area code in parentheses is skipped, not lost") << "8 (916) 123-45-67" << 0;
        QTest::newRow("run of seven") << "8 916 5551502" << 7;
        QTest::newRow("long tail") << "8-912-345-6789" << 4;
        QTest::newRow("bare digits") << "1234567" << 7;
        QTest::newRow("two long runs") << "1234 56789 12" << 9;
        QTest::newRow("closing parenthesis joins") << "12)34" << 4;
        QTest::newRow("group open at the end") << "45 12)" << 2;
        QTest::newRow("long run in parentheses") << "(12345) 12-34" << 0;
        QTest::newRow("no digits") << u"нет"_qs << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void digitsWithoutImages() {
        QFETCH(QString, number);
        QFETCH(int, lost);
        QCOMPARE(DigitsWithoutImages(number), qsizetype(lost));
    }

    void emptyTablesLeaveEveryGroupItself() {
        const TTextLines none;
        const TPhoneImages result = PhoneToImages("8 (000) 12-345", none, none);
        QCOMPARE(result.Text, "08 12 345 ");
        QCOMPARE(result.LastTable, &none);
    }

    // The lookup compares the key in place; every short line built from digits, blanks, a control
    // character, TABs and a letter must give exactly what splitting the line at its first TAB gives.
    void lookupAgreesWithSplittingAtTab() {
        const QString alphabet = QStringLiteral("05 \t\x01x");
        const QString group = QStringLiteral("05");
        QList<QString> lines{QString()};
        for (int length = 1; length <= 6; ++length) {
            QList<QString> longer;
            for (const QString& line : std::as_const(lines))
                if (line.size() == length - 1)
                    for (QChar c : alphabet)
                        longer.append(line + c);
            lines += longer;
        }
        for (const QString& line : std::as_const(lines)) {
            const TSplit split = SplitTrimmed(line, u'\t');
            const QString expected = (split.Head == group ? split.Tail : group) + u' ';
            const QString got = PhoneToImages("5", Table({line}), TTextLines()).Text;
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("line \"%1\": got \"%2\", expected \"%3\"")
                                     .arg(QString(line).replace(u'\t', "<TAB>"), got, expected)));
        }
    }
};

QTEST_GUILESS_MAIN(TestPhoneCode)
#include "tst_phonecode.moc"
