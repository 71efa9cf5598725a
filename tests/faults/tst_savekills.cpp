// A save killed at any system call — the power cut or crash of the real world — leaves the file with its
// old or its new bytes, never a mixture, shows no stray list, and does not stand in the way of the next
// save. Strace delivers SIGKILL on entry to the chosen call, so the call itself never runs.
#include "FaultKit.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {

QString KillAt(const TCall& call) {
    return QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call.Name).arg(call.Ordinal);
}

// The kill must have hit the very call that was aimed at, inside the save; a trace that drifted between
// the recording and the run would otherwise test some other moment without anyone noticing.
QString CheckKillSite(const TRun& run, const TCall& aimed) {
    if (!run.KilledBySignal()) return u"the driver was not killed: "_qs + run.Describe();
    const QList<TCall> window = SaveWindow(run.Trace);
    if (window.isEmpty()) return u"killed before the save began"_qs;
    const TCall& last = window.last();
    if (last.Name != aimed.Name || last.Ordinal != aimed.Ordinal)
        return QStringLiteral("killed at %1 #%2 instead of %3 #%4")
            .arg(last.Name)
            .arg(last.Ordinal)
            .arg(aimed.Name)
            .arg(aimed.Ordinal);
    return QString();
}

quint32 Seed() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("VELMO_FAULT_SEED").toUInt(&ok);
    return ok ? seed : 20241217u;
}

int RandomRuns() {
    bool ok = false;
    const int runs = qEnvironmentVariable("VELMO_FAULT_RUNS").toInt(&ok);
    return ok && runs > 0 ? runs : 300;
}

} // namespace

class TestSaveKills : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Tool(u"strace"_qs).isEmpty()) QFAIL(qPrintable(u"strace is missing; "_qs + InstallHint()));
    }

    void savesFlushThenRename_data() { killAtEveryCall_data(); }
    void savesFlushThenRename() {
        QFETCH(QString, caseName);
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench;
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));
        const QString breach = SaveOrderBreaches(rec.Window, c.Target);
        QStringList lines;
        for (const TCall& call : rec.Window)
            lines << call.Line;
        QVERIFY2(breach.isEmpty(), qPrintable(breach + u"\n"_qs + lines.join(u'\n')));
    }

    void killAtEveryCall_data() {
        QTest::addColumn<QString>("caseName");
        for (const TSaveCase& c : SaveCases())
            QTest::newRow(qPrintable(c.Name)) << c.Name;
    }
    void killAtEveryCall() {
        QFETCH(QString, caseName);
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench;
        QVERIFY(bench.IsValid());
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));

        int kills = 0, leftOld = 0, leftNew = 0;
        for (const TCall& call : rec.Window) {
            if (!IsFileCall(call)) continue;
            ++kills;
            const QString dir = bench.Lay(c);
            const TRun run = bench.Traced(dir, c, {KillAt(call)});
            const QString where =
                QStringLiteral("killed at %1 #%2: %3").arg(call.Name).arg(call.Ordinal).arg(call.Line);
            const QString site = CheckKillSite(run, call);
            QVERIFY2(site.isEmpty(), qPrintable(where + u" — "_qs + site));
            const QByteArray left = ReadAll(QDir(dir).filePath(c.Target));
            leftOld += left == c.Files.value(c.Target);
            leftNew += left == rec.NewBytes;
            const QString verdict = Verdict(c, dir, run, rec.NewBytes, true);
            QVERIFY2(verdict.isEmpty(), qPrintable(where + u" — "_qs + verdict));
            const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes);
            QVERIFY2(retry.isEmpty(), qPrintable(where + u" — "_qs + retry));
        }
        qInfo("%d kills: %d left the old file, %d the new one", kills, leftOld, leftNew);
        // Both sides of the commit were reached: the kills spanned the whole save.
        QVERIFY2(leftOld > 0, "no kill left the old file: the kills missed the start of the save");
        QVERIFY2(leftNew > 0, "no kill left the new file: the kills missed the end of the save");
    }

    // A random save, a random one of the calls it makes and a random invocation of that call within
    // the save, from a fixed seed (VELMO_FAULT_SEED to vary it, VELMO_FAULT_RUNS for the number of
    // kills). The random saves include one large enough to need several writes.
    void randomKills_data() {
        QTest::addColumn<QStringList>("caseNames");
        QTest::newRow("table") << QStringList{u"table 99"_qs, u"table 999 large"_qs};
        QTest::newRow("list") << QStringList{u"list store"_qs, u"list new record"_qs, u"list delete"_qs,
                                             u"list free all"_qs};
    }
    void randomKills() {
        QFETCH(QStringList, caseNames);
        TFaultBench bench(MemoryBase());
        QVERIFY(bench.IsValid());
        QList<TSaveCase> cases;
        QList<TRecording> recs;
        for (const QString& name : caseNames) {
            cases.append(SaveCaseNamed(name));
            recs.append(Record(bench, cases.last()));
            QVERIFY2(recs.last().Error.isEmpty(), qPrintable(name + u": "_qs + recs.last().Error));
        }
        const quint32 seed = Seed();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        const int runs = RandomRuns();
        for (int i = 0; i < runs; ++i) {
            const int which = random.bounded(int(cases.size()));
            const TSaveCase& c = cases[which];
            const TRecording& rec = recs[which];
            QStringList names;
            for (const TCall& call : rec.Window)
                if (IsFileCall(call) && !names.contains(call.Name)) names.append(call.Name);
            const QString name = names[random.bounded(int(names.size()))];
            int first = 0, last = 0;
            for (const TCall& call : rec.Window)
                if (call.Name == name) {
                    if (!first) first = call.Ordinal;
                    last = call.Ordinal;
                }
            const TCall aimed{name, first + random.bounded(last - first + 1), QString()};
            const QString where = QStringLiteral("run %1 (seed %2): %3, %4 #%5")
                                      .arg(i)
                                      .arg(seed)
                                      .arg(c.Name, name)
                                      .arg(aimed.Ordinal);

            const QString dir = bench.Lay(c);
            const TRun run = bench.Traced(dir, c, {KillAt(aimed)});
            const QString site = CheckKillSite(run, aimed);
            QVERIFY2(site.isEmpty(), qPrintable(where + u" — "_qs + site));
            const QString verdict = Verdict(c, dir, run, rec.NewBytes, true);
            QVERIFY2(verdict.isEmpty(), qPrintable(where + u" — "_qs + verdict));
            const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes);
            QVERIFY2(retry.isEmpty(), qPrintable(where + u" — "_qs + retry));
        }
        qInfo("%d kills inside the save", runs);
    }
};

QTEST_GUILESS_MAIN(TestSaveKills)
#include "tst_savekills.moc"
