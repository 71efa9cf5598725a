// The answer log killed at random moments of its writes — the crash or power cut of the real world, as
// far as a process can see one. The driver appends and flushes answers one at a time and says which it
// was promised; strace kills it on entry to a random one of the file calls its log's thread makes. After
// every kill the file must pass SQLite's integrity check, hold every promised answer and at most the
// one in flight, answer for answer, and open again as the same log. Kills accumulate on one file, so the
// next driver starts from whatever the last one left, WAL and all.
#include "FaultKit.h"
#include "LogDriverAnswers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

const QString kDriver = QStringLiteral(VELMO_LOGDRIVER);
// Calls that only the log's thread makes; the main thread's start-up opens and closes files of its own.
const QStringList kKillable = {u"pwrite64"_qs, u"fcntl"_qs,     u"fdatasync"_qs,
                               u"fsync"_qs,    u"ftruncate"_qs, u"unlink"_qs};
// Answers a driver is asked for; a kill lands somewhere among their writes.
constexpr int kPerRun = 16;

struct TWriterCall {
    QString Name;
    int Ordinal = 0;
};

struct TDriverRun {
    bool Killed = false;
    bool Closed = false;
    int OpenState = -1; // TLogState printed by the driver, -1 when it died before saying
    int LastAcked = -1; // -1 when no answer was promised
    QString Describe;
};

TDriverRun RunDriver(const QStringList& straceArgs, const QString& folder, int first) {
    QProcess p;
    p.setProcessEnvironment(TracedEnvironment());
    p.start(Tool(u"strace"_qs),
            straceArgs + QStringList{kDriver, folder, QString::number(first), QString::number(kPerRun)});
    TDriverRun run;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        run.Describe = u"the driver hung"_qs;
        return run;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    run.Killed = p.exitStatus() == QProcess::CrashExit;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"open ")) run.OpenState = line.mid(5).toInt();
        if (line.startsWith(u"acked ")) run.LastAcked = line.mid(6).toInt();
        if (line == u"closed") run.Closed = true;
    }
    run.Describe = QStringLiteral("exit %1 (%2), out: %3 err: %4")
                       .arg(p.exitCode())
                       .arg(run.Killed ? u"killed"_qs : u"ended"_qs, out.right(200),
                            QString::fromUtf8(p.readAllStandardError()).right(400));
    return run;
}

// A clean run of the driver on a new log, traced: the file calls of the log's thread, in order, each
// with its ordinal among the calls of its name in that thread — what strace's when= counts.
QList<TWriterCall> RecordWriterCalls(const QString& folder, QString& error) {
    const QString trace = QDir(folder).filePath(u"trace.log"_qs);
    const QString dir = QDir(folder).filePath(u"record"_qs);
    QDir().mkpath(dir);
    const TDriverRun run = RunDriver(
        {u"-f"_qs, u"-qq"_qs, u"-o"_qs, trace, u"-e"_qs, u"trace="_qs + kKillable.join(u',')}, dir, 0);
    if (!run.Closed) {
        error = u"the recording run failed: "_qs + run.Describe;
        return {};
    }
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"no trace"_qs;
        return {};
    }
    static const QRegularExpression line(u"^(\\d+)\\s+([a-z0-9_]+)\\("_qs);
    QMap<QString, QList<QString>> byThread;
    for (const QString& text : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch()) byThread[m.captured(1)].append(m.captured(2));
    }
    // The log's thread is the one that writes the file.
    QList<QString> writer;
    for (const QList<QString>& calls : byThread)
        if (calls.contains(u"pwrite64"_qs)) writer = calls;
    QList<TWriterCall> calls;
    QMap<QString, int> seen;
    for (const QString& name : writer)
        calls.append({name, ++seen[name]});
    if (calls.isEmpty()) error = u"no thread of the driver wrote the log"_qs;
    return calls;
}

