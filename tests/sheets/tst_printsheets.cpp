// The printed sheets as PDF files, read back with poppler's tools as a reader of the file would: page
// count and size, the fonts in the file, and every number, image and record in the text of each page.
#include "Cp1251.h"
#include "PrintSheets.h"
#include "Random.h"
#include "UnitTT.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// VELMO_SOURCE_DIR must name the source tree. A file that cannot be opened gives empty bytes here,
// not a test failure.
QByteArray ShippedTable(bool twoDigit) {
    QFile file(qEnvironmentVariable("VELMO_SOURCE_DIR") + (twoDigit ? "/data/99.txt" : "/data/999.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tables go through the loader as raw bytes, so decoding is part of what is tested: the rows below
// supply both UTF-8 with a byte order mark and Windows-1251.
TTextLines Lines(const QByteArray& bytes) {
    TTextLines lines;
    lines.LoadFromBytes(bytes);
    return lines;
}

// Runs one of poppler's tools on the PDF bytes and returns what it prints.
QString Poppler(const QString& tool, QStringList args, const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    QFile file(path);
    // Every failure in this helper ends in a null string, which Pages turns into -1 and PageSize
    // into an empty string, so the caller's comparison fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return QString();
    // QFile buffers its writes; without closing it first, the tool could read a truncated PDF.
    file.close();
    QProcess process;
    args << path;
    // Without "-" as the output name, after the input path, pdftotext writes a text file beside
    // the PDF and prints nothing. The other tools called through here print to standard output
    // anyway.
    if (tool == u"pdftotext") args << u"-"_qs;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page in the order it was drawn, all runs of white space made one space.
QString PageText(const QByteArray& pdf, int page) {
    const QString text = Poppler(u"pdftotext"_qs,
                                 {u"-raw"_qs, u"-enc"_qs, u"UTF-8"_qs, u"-f"_qs, QString::number(page),
                                  u"-l"_qs, QString::number(page)},
                                 pdf);
    // This also removes the form feed pdftotext puts after a page, and it hides line breaks, so a
    // phrase wrapped in its cell reads the same as one on a single line. Expected texts must have
    // single spaces too.
    return text.simplified();
}

// The pixels of a page drawn in the sheets' code red, as poppler renders the page at 50 dpi.
int RedPixels(const QByteArray& pdf, int page) {
    QTemporaryDir dir;
    QFile file(dir.filePath(u"sheet.pdf"_qs));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return -1;
    file.close();
    QProcess process;
    // With -singlefile the page number is left out of the output name, so the picture is page.png
    // whichever page is asked for.
    process.start(u"pdftoppm"_qs,
                  {u"-r"_qs, u"50"_qs, u"-f"_qs, QString::number(page), u"-l"_qs, QString::number(page),
                   u"-png"_qs, u"-singlefile"_qs, file.fileName(), dir.filePath(u"page"_qs)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return -1;
    const QImage image(dir.filePath(u"page.png"_qs));
    if (image.isNull()) return -1;
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Black, grey and white have nearly equal channels and cannot pass all three bounds.
            // Smoothed edges count only where red prevails: pure red half blended with white is
            // about (255, 128, 128) and is left out.
            red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
        }
    return red;
}

int Pages(const QByteArray& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(u"Pages:\\s+(\\d+)"_qs).match(Poppler(u"pdfinfo"_qs, {}, pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "595 x 842" for A4.
QString PageSize(const QByteArray& pdf) {
    const QRegularExpressionMatch m = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_qs)
                                          .match(Poppler(u"pdfinfo"_qs, {}, pdf));
    if (!m.hasMatch()) return QString();
    // Rounding is needed because A4 is not a whole number of points: about 595.28 by 841.89.
    return u"%1 x %2"_qs.arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
}

// Every cell of a hundred, in the order the sheet draws them: the number, then its image.
QString HundredText(const TTextLines& table, int first, int width) {
    QHash<QString, QString> images;
    for (const QString& line : table.Lines()) {
        const TSplit split = SplitTrimmed(line, u'\t');
        // The first line of a key wins; a plain insert would let a later duplicate replace it.
        if (!images.contains(split.Head)) images.insert(split.Head, split.Tail);
    }
    QStringList cells;
    for (int n = first; n < first + 100; ++n) {
        // The number is padded with zeros to the width of the table's keys: 7 becomes "07" at
        // width 2 and "007" at width 3.
        const QString key = u"%1"_qs.arg(n, width, 10, QChar(u'0'));
        // A number without a line gives an empty image. The doubled space this leaves in the
        // joined text is folded by simplified() below.
        cells << key << images.value(key);
    }
    return cells.join(u' ').simplified();
}

// Where two long texts part, with some text either side, for a failure message a human can read.
QByteArray Parting(const QString& actual, const QString& expected) {
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // The window starts 40 characters before the first difference, or at the start of the text if
    // that is nearer, and takes up to 80: a difference at 100 shows characters 60 to 139.
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    return (u"at %1: got «%2», expected «%3»"_qs.arg(at).arg(actual.mid(from, 80), expected.mid(from, 80)))
        .toUtf8();
}

// This has to be a macro: QVERIFY2 returns from the function it is written in, so inside a helper
// function it would end only the helper and the test would run on. The locals keep each argument
// from being evaluated twice.
#define COMPARE_TEXT(actual, expected)                                                                       \
    do {                                                                                                     \
        const QString a_ = (actual), e_ = (expected);                                                        \
        QVERIFY2(a_ == e_, Parting(a_, e_).constData());                                                     \
    } while (0)

} // namespace

// Each test passes SheetPdf a title and a callback that draws on the paged device, then reads the
// returned bytes back through the helpers above. Expected texts are computed from the same input
// the sheet was given, so a change of the shipped tables needs no change here, but a change of
// headings, captions or drawing order does.
class TestPrintSheets : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this slot before all the others and skips them if it fails, so a missing tool is
    // reported by name and not as a run of text mismatches.
    void initTestCase() {
        for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     "poppler-utils is missing: scripts/install-deps.sh installs it");
    }

    void table99IsOneA4PageWithEveryNumberAndImage_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("the shipped table") << ShippedTable(true);
        QTest::newRow("UTF-8, other scripts, a long phrase")
            << QByteArray("\xEF\xBB\xBF") +
                   u"00\tΩμέγα\t\r\n07\tНоС и большая белая собака на синем диване у окна\t\r\n99\tРыЦарь\t\r\n"_qs
                       .toUtf8();
        // 05 must show ПиН although its key and image have blanks around them and a second line
        // offers another image. Numbers without a line are still expected on the sheet, standing
        // alone.
        QTest::newRow("keys trimmed, the first of a key wins, a number missing")
            << EncodeCp1251(u" 05 \t ПиН \r\n05\tдругой\r\n06\tПиЛа\t\r\n"_qs);
    }
    void table99IsOneA4PageWithEveryNumberAndImage() {
        QFETCH(QByteArray, file);
        const TTextLines table = Lines(file);
        const QByteArray pdf = SheetPdf(u"Цифры и образы 00-99"_qs,
                                        [&](QPagedPaintDevice& device) { DrawTable99(device, table); });
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(Pages(pdf), 1);
        QCOMPARE(PageSize(pdf), u"595 x 842"_qs);
        COMPARE_TEXT(PageText(pdf, 1), u"Цифры и образы 00-99 "_qs + HundredText(table, 0, 2));
    }

    void table999IsTenPagesOfAHundred() {
        const TTextLines table = Lines(ShippedTable(false));
        const QByteArray pdf = SheetPdf(u"Цифры и образы 000-999"_qs,
                                        [&](QPagedPaintDevice& device) { DrawTable999(device, table); });
        QCOMPARE(Pages(pdf), 10);
        QCOMPARE(PageSize(pdf), u"595 x 842"_qs);
        for (int page = 1; page <= 10; ++page) {
            // Page 3, for example, starts at 200 and is headed "200-299 стр. 3 из 10".
            const int first = (page - 1) * 100;
            const QString heading = u"Цифры и образы %1-%2 стр. %3 из 10 "_qs.arg(first, 3, 10, QChar(u'0'))
                                        .arg(first + 99, 3, 10, QChar(u'0'))
                                        .arg(page);
            COMPARE_TEXT(PageText(pdf, page), heading + HundredText(table, first, 3));
        }
    }

    // The text is the font's, embedded: the sheet reads the same on any machine.
    void fontsAreEmbeddedLiberation() {
        const TTextLines table = Lines(ShippedTable(true));
        const QString fonts =
            Poppler(u"pdffonts"_qs, {},
                    SheetPdf(u"t"_qs, [&](QPagedPaintDevice& device) { DrawTable99(device, table); }));
        // pdffonts prints two lines of column heads before the fonts, which mid(2) drops.
        const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        // With no rows the loop below would check nothing and the test would pass.
        QVERIFY(!rows.isEmpty());
        for (const QString& row : rows) {
            QVERIFY2(row.contains(u"LiberationSans"_qs), qPrintable(row));
            QVERIFY2(row.contains(u" yes "_qs), qPrintable(row)); // embedded
        }
    }

    void phoneListShowsEveryRecordWithItsImages_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("pages");
        QTest::newRow("a few records") << 3 << 1;
        QTest::newRow("more than a page") << 70 << 2;
        QTest::newRow("empty list") << 0 << 1;
    }
    void phoneListShowsEveryRecordWithItsImages() {
        QFETCH(int, records);
        QFETCH(int, pages);
        // The number (000) 123-45-67 yields the groups 123, 45 and 67, the part in parentheses
        // being skipped. 12 has an image here too, but it is not expected, since 123 is looked up
        // as one group.
        const TTextLines images99 = Lines(EncodeCp1251(u"12\tДиВан\t\r\n45\tЧаБан\t\r\n67\tШаЛаШ\t\r\n"_qs));
        const TTextLines images999 = Lines(EncodeCp1251(u"123\tГуДоК\t\r\n"_qs));
        TTextLines list;
        // The second record is a freed locus: with no subscriber and no number, it must still be
        // listed by its place.
        for (int i = 0; i < records; ++i)
            list.Append(i == 1 ? u"\t\tчердак\t"_qs
                               : u"Абонент %1\t(000) 123-45-67\tкухня, полка %1\tчайник"_qs.arg(i + 1));
        const QByteArray pdf = SheetPdf(u"Список"_qs, [&](QPagedPaintDevice& device) {
            DrawPhoneList(device, u"Друзья"_qs, list, images99, images999);
        });
        QCOMPARE(Pages(pdf), pages);
        QCOMPARE(PageSize(pdf), u"595 x 842"_qs);
        QString all;
        for (int page = 1; page <= pages; ++page) {
            const QString text = PageText(pdf, page);
            // Every page has the heading and the column captions.
            QVERIFY2(
                text.startsWith(u"Список «Друзья» стр. %1 Локи Абонент Номер Образы номера"_qs.arg(page)),
                qPrintable(text.left(120)));
            all += text + u' ';
        }
        if (records == 0) QVERIFY(all.contains(u"Список пуст."_qs));
        // Only the images' code letters are red: not the «О» of the column caption «Образы номера».
        const int red = RedPixels(pdf, 1);
        // An empty list must have no red at all. A failed rendering gives -1, which fails either
        // branch.
        QVERIFY2(records == 0 ? red == 0 : red > 0, qPrintable(QString::number(red)));
        int from = 0;
        for (int i = 0; i < records; ++i) {
            const QString row =
                i == 1 ? u"чердак"_qs
                       : u"кухня, полка %1 Абонент %1 (000) 123-45-67 ГуДоК ЧаБан ШаЛаШ"_qs.arg(i + 1);
            // Each search starts where the last row ended, so the records must come in list order.
            // A row must also stay on one page: split over two, it would have the next page's
            // heading in its middle and not be found.
            const qsizetype at = all.indexOf(row, from);
            QVERIFY2(at >= 0, qPrintable(row));
            from = int(at + row.size());
        }
    }

    // The practice sheet shows the digits row by row, 40 a row (binary digits 30), as the groups give
    // them; the recall sheet has the same rows with nothing in them.
    void digitSheets_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("radix");
        QTest::addColumn<int>("rowLength");
        QTest::newRow("200 by two") << 200 << 2 << 10 << 40;
        QTest::newRow("1000 by three") << 1000 << 3 << 10 << 40;
        QTest::newRow("one digit") << 1 << 2 << 10 << 40;
        QTest::newRow("binary digits by six") << 150 << 6 << 2 << 30;
    }
    void digitSheets() {
        QFETCH(int, count);
        QFETCH(int, grouping);
        QFETCH(int, radix);
        QFETCH(int, rowLength);
        TRandom random;
        random.Seed(20261217);
        const QString digits = PracticeDigits(count, random, radix);
        QCOMPARE(digits.size(), count);
        QVERIFY(digits.contains(QRegularExpression(radix == 2 ? u"^[01]+$"_qs : u"^[0-9]+$"_qs)));
        QStringList groups;
        // The last group may be shorter: 1000 digits by three make 333 full groups and one single
        // digit.
        for (int i = 0; i < count; i += grouping)
            groups << digits.mid(i, grouping);
        const QByteArray pdf = SheetPdf(
            u"Лист цифр"_qs, [&](QPagedPaintDevice& device) { DrawDigitSheets(device, groups, rowLength); });
        QCOMPARE(Pages(pdf), 2);
        QCOMPARE(PageSize(pdf), u"595 x 842"_qs);
        // White space is dropped altogether, so the gaps between groups and after row numbers play
        // no part in the comparison.
        const auto squeezed = [](QString text) { return text.remove(QRegularExpression(u"\\s"_qs)); };
        QString practice, recall;
        // A row holds whole groups only, so its length is rounded down: 40 by three gives 39
        // digits. The 1000 digits then take 26 rows, the last with the 25 digits from 975 on.
        const int filled = rowLength / grouping * grouping;
        for (int row = 0; row * filled < count; ++row) {
            practice += QString::number(row + 1) + digits.mid(row * filled, filled);
            recall += QString::number(row + 1);
        }
        // Russian needs the singular form for 1; the other counts in the rows, 150, 200 and 1000,
        // all take "цифр".
        const QString amount = count == 1 ? u"1цифра"_qs : u"%1цифр"_qs.arg(count);
        QCOMPARE(squeezed(PageText(pdf, 1)), u"Запоминание:"_qs + amount + u"стр.1"_qs + practice);
        QCOMPARE(squeezed(PageText(pdf, 2)), u"Воспроизведение:"_qs + amount + u"стр.1"_qs + recall);
    }

    // The dates sheet lists every date as «year — event» in the order given; the recall sheet, from a
    // page of its own, the same events in the recall's order, each without its year.
    void dateSheets_data() {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("pages");
        QTest::newRow("three dates") << QStringList{u"Пингвин чинит мост"_qs, u"Слон читает письмо"_qs,
                                                    u"Кот поёт романс"_qs}
                                     << QList<int>{2, 0, 1} << 2;
        QStringList many;
        QList<int> backwards;
        for (int i = 0; i < 70; ++i) {
            // The names differ without using digits: the 32 letters from А to Я come once, then
            // doubled from 32 on, then tripled from 64 on.
            many << u"Событие номер %1"_qs.arg(QString(QChar(u'А' + i % 32)).repeated(i / 32 + 1));
            backwards.prepend(i);
        }
        QTest::newRow("seventy dates, three pages each") << many << backwards << 6;
        // The phrase wraps over several lines, which PageText folds back into spaces, so it is
        // compared whole.
        QTest::newRow("an event longer than a line")
            << QStringList{u"Ёж"_qs, u"Очень длинное событие: %1конец"_qs.arg(u"слово "_qs.repeated(40)),
                           u"Сова красит забор"_qs}
            << QList<int>{1, 2, 0} << 2;
    }
    void dateSheets() {
        QFETCH(QStringList, events);
        QFETCH(QList<int>, order);
        QFETCH(int, pages);
        QList<int> years;
        // The years run 1250, 1927, 1504 and so on: four digits each, between 1000 and 2099, and
        // out of order, so a sheet that sorted them would fail. 677 and 1100 have no common
        // factor, so no year repeats within these lists.
        for (int i = 0; i < events.size(); ++i)
            years << 1000 + (i * 677 + 250) % 1100;
        const QByteArray pdf = SheetPdf(
            u"Лист дат"_qs, [&](QPagedPaintDevice& device) { DrawDateSheets(device, years, events, order); });
        QCOMPARE(Pages(pdf), pages);
        QCOMPARE(PageSize(pdf), u"595 x 842"_qs);
        const QString amount = events.size() == 3 ? u"3 даты"_qs : u"%1 дат"_qs.arg(events.size());
        QString memorise, recall;
        for (int page = 1; page <= pages; ++page) {
            // The first half of the pages memorises and the second recalls, with page numbers
            // starting again at 1: of six pages, the fourth is headed "стр. 1".
            const bool first = page <= pages / 2;
            const QString heading = (first ? u"Запоминание: "_qs : u"Воспроизведение: "_qs) + amount +
                                    u" стр. %1 "_qs.arg(first ? page : page - pages / 2);
            // PageText trims the end, so the space is put back: the heading ends in one, and it
            // keeps the last word of a page apart from the first of the next.
            const QString text = PageText(pdf, page) + u' ';
            QVERIFY2(text.startsWith(heading), qPrintable(text.left(80)));
            (first ? memorise : recall) += text.mid(heading.size());
        }
        QString shown, asked;
        for (int i = 0; i < events.size(); ++i) {
            shown += u"%1 %2 — %3 "_qs.arg(i + 1).arg(years[i]).arg(events[i]);
            // The row number is the place in the recall, not in the dates sheet: with the order 2,
            // 0, 1 the first line is "1 Кот поёт романс". The whole text is compared, so a year
            // left on the recall sheet would fail.
            asked += u"%1 %2 "_qs.arg(i + 1).arg(events[order[i]]);
        }
        COMPARE_TEXT(memorise, shown);
        COMPARE_TEXT(recall, asked);
    }
};

// Drawing text needs fonts and so a GUI application, which QTEST_MAIN creates.
QTEST_MAIN(TestPrintSheets)
#include "tst_printsheets.moc"
