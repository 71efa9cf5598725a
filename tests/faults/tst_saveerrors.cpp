// A save whose system calls fail — a full disk, a quota, an I/O error, a refused permission — is
// reported as failed and leaves the old file byte for byte and no temporary file; a failure after the
// new file took the old one's place cannot undo the save and is not reported. Strace fails one call at
// a time; libfiu fails random ones.
#include "FaultKit.h"
#include "ListFiles.h"
#include "SaveCommand.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QSet>
#include <QTest>

namespace {

enum class TExpect { Fail, Save, Either };

// What the save must report when call `i` of its window fails. Up to the rename, every call that makes
// or fills or commits the new file decides the save; after the rename the new file is in place and a
// failure to flush the folder cannot take it back. Reading the old file's status may go either way.
TExpect Expected(const QList<TCall>& window, qsizetype i) {
    static const QSet<QString> renames = {u"rename"_qs, u"renameat"_qs, u"renameat2"_qs};
    qsizetype commit = -1;
    for (qsizetype k = 0; k < window.size() && commit < 0; ++k)
        if (renames.contains(window[k].Name)) commit = k;
    if (commit < 0) return TExpect::Either;
    if (i >= commit) return i == commit ? TExpect::Fail : TExpect::Save;
    const TCall& call = window[i];
    static const QSet<QString> decisive = {u"write"_qs, u"fsync"_qs, u"fchmod"_qs, u"close"_qs};
    if (decisive.contains(call.Name)) return TExpect::Fail;
    if (call.Name == u"openat" && call.Line.contains(u"O_CREAT")) return TExpect::Fail;
    return TExpect::Either;
}

const QString kRenamed = u"Отпуск.lst"_qs;

// A command on "Работа.lst" in the folder of the list saves.
TSaveCase ListCase(const QString& name, const QStringList& args) {
    return {name, SaveCaseNamed(u"list store"_qs).Files, u"Работа.lst"_qs, args};
}

TSaveCase RenameCase() {
    return ListCase(u"list rename"_qs, {u"rename"_qs, u"."_qs, u"Работа.lst"_qs, u"Отпуск"_qs});
}

// A rename keeps the list's bytes under exactly one of its two names; only a kill between the link and
// the unlink of the fallback can leave both names, each the same file.
QString RenameVerdict(const TSaveCase& c, const QString& folder, const TRun& run) {
    QStringList breaches;
    const QDir d(folder);
    const QByteArray bytes = c.Files.value(c.Target);
    const bool hasOld = d.exists(c.Target), hasNew = d.exists(kRenamed);
    if (hasOld && ReadAll(d.filePath(c.Target)) != bytes) breaches << u"the old name holds other bytes"_qs;
    if (hasNew && ReadAll(d.filePath(kRenamed)) != bytes) breaches << u"the new name holds other bytes"_qs;
    if (!hasOld && !hasNew) breaches << u"the list is gone under both names"_qs;
    QStringList expected = c.Files.keys();
    expected.removeOne(c.Target);
    if (hasOld) expected << c.Target;
    if (hasNew) expected << kRenamed;
    expected.sort();
    QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    if (entries != expected) breaches << u"folder holds "_qs + entries.join(u", ");
    for (auto it = c.Files.cbegin(); it != c.Files.cend(); ++it)
        if (it.key() != c.Target && ReadAll(d.filePath(it.key())) != it.value())
            breaches << it.key() + u" changed"_qs;
    if (run.KilledBySignal()) {
        if (!run.Out.isEmpty()) breaches << u"a killed rename still reported"_qs;
    } else if (run.Out == u"saved\n") {
        if (hasOld || !hasNew) breaches << u"reported renamed, but the names say otherwise"_qs;
    } else if (run.Out.startsWith(u"failed: ")) {
        if (!hasOld || hasNew) breaches << u"reported not renamed, but the names say otherwise"_qs;
    } else {
        breaches << u"unexpected report: "_qs + run.Describe();
    }
    return breaches.join(u"; ");
}

TSaveCase DeleteCase() {
    return ListCase(u"list delete"_qs, {u"dellist"_qs, u"."_qs, u"Работа.lst"_qs});
}

// A list deletion takes the list whole or leaves it byte for byte, touches nothing else, and says which.
QString DeleteVerdict(const TSaveCase& c, const QString& folder, const TRun& run) {
    QStringList breaches;
    const QDir d(folder);
    const bool kept = d.exists(c.Target);
    if (kept && ReadAll(d.filePath(c.Target)) != c.Files.value(c.Target)) breaches << u"the list changed"_qs;
    QStringList expected = c.Files.keys();
    if (!kept) expected.removeOne(c.Target);
    expected.sort();
    QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    if (entries != expected) breaches << u"folder holds "_qs + entries.join(u", ");
    for (auto it = c.Files.cbegin(); it != c.Files.cend(); ++it)
        if (it.key() != c.Target && ReadAll(d.filePath(it.key())) != it.value())
            breaches << it.key() + u" changed"_qs;
    if (run.KilledBySignal()) {
        if (!run.Out.isEmpty()) breaches << u"a killed deletion still reported"_qs;
    } else if (run.Out == u"saved\n") {
        if (kept) breaches << u"reported deleted, but the list is there"_qs;
    } else if (run.Out.startsWith(u"failed: ")) {
        if (!kept) breaches << u"reported not deleted, but the list is gone"_qs;
    } else {
        breaches << u"unexpected report: "_qs + run.Describe();
    }
    return breaches.join(u"; ");
}

QProcessEnvironment FiuEnv(int seed) {
    QProcessEnvironment env;
    env.insert(u"FIU_PRNG_SEED"_qs, QString::number(seed));
    return env;
}

QStringList FiuWrapper(const QString& command) {
    // -f "": no remote-control FIFOs in /tmp and no control thread in the driver.
    return {Tool(u"fiu-run"_qs), u"-x"_qs, u"-f"_qs, QString(), u"-c"_qs, command};
}

} // namespace

