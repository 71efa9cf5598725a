// The table check: every kind of problem a table line can have, found on the line that has it.
#include "CodeTable.h"
#include "TableCheck.h"

#include <QTest>

#include <algorithm>

namespace {

// A table that follows the code: every number with an image made of its digits' first consonants.
QStringList CodedTable(bool twoDigit) {
    // The key width is also the number of syllables in each image, since the inner loop adds one
    // per digit.
    const int digits = twoDigit ? 2 : 3;
    QStringList lines;
    // Number n lands at index n, so the rows below can replace a number's line by using the number
    // as the index. The width must match the count: 100 keys of two digits or 1000 of three.
    for (int n = 0; n < (twoDigit ? 100 : 1000); ++n) {
        const QString key = QString::number(n).rightJustified(digits, u'0');
        QString image;
        for (QChar d : key)
            image += DefaultCodePairs()[d.unicode() - u'0'][0] + u"а"_qs;
        lines << key + u'\t' + image + u'\t';
    }
    return lines;
}

// The list comes in by value, so the caller's table stays whole for the next row. The index counts
// from 0 and must exist, while the messages count from 1: index 13 is reported as "Строка 14".
QStringList With(QStringList lines, int index, const QString& line) {
    lines[index] = line;
    return lines;
}

QStringList Texts(const QList<TTableProblem>& problems) {
    QStringList texts;
    for (const TTableProblem& p : problems)
        texts << ProblemText(p);
    return texts;
}

// The kinds are kept as plain ints because the rows carry them in a QList<int> column, which needs
// no registration of the enum with Qt.
QList<int> Kinds(const QList<TTableProblem>& problems) {
    QList<int> kinds;
    for (const TTableProblem& p : problems)
        kinds << p.Kind;
    return kinds;
}

} // namespace

