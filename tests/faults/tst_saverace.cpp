// Another program — a sync tool, an editor — replaces the file while the program saves it. The outside
// writer (a thread of this test) puts its own version of the target in place once per run, by rename or
// by rewriting the file in place, at a random moment around a real save by the driver: before the save
// reads the file, while it works, around its last check, or after its rename. The driver's calls on the
// file are timed on the same clock (RaceProbe), so every run knows the order in which things happened.
//
// The verdict of a run. W is the writer's version, D the save's change made to the file as it was (O),
// W+ the save's change made to W: what the save gives when it reads W, and what its merge gives when it
// carries its one change over to W (spelled out below from the case, not taken from the program). The
// driver also tells which bytes it renamed into place (P). Let [w0, w1] be the writer's replacement
// (around its rename, or from its open to its close in place), C the start of the save's last look at
// the file before its rename (the stat of its check) and R the end of that rename.
//   - The save reports "saved" exactly when it renamed its file over the target. The file then holds W
//     (the writer came last) or P (the save came last), nothing else, and P is D or W+:
//       w0 > R (the writer began after the rename):  the file holds W, and P is D;
//       w1 < C (the writer was done before the check): the file holds P, and P is W+; where W+ cannot be
//                                                      a merge (a table, a record the writer moved), the
//                                                      writer must have begun before the save's read ended;
//       otherwise, the writer's replacement met the window between the last check and the rename: the
//       file holds W, or P; P = D loses W, and such a run is counted and printed as a loss in the window.
//       A writer rewriting in place also shows the file emptied for a moment; a save whose check and
//       rename both fall in that moment keeps its change to the empty file, another loss in the window.
//   - The save reports "failed: …" only when it renamed nothing. The file then holds W, the writer began
//     before the save's last look at the file ended and was not done before its read, and the reason is
//     the change by another program (or, for a file caught emptied in place, the record being gone); a
//     list refuses only a change that takes no merge, a file caught emptied, or a version written less
//     than TPhoneBook::kSettleMs before (which in these runs every writer's version is: the merge
//     itself is proven in the list's own tests).
//   - Between the last check and the rename the save flushes nothing: the check is its last step.
//   - No temporary file is left, no other file changes, no list appears or goes.
#include "Cp1251.h"
#include "FaultKit.h"
#include "OutsideWriter.h"
#include "PhoneBook.h"
#include "RaceLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace {

quint32 Seed() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("VELMO_FAULT_SEED").toUInt(&ok);
    return ok ? seed : 20241217u;
}

// Runs per case; the suite's VELMO_FAULT_RUNS sets it.
int RaceRuns() {
    bool ok = false;
    const int runs = qEnvironmentVariable("VELMO_FAULT_RUNS").toInt(&ok);
    return ok && runs > 0 ? runs : 100;
}

QList<QByteArray> Lines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

