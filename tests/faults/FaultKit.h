// Shared by the fault tests: the saves to break, a driver process to break them in, the system-call
// trace that tells where a save can be interrupted, and the one verdict every broken save must pass.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One save the driver performs, with the folder it starts from.
struct TSaveCase {
    QString Name;
    // Every file of the folder before the save; names are relative to the folder.
    QMap<QString, QByteArray> Files;
    // The file the save replaces.
    QString Target;
    // Driver arguments; the driver runs inside the folder, so paths are relative.
    QStringList Args;
    // Saving again once the save went through gives the same bytes (a delete would take one more
    // record, a new record would be added twice).
    bool Repeatable = true;
};

// The saves of the program that the faults are tried on: table saves (a small and a large one, whose
// data takes more than one write) and every command that saves a phone list.
QList<TSaveCase> SaveCases();
TSaveCase SaveCaseNamed(const QString& name);

struct TRun {
    bool Finished = false; // false: did not end in time or did not start
    bool Crashed = false;  // ended by a signal
    int ExitCode = -1;
    QString Out;
    QString Err;
    // The whole strace log when the run was traced.
    QString Trace;
    bool KilledBySignal() const { return Trace.contains(u"+++ killed by SIGKILL +++"); }
    QString Describe() const;
};

// One system call of a trace, with its invocation number among the calls of that name in the process —
// the number strace's "when=" counts.
struct TCall {
    QString Name;
    int Ordinal = 0;
    QString Line;
};

// A call that works on a file, a folder or a descriptor of one — what a fault can be aimed at. Memory,
// locking and randomness calls are left out: the sanitized build makes them at moments that differ from
// run to run.
bool IsFileCall(const TCall& call);

// The calls between the driver's "velmo-save" and "velmo-done" marks, in order. A trace that never
// reached the start mark gives an empty list.
QList<TCall> SaveWindow(const QString& trace);

// A scratch area for one test function: folders for the runs and a copy of the driver that any user
// may execute.
class TFaultBench {
public:
    // Under `base` (the system's temporary folder when empty), with velmo_savedriver or the given driver.
    explicit TFaultBench(const QString& base = QString(), const QString& driver = QString());
    bool IsValid() const { return FRoot.isValid(); }
    QString Root() const { return FRoot.path(); }
    QString Log() const { return FRoot.filePath(QStringLiteral("trace.log")); }

    // Empties the run folder (unmounting nothing: callers own their mounts) and lays the case's files in
    // it; returns its path.
    QString Lay(const TSaveCase& c, const QString& folder = QStringLiteral("work"));

    // Runs the driver inside `folder`, optionally behind a wrapper (strace, fiu-run, setpriv) whose
    // arguments come first. Strace writes its log to Log() when `traced`.
    TRun Run(const QString& folder, const TSaveCase& c, const QStringList& wrapper = {}, bool traced = false,
             const QProcessEnvironment& extraEnv = {}) const;
    // Runs strace with these injection options (or none) around the driver.
    TRun Traced(const QString& folder, const TSaveCase& c, const QStringList& inject = {}) const;

private:
    QTemporaryDir FRoot;
    QString FDriver;
};

// The case's command run by the test process itself, in `folder`: the same save code without the cost
// of starting a process, for the many retries.
TRun RunInProcess(const QString& folder, const TSaveCase& c);

// A clean traced save of the case: the calls it makes and the bytes it leaves. Error says why the
// recording is unusable (the save failed, changed nothing, or made no call between the marks).
struct TRecording {
    QList<TCall> Window;
    QByteArray NewBytes;
    QString Error;
};
TRecording Record(TFaultBench& bench, const TSaveCase& c);

// The order that makes a save survive a power cut, read off its calls: the new bytes go to a hidden
// file created afresh (O_EXCL) beside the target, are flushed and closed, the file is renamed over the
// target, and the folder is flushed after the rename. Returns what is missing or out of order.
QString SaveOrderBreaches(const QList<TCall>& window, const QString& target);

// What a save left behind must satisfy: the target holds its old bytes (those of the case) or the new
// ones (those of a clean save), nothing else changed, no stray file, no new list in the chooser, and
// the report matches the file. Hidden temporary files of the save pass only with `tempAllowed` (a
// killed save cannot clean up). Returns a description of every breach, empty when all is sound.
QString Verdict(const TSaveCase& c, const QString& folder, const TRun& run, const QByteArray& newBytes,
                bool tempAllowed);
// What the verdict checks besides the target: every other file unchanged, no stray file, a
// temporary file of the save only with `tempAllowed`, the list chooser showing exactly the original lists.
QStringList FolderBreaches(const TSaveCase& c, const QString& folder, bool tempAllowed);
// The same save once the fault is cleared: it must go through, leave the new bytes and add no temporary
// file; what an earlier killed run left must not stand in its way. Runs in this process, or in the
// driver behind `wrapper` (to retry as the same other user).
QString RetryVerdict(const TFaultBench& bench, const TSaveCase& c, const QString& folder,
                     const QByteArray& newBytes, const QStringList& wrapper = {});

QByteArray ReadAll(const QString& path);
// Hidden temporary files the save can leave for `target` when killed.
QStringList TempFiles(const QString& folder, const QString& target);
// A folder in memory (/dev/shm) when the system has one, else empty: the long random runs spend most of
// their time in fsync on a real disk, which none of their checks needs.
QString MemoryBase();
// Path of a required tool, or empty when it is missing (the caller fails with the install hint).
QString Tool(const QString& name);
// The environment of a driver run under strace: a sanitizer build leaves out the leak check, which cannot
// run in a traced process.
QProcessEnvironment TracedEnvironment();
QString InstallHint();