class TestTableCheck : public QObject {
    Q_OBJECT
private slots:
    void problemsOnTheirLines_data() {
        // The column names and types must match the QFETCH lines of problemsOnTheirLines, or the
        // test stops at run time.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QStringList>("texts");
        const QStringList full = CodedTable(true);
        const QStringList full3 = CodedTable(false);

        QTest::newRow("a whole table") << full << true << QList<int>{} << QStringList{};
        QTest::newRow("a whole table of three digits") << full3 << false << QList<int>{} << QStringList{};
        QStringList reversed = full;
        std::reverse(reversed.begin(), reversed.end());
        QTest::newRow("lines in any order") << reversed << true << QList<int>{} << QStringList{};
        // Ё is passed over without a digit or a complaint, so Ж and К still give 13. Other vowels
        // are treated differently, as the row with ЖуКА shows.
        QTest::newRow("Ё is no capital")
            << With(full, 13, u"13\tЁЖиК\t"_qs) << true << QList<int>{} << QStringList{};
        QTest::newRow("spaces around the parts")
            << With(full, 13, u" 13 \t  ЖуК \t"_qs) << true << QList<int>{} << QStringList{};

        // Ж gives 1 and Ч gives 4, so the image reads as 14 on the line of 13.
        QTest::newRow("capitals of another number")
            << With(full, 13, u"13\tЖуЧка\t"_qs) << true << QList<int>{tpWrongCode}
            << QStringList{u"Строка 14: Образ «ЖуЧка» даёт 14, а не 13."_qs};
        // A correct beginning is not enough: 13 is the start of 135 and is still a wrong code.
        QTest::newRow("fewer capitals than digits")
            << With(full3, 135, u"135\tЖуК\t"_qs) << false << QList<int>{tpWrongCode}
            << QStringList{u"Строка 136: Образ «ЖуК» даёт 13, а не 135."_qs};
        // Without capitals there is no number to compare, so this has a kind of its own and no
        // tpWrongCode beside it.
        QTest::newRow("no capitals") << With(full, 13, u"13\tжук\t"_qs) << true << QList<int>{tpNoCapitals}
                                     << QStringList{u"Строка 14: В образе «жук» нет заглавных букв."_qs};
        // Ж and К already give the right 13, yet the extra А is reported. An uncoded capital is a
        // problem even when the digits agree.
        QTest::newRow("a vowel as capital")
            << With(full, 13, u"13\tЖуКА\t"_qs) << true << QList<int>{tpNotCodeLetter}
            << QStringList{u"Строка 14: Заглавная «А» в образе «ЖуКА» не входит в код."_qs};
        QTest::newRow("Й as capital")
            << With(full, 13, u"13\tГаЙКа\t"_qs) << true << QList<int>{tpNotCodeLetter}
            << QStringList{u"Строка 14: Заглавная «Й» в образе «ГаЙКа» не входит в код."_qs};
        // The number itself is good, so 13 counts as present and no tpMissingKey follows.
        QTest::newRow("no image") << With(full, 13, u"13\t\t"_qs) << true << QList<int>{tpNoImage}
                                  << QStringList{u"Строка 14: Нет образа."_qs};

        // A malformed number is not padded to fit: "5" does not stand for 05, so 05 is missing
        // too. The image is not held against the bad number, hence no tpWrongCode.
        QTest::newRow("a number of one digit")
            << With(full, 5, u"5\tПиЛа\t"_qs) << true << QList<int>{tpBadKey, tpMissingKey}
            << QStringList{u"Строка 6: Номер «5» должен состоять из двух цифр."_qs,
                           u"Нет строки с номером 05."_qs};
        QTest::newRow("two digits where three are wanted")
            << With(full3, 5, u"05\tПиЛа\t"_qs) << false << QList<int>{tpBadKey, tpMissingKey}
            << QStringList{u"Строка 6: Номер «05» должен состоять из трёх цифр."_qs,
                           u"Нет строки с номером 005."_qs};
        // One lost TAB gives three problems: the whole text is no valid number, nothing is left
        // for the image, and 13 is then found nowhere.
        QTest::newRow("no TAB: all of it is the number")
            << With(full, 13, u"13 ЖуК"_qs) << true << QList<int>{tpBadKey, tpNoImage, tpMissingKey}
            << QStringList{u"Строка 14: Номер «13 ЖуК» должен состоять из двух цифр."_qs,
                           u"Строка 14: Нет образа."_qs, u"Нет строки с номером 13."_qs};
        QTest::newRow("no number") << With(full, 13, u"\tЖуК\t"_qs) << true
                                   << QList<int>{tpBadKey, tpMissingKey}
                                   << QStringList{u"Строка 14: Нет номера."_qs,
                                                  u"Нет строки с номером 13."_qs};
        QTest::newRow("an empty line") << full + QStringList{u"\t\t"_qs} << true << QList<int>{tpEmptyLine}
                                       << QStringList{u"Строка 101: Пустая строка."_qs};

        // Г and К give 13, so the code is right and only the repetition is reported, on the later
        // line with a pointer to the first.
        QTest::newRow("a number given twice")
            << full + QStringList{u"13\tГиК\t"_qs} << true << QList<int>{tpDuplicateKey}
            << QStringList{u"Строка 101: Номер 13 уже есть в строке 14."_qs};
        // Both codes are right, Ж and Т for 12, Ж and К for 13. Only the letters, compared without
        // regard to case, are the same.
        QTest::newRow("an image given twice, in another case")
            << With(With(full, 12, u"12\tЖакеТ\t"_qs), 13, u"13\tЖаКет\t"_qs) << true
            << QList<int>{tpDuplicateImage}
            << QStringList{u"Строка 14: Образ «ЖаКет» уже есть в строке 13."_qs};
        // Removing index 42 moves 43 and all later numbers up one line. That must cause no problem
        // of its own, as a number is not tied to its position.
        QStringList gap = full;
        gap.removeAt(42);
        QTest::newRow("a number missing")
            << gap << true << QList<int>{tpMissingKey} << QStringList{u"Нет строки с номером 42."_qs};
        // The round brackets matter: they make 100 copies of the kind, where braces would make a
        // list of two elements.
        QTest::newRow("an empty table lacks every number")
            << QStringList{} << true << QList<int>(100, tpMissingKey) << [] {
                   QStringList texts;
                   for (int n = 0; n < 100; ++n)
                       texts << u"Нет строки с номером %1."_qs.arg(n, 2, 10, QChar(u'0'));
                   return texts;
               }();
    }
    void problemsOnTheirLines() {
        QFETCH(QStringList, lines);
        QFETCH(bool, twoDigit);
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, texts);
        // A plain QStringList is passed here and TTextLines in everyKindInOneTable, so
        // CheckImageTable has to keep taking both.
        const QList<TTableProblem> problems = CheckImageTable(lines, twoDigit);
        // The texts go first because a failed QCOMPARE leaves the function, and they show line and
        // wording where the kinds show bare numbers.
        QCOMPARE(Texts(problems), texts);
        QCOMPARE(Kinds(problems), kinds);
    }

    // One table with a problem of every kind, as a learner might leave it: each found on its own line,
    // in line order, the missing numbers last.
    void everyKindInOneTable() {
        TTextLines table;
        for (const QString& line :
             {u"00\tНаНа\t"_qs, u"01\tНаГа\t"_qs, u"02\tНоТа\t"_qs, u"03\tнакидка\t"_qs, u"04\tНоЧь\t"_qs,
              u"05\tНоЖ\t"_qs, u"06\tНиЛ\t"_qs, u"06\tМоЛ\t"_qs, u"\t\t"_qs, u"7\tМаСка\t"_qs,
              u"08\tнива\t"_qs, u"09\tНиВа\t"_qs, u"10\tГУНи\t"_qs})
            table.Append(line);
        const QList<TTableProblem> problems = CheckImageTable(table, true);
        QList<TTableProblem> lineProblems;
        int missing = 0;
        for (const TTableProblem& p : problems) {
            if (p.Kind == tpMissingKey) {
                // A missing number belongs to no line, which is marked by -1.
                QCOMPARE(p.Line, -1);
                ++missing;
            } else {
                lineProblems << p;
            }
        }
        // The lines count from 0 here. Index 11 has two problems: НиВа gives 08 instead of 09, and
        // it repeats нива of index 10 apart from case. Index 7 has only one, since МоЛ does give
        // 06.
        const QList<QPair<int, int>> expected = {
            {3, tpNoCapitals}, {5, tpWrongCode},       {7, tpDuplicateKey},
            {8, tpEmptyLine},  {9, tpBadKey},          {10, tpNoCapitals},
            {11, tpWrongCode}, {11, tpDuplicateImage}, {12, tpNotCodeLetter}};
        QList<QPair<int, int>> got;
        for (const TTableProblem& p : lineProblems)
            got << qMakePair(p.Line, int(p.Kind));
        QCOMPARE(got, expected);
        // Of the 13 lines, the empty one, the "7" and the second 06 add no number, which leaves
        // 10.
        QCOMPARE(missing, 100 - 10); // 00..06, 08, 09, 10 are there
        QCOMPARE(problems.last().Message, u"Нет строки с номером 99."_qs);
    }

    void capitalsReadThroughTheCode_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("notCoded");
        QTest::newRow("code consonants") << u"ЦаРиЦа"_qs << u"999"_qs << QString();
        QTest::newRow("lower case carries nothing") << u"царица"_qs << QString() << QString();
        QTest::newRow("Ё and ё are no capitals") << u"ЁЖиК"_qs << u"13"_qs << QString();
        // The first letter only looks like К. Being Latin it gives neither a digit nor a
        // complaint, so the result is 13 and not 313.
        QTest::newRow("Latin capitals are no capitals") << u"KЖиК"_qs << u"13"_qs << QString();
        // The digits before an uncoded capital are still returned: М and Л give 06 while Ь is
        // handed back through the pointer.
        QTest::newRow("Ь as capital") << u"МеЛЬ"_qs << u"06"_qs << u"Ь"_qs;
        // Ъ and Й are both uncoded. The later one must not overwrite the first.
        QTest::newRow("the first one named") << u"ЪыЙ"_qs << QString() << u"Ъ"_qs;
    }
    void capitalsReadThroughTheCode() {
        QFETCH(QString, image);
        QFETCH(QString, digits);
        QFETCH(QString, notCoded);
        // It starts out null and must still be null after the call when every capital is in order.
        QChar bad;
        QCOMPARE(CapitalDigits(image, &bad), digits);
        // The null case is turned into an empty string by hand, because a QString made from a null
        // QChar holds one character and would not equal it.
        QCOMPARE(bad.isNull() ? QString() : QString(bad), notCoded);
    }
};

QTEST_GUILESS_MAIN(TestTableCheck)
#include "tst_tablecheck.moc"
