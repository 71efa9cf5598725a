// Everything that can keep the answer log from being kept: a folder that cannot be written, a file that
// is damaged or another program's, a file from a newer version, a full disk. Each one leaves the file as
// it was, tells the learner once, and leaves the caller able to go on appending as if nothing happened.
#include "AnswerLog.h"
#include "LogKit.h"
#include "NoOverride.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <cstdio>

namespace {

const QString kLog = u"velmo-log.sqlite"_qs;

QList<TAnswer> SomeAnswers(int n, qint64 from = kJune2024) {
    QList<TAnswer> answers;
    for (int i = 0; i < n; ++i)
        answers << Answer(TLogDrill::Images99, TLogDirection::NumberToImage, QString::number(i % 100),
                          from + i * 7000, 300 + i, 900 + i, i % 3 == 0, false, false,
                          i % 5 ? QStringList() : QStringList{u"кот"_qs});
    return answers;
}

// Whatever the log says, the caller goes on: appending, flushing and waiting neither throw nor block,
// and nothing reaches a file.
void UseAnyway(TAnswerLog& log) {
    for (const TAnswer& a : SomeAnswers(3))
        log.Append(a);
    log.Flush();
    log.WaitWritten();
    log.Close();
}

using TMaker = std::function<void(const QString& folder)>;

// A file in the log's place that is not a log one can write to; the folder has the log's name.
void Garbage(const QString& folder) {
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char((i * 37 + 11) % 256);
    QVERIFY(WriteBytes(QDir(folder).filePath(kLog), bytes));
}

void ForeignDatabase(const QString& folder) {
    WithDb(QDir(folder).filePath(kLog), [](QSqlDatabase& db) {
        Exec(db, {u"CREATE TABLE contacts (name TEXT, phone TEXT)"_qs,
                  u"INSERT INTO contacts VALUES ('Анна', '+7 900 000-00-00')"_qs});
    });
}

// Ours by its header, but the table every version has is gone.
void LogWithoutVersion(const QString& folder) {
    const QString path = WriteLog(folder, SomeAnswers(2));
    WithDb(path, [](QSqlDatabase& db) { Exec(db, {u"DROP TABLE schema_version"_qs}); });
}

// A log whose header and schema read fine, with one of its table pages overwritten.
void DamagedPage(const QString& folder) {
    const QString path = WriteLog(folder, SomeAnswers(400));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = Rows(path, u"PRAGMA page_size"_qs).value(0).toLongLong();
    QVERIFY(file.size() > 8 * pageSize);
    file.seek(5 * pageSize);
    file.write(QByteArray(pageSize, '\x5a'));
    file.close();
    QVERIFY(IntegrityCheck(path) != u"ok"_qs);
}

void FolderInPlace(const QString& folder) {
    QVERIFY(QDir(folder).mkdir(kLog));
}

// Files of the folder, by name, with their bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        files.insert(name, QFileInfo(QDir(folder).filePath(name)).isDir()
                               ? QByteArray("<folder>")
                               : ReadBytes(QDir(folder).filePath(name)));
    return files;
}

} // namespace

Q_DECLARE_METATYPE(TMaker)