class TestSaveErrors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Tool(u"strace"_qs).isEmpty()) QFAIL(qPrintable(u"strace is missing; "_qs + InstallHint()));
    }

    void failEveryCall_data() {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("error");
        for (const TSaveCase& c : SaveCases())
            for (const char* error : {"ENOSPC", "EIO", "EDQUOT", "EACCES"})
                QTest::newRow(qPrintable(c.Name + u' ' + QLatin1StringView(error)))
                    << c.Name << QString::fromLatin1(error);
    }
    void failEveryCall() {
        QFETCH(QString, caseName);
        QFETCH(QString, error);
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench(MemoryBase());
        QVERIFY(bench.IsValid());
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));

        int injected = 0, failed = 0;
        for (qsizetype i = 0; i < rec.Window.size(); ++i) {
            const TCall& call = rec.Window[i];
            if (!IsFileCall(call)) continue;
            ++injected;
            const QString dir = bench.Lay(c);
            const TRun run = bench.Traced(
                dir, c,
                {QStringLiteral("inject=%1:error=%2:when=%3").arg(call.Name, error).arg(call.Ordinal)});
            const QString where = QStringLiteral("%1 failing %2").arg(call.Line, error);
            QVERIFY2(run.Trace.contains(u"(INJECTED)"),
                     qPrintable(where + u" — the error was never injected"_qs));
            const QString verdict = Verdict(c, dir, run, rec.NewBytes, false);
            QVERIFY2(verdict.isEmpty(), qPrintable(where + u" — "_qs + verdict));
            const TExpect expect = Expected(rec.Window, i);
            if (expect == TExpect::Fail)
                QVERIFY2(run.Out.startsWith(u"failed: "),
                         qPrintable(where + u" — must fail: "_qs + run.Describe()));
            if (expect == TExpect::Save)
                QVERIFY2(run.Out == u"saved\n", qPrintable(where + u" — must save: "_qs + run.Describe()));
            failed += run.Out.startsWith(u"failed: ");
            const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes);
            QVERIFY2(retry.isEmpty(), qPrintable(where + u" — "_qs + retry));
        }
        qInfo("%d calls failed in turn: %d saves refused, %d went through", injected, failed,
              injected - failed);
        QVERIFY2(failed > 0, "no injected error made the save fail");
    }

    // An interrupted write has written nothing yet and is simply repeated.
    void interruptedWritesAreRepeated_data() {
        QTest::addColumn<QString>("caseName");
        for (const TSaveCase& c : SaveCases())
            QTest::newRow(qPrintable(c.Name)) << c.Name;
    }
    void interruptedWritesAreRepeated() {
        QFETCH(QString, caseName);
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench(MemoryBase());
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));
        int writes = 0;
        for (const TCall& call : rec.Window) {
            if (call.Name != u"write") continue;
            ++writes;
            const QString dir = bench.Lay(c);
            const TRun run =
                bench.Traced(dir, c, {QStringLiteral("inject=write:error=EINTR:when=%1").arg(call.Ordinal)});
            QVERIFY2(run.Trace.contains(u"(INJECTED)"), "the interruption was never injected");
            QVERIFY2(run.Out == u"saved\n", qPrintable(call.Line + u" — "_qs + run.Describe()));
            const QString verdict = Verdict(c, dir, run, rec.NewBytes, false);
            QVERIFY2(verdict.isEmpty(), qPrintable(call.Line + u" — "_qs + verdict));
        }
        QVERIFY(writes > 0);
    }

    // libfiu's preload library fails the C library's I/O functions at random, each with an errno the
    // function may really return, and shortens writes and reads. Loading may fail too; either way the
    // verdict holds. A failed unlink of the temporary file cannot be helped, so a hidden temporary file
    // may stay; it is never listed and never blocks the retry.
    void libfiuRandomFailures_data() {
        QTest::addColumn<QString>("caseName");
        QTest::newRow("table 99") << u"table 99"_qs;
        QTest::newRow("list store") << u"list store"_qs;
    }
    void libfiuRandomFailures() {
        QFETCH(QString, caseName);
#ifdef VELMO_SANITIZED
        QSKIP("libfiu cannot run in front of the sanitizer runtime: the runtime's start-up calls libfiu's "
              "malloc wrapper before libfiu has set itself up, and the driver dies before main. The libfiu "
              "row runs in the normal build.");
#endif
        if (Tool(u"fiu-run"_qs).isEmpty()) QFAIL(qPrintable(u"fiu-run is missing; "_qs + InstallHint()));
        const TSaveCase c = SaveCaseNamed(caseName);
        TFaultBench bench(MemoryBase());
        const TRecording rec = Record(bench, c);
        QVERIFY2(rec.Error.isEmpty(), qPrintable(rec.Error));

        // libfiu works only when its wrappers are really preloaded in front of the C library. The probe
        // fails opendir, which only the list chooser uses, so that a fault of the save cannot pass for a
        // preload that did not happen: the chooser must then report the folder unreadable.
        QString dir = bench.Lay(c);
        TSaveCase lists = c;
        lists.Args = QStringList{u"lists"_qs, u"."_qs};
        QVERIFY2(!bench.Run(dir, lists).Out.isEmpty(), "the folder of the case holds no list");
        const TRun probe =
            bench.Run(dir, lists, FiuWrapper(u"enable name=posix/io/dir/opendir"_qs), false, FiuEnv(1));
        QVERIFY2(probe.Finished && !probe.Crashed, qPrintable(probe.Describe()));
        if (!probe.Out.startsWith(u"failed: "))
            QSKIP("fiu-run does not reach this binary's calls (its preload library is not in effect); the "
                  "libfiu "
                  "row is not run");

        int saved = 0, failed = 0;
        for (int seed = 1; seed <= 150; ++seed) {
            dir = bench.Lay(c);
            const TRun run = bench.Run(
                dir, c, FiuWrapper(u"enable_random name=posix/io/*,probability=0.1"_qs), false, FiuEnv(seed));
            const QString where = QStringLiteral("FIU_PRNG_SEED=%1").arg(seed);
            const QString verdict = Verdict(c, dir, run, rec.NewBytes, true);
            QVERIFY2(verdict.isEmpty(), qPrintable(where + u" — "_qs + verdict));
            saved += run.Out == u"saved\n";
            failed += run.Out.startsWith(u"failed: ");
            const QString retry = RetryVerdict(bench, c, dir, rec.NewBytes);
            QVERIFY2(retry.isEmpty(), qPrintable(where + u" — "_qs + retry));
        }
        qInfo("%d saved, %d failed", saved, failed);
        QVERIFY2(saved > 0 && failed > 0,
                 "the random failures should let some saves through and stop others");
    }

    // Renaming a list never replaces another. Where the file system cannot rename without replacing
    // (renameat2 answers EINVAL), a hard link under the new name and an unlink of the old one stand in.
    void renameUnderErrors_data() {
        QTest::addColumn<QStringList>("inject");
        QTest::addColumn<bool>("renamed");
        const QString noNoReplace = u"inject=renameat2:error=EINVAL"_qs;
        QTest::newRow("fallback") << QStringList{noNoReplace} << true;
        for (const char* error : {"ENOSPC", "EIO", "EDQUOT", "EACCES", "EPERM", "EEXIST"}) {
            const QString e = QString::fromLatin1(error);
            QTest::newRow(qPrintable(u"renameat2 "_qs + e))
                << QStringList{u"inject=renameat2:error="_qs + e} << false;
            QTest::newRow(qPrintable(u"fallback, link "_qs + e))
                << QStringList{noNoReplace, u"inject=link:error="_qs + e} << false;
        }
        for (const char* error : {"EIO", "EACCES", "EPERM"})
            QTest::newRow(qPrintable(u"fallback, unlink "_qs + QLatin1StringView(error)))
                << QStringList{noNoReplace,
                               u"inject=unlink:error="_qs + QLatin1StringView(error) + u":when=1"_qs}
                << false;
    }
    void renameUnderErrors() {
        QFETCH(QStringList, inject);
        QFETCH(bool, renamed);
        const TSaveCase c = RenameCase();
        TFaultBench bench(MemoryBase());
        const QString dir = bench.Lay(c);
        const TRun run = bench.Traced(dir, c, inject);
        QVERIFY2(run.Trace.contains(u"(INJECTED)"), "nothing was injected");
        const QString verdict = RenameVerdict(c, dir, run);
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        if (renamed) {
            QCOMPARE(run.Out, u"saved\n"_qs);
        } else {
            QVERIFY2(run.Out.startsWith(u"failed: "), qPrintable(run.Describe()));
            QString report;
            const QString here = QDir::currentPath();
            QDir::setCurrent(dir);
            QCOMPARE(RunSaveCommand(c.Args, false, report), 0);
            QDir::setCurrent(here);
            QCOMPARE(ListListFiles(dir), (QStringList{u"Дом.lst"_qs, kRenamed}));
        }
    }

    // A deletion the file system refuses is reported with its reason; the list is left as it was.
    void deleteUnderErrors_data() {
        QTest::addColumn<QString>("error");
        for (const char* error : {"EACCES", "EPERM", "EROFS", "EIO", "EBUSY"})
            QTest::newRow(error) << QString::fromLatin1(error);
    }
    void deleteUnderErrors() {
        QFETCH(QString, error);
        const TSaveCase c = DeleteCase();
        TFaultBench bench(MemoryBase());
        const QString dir = bench.Lay(c);
        const TRun run = bench.Traced(dir, c, {u"inject=unlink,unlinkat:error="_qs + error});
        QVERIFY2(run.Trace.contains(u"(INJECTED)"), "nothing was injected");
        const QString verdict = DeleteVerdict(c, dir, run);
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        // Not the silence of a list already gone: the reason, with the list's name.
        QVERIFY2(run.Out.startsWith(u"failed: ") && run.Out.contains(c.Target) &&
                     !run.Out.contains(u"nothing was written"),
                 qPrintable(run.Describe()));
        // Once the fault is gone the same command deletes it.
        const TRun again = bench.Run(dir, c);
        QCOMPARE(again.Out, u"saved\n"_qs);
        QVERIFY(!QDir(dir).exists(c.Target));
    }

    // Killed at any call of the deletion, the list is there byte for byte or gone, and nothing else moved.
    void deleteKilled() {
        const TSaveCase c = DeleteCase();
        TFaultBench bench(MemoryBase());
        QString dir = bench.Lay(c);
        const QList<TCall> window = SaveWindow(bench.Traced(dir, c).Trace);
        QVERIFY(!window.isEmpty());
        for (const TCall& call : window) {
            dir = bench.Lay(c);
            const TRun run = bench.Traced(
                dir, c,
                {QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call.Name).arg(call.Ordinal)});
            QVERIFY2(run.KilledBySignal(), qPrintable(call.Line + u" — "_qs + run.Describe()));
            const QString verdict = DeleteVerdict(c, dir, run);
            QVERIFY2(verdict.isEmpty(), qPrintable(call.Line + u" — "_qs + verdict));
        }
    }

    // Killed anywhere in the fallback, the list keeps its bytes under at least one name. Between the
    // link and the unlink both names exist: the cost of a file system without RENAME_NOREPLACE.
    void renameFallbackKilled() {
        const TSaveCase c = RenameCase();
        TFaultBench bench(MemoryBase());
        const QString noNoReplace = u"inject=renameat2:error=EINVAL"_qs;
        QString dir = bench.Lay(c);
        const QList<TCall> window = SaveWindow(bench.Traced(dir, c, {noNoReplace}).Trace);
        QVERIFY(!window.isEmpty());
        for (const TCall& call : window) {
            dir = bench.Lay(c);
            const QString kill =
                QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call.Name).arg(call.Ordinal);
            // strace takes one injection per call name: the renameat2 to be killed fails no more.
            const QStringList inject =
                call.Name == u"renameat2" ? QStringList{kill} : QStringList{noNoReplace, kill};
            const TRun run = bench.Traced(dir, c, inject);
            QVERIFY2(run.KilledBySignal(), qPrintable(call.Line + u" — "_qs + run.Describe()));
            const QString verdict = RenameVerdict(c, dir, run);
            QVERIFY2(verdict.isEmpty(), qPrintable(call.Line + u" — "_qs + verdict));
        }
    }
};

QTEST_GUILESS_MAIN(TestSaveErrors)
#include "tst_saveerrors.moc"
