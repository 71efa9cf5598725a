// The statistics read from the answer log, over a small log whose every figure is worked out by hand:
// medians of odd and even counts, the latest answer by time rather than by the order logged, items never
// asked left out, days as the learner's clock has them (across a change to summer time), and the top
// lists with their ties.
#include "LogKit.h"
#include "LogStats.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

using D = TLogDrill;
using R = TLogDirection;

// Items asked, in the order logged; the figures each should get are in items_data.
QList<TAnswer> ItemFixture() {
    return {
        // 99, number to image, "34": think 300, 100, 200 — median 200 (odd), latest 200.
        Answer(D::Images99, R::NumberToImage, u"34"_qs, kJune2024, 300, 900, true, false, false, {u"мак"_qs}),
        Answer(D::Images99, R::NumberToImage, u"34"_qs, kJune2024 + kDayMs, 100, 500),
        Answer(D::Images99, R::NumberToImage, u"34"_qs, kJune2024 + 2 * kDayMs, 200, 600, false, true, false,
               {u"мак"_qs, u"рак"_qs}),
        // The same key the other way round is another item: think 100, 400 — median 250 (even).
        Answer(D::Images99, R::ImageToNumber, u"34"_qs, kJune2024 + 10 * kSecond, 100, 800),
        Answer(D::Images99, R::ImageToNumber, u"34"_qs, kJune2024 + 20 * kSecond, 400, 1900, true, false,
               false, {u"43"_qs}),
        // 999: think 101, 102 and one untyped — median 101.5, latest untyped; the same wrong answer twice.
        Answer(D::Images999, R::NumberToImage, u"034"_qs, kJune2024, 101, 700),
        Answer(D::Images999, R::NumberToImage, u"034"_qs, kJune2024 + 1, 102, 800),
        Answer(D::Images999, R::NumberToImage, u"034"_qs, kJune2024 + 2, -1, -1, false, true, true,
               {u"043"_qs, u"043"_qs}),
        // Logged later but shown earlier: the latest is the one shown last. Median 500.
        Answer(D::Letters, R::LetterToDigit, u"Н"_qs, kJune2024 + 5 * kSecond, 700, 900),
        Answer(D::Letters, R::LetterToDigit, u"Н"_qs, kJune2024 + 3 * kSecond, 300, -1, false, false, true),
        Answer(D::Letters, R::NumberToLetters, u"7"_qs, kJune2024 + 4 * kSecond, 50, 300),
        // Never typed: no think time at all, so never among the slowest.
        Answer(D::Images999, R::ImageToNumber, u"500"_qs, kJune2024 + 6 * kSecond, -1, -1, true, true, true),
    };
}

QString Name(D drill, R direction, const QString& key) {
    return QStringLiteral("%1/%2/%3").arg(DrillText(drill), DirectionText(direction), key);
}

QStringList Names(const QList<TItemStats>& items) {
    QStringList names;
    for (const TItemStats& item : items)
        names << Name(item.Drill, item.Direction, item.Key);
    return names;
}

QStringList Names(const QList<TConfusionStats>& confusions) {
    QStringList names;
    for (const TConfusionStats& c : confusions)
        names << QStringLiteral("%1 -> %2 x%3").arg(Name(c.Drill, c.Direction, c.Key), c.Given).arg(c.Count);
    return names;
}

qint64 Utc(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc()).toMSecsSinceEpoch();
}

// Around the night Europe/Berlin moved to summer time (2024-03-31, 01:00 UTC), with a day left out.
QList<TAnswer> DayFixture() {
    const auto at = [](qint64 ms, qint64 think) {
        return Answer(D::Images99, R::NumberToImage, u"12"_qs, ms, think, think < 0 ? -1 : think + 100);
    };
    // Nothing typed, the answer looked up: counted on its day, left out of the median.
    const TAnswer looked =
        Answer(D::Images99, R::NumberToImage, u"12"_qs, Utc(2024, 3, 31, 22, 10), -1, -1, false, true, true);
    return {at(Utc(2024, 3, 30, 22, 30), 100), at(Utc(2024, 3, 30, 23, 30), 300),
            at(Utc(2024, 3, 31, 21, 30), 200), looked,
            at(Utc(2024, 3, 31, 22, 20), 400), at(Utc(2024, 3, 31, 22, 30), 500),
            at(Utc(2024, 4, 3, 12, 0), 50)};
}

} // namespace

class TestLogStats : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QString FItemLog;