class TestLogFailures : public QObject {
    Q_OBJECT

private slots:
    // As root the mode bits stop nothing; the override is dropped while the log is opened, and its
    // thread, started then, keeps the reduced rights.
    void readOnlyFolderMeansNoLog_data() {
        QTest::addColumn<TMaker>("make");
        QTest::addColumn<bool>("readOnlyFile");
        QTest::newRow("empty folder") << TMaker([](const QString&) {}) << false;
        QTest::newRow("folder with a log")
            << TMaker([](const QString& f) { WriteLog(f, SomeAnswers(3)); }) << false;
        QTest::newRow("read-only log in a writable folder")
            << TMaker([](const QString& f) { WriteLog(f, SomeAnswers(3)); }) << true;
        QTest::newRow("version 1 log")
            << TMaker([](const QString& f) { WriteVersion1Log(QDir(f).filePath(kLog), SomeAnswers(3)); })
            << false;
    }
    void readOnlyFolderMeansNoLog() {
        QFETCH(TMaker, make);
        QFETCH(bool, readOnlyFile);
        QTemporaryDir dir;
        make(dir.path());
        const QString path = QDir(dir.path()).filePath(kLog);
        const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(readOnlyFile ? path : dir.path(),
                                      readOnlyFile ? readOnly : readOnly | exec));
        const QMap<QString, QByteArray> before = Snapshot(dir.path());
        {
            TNoOverride noOverride;
            QVERIFY(noOverride.Ok());
            TAnswerLog log;
            const TLogStatus status = log.Open(dir.path());
            QCOMPARE(status.State, TLogState::CannotOpen);
            QVERIFY2(status.Message.contains(u"«velmo-log.sqlite»"_qs), qPrintable(status.Message));
            QVERIFY(!log.IsOn());
            UseAnyway(log);
            QCOMPARE(log.TakeMessage(), QString());
        }
        QCOMPARE(Snapshot(dir.path()), before);
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (readOnlyFile) QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }

    // The file is kept byte for byte; a new log starts beside it, and later runs go on in the new one
    // without a word.
    void damagedOrForeignFileIsKeptAndNewLogStarted_data() {
        QTest::addColumn<TMaker>("make");
        QTest::addColumn<QString>("said");
        QTest::newRow("garbage") << TMaker(Garbage) << u"«velmo-log.sqlite» повреждён"_qs;
        QTest::newRow("another program's database")
            << TMaker(ForeignDatabase) << u"«velmo-log.sqlite» не журнал ответов Velmo"_qs;
        QTest::newRow("log without its version table")
            << TMaker(LogWithoutVersion) << u"«velmo-log.sqlite» повреждён"_qs;
        QTest::newRow("log with a damaged page") << TMaker(DamagedPage) << u"«velmo-log.sqlite» повреждён"_qs;
        QTest::newRow("folder of that name")
            << TMaker(FolderInPlace) << u"«velmo-log.sqlite» не журнал ответов Velmo"_qs;
    }
    void damagedOrForeignFileIsKeptAndNewLogStarted() {
        QFETCH(TMaker, make);
        QFETCH(QString, said);
        QTemporaryDir dir;
        make(dir.path());
        if (QTest::currentTestFailed()) return;
        const QMap<QString, QByteArray> before = Snapshot(dir.path());
        const QString fresh = QDir(dir.path()).filePath(u"velmo-log-2.sqlite"_qs);
        {
            TAnswerLog log;
            const TLogStatus status = log.Open(dir.path());
            QCOMPARE(status.State, TLogState::StartedAnew);
            QCOMPARE(status.FilePath, fresh);
            QVERIFY2(status.Message.contains(said), qPrintable(status.Message));
            QVERIFY2(status.Message.contains(u"«velmo-log-2.sqlite»"_qs), qPrintable(status.Message));
            log.Append(SomeAnswers(1)[0]);
        }
        {
            TAnswerLog log;
            const TLogStatus status = log.Open(dir.path());
            QCOMPARE(status.State, TLogState::Ok);
            QCOMPARE(status.FilePath, fresh);
            QCOMPARE(status.Message, QString());
            log.Append(SomeAnswers(2)[1]);
        }
        QCOMPARE(StoredAnswers(fresh), StoredAll(SomeAnswers(2)));
        QMap<QString, QByteArray> after = Snapshot(dir.path());
        after.remove(u"velmo-log-2.sqlite"_qs);
        QCOMPARE(after, before);
    }

    // The log in use is the highest-numbered one; logs before it were set aside and are never read.
    void highestNumberedLogIsTheOneInUse_data() {
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<QStringList>("bad");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("used");
        QTest::newRow("set aside before") << QStringList{u"velmo-log-2.sqlite"_qs} << QStringList{kLog}
                                          << int(TLogState::Ok) << u"velmo-log-2.sqlite"_qs;
        QTest::newRow("the newest is bad too")
            << QStringList{u"velmo-log-2.sqlite"_qs} << QStringList{kLog, u"velmo-log-3.sqlite"_qs}
            << int(TLogState::StartedAnew) << u"velmo-log-4.sqlite"_qs;
        QTest::newRow("gaps and older logs")
            << QStringList{kLog, u"velmo-log-12.sqlite"_qs} << QStringList{u"velmo-log-3.sqlite"_qs}
            << int(TLogState::Ok) << u"velmo-log-12.sqlite"_qs;
        QTest::newRow("names that are not ours")
            << QStringList{kLog}
            << QStringList{u"velmo-log-1.sqlite"_qs,  u"velmo-log-07.sqlite"_qs, u"velmo-log-9.sqlite.bak"_qs,
                           u"velmo-log-x.sqlite"_qs,  u"velmo-log-.sqlite"_qs,   u"velmo-log-1000.sqlite"_qs,
                           u"velmo-log--5.sqlite"_qs, u"velmo-log-٣.sqlite"_qs}
            << int(TLogState::Ok) << kLog;
    }
    void highestNumberedLogIsTheOneInUse() {
        QFETCH(QStringList, logs);
        QFETCH(QStringList, bad);
        QFETCH(int, state);
        QFETCH(QString, used);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const QString& name : logs) {
            WriteLog(dir.path(), SomeAnswers(1));
            if (name != kLog) QVERIFY(QFile::rename(folder.filePath(kLog), folder.filePath(name)));
        }
        for (const QString& name : bad)
            QVERIFY(WriteBytes(folder.filePath(name), "not a log"));
        TAnswerLog log;
        const TLogStatus status = log.Open(dir.path());
        QCOMPARE(int(status.State), state);
        QCOMPARE(status.FilePath, folder.filePath(used));
        for (const QString& name : bad)
            QCOMPARE(ReadBytes(folder.filePath(name)), QByteArray("not a log"));
    }

    void newerLogIsLeftUntouched() {
        QTemporaryDir dir;
        const QString path = WriteLog(dir.path(), SomeAnswers(3));
        WithDb(path,
               [](QSqlDatabase& db) { Exec(db, {u"INSERT INTO schema_version (version) VALUES (99)"_qs}); });
        const QMap<QString, QByteArray> before = Snapshot(dir.path());
        QCOMPARE(before.keys(), QStringList{kLog});
        {
            TAnswerLog log;
            const TLogStatus status = log.Open(dir.path());
            QCOMPARE(status.State, TLogState::NewerSchema);
            QCOMPARE(status.FilePath, path);
            QVERIFY2(status.Message.contains(u"более новой версией"_qs), qPrintable(status.Message));
            UseAnyway(log);
        }
        QCOMPARE(Snapshot(dir.path()), before);
    }

    // The answers written before stay; the batch that hit the full disk is rolled back whole; the
    // learner hears of it once; the next run keeps the same file.
    void diskFullWhileWritingTurnsLogOffOnce() {
        QTemporaryDir dir;
        const QList<TAnswer> kept = SomeAnswers(3);
        TAnswerLog log;
        const TLogStatus status = log.Open(dir.path());
        QVERIFY(status.IsOn());
        for (const TAnswer& a : kept)
            log.Append(a);
        log.Flush();
        log.WaitWritten();
        {
            TFileSizeLimit full;
            for (const TAnswer& a : SomeAnswers(400, kJune2024 + 100000))
                log.Append(a);
            log.Flush();
            log.WaitWritten();
        }
        QVERIFY(!log.IsOn());
        QCOMPARE(log.Status().State, TLogState::WriteFailed);
        QCOMPARE(log.Written(), 3);
        const QString message = log.TakeMessage();
        QVERIFY2(message.contains(u"«velmo-log.sqlite»"_qs), qPrintable(message));
        QCOMPARE(log.TakeMessage(), QString());
        UseAnyway(log);
        QCOMPARE(log.TakeMessage(), QString());
        QCOMPARE(log.Written(), 3);

        QCOMPARE(IntegrityCheck(status.FilePath), u"ok"_qs);
        QCOMPARE(StoredAnswers(status.FilePath), StoredAll(kept));
        TAnswerLog again;
        QCOMPARE(again.Open(dir.path()).State, TLogState::Ok);
    }

    // Another program deletes the log, or puts a backup in its place, while the program writes to it:
    // the program notices before the next batch, stops, says so once, leaves the file under the name as
    // it is and no write-ahead log of the old file beside it for the next start to replay.
    void logTakenAwayStopsTheLogOnce_data() {
        QTest::addColumn<bool>("backup");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced by a backup") << true;
    }
    void logTakenAwayStopsTheLogOnce() {
        QFETCH(bool, backup);
        QTemporaryDir dir, saved;
        const QList<TAnswer> backedUp = SomeAnswers(51, kJune2024 - 86400000);
        const QString backupPath = WriteLog(saved.path(), backedUp);
        TAnswerLog log;
        const TLogStatus status = log.Open(dir.path());
        QVERIFY(status.IsOn());
        const QString path = status.FilePath;
        for (const TAnswer& a : SomeAnswers(3))
            log.Append(a);
        log.Flush();
        log.WaitWritten();
        QCOMPARE(log.Written(), 3);

        if (backup)
            QVERIFY(::rename(QFile::encodeName(backupPath).constData(),
                             QFile::encodeName(path).constData()) == 0);
        else
            QVERIFY(QFile::remove(path));
        for (const TAnswer& a : SomeAnswers(2, kJune2024 + 100000))
            log.Append(a);
        log.Flush();
        log.WaitWritten();
        QVERIFY(!log.IsOn());
        QCOMPARE(log.Status().State, TLogState::WriteFailed);
        QCOMPARE(log.Written(), 3);
        const QString message = log.TakeMessage();
        QVERIFY2(message.contains(u"«velmo-log.sqlite» удалён или заменён другой программой"_qs),
                 qPrintable(message));
        QCOMPARE(log.TakeMessage(), QString());
        UseAnyway(log);
        QCOMPARE(log.TakeMessage(), QString());

        QVERIFY(!QFile::exists(path + u"-wal"_qs));
        QVERIFY(!QFile::exists(path + u"-shm"_qs));
        QCOMPARE(QFile::exists(path), backup);
        if (!backup) return;
        // The next start keeps the backup as it was.
        TAnswerLog again;
        QCOMPARE(again.Open(dir.path()).State, TLogState::Ok);
        again.Close();
        QCOMPARE(IntegrityCheck(path), u"ok"_qs);
        QCOMPARE(StoredAnswers(path), StoredAll(backedUp));
    }

    // A log that cannot be started or upgraded is not started: an older file keeps its version and
    // rows, and once there is room again the same file is used.
    void diskFullWhileOpeningMeansNoLog_data() {
        QTest::addColumn<TMaker>("make");
        QTest::addColumn<QString>("version");
        QTest::newRow("new log") << TMaker([](const QString&) {}) << u"1,2,3,4,5,6"_qs;
        QTest::newRow("upgrading a version 1 log")
            << TMaker([](const QString& f) { WriteVersion1Log(QDir(f).filePath(kLog), SomeAnswers(50)); })
            << u"1"_qs;
    }
    void diskFullWhileOpeningMeansNoLog() {
        QFETCH(TMaker, make);
        QFETCH(QString, version);
        QTemporaryDir dir;
        make(dir.path());
        const QString path = QDir(dir.path()).filePath(kLog);
        const bool existed = QFile::exists(path);
        const QStringList rows = existed ? StoredAnswers(path) : QStringList();
        {
            TAnswerLog log;
            TLogStatus status;
            {
                TFileSizeLimit full;
                status = log.Open(dir.path());
            }
            QCOMPARE(status.State, TLogState::CannotOpen);
            QVERIFY2(status.Message.contains(u"«velmo-log.sqlite»"_qs), qPrintable(status.Message));
            UseAnyway(log);
        }
        if (existed) {
            QCOMPARE(Rows(path, u"SELECT group_concat(version) FROM schema_version"_qs),
                     QStringList{version});
            QCOMPARE(StoredAnswers(path), rows);
        }
        TAnswerLog log;
        const TLogStatus status = log.Open(dir.path());
        QCOMPARE(status.State, TLogState::Ok);
        QCOMPARE(status.FilePath, path);
        log.Close();
        QCOMPARE(Rows(path, u"SELECT group_concat(version) FROM schema_version"_qs),
                 QStringList{u"1,2,3,4,5,6,7"_qs});
        QCOMPARE(StoredAnswers(path), rows);
    }
};

QTEST_GUILESS_MAIN(TestLogFailures)
#include "tst_logfailures.moc"
