// Numbers as imported records store them: written groups kept exactly, bare digits grouped the way their
// country writes them, and anything that cannot be grouped plainly left as written. The groups are what
// the phone encoder turns into images, so that is checked too.
#include "NoModules.h"
#include "PhoneCode.h"
#include "PhoneGroups.h"

#include <QTest>

class TestPhoneGroups : public QObject {
    Q_OBJECT
private slots:
    void grouping_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stored");
        // bare digits
        QTest::newRow("Russian mobile with +7") << "+79161234567"
                                                << "+7 916 123-45-67";
        QTest::newRow("Russian mobile with 8") << "89161234567"
                                               << "8 (916) 123-45-67";
        QTest::newRow("Russian without trunk prefix") << "9161234567"
                                                      << "916 123-45-67";
        QTest::newRow("Moscow landline with 8") << "84951234567"
                                                << "8 (495) 123-45-67";
        QTest::newRow("seven-digit local number") << "1234567"
                                                  << "123-45-67";
        QTest::newRow("toll-free") << "88005553535"
                                   << "8 (800) 555-35-35";
        QTest::newRow("United States") << "+12025550123"
                                       << "+1 202-555-0123";
        QTest::newRow("United Kingdom") << "+442071234567"
                                        << "+44 20 7123 4567";
        QTest::newRow("Ukraine") << "+380441234567"
                                 << "+380 44 123 4567";
        QTest::newRow("blanks around bare digits") << "  +79161234567\t"
                                                   << "+7 916 123-45-67";
        // cannot be grouped: as written
        QTest::newRow("short service number") << "112"
                                              << "112";
        QTest::newRow("too short with +7") << "+7495123"
                                           << "+7495123";
        QTest::newRow("unknown country code") << "+999123456"
                                              << "+999123456";
        QTest::newRow("too long") << "8916123456789"
                                  << "8916123456789";
        QTest::newRow("dialled abroad through 810") << "81012025550123"
                                                    << "81012025550123";
        QTest::newRow("plus alone") << "+"
                                    << "+";
        QTest::newRow("empty") << ""
                               << "";
        // written with separators: kept exactly
        QTest::newRow("spaces") << "8 916 1234567"
                                << "8 916 1234567";
        QTest::newRow("dashes") << "8-916-123-45-67"
                                << "8-916-123-45-67";
        QTest::newRow("parentheses") << "+7(916)1234567"
                                     << "+7(916)1234567";
        QTest::newRow("dots") << "916.123.45.67"
                              << "916.123.45.67";
        QTest::newRow("plus inside") << "7+9161234567"
                                     << "7+9161234567";
        QTest::newRow("letters") << "1-800-FLOWERS"
                                 << "1-800-FLOWERS";
        // an extension: after the number, its digits a group of their own, whatever form it came in
        QTest::newRow(";ext= after bare digits") << "+74951234567;ext=123" << u"+7 495 123-45-67 доб. 123"_qs;
        QTest::newRow(";ext= after written groups")
            << "8 (495) 123-45-67 ;EXT=5" << u"8 (495) 123-45-67 доб. 5"_qs;
        QTest::newRow("доб.") << u"84951234567 доб.123"_qs << u"8 (495) 123-45-67 доб. 123"_qs;
        QTest::newRow("ДОБ without a dot") << u"+7 495 123-45-67 ДОБ 12"_qs << u"+7 495 123-45-67 доб. 12"_qs;
        QTest::newRow("ext.") << "+1 202 555 0123 ext. 45" << u"+1 202 555 0123 доб. 45"_qs;
        QTest::newRow("x") << "+12025550123x45" << u"+1 202-555-0123 доб. 45"_qs;
        QTest::newRow("pauses") << "84951234567,,123" << u"8 (495) 123-45-67 доб. 123"_qs;
        QTest::newRow("stored form stays")
            << u"+7 495 123-45-67 доб. 123"_qs << u"+7 495 123-45-67 доб. 123"_qs;
        // no extension
        QTest::newRow("x ending a word") << "+7 495 123-45-67 fax 12"
                                         << "+7 495 123-45-67 fax 12";
        QTest::newRow("x after a short number") << "12-34 x5"
                                                << "12-34 x5";
        QTest::newRow("commas as separators") << "8,916,123,45,67"
                                              << "8,916,123,45,67";
        QTest::newRow("extension of ten digits") << "+74951234567;ext=1234567890"
                                                 << "+74951234567;ext=1234567890";
        QTest::newRow("mark without a number") << u"доб. 123"_qs << u"доб. 123"_qs;
        QTest::newRow("no-break space") << u"8\u00A0916\u00A01234567"_qs << u"8\u00A0916\u00A01234567"_qs;
        QTest::newRow("Arabic-Indic digits") << u"٨٩١٦١٢٣٤٥٦٧"_qs << u"٨٩١٦١٢٣٤٥٦٧"_qs;
    }
    void grouping() {
        QFETCH(QString, written);
        QFETCH(QString, stored);
        QCOMPARE(GroupedNumber(written), stored);
    }

    // The parser's time grows with the square of the length, and no phone number has more than twenty
    // digits or so: a longer run of digits stays as written without ever reaching the parser.
    void longDigitRunsNeverReachTheParser_data() {
        QTest::addColumn<QString>("written");
        QTest::newRow("21 digits") << QString(21, u'9');
        QTest::newRow("+ and 21 digits") << u'+' + QString(21, u'7');
        QTest::newRow("100 000 digits") << QString(100000, u'8');
    }
    void longDigitRunsNeverReachTheParser() {
        QFETCH(QString, written);
        const qsizetype before = PhoneParserCalls();
        QCOMPARE(GroupedNumber(written), written);
        QCOMPARE(PhoneParserCalls(), before);
    }
    // The longest numbers still grouped do reach it.
    void twentyDigitsStillReachTheParser() {
        const qsizetype before = PhoneParserCalls();
        GroupedNumber(u"+"_qs + QString(20, u'7'));
        GroupedNumber(QString(20, u'8'));
        QCOMPARE(PhoneParserCalls(), before + 2);
    }

    // Without the module of the phone number library, bare digits stay as written and the import is told
    // why, naming the module's file; with it, nothing is to be told.
    void withoutTheModuleNumbersStayAsWritten() {
        QVERIFY(PhoneGroupingProblem().isEmpty());
        QString problem;
        {
            const TNoModules none;
            const qsizetype before = PhoneParserCalls();
            QCOMPARE(GroupedNumber(u"89161234567"_qs), u"89161234567"_qs);
            QCOMPARE(GroupedNumber(u"8 916 123-45-67"_qs), u"8 916 123-45-67"_qs);
            QCOMPARE(PhoneParserCalls(), before);
            problem = PhoneGroupingProblem();
        }
        QVERIFY2(problem.contains(u"libvelmo-phone.so"_qs), qPrintable(problem));
        QVERIFY(problem.contains(u"останутся как написаны"_qs));
        QCOMPARE(GroupedNumber(u"89161234567"_qs), u"8 (916) 123-45-67"_qs);
    }

    // Grouped, a number shows images; bare, it showed none.
    void groupedNumbersGiveImages_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("images");
        QTest::newRow("+7") << "+79161234567"
                            << "07 916 123 45 67 ";
        QTest::newRow("8, the code in parentheses skipped") << "89161234567"
                                                            << "08 123 45 67 ";
    }
    void groupedNumbersGiveImages() {
        QFETCH(QString, written);
        QFETCH(QString, images);
        const TTextLines empty;
        QCOMPARE(PhoneToImages(written, empty, empty).Text, QString());
        QCOMPARE(PhoneToImages(GroupedNumber(written), empty, empty).Text, images);
    }
};

QTEST_GUILESS_MAIN(TestPhoneGroups)
#include "tst_phonegroups.moc"