QByteArray Join(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

// The one change a save command makes, as the learner asked for it.
struct TCommand {
    enum TKind { Put, Append, Delete, FreeAll } Kind = Put;
    int Index = -1;
    QString Line;
};

// The command done on the file's bytes; nothing when the record it names is not there.
std::optional<QByteArray> Done(const TCommand& command, const QByteArray& bytes) {
    QList<QByteArray> lines = Lines(bytes);
    switch (command.Kind) {
    case TCommand::Put:
        if (command.Index >= lines.size()) return std::nullopt;
        lines[command.Index] = EncodeCp1251(command.Line);
        break;
    case TCommand::Append:
        lines.append(EncodeCp1251(command.Line));
        break;
    case TCommand::Delete:
        if (command.Index >= lines.size()) return std::nullopt;
        lines.removeAt(command.Index);
        break;
    case TCommand::FreeAll:
        // A freed record keeps its locus alone, between two empty fields and an empty symbol.
        for (QByteArray& line : lines)
            line = "\t\t" + line.split('\t').value(2).trimmed() + '\t';
        break;
    }
    return Join(lines);
}

// The command carried over to a file another program changed after the save read `before`: a list takes
// it where the record it concerns is still where and what it was; a table takes nothing.
std::optional<QByteArray> Merged(const TCommand& command, bool merges, const QByteArray& before,
                                 const QByteArray& after) {
    if (!merges) return std::nullopt;
    if (command.Kind == TCommand::Put || command.Kind == TCommand::Delete) {
        const QList<QByteArray> was = Lines(before), is = Lines(after);
        if (command.Index >= is.size() || is[command.Index] != was.value(command.Index)) return std::nullopt;
    }
    return Done(command, after);
}

struct TRaceCase {
    QString Name;
    TSaveCase Save;
    TCommand Command;
    bool Merges = true;
};

QList<TRaceCase> RaceCases() {
    // As the editor saves a table: refusing a file that changed since it was read.
    TSaveCase table = SaveCaseNamed(u"table 99"_qs);
    table.Args[0] = u"tablechecked"_qs;
    return {
        {u"table"_qs, table, {TCommand::Put, 7, u"07\tдоСКа\t"_qs}, false},
        {u"list store"_qs, SaveCaseNamed(u"list store"_qs), {TCommand::Put, 2, u"Док\t555-12\tзал\tx"_qs}},
        {u"list new record"_qs,
         SaveCaseNamed(u"list new record"_qs),
         {TCommand::Append, -1, u"Новый\t1\tокно\t"_qs}},
        {u"list delete"_qs, SaveCaseNamed(u"list delete"_qs), {TCommand::Delete, 1, QString()}},
        {u"list free all"_qs, SaveCaseNamed(u"list free all"_qs), {TCommand::FreeAll, -1, QString()}},
    };
}

struct TVersion {
    QString Name;
    QByteArray Bytes;
};

// What the other program writes: a change of the same size (only the bytes tell it), a longer one, and
// for lists a record added at the top, which moves the record a store or a delete is about.
QList<TVersion> OutsideVersions(const TRaceCase& rc) {
    const QList<QByteArray> old = Lines(rc.Save.Files.value(rc.Save.Target));
    const auto with = [&old](int index, const QString& line, bool insert = false) {
        QList<QByteArray> lines = old;
        if (insert)
            lines.insert(index, EncodeCp1251(line));
        else
            lines[index] = EncodeCp1251(line);
        return Join(lines);
    };
    if (!rc.Merges)
        return {{u"a row changed, same size"_qs, with(3, u"03\tКувшин\t"_qs)},
                {u"a row changed, longer"_qs, with(50, u"50\tВоздушный шар\t"_qs)}};
    return {{u"a locus changed, same size"_qs, with(4, u"Почта\t12 3\tчердак\tконверт"_qs)},
            {u"a record added at the end"_qs,
             with(old.size(), u"Сестра\t8-901-111-22-33\tлестница\tзонт"_qs, true)},
            {u"a record added at the top"_qs, with(0, u"Аптека\t03\tподвал\tкрест"_qs, true)}};
}

// Where the writer's replacement fell, and what the file ended with.
struct TJudged {
    QString Phase;
    QString Outcome;
    bool MetWindow = false;
    bool LostInWindow = false;
    QString Breach;
};

struct TExpected {
    QByteArray Old, Writer, OnWriter, OnOld;
    std::optional<QByteArray> OnEmptied;
    bool Conflict = false; // the writer's version takes no merge
};

TJudged Judge(const TRaceCase& rc, const QString& folder, const TRun& run, const TWriterPlan& plan,
              const TWriterDone& writer, const TDriverView& view, const TExpected& x) {
    TJudged j;
    QStringList breaches = FolderBreaches(rc.Save, folder, false);
    const QByteArray now = ReadAll(QDir(folder).filePath(rc.Save.Target));
    const bool saved = run.Finished && !run.Crashed && run.ExitCode == 0 && run.Out == u"saved\n";
    const bool failed = run.Finished && !run.Crashed && run.ExitCode == 1 && run.Out.startsWith(u"failed: ");
    if (!saved && !failed) breaches << u"the driver did not end with a report: "_qs + run.Describe();
    if (!view.Error.isEmpty()) breaches << u"driver log: "_qs + view.Error;
    if (!writer.Error.isEmpty()) breaches << writer.Error;
    if (saved != view.Renamed)
        breaches << (saved ? u"reported \"saved\" without renaming its file over the target"_qs
                           : u"reported a failure after renaming its file over the target"_qs);
    if (view.FlushedInWindow)
        breaches << u"the save flushed between its last look at the file and the rename: that look was not "
                    u"its last step"_qs;

    // What the save put in place, whatever came after it.
    const QByteArray& put = view.RenamedBytes;
    const bool putOnOld = saved && put == x.OnOld, putOnWriter = saved && put == x.OnWriter,
               putOnEmptied = saved && plan.InPlace && x.OnEmptied && put == *x.OnEmptied;
    if (saved && !putOnOld && !putOnWriter && !putOnEmptied)
        breaches << QStringLiteral("the save renamed %1 bytes that are not its change on any version")
                        .arg(put.size());
    const bool isWriter = now == x.Writer, isPut = saved && now == put;
    j.Outcome = isWriter ? (saved ? u"writer's, written after the save"_qs : u"writer's, save refused"_qs)
                : !isPut ? (now == x.Old ? u"old bytes (neither version)"_qs : u"mixture"_qs)
                : putOnWriter  ? u"save made on the writer's"_qs
                : putOnEmptied ? u"save on the emptied file (writer's lost)"_qs
                               : u"save over the writer's (lost)"_qs;
    if (!isWriter && !isPut)
        breaches << QStringLiteral("the file holds neither the writer's version nor what the save put in "
                                   "place: %1 bytes")
                        .arg(now.size());

    if (plan.Silent) {
        j.Phase = u"no outside writer"_qs;
        if (!isPut || !putOnOld) breaches << u"an undisturbed save did not leave its change"_qs;
        j.Breach = breaches.join(u"; ");
        return j;
    }
    if (!writer.Wrote) {
        j.Breach = breaches.join(u"; ");
        return j;
    }
    const std::int64_t w0 = writer.Start, w1 = writer.End;
    if (w1 < view.ReadStart)
        j.Phase = u"before the read"_qs;
    else if (!saved || w1 < view.CheckStart)
        j.Phase = u"between read and last check"_qs;
    else if (w0 > view.RenameEnd)
        j.Phase = u"after the rename"_qs;
    else
        j.Phase = u"around the last check and rename"_qs;

    if (failed) {
        if (!isWriter) breaches << u"the save refused, yet the file is not the writer's version"_qs;
        if (w1 < view.ReadStart) breaches << u"refused, though the writer was done before the save read"_qs;
        if (w0 >= view.LastLook)
            breaches << u"refused, though the writer began only after the save's last look at the file"_qs;
        const bool changedOutside =
            run.Out.contains(u"изменён другой программой") || run.Out.contains(u"changed by another program");
        const bool emptiedUnderRead = plan.InPlace && run.Out.contains(u"List index out of bounds");
        if (!changedOutside && !emptiedUnderRead)
            breaches << u"failed for another reason: "_qs + run.Describe();
        // A merge that the file allowed must not be refused; in place, the save may have caught the
        // file emptied. A list never merges onto a version written less than kSettleMs before (its
        // writer may not be done): in these runs the writer's version is always that young.
        const bool young = view.CheckStart - w1 < TPhoneBook::kSettleMs * 1000000;
        if (changedOutside && rc.Merges && !x.Conflict && !plan.InPlace && !young)
            breaches << u"refused a change it could carry over to the writer's version"_qs;
    } else if (saved) {
        // A change that takes no merge was made on the writer's version only if the save could read it.
        if (putOnWriter && x.Conflict && w0 >= view.ReadEnd)
            breaches << u"the save read the old version, yet carried its change over a conflicting one"_qs;
        if (w0 > view.RenameEnd) {
            if (!isWriter)
                breaches << u"the writer replaced the file after the save, yet its version is gone"_qs;
            if (!putOnOld)
                breaches << u"the save had nothing but the old version, yet put in something else"_qs;
        } else if (w1 < view.CheckStart) {
            if (!putOnWriter)
                breaches << QStringLiteral("the writer's version was in place %1 µs before the save's last "
                                           "check, and the save did not build on it")
                                .arg((view.CheckStart - w1) / 1000.0, 0, 'f', 1);
            if (!isPut) breaches << u"the save's rename came last, yet its bytes are not in place"_qs;
        } else {
            j.MetWindow = true;
            j.LostInWindow = isPut && !putOnWriter;
        }
    }
    j.Breach = breaches.join(u"; ");
    return j;
}

std::int64_t Median(QList<std::int64_t> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Us(std::int64_t ns) {
    return ns / 1000.0;
}

// What the runs came to, for the summary: runs per phase, outcome and kind of writer.
struct TTally {
    QMap<QString, QMap<QString, QMap<QString, int>>> Outcomes;
    int Count = 0, MetWindow = 0, Lost = 0;
    qint64 Ms = 0;
    // From the start of the last check to the start of the rename, and the rename itself, in runs the
    // writer did not disturb there.
    QList<std::int64_t> CheckToRename, RenameTook;

    void Print(const char* title) const {
        qInfo("%s: %d runs in %lld ms; the writer's replacement met the window %d times, its version was "
              "lost %d times",
              title, Count, Ms, MetWindow, Lost);
        for (auto phase = Outcomes.cbegin(); phase != Outcomes.cend(); ++phase)
            for (auto outcome = phase->cbegin(); outcome != phase->cend(); ++outcome)
                qInfo("  %-36s %-36s by rename %3d, in place %3d", qPrintable(phase.key()),
                      qPrintable(outcome.key()), outcome->value(u"by rename"_qs),
                      outcome->value(u"in place"_qs));
        qInfo("  last check to rename: %.1f µs from the start of the stat to the start of the rename (median "
              "of %lld, max %.1f), the rename took %.1f µs (median)",
              Us(Median(CheckToRename)), static_cast<long long>(CheckToRename.size()),
              CheckToRename.isEmpty() ? 0.0
                                      : Us(*std::max_element(CheckToRename.begin(), CheckToRename.end())),
              Us(Median(RenameTook)));
    }
    void Add(const TTally& other) {
        for (auto phase = other.Outcomes.cbegin(); phase != other.Outcomes.cend(); ++phase)
            for (auto outcome = phase->cbegin(); outcome != phase->cend(); ++outcome)
                for (auto kind = outcome->cbegin(); kind != outcome->cend(); ++kind)
                    Outcomes[phase.key()][outcome.key()][kind.key()] += kind.value();
        Count += other.Count;
        MetWindow += other.MetWindow;
        Lost += other.Lost;
        Ms += other.Ms;
        CheckToRename += other.CheckToRename;
        RenameTook += other.RenameTook;
    }
};

} // namespace

class TestSaveRace : public QObject {
    Q_OBJECT

    TTally FTotal;

private slots:
    void cleanupTestCase() {
        if (FTotal.Count) FTotal.Print("all cases");
    }

    // For each save, many runs against a writer that replaces the file once per run at a random moment
    // (VELMO_FAULT_SEED to vary the moments, VELMO_FAULT_RUNS for the runs per save).
    void race_data() {
        QTest::addColumn<QString>("caseName");
        for (const TRaceCase& rc : RaceCases())
            QTest::newRow(qPrintable(rc.Name)) << rc.Name;
    }

    void race() {
        QFETCH(QString, caseName);
        TRaceCase rc;
        for (const TRaceCase& each : RaceCases())
            if (each.Name == caseName) rc = each;
        TFaultBench bench(MemoryBase(), QStringLiteral(VELMO_RACEDRIVER));
        QVERIFY(bench.IsValid());
        const QString ready = bench.Root() + u"/ready"_qs, go = bench.Root() + u"/go"_qs,
                      log = bench.Root() + u"/probe.log"_qs;
        QVERIFY(::mkfifo(QFile::encodeName(ready).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(go).constData(), 0600) == 0);
        QProcessEnvironment env;
        env.insert(u"VELMO_RACE_TARGET"_qs, rc.Save.Target);
        env.insert(u"VELMO_RACE_READY"_qs, ready);
        env.insert(u"VELMO_RACE_GO"_qs, go);
        env.insert(u"VELMO_RACE_LOG"_qs, log);

        // The outcomes must be told apart by their bytes alone.
        const QByteArray old = rc.Save.Files.value(rc.Save.Target);
        const QList<TVersion> versions = OutsideVersions(rc);
        QList<TExpected> expected;
        for (const TVersion& v : versions) {
            TExpected x{old,
                        v.Bytes,
                        Done(rc.Command, v.Bytes).value_or(QByteArray()),
                        Done(rc.Command, old).value_or(QByteArray()),
                        Done(rc.Command, QByteArray()),
                        false};
            const std::optional<QByteArray> merged = Merged(rc.Command, rc.Merges, old, v.Bytes);
            x.Conflict = !merged;
            QVERIFY2(!merged || *merged == x.OnWriter, qPrintable(v.Name));
            const QList<QByteArray> all{x.Old, x.Writer, x.OnWriter, x.OnOld};
            for (int a = 0; a < all.size(); ++a)
                for (int b = a + 1; b < all.size(); ++b)
                    QVERIFY2(!all[a].isEmpty() && all[a] != all[b],
                             qPrintable(v.Name + u": outcomes alike"_qs));
            expected.append(x);
        }

        const auto runOnce = [&](const TWriterPlan& plan, const TExpected& x, TDriverView& view,
                                 TWriterDone& done) {
            const QString dir = bench.Lay(rc.Save);
            QFile::remove(log);
            QFile::remove(log + u".renamed"_qs);
            TOutsideWriter writer(dir, rc.Save.Target, ready, go, plan);
            const TRun run = bench.Run(dir, rc.Save, {}, false, env);
            done = writer.Finish();
            view = ViewOf(log);
            return Judge(rc, dir, run, plan, done, view, x);
        };

        // Undisturbed saves first: the change lands as the case says. From then on every run tells how
        // long after the go the save read its file and finished its rename; the writer's moments are
        // aimed from those, so that they keep falling before, during and after the save however busy
        // the machine is.
        QList<std::int64_t> toRead, toRename;
        const auto paced = [&](const TDriverView& view, const TWriterDone& done) {
            if (view.ReadStart) toRead.append(view.ReadStart - done.Go);
            if (view.Renamed) toRename.append(view.RenameEnd - done.Go);
        };
        for (int i = 0; i < 3; ++i) {
            TWriterPlan silent;
            silent.Silent = true;
            TDriverView view;
            TWriterDone done;
            const TJudged j = runOnce(silent, expected[0], view, done);
            QVERIFY2(j.Breach.isEmpty(), qPrintable(u"undisturbed save: "_qs + j.Breach));
            paced(view, done);
        }

        const quint32 seed = Seed();
        QRandomGenerator random(seed ^ qHash(caseName));
        TTally tally;
        tally.Count = RaceRuns();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < tally.Count; ++i) {
            const int which = random.bounded(int(versions.size()));
            TWriterPlan plan;
            plan.InPlace = random.bounded(2) == 1;
            plan.Bytes = versions[which].Bytes;
            // One run in eight before the save may start, one before its read, four while it works,
            // two after its rename.
            const qint64 read = Median(toRead), renamed = std::max<qint64>(Median(toRename), read + 1);
            const int aim = random.bounded(8);
            plan.First = aim == 0;
            // Qt 6.4's bounded() shifts by 64 for a bound of 1 (undefined behaviour): such a range has
            // one value, taken as it is.
            const auto below = [&random](qint64 bound) { return bound <= 1 ? 0 : random.bounded(bound); };
            plan.DelayNs = aim == 1  ? below(read + 1)
                           : aim < 6 ? read + below(renamed - read)
                                     : renamed + below(renamed / 2 + 1);
            TDriverView view;
            TWriterDone done;
            const TJudged j = runOnce(plan, expected[which], view, done);
            paced(view, done);
            const QString kind = plan.InPlace ? u"in place"_qs : u"by rename"_qs;
            const QString where =
                QStringLiteral("run %1 (seed %2, %3): %4 %5, %6")
                    .arg(i)
                    .arg(seed)
                    .arg(caseName, versions[which].Name, kind,
                         plan.First
                             ? u"before the save started"_qs
                             : QStringLiteral("%1 µs after its start").arg(Us(plan.DelayNs), 0, 'f', 1));
            QVERIFY2(j.Breach.isEmpty(), qPrintable(where + u" — "_qs + j.Breach));
            ++tally.Outcomes[j.Phase][j.Outcome][kind];
            tally.MetWindow += j.MetWindow;
            tally.Lost += j.LostInWindow;
            if (j.LostInWindow)
                qInfo("lost in the window: %s; the writer's replacement from %.1f to %.1f µs after the "
                      "start of the last check, the rename from %.1f to %.1f µs",
                      qPrintable(where), Us(done.Start - view.CheckStart), Us(done.End - view.CheckStart),
                      Us(view.RenameStart - view.CheckStart), Us(view.RenameEnd - view.CheckStart));
            if (view.Renamed && !j.MetWindow) {
                tally.CheckToRename.append(view.RenameStart - view.CheckStart);
                tally.RenameTook.append(view.RenameEnd - view.RenameStart);
            }
        }
        tally.Ms = clock.elapsed();
        tally.Print(qPrintable(caseName));
        FTotal.Add(tally);
        // The moments spanned the whole save: some before its read, some while it worked, some after it.
        for (const QString& phase :
             {u"before the read"_qs, u"between read and last check"_qs, u"after the rename"_qs})
            QVERIFY2(tally.Outcomes.contains(phase), qPrintable(u"no run placed the writer "_qs + phase));
    }
};

QTEST_GUILESS_MAIN(TestSaveRace)
#include "tst_saverace.moc"