// The file as a reader meets it: read-only, so that the check neither checkpoints nor removes the WAL the
// killed driver left for the next one to recover.
QString CheckLog(const QString& path, int from, int& rows) {
    QString problem;
    const QString name = u"check"_qs;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, name);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_qs);
        if (!db.open()) return u"cannot open: "_qs + db.lastError().text();
        QSqlQuery q(db);
        q.exec(u"PRAGMA integrity_check"_qs);
        const QString integrity = q.next() ? q.value(0).toString() : q.lastError().text();
        if (integrity != u"ok") problem = u"integrity check: "_qs + integrity;
        // The totals the statistics read are kept in the same transactions as the answers.
        q.exec(
            u"SELECT (SELECT count(*) FROM answer) = (SELECT coalesce(sum(answers), 0) FROM item_stat)"
            " AND (SELECT count(*) FROM answer) = (SELECT coalesce(sum(answers), 0) FROM day_stat)"
            " AND (SELECT count(*) FROM confusion) = (SELECT coalesce(sum(count), 0) FROM confusion_stat)"_qs);
        if (problem.isEmpty() && !(q.next() && q.value(0).toInt() == 1))
            problem = u"the totals disagree with the answers "_qs + q.lastError().text();
        q.exec(u"SELECT count(*) FROM answer"_qs);
        rows = q.next() ? q.value(0).toInt() : -1;
        q.exec(QStringLiteral("SELECT id, drill, direction, item, shown_at_ms, coalesce(think_ms, -1),"
                              " coalesce(right_ms, -1), hint_shown, answer_shown, unanswered,"
                              " (SELECT group_concat(given, '|') FROM (SELECT given FROM confusion"
                              "  WHERE answer_id = answer.id ORDER BY seq))"
                              " FROM answer WHERE id > %1 ORDER BY id")
                   .arg(from));
        static const char* const drills[] = {"letters", "99", "999"};
        static const char* const directions[] = {"letter-digit", "number-letters", "number-image",
                                                 "image-number"};
        for (int n = from; problem.isEmpty() && q.next(); ++n) {
            const TAnswer a = LogDriverAnswer(n);
            const QStringList expected{QString::number(n + 1),
                                       QString::fromLatin1(drills[int(a.Drill)]),
                                       QString::fromLatin1(directions[int(a.Direction)]),
                                       a.Key,
                                       QString::number(a.ShownAtMs),
                                       QString::number(a.MsToFirstKey),
                                       QString::number(a.MsToRight),
                                       QString::number(int(a.HintShown)),
                                       QString::number(int(a.AnswerShown)),
                                       QString::number(int(a.Unanswered)),
                                       a.Confusions.join(u'|')};
            QStringList got;
            for (int i = 0; i < expected.size(); ++i)
                got << q.value(i).toString();
            if (got != expected)
                problem =
                    QStringLiteral("answer %1 is %2, not %3").arg(n).arg(got.join(u','), expected.join(u','));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

struct TSteppedRun {
    int LastAcked = -1;
    bool Closed = false;
    int Exit = -1;
    QString Err;
};

// The driver writing `count` answers one at a time; `act` runs the moment answer `at` has been let go,
// while the log's thread writes it.
TSteppedRun RunStepped(const QString& folder, int count, int at, const std::function<void()>& act) {
    QProcess p;
    p.start(kDriver, {folder, u"0"_qs, QString::number(count), u"step"_qs});
    TSteppedRun run;
    if (!p.waitForStarted()) {
        run.Err = u"the driver did not start: "_qs + p.errorString();
        return run;
    }
    QByteArray buffered;
    const auto readLine = [&]() -> QString {
        for (;;) {
            const qsizetype end = buffered.indexOf('\n');
            if (end >= 0) {
                const QString line = QString::fromUtf8(buffered.left(end));
                buffered.remove(0, end + 1);
                return line;
            }
            const bool more = p.state() != QProcess::NotRunning && p.waitForReadyRead(30000);
            buffered += p.readAllStandardOutput();
            if (!more && !buffered.contains('\n')) return QString();
        }
    };
    readLine(); // "open <state>"
    for (int n = 0; n < count; ++n) {
        p.write("go\n");
        p.waitForBytesWritten();
        if (n == at) act();
        const QString line = readLine();
        if (!line.startsWith(u"acked ")) break;
        run.LastAcked = line.mid(6).toInt();
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) p.kill();
    p.waitForFinished();
    run.Closed = readLine() == u"closed" || p.readAllStandardOutput().contains("closed");
    run.Exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.Err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

int CountOf(const char* variable, int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariable(variable).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

quint32 Seed() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("VELMO_FAULT_SEED").toUInt(&ok);
    return ok ? seed : 20241217u;
}

int Kills() {
    bool ok = false;
    const int kills = qEnvironmentVariable("VELMO_LOG_KILLS").toInt(&ok);
    return ok && kills > 0 ? kills : 160;
}

} // namespace

class TestLogKills : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Tool(u"strace"_qs).isEmpty()) QFAIL(qPrintable(u"strace is missing; "_qs + InstallHint()));
    }

    // Two slices with seeds of their own, so that they run side by side (VELMO_LOG_KILLS kills each,
    // VELMO_FAULT_SEED to vary them).
    void randomKills_data() {
        QTest::addColumn<quint32>("seedOffset");
        QTest::newRow("a") << 0u;
        QTest::newRow("b") << 1u;
    }
    void randomKills() {
        QFETCH(quint32, seedOffset);
        TFaultBench bench(MemoryBase());
        QVERIFY(bench.IsValid());
        QString error;
        const QList<TWriterCall> calls = RecordWriterCalls(bench.Root(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        const QString folder = QDir(bench.Root()).filePath(u"log"_qs);
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(u"velmo-log.sqlite"_qs);
        const quint32 seed = Seed() + seedOffset;
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        const int wanted = Kills();
        int kills = 0, runs = 0, next = 0, lostInFlight = 0, keptInFlight = 0;
        QMap<QString, int> killedAt;
        while (kills < wanted) {
            QVERIFY2(++runs <= 3 * wanted, "too many runs went through without being killed");
            const TWriterCall aimed = calls[random.bounded(int(calls.size()))];
            const TDriverRun run = RunDriver(
                {u"-f"_qs, u"-qq"_qs, u"-o"_qs, u"/dev/null"_qs, u"-e"_qs, u"trace="_qs + aimed.Name,
                 u"-e"_qs,
                 QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(aimed.Name).arg(aimed.Ordinal)},
                folder, next);
            const QString where = QStringLiteral("run %1 (seed %2), killed at %3 #%4 from answer %5: %6")
                                      .arg(runs)
                                      .arg(seed)
                                      .arg(aimed.Name)
                                      .arg(aimed.Ordinal)
                                      .arg(next)
                                      .arg(run.Describe);
            QVERIFY2(run.Killed || run.Closed, qPrintable(where));
            // A log a kill left behind is the same log, never mistaken for a damaged one.
            QVERIFY2(run.OpenState == -1 || run.OpenState == int(TLogState::Ok), qPrintable(where));
            QVERIFY2(!QFile::exists(QDir(folder).filePath(u"velmo-log-2.sqlite"_qs)), qPrintable(where));
            const int promised = run.LastAcked >= 0 ? run.LastAcked + 1 : next;
            int rows = 0;
            if (QFile::exists(path)) {
                const QString problem = CheckLog(path, next, rows);
                QVERIFY2(problem.isEmpty(), qPrintable(where + u" — "_qs + problem));
            }
            QVERIFY2(
                rows == promised || rows == promised + 1,
                qPrintable(where +
                           QStringLiteral(" — %1 answers in the file, %2 promised").arg(rows).arg(promised)));
            if (run.Killed) {
                ++kills;
                ++killedAt[aimed.Name];
                (rows == promised ? lostInFlight : keptInFlight) += 1;
            }
            next = rows;
        }
        int rows = 0;
        const QString problem = CheckLog(path, 0, rows);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(rows, next);
        QStringList spread;
        for (auto it = killedAt.cbegin(); it != killedAt.cend(); ++it)
            spread << QStringLiteral("%1 at %2").arg(it.value()).arg(it.key());
        qInfo(
            "%d kills in %d runs (%s); %d answers logged; the answer in flight was lost %d times and kept %d "
            "times",
            kills, runs, qPrintable(spread.join(u", ")), next, lostInFlight, keptInFlight);
        // Both sides of the commit were hit: the kills spanned the whole write.
        QVERIFY2(lostInFlight > 0, "no kill came before a commit");
        QVERIFY2(keptInFlight > 0, "no kill came between a commit and its promise");
    }

    // Another program deletes the log, or restores a backup over it, at a random moment while the driver
    // writes an answer. The answers the driver was promised before stay promised; the answer in flight
    // is either promised or announced, and no later one is written anywhere without a word: the driver
    // hears that the log stopped. The folder is left with the backup exactly as it was (or nothing at
    // all), without a write-ahead log of the old file that the next start would replay onto it.
    void outsideDeletesOrReplacesTheLog() {
        TFaultBench bench(MemoryBase());
        QVERIFY(bench.IsValid());
        constexpr int kBackupAnswers = 51, kAnswers = 8;
        const QString backup = QDir(bench.Root()).filePath(u"backup"_qs);
        QVERIFY(QDir().mkpath(backup));
        {
            TAnswerLog log(QTimeZone::utc());
            QVERIFY(log.Open(backup).IsOn());
            for (int n = 0; n < kBackupAnswers; ++n)
                log.Append(LogDriverAnswer(n));
            log.Close();
            QCOMPARE(log.Written(), kBackupAnswers);
        }
        const QString backupFile = QDir(backup).filePath(u"velmo-log.sqlite"_qs);
        const quint32 seed = Seed() + 7;
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        const int runs = CountOf("VELMO_LOG_OUTSIDE_RUNS", 40);
        int inFlightKept = 0, inFlightAnnounced = 0;
        for (int r = 0; r < runs; ++r) {
            const bool replace = r % 2 == 1;
            // Never the last answer: one that comes after the file is gone must be asked for, or there is
            // nothing the driver could fail to hear of (a file replaced after the last answer was kept is
            // the other program's doing, and the log is closed without a word).
            const int at = random.bounded(kAnswers - 1);
            const QString folder = QDir(bench.Root()).filePath(QStringLiteral("run%1").arg(r));
            const QString staged = QDir(bench.Root()).filePath(QStringLiteral("staged%1").arg(r));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::copy(backupFile, staged));
            const QString path = QDir(folder).filePath(u"velmo-log.sqlite"_qs);
            bool acted = false;
            const TSteppedRun run = RunStepped(folder, kAnswers, at, [&] {
                // A restore replaces the file by rename, as a backup tool or a file manager does.
                acted = replace ? std::rename(QFile::encodeName(staged).constData(),
                                              QFile::encodeName(path).constData()) == 0
                                : QFile::remove(path);
            });
            const QString where = QStringLiteral("run %1 (seed %2), %3 while answer %4 was written: last "
                                                 "acked %5, exit %6, %7")
                                      .arg(r)
                                      .arg(seed)
                                      .arg(replace ? u"replaced"_qs : u"deleted"_qs)
                                      .arg(at)
                                      .arg(run.LastAcked)
                                      .arg(run.Exit)
                                      .arg(run.Err.right(300));
            QVERIFY2(acted, qPrintable(where));
            QVERIFY2(run.LastAcked == at - 1 || run.LastAcked == at, qPrintable(where));
            (run.LastAcked == at ? inFlightKept : inFlightAnnounced) += 1;
            // The answers after the one in flight were asked for after the file was gone: not one of
            // them may be promised, and the learner hears of it.
            QVERIFY2(!run.Closed && run.Exit == 1, qPrintable(where));
            QVERIFY2(run.Err.contains(u"удалён или заменён другой программой"_qs), qPrintable(where));
            const QStringList left =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QCOMPARE(left, replace ? QStringList{u"velmo-log.sqlite"_qs} : QStringList());
            int rows = -1;
            if (replace) {
                const QString problem = CheckLog(path, 0, rows);
                QVERIFY2(problem.isEmpty(), qPrintable(where + u" — "_qs + problem));
                QVERIFY2(rows == kBackupAnswers, qPrintable(where + QStringLiteral(" — %1 rows").arg(rows)));
            }
            // The next start goes on from what the folder holds: the backup, or a new log.
            const int first = replace ? kBackupAnswers : 0;
            const TDriverRun next =
                RunDriver({u"-qq"_qs, u"-o"_qs, u"/dev/null"_qs, u"-e"_qs, u"trace=none"_qs}, folder, first);
            QVERIFY2(next.Closed && next.OpenState == int(TLogState::Ok), qPrintable(where + next.Describe));
            const QString problem = CheckLog(path, 0, rows);
            QVERIFY2(problem.isEmpty(), qPrintable(where + u" — next start: "_qs + problem));
            QVERIFY2(rows == first + kPerRun,
                     qPrintable(where + QStringLiteral(" — next start: %1 rows").arg(rows)));
        }
        qInfo("the answer in flight was kept %d times and announced %d times", inFlightKept,
              inFlightAnnounced);
    }
};

QTEST_GUILESS_MAIN(TestLogKills)
#include "tst_logkills.moc"
