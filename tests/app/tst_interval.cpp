// The interval field of the number–image drill: its mask, its first text and how its bounds are read.
#include "ImageDrill.h"
#include "IntervalEdit.h"

#include <QTest>

// Checks the plain functions behind the interval field, each of which takes twoDigit to choose
// between the 00-99 and 000-999 tables. The mask, the initial text and ReadInterval() all depend
// on the same character positions, so a change to the wording of one has to be made in all three.
// No field is created here.
class TestInterval : public QObject {
    Q_OBJECT
private slots:
    void fieldSettings_data() {
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("editorCaption");
        QTest::addColumn<QString>("drillCaption");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("initialText");
        QTest::addColumn<int>("width");
        // The editor's caption says 0-99 and the drill's 00-99; for the three-digit table the two
        // are the same. In the mask 0 is Qt's optional digit, the backslash makes the next
        // character literal, and the part after the semicolon sets the blank character.
        QTest::newRow("00-99") << true << u"99.txt"_qs << u"Цифры и образы 0-99"_qs
                               << u"Цифры и образы 00-99"_qs << u"от 00\\ до 00;_"_qs << u"от 00 до 99"_qs
                               << 119;
        QTest::newRow("000-999") << false << u"999.txt"_qs << u"Цифры и образы 000-999"_qs
                                 << u"Цифры и образы 000-999"_qs << u"от 000\\ до 000;_"_qs
                                 << u"от 000 до 999"_qs << 139;
    }
    void fieldSettings() {
        QFETCH(bool, twoDigit);
        QFETCH(QString, file);
        QFETCH(QString, editorCaption);
        QFETCH(QString, drillCaption);
        QFETCH(QString, mask);
        QFETCH(QString, initialText);
        QFETCH(int, width);
        QCOMPARE(ImageTableFile(twoDigit), file);
        QCOMPARE(EditorCaption(twoDigit), editorCaption);
        QCOMPARE(DrillCaption(twoDigit), drillCaption);
        QCOMPARE(IntervalMask(twoDigit), mask);
        QCOMPARE(IntervalInitialText(twoDigit), initialText);
        QCOMPARE(IntervalWidth(twoDigit), width);
    }

    // The text the field shows for the mask has its digit positions exactly where the bounds are read:
    // each mask position, escapes undone and the blank part left off, is a digit slot or the same literal.
    void maskLinesUpWithTheBounds_data() {
        QTest::addColumn<bool>("twoDigit");
        QTest::newRow("00-99") << true;
        QTest::newRow("000-999") << false;
    }
    void maskLinesUpWithTheBounds() {
        QFETCH(bool, twoDigit);
        const QString mask = IntervalMask(twoDigit);
        const QString text = IntervalInitialText(twoDigit);
        const qsizetype semicolon = mask.indexOf(u';');
        QVERIFY(semicolon > 0);
        // The blank is an underscore, so a half-typed field can hand underscores to
        // ReadInterval(); the cases further down feed it such texts.
        QCOMPARE(mask.sliced(semicolon), u";_"_qs);
        QString places;
        for (qsizetype i = 0; i < semicolon; ++i) {
            if (mask[i] == u'\\') {
                places += mask[++i];
                continue;
            }
            // Qt's mask characters; only the optional digit may occur unescaped.
            if (QStringView(u"AaNnXx9DdHhBb#><![]{}").contains(mask[i])) QFAIL(qPrintable(mask));
            places += mask[i] == u'0' ? u'#' : mask[i];
        }
        // Checked before the loop, which indexes text by positions in places.
        QCOMPARE(places.size(), text.size());
        const int digits = twoDigit ? 2 : 3;
        for (qsizetype i = 0; i < places.size(); ++i) {
            // "от " takes 3 characters and " до " takes 4. With two digits the bounds lie at 3-4
            // and 9-10, with three at 3-5 and 10-12, counting from 0.
            const bool bound = (i >= 3 && i < 3 + digits) || (i >= 7 + digits && i < 7 + 2 * digits);
            QCOMPARE(places[i] == u'#', bound);
            if (!bound) QCOMPARE(text[i], places[i]);
        }
        // An untouched field must give the whole table.
        const TInterval whole = ReadInterval(text, twoDigit);
        QCOMPARE(whole.Lo, 0);
        QCOMPARE(whole.Hi, twoDigit ? 99 : 999);
    }

    // The lower bound has to be less than the upper one; otherwise the whole table is used. The
    // cases also fix how unfilled places are read, for underscores and spaces alike.
    void readInterval_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("от 05 до 07") << u"от 05 до 07"_qs << true << 5 << 7;
        QTest::newRow("от 00 до 99") << u"от 00 до 99"_qs << true << 0 << 99;
        QTest::newRow("от 20 до 20: whole range") << u"от 20 до 20"_qs << true << 0 << 99;
        QTest::newRow("от 30 до 10: whole range") << u"от 30 до 10"_qs << true << 0 << 99;
        QTest::newRow("empty lower bound, blanks") << u"от __ до 40"_qs << true << 0 << 40;
        QTest::newRow("empty lower bound, spaces") << u"от    до 40"_qs << true << 0 << 40;
        // Blanks before the first digit are passed over, so _5 is 5, but a blank after a digit
        // ends the number.
        QTest::newRow("leading blank skipped") << u"от _5 до 40"_qs << true << 5 << 40;
        QTest::newRow("leading space skipped") << u"от  5 до 40"_qs << true << 5 << 40;
        QTest::newRow("trailing blank stops") << u"от 5_ до 40"_qs << true << 5 << 40;
        // An empty upper bound counts as 0, which is not above 12, so the result is 0 to 99 and
        // not 12 to 99.
        QTest::newRow("empty upper bound: whole range") << u"от 12 до __"_qs << true << 0 << 99;
        QTest::newRow("upper bound half typed") << u"от 02 до 4_"_qs << true << 2 << 4;
        QTest::newRow("both empty: whole range") << u"от __ до __"_qs << true << 0 << 99;
        // A text too short to hold either bound must be accepted and give the whole range.
        QTest::newRow("empty text: whole range") << QString() << true << 0 << 99;
        QTest::newRow("от 100 до 102") << u"от 100 до 102"_qs << false << 100 << 102;
        QTest::newRow("от 123 до 456: positions 4-6 and 11-13") << u"от 123 до 456"_qs << false << 123 << 456;
        QTest::newRow("от 000 до 999") << u"от 000 до 999"_qs << false << 0 << 999;
        QTest::newRow("от 500 до 500: whole range") << u"от 500 до 500"_qs << false << 0 << 999;
        QTest::newRow("three-digit empty lower bound") << u"от ___ до 040"_qs << false << 0 << 40;
        QTest::newRow("three-digit leading blanks") << u"от __7 до 040"_qs << false << 7 << 40;
        // Reading stops at the blank, so 1_5 is 1 and not 15.
        QTest::newRow("three-digit reading stops at a blank") << u"от 1_5 до 900"_qs << false << 1 << 900;
        QTest::newRow("three-digit upper bound half typed") << u"от 001 до 2__"_qs << false << 1 << 2;
    }
    void readInterval() {
        QFETCH(QString, text);
        QFETCH(bool, twoDigit);
        QFETCH(int, lo);
        QFETCH(int, hi);
        const TInterval interval = ReadInterval(text, twoDigit);
        QCOMPARE(interval.Lo, lo);
        QCOMPARE(interval.Hi, hi);
    }
};

// No widget is created, so the tests run without a QApplication and need no display.
QTEST_GUILESS_MAIN(TestInterval)
#include "tst_interval.moc"