private slots:
    void initTestCase() {
        QVERIFY(FDir.isValid());
        QVERIFY(QDir(FDir.path()).mkdir(u"items"_qs));
        FItemLog = WriteLog(FDir.filePath(u"items"_qs), ItemFixture());
    }

    void items_data() {
        QTest::addColumn<int>("drill");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("answers");
        QTest::addColumn<qint64>("median");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<double>("hintRate");
        QTest::addColumn<double>("answerRate");
        QTest::addColumn<qint64>("lastSeen");
        QTest::newRow("odd count") << int(D::Images99) << int(R::NumberToImage) << u"34"_qs << 3
                                   << qint64(200) << qint64(200) << 1.0 / 3 << 1.0 / 3
                                   << kJune2024 + 2 * kDayMs;
        QTest::newRow("even count, other direction")
            << int(D::Images99) << int(R::ImageToNumber) << u"34"_qs << 2 << qint64(250) << qint64(400) << 0.5
            << 0.0 << kJune2024 + 20 * kSecond;
        QTest::newRow("even count rounded, untyped left out, latest untyped")
            << int(D::Images999) << int(R::NumberToImage) << u"034"_qs << 3 << qint64(102) << qint64(-1)
            << 0.0 << 1.0 / 3 << kJune2024 + 2;
        QTest::newRow("latest by time, not by order logged")
            << int(D::Letters) << int(R::LetterToDigit) << u"Н"_qs << 2 << qint64(500) << qint64(700) << 0.0
            << 0.0 << kJune2024 + 5 * kSecond;
        QTest::newRow("asked once") << int(D::Letters) << int(R::NumberToLetters) << u"7"_qs << 1
                                    << qint64(50) << qint64(50) << 0.0 << 0.0 << kJune2024 + 4 * kSecond;
        QTest::newRow("never typed") << int(D::Images999) << int(R::ImageToNumber) << u"500"_qs << 1
                                     << qint64(-1) << qint64(-1) << 1.0 << 1.0 << kJune2024 + 6 * kSecond;
    }
    void items() {
        QFETCH(int, drill);
        QFETCH(int, direction);
        QFETCH(QString, key);
        const TLogStats stats = ReadLogStats(FItemLog);
        const QString name = Name(D(drill), R(direction), key);
        const qsizetype at = Names(stats.Items).indexOf(name);
        QVERIFY2(at >= 0, qPrintable(name + u" missing from "_qs + Names(stats.Items).join(u", ")));
        const TItemStats& item = stats.Items[at];
        QTEST(item.Answers, "answers");
        QTEST(item.MedianThinkMs, "median");
        QTEST(item.LastThinkMs, "last");
        QTEST(item.HintRate, "hintRate");
        QTEST(item.AnswerRate, "answerRate");
        QTEST(item.LastSeenMs, "lastSeen");
    }

    // Exactly the items asked, each way round on its own, in the order of drill, direction and key.
    void itemsAreThoseAskedInOrder() {
        const TLogStats stats = ReadLogStats(FItemLog);
        QCOMPARE(Names(stats.Items),
                 (QStringList{u"letters/letter-digit/Н"_qs, u"letters/number-letters/7"_qs,
                              u"99/number-image/34"_qs, u"99/image-number/34"_qs, u"999/number-image/034"_qs,
                              u"999/image-number/500"_qs}));
    }

    void slowest_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << 0 << QStringList();
        QTest::newRow("one") << 1 << QStringList{u"letters/letter-digit/Н"_qs};
        QTest::newRow("three") << 3
                               << QStringList{u"letters/letter-digit/Н"_qs, u"99/image-number/34"_qs,
                                              u"99/number-image/34"_qs};
        QTest::newRow("more than there are, untyped left out")
            << 10
            << QStringList{u"letters/letter-digit/Н"_qs, u"99/image-number/34"_qs, u"99/number-image/34"_qs,
                           u"999/number-image/034"_qs, u"letters/number-letters/7"_qs};
    }
    void slowest() {
        QFETCH(int, top);
        QTEST(Names(ReadLogStats(FItemLog, top).Slowest), "expected");
    }

    // A wrong answer given twice in one question counts twice; ties go by drill, direction, key, answer.
    void confusions_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << 0 << QStringList();
        QTest::newRow("ties of two") << 2
                                     << QStringList{u"99/number-image/34 -> мак x2"_qs,
                                                    u"999/number-image/034 -> 043 x2"_qs};
        QTest::newRow("all") << 10
                             << QStringList{
                                    u"99/number-image/34 -> мак x2"_qs, u"999/number-image/034 -> 043 x2"_qs,
                                    u"99/number-image/34 -> рак x1"_qs, u"99/image-number/34 -> 43 x1"_qs};
    }
    void confusions() {
        QFETCH(int, top);
        QTEST(Names(ReadLogStats(FItemLog, top).Confusions), "expected");
    }

    // Days are the log's calendar days; a file of the first version gets the same days when upgraded.
    void days_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<bool>("upgraded");
        QTest::addColumn<QStringList>("expected");
        const QStringList utc{u"2024-03-30 2 200"_qs, u"2024-03-31 4 400"_qs, u"2024-04-03 1 50"_qs};
        // 23:30 and 00:30 in winter time, then 23:30, 00:10, 00:20, 00:30 in summer time.
        const QStringList berlin{u"2024-03-30 1 100"_qs, u"2024-03-31 2 250"_qs, u"2024-04-01 3 450"_qs,
                                 u"2024-04-03 1 50"_qs};
        const QStringList moscow{u"2024-03-31 2 200"_qs, u"2024-04-01 4 400"_qs, u"2024-04-03 1 50"_qs};
        for (bool upgraded : {false, true}) {
            const char* how = upgraded ? ", upgraded" : "";
            QTest::addRow("UTC%s", how) << QByteArray("UTC") << upgraded << utc;
            QTest::addRow("Berlin, summer time begins%s", how)
                << QByteArray("Europe/Berlin") << upgraded << berlin;
            QTest::addRow("Moscow, three hours ahead all year%s", how)
                << QByteArray("Europe/Moscow") << upgraded << moscow;
            QTest::addRow("Honolulu, behind UTC%s", how) << QByteArray("Pacific/Honolulu") << upgraded << utc;
        }
    }
    void days() {
        QFETCH(QByteArray, zone);
        QFETCH(bool, upgraded);
        const QTimeZone timeZone(zone);
        QVERIFY(timeZone.isValid());
        QTemporaryDir dir;
        QString path;
        if (upgraded) {
            path = dir.filePath(u"velmo-log.sqlite"_qs);
            WriteVersion1Log(path, DayFixture());
            WriteLog(dir.path(), {}, timeZone);
        } else {
            path = WriteLog(dir.path(), DayFixture(), timeZone);
        }
        QTEST(Days(ReadLogStats(path).Days), "expected");
    }

    void emptyLogHasNoFigures() {
        QTemporaryDir dir;
        const TLogStats stats = ReadLogStats(WriteLog(dir.path(), {}));
        QVERIFY(stats.Items.isEmpty());
        QVERIFY(stats.Days.isEmpty());
        QVERIFY(stats.Slowest.isEmpty());
        QVERIFY(stats.Confusions.isEmpty());
    }

    // An item logged after an upgrade adds to the totals the upgrade counted.
    void upgradedLogKeepsCounting() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"velmo-log.sqlite"_qs);
        const QList<TAnswer> all = ItemFixture();
        WriteVersion1Log(path, all.first(6));
        WriteLog(dir.path(), all.sliced(6));
        QTemporaryDir whole;
        const QString expected = WriteLog(whole.path(), all);
        const auto figures = [](const QString& log) {
            const TLogStats stats = ReadLogStats(log);
            QStringList lines = Names(stats.Items) + Names(stats.Confusions) + Days(stats.Days);
            for (const TItemStats& item : stats.Items)
                lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                             .arg(item.Answers)
                             .arg(item.MedianThinkMs)
                             .arg(item.LastThinkMs)
                             .arg(item.HintRate)
                             .arg(item.AnswerRate)
                             .arg(item.LastSeenMs);
            return lines;
        };
        QCOMPARE(figures(path), figures(expected));
    }

    // Statistics are read beside a running log and count what it has written.
    void readWhileLogIsOpen() {
        QTemporaryDir dir;
        TAnswerLog log;
        const QString path = log.Open(dir.path()).FilePath;
        for (const TAnswer& a : ItemFixture())
            log.Append(a);
        QCOMPARE(ReadLogStats(path).Items.size(), 0);
        log.Flush();
        log.WaitWritten();
        QCOMPARE(ReadLogStats(path).Items.size(), 6);
        log.Append(ItemFixture().constFirst());
        log.Flush();
        log.WaitWritten();
        QCOMPARE(ReadLogStats(path).Items.size(), 6);
        QCOMPARE(ReadLogStats(path).Items[2].Answers, 4);
    }

    // Reading never makes or changes a file.
    void unreadableLogThrowsAndStaysAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("garbage") << QByteArrayLiteral("SQLite format 2\0 not a database at all");
    }
    void unreadableLogThrowsAndStaysAsItWas() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"velmo-log.sqlite"_qs);
        if (!bytes.isEmpty()) QVERIFY(WriteBytes(path, bytes));
        const QStringList before = FolderSnapshot(dir.path());
        try {
            ReadLogStats(path);
            QFAIL("no error");
        } catch (const TVelmoError& error) {
            QVERIFY2(error.Message().contains(u"«velmo-log.sqlite»"_qs), qPrintable(error.Message()));
        }
        QCOMPARE(FolderSnapshot(dir.path()), before);
    }

    void newerLogIsNotRead() {
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), ItemFixture());
        WithDb(path,
               [](QSqlDatabase& db) { Exec(db, {u"INSERT INTO schema_version (version) VALUES (99)"_qs}); });
        QVERIFY_THROWS_EXCEPTION(TVelmoError, ReadLogStats(path));
    }
};

QTEST_GUILESS_MAIN(TestLogStats)
#include "tst_logstats.moc"
