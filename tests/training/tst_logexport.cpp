// The answer log exported as CSV: the bytes a spreadsheet gets, and an export that fails leaving no
// partial file and an older export as it was.
#include "LogExport.h"
#include "LogKit.h"
#include "NoOverride.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 kExportT0 = 1717236000123; // 2024-06-01 10:00:00.123 UTC

QList<TAnswer> Fixture() {
    return {Answer(TLogDrill::Letters, TLogDirection::LetterToDigit, u"Н"_qs, kExportT0, 850, 1200),
            Answer(TLogDrill::Images99, TLogDirection::NumberToImage, u"34"_qs, kExportT0 + 5000, 400, 2100,
                   true, false, false, {u"мак"_qs, u"кот, рыжий"_qs}),
            Answer(TLogDrill::Images999, TLogDirection::ImageToNumber, u"034"_qs, kExportT0 + 9000, -1, -1,
                   false, true, true, {u"\"мяч\""_qs}),
            Answer(TLogDrill::Letters, TLogDirection::NumberToLetters, u" 7"_qs,
                   kExportT0 + 4 * 3600000 + 60000, 0, 300)};
}

const QByteArray kCsv =
    "id,drill,direction,item,shown_at_utc,shown_at_ms,local_date,think_ms,right_ms,hint_shown,answer_shown,"
    "unanswered,confusions\r\n"
    "1,letters,letter-digit,Н,2024-06-01T10:00:00.123Z,1717236000123,2024-06-01,850,1200,0,0,0,\r\n"
    "2,99,number-image,34,2024-06-01T10:00:05.123Z,1717236005123,2024-06-01,400,2100,1,0,0,\"мак|кот, "
    "рыжий\"\r\n"
    "3,999,image-number,034,2024-06-01T10:00:09.123Z,1717236009123,2024-06-01,,,0,1,1,\"\"\"мяч\"\"\"\r\n"
    "4,letters,number-letters,\" 7\",2024-06-01T14:01:00.123Z,1717250460123,2024-06-02,0,300,0,0,0,\r\n";

} // namespace

class TestLogExport : public QObject {
    Q_OBJECT

private slots:
    void csvHoldsEveryAnswer() {
        QTemporaryDir dir;
        // 14:01 UTC is past midnight in Vladivostok (UTC+10).
        const QString log = WriteLog(dir.path(), Fixture(), QTimeZone("Asia/Vladivostok"));
        const QString csv = dir.filePath(u"ответы.csv"_qs);
        ExportLogCsv(log, csv);
        QCOMPARE(ReadBytes(csv), kCsv);
    }

    void csvOfEmptyLogIsTheHeader() {
        QTemporaryDir dir;
        const QString csv = dir.filePath(u"log.csv"_qs);
        ExportLogCsv(WriteLog(dir.path(), {}), csv);
        QCOMPARE(ReadBytes(csv), kCsv.first(kCsv.indexOf('\n') + 1));
    }

    // What was in the target before is there after, and no temporary file is left beside it.
    void failedExportLeavesNoPartialFile_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("oldExport");
        QTest::newRow("disk full, no old export") << u"full"_qs << false;
        QTest::newRow("disk full over an old export") << u"full"_qs << true;
        QTest::newRow("read-only folder") << u"read-only"_qs << true;
        QTest::newRow("no log") << u"no log"_qs << true;
    }
    void failedExportLeavesNoPartialFile() {
        QFETCH(QString, failure);
        QFETCH(bool, oldExport);
        QTemporaryDir logDir, outDir;
        const QString log = WriteLog(logDir.path(), Fixture());
        // Exported while the program keeps its log open, as it does: the log's companion files are there
        // already, and reading it needs no room on the disk.
        TAnswerLog running;
        QVERIFY(running.Open(logDir.path()).IsOn());
        const QString csv = outDir.filePath(u"log.csv"_qs);
        if (oldExport) QVERIFY(WriteBytes(csv, "old export\r\n"));
        if (failure == u"read-only")
            QVERIFY(QFile::setPermissions(outDir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QStringList before = FolderSnapshot(outDir.path());
        QString message;
        {
            TNoOverride noOverride;
            QVERIFY(noOverride.Ok());
            std::optional<TFileSizeLimit> full;
            if (failure == u"full") full.emplace(64);
            try {
                ExportLogCsv(failure == u"no log" ? logDir.filePath(u"velmo-log-2.sqlite"_qs) : log, csv);
            } catch (const TVelmoError& error) {
                message = error.Message();
            }
        }
        QVERIFY(QFile::setPermissions(outDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(message.contains(failure == u"no log" ? u"velmo-log-2.sqlite"_qs : u"log.csv"_qs),
                 qPrintable(message));
        QCOMPARE(FolderSnapshot(outDir.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestLogExport)
#include "tst_logexport.moc"
