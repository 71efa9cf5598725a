#include "FaultKit.h"

#include "Cp1251.h"
#include "FileBytes.h"
#include "ListFiles.h"
#include "SaveCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A run that takes this long has hung: the driver does one small save.
constexpr int kRunLimitMs = 120000;

const QStringList kImages = {u"доСКа"_qs, u"Мяч"_qs, u"ёЖиК"_qs, u"ЧаЙник"_qs, u"Ель"_qs, u"шКаф"_qs};

// Lines of a table as the program writes them: key, TAB, image, TAB, CR LF. One line carries every byte
// from 0x80 to 0xFF, so a save that mangles the code page shows in the bytes.
QByteArray TableBytes(int count, int digits) {
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        out += QByteArray::number(i).rightJustified(digits, '0') + '\t';
        if (i == 13) {
            for (int b = 0x80; b <= 0xFF; ++b)
                out += char(b);
        } else {
            out += EncodeCp1251(kImages[i % kImages.size()]);
        }
        out += "\t\r\n";
    }
    return out;
}

const QStringList kRecords = {
    u"Сосед\t(000) 123-45-67\tкухня\tчайник"_qs,
    u"Врач\t8-912-345-6789\tприхожая\tшприц"_qs,
    u"\t\tспальня\t"_qs,
    u"Такси\t1234567\tбалкон\tшашка\tлишнее"_qs,
    u"Почта\t12 3\tванная\tконверт"_qs,
};

QMap<QString, QByteArray> ListFolder() {
    return {{u"Работа.lst"_qs, FileBytes(kRecords)},
            {u"Дом.lst"_qs, FileBytes({u"Мама\t8-900-000-00-00\tдиван\tплед"_qs})},
            {u"99.txt"_qs, TableBytes(100, 2)}};
}

QMap<QString, QByteArray> TableFolder() {
    return {{u"99.txt"_qs, TableBytes(100, 2)},
            {u"999.txt"_qs, TableBytes(1000, 3)},
            {u"Работа.lst"_qs, FileBytes(kRecords)}};
}

QString StripNewline(QString text) {
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QList<TCall> AllCalls(const QString& trace) {
    static const QRegularExpression callRe(u"^([a-z0-9_]+)\\("_qs);
    QList<TCall> calls;
    QMap<QString, int> seen;
    for (const QString& line : trace.split(u'\n')) {
        const QRegularExpressionMatch m = callRe.match(line);
        if (!m.hasMatch()) continue;
        const QString name = m.captured(1);
        calls.append({name, ++seen[name], line});
    }
    return calls;
}

} // namespace

QList<TSaveCase> SaveCases() {
    QList<TSaveCase> cases;
    cases.append({u"table 99"_qs, TableFolder(), u"99.txt"_qs, {"table", ".", "99", "7", u"07\tдоСКа\t"_qs}});

    // Over 1 MiB after encoding: the save then writes in more than one call.
    TSaveCase large{
        u"table 999 large"_qs, TableFolder(), u"999.txt"_qs, {"table", ".", "999", "500", "@payload"}};
    large.Files.insert(u"payload"_qs, (u"500\t"_qs + QString(1100 * 1024, u'ж') + u'\t').toUtf8());
    cases.append(large);

    const QString list = u"Работа.lst"_qs;
    cases.append({u"list store"_qs,
                  ListFolder(),
                  list,
                  {"store", list, "2", u" Док "_qs, "555-12", u" зал "_qs, "x"}});
    cases.append({u"list new record"_qs,
                  ListFolder(),
                  list,
                  {"store", list, "new", u"Новый"_qs, "1", u"окно"_qs, ""},
                  false});
    cases.append({u"list delete"_qs, ListFolder(), list, {"delete", list, "1"}, false});
    cases.append({u"list free all"_qs, ListFolder(), list, {"freeall", list}});
    return cases;
}

TSaveCase SaveCaseNamed(const QString& name) {
    for (const TSaveCase& c : SaveCases())
        if (c.Name == name) return c;
    qFatal("no save case %s", qPrintable(name));
}

QString TRun::Describe() const {
    QString s =
        Finished ? (Crashed ? u"killed"_qs : QStringLiteral("exit %1").arg(ExitCode)) : u"did not end"_qs;
    if (!Out.isEmpty()) s += u", said: "_qs + StripNewline(Out);
    if (!Err.isEmpty()) s += u", stderr: "_qs + StripNewline(Err).left(2000);
    return s;
}

bool IsFileCall(const TCall& call) {
    static const QSet<QString> calls = {
        u"open"_qs,       u"openat"_qs,     u"openat2"_qs,         u"creat"_qs,      u"close"_qs,
        u"read"_qs,       u"pread64"_qs,    u"write"_qs,           u"pwrite64"_qs,   u"writev"_qs,
        u"fsync"_qs,      u"fdatasync"_qs,  u"sync_file_range"_qs, u"rename"_qs,     u"renameat"_qs,
        u"renameat2"_qs,  u"link"_qs,       u"linkat"_qs,          u"unlink"_qs,     u"unlinkat"_qs,
        u"fchmod"_qs,     u"fchmodat"_qs,   u"fchown"_qs,          u"stat"_qs,       u"lstat"_qs,
        u"fstat"_qs,      u"newfstatat"_qs, u"statx"_qs,           u"access"_qs,     u"faccessat"_qs,
        u"faccessat2"_qs, u"readlink"_qs,   u"readlinkat"_qs,      u"getdents64"_qs, u"lseek"_qs,
        u"ftruncate"_qs,  u"mkdir"_qs,      u"mkdirat"_qs,         u"fcntl"_qs,
    };
    return calls.contains(call.Name);
}

QList<TCall> SaveWindow(const QString& trace) {
    QList<TCall> window;
    bool inside = false;
    for (const TCall& call : AllCalls(trace)) {
        if (call.Name == u"prctl" && call.Line.contains(u"\"velmo-save\"")) {
            inside = true;
            continue;
        }
        if (call.Name == u"prctl" && call.Line.contains(u"\"velmo-done\"")) break;
        if (inside) window.append(call);
    }
    return window;
}

TFaultBench::TFaultBench(const QString& base, const QString& driver)
    : FRoot((base.isEmpty() ? QDir::tempPath() : base) + u"/velmo-faults-XXXXXX"_qs) {
    // The runs as an unprivileged user must reach the folders and the driver.
    QFile::setPermissions(FRoot.path(), QFile::permissions(FRoot.path()) | QFile::ReadOther |
                                            QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString source = driver.isEmpty() ? QStringLiteral(VELMO_SAVEDRIVER) : driver;
    FDriver = FRoot.filePath(QFileInfo(source).fileName());
    QFile::copy(source, FDriver);
    QFile::setPermissions(FDriver, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::ExeOther);
}

QString TFaultBench::Lay(const TSaveCase& c, const QString& folder) {
    const QString dir = FRoot.filePath(folder);
    QDir d(dir);
    if (d.exists()) {
        // Contents only: the folder may be a mount point.
        for (const QString& name :
             d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!QFile::remove(d.filePath(name))) QDir(d.filePath(name)).removeRecursively();
    } else {
        QDir().mkpath(dir);
    }
    for (auto it = c.Files.cbegin(); it != c.Files.cend(); ++it) {
        QFile f(d.filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            qFatal("cannot lay %s", qPrintable(f.fileName()));
    }
    return dir;
}

QProcessEnvironment TracedEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LeakSanitizer stops the process with ptrace at exit, which a traced process cannot allow.
    const QString asan = env.value(u"ASAN_OPTIONS"_qs);
    env.insert(u"ASAN_OPTIONS"_qs, (asan.isEmpty() ? QString() : asan + u':') + u"detect_leaks=0"_qs);
    return env;
}

TRun TFaultBench::Run(const QString& folder, const TSaveCase& c, const QStringList& wrapper, bool traced,
                      const QProcessEnvironment& extraEnv) const {
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = traced ? TracedEnvironment() : QProcessEnvironment::systemEnvironment();
    for (const QString& key : extraEnv.keys())
        env.insert(key, extraEnv.value(key));
    p.setProcessEnvironment(env);
    QStringList args = wrapper;
    args << FDriver << c.Args;
    const QString program = args.takeFirst();
    if (traced) QFile::remove(Log());
    p.start(program, args);
    TRun run;
    run.Finished = p.waitForStarted(kRunLimitMs) && p.waitForFinished(kRunLimitMs);
    if (!run.Finished) {
        p.kill();
        p.waitForFinished();
    }
    run.Crashed = p.exitStatus() == QProcess::CrashExit;
    run.ExitCode = p.exitCode();
    run.Out = QString::fromUtf8(p.readAllStandardOutput());
    run.Err = QString::fromUtf8(p.readAllStandardError());
    if (traced) run.Trace = QString::fromUtf8(ReadAll(Log()));
    return run;
}

TRun TFaultBench::Traced(const QString& folder, const TSaveCase& c, const QStringList& inject) const {
    QStringList wrapper{Tool(u"strace"_qs), u"-q"_qs, u"-s"_qs, u"64"_qs, u"-o"_qs, Log()};
    for (const QString& injection : inject)
        wrapper << u"-e"_qs << injection;
    return Run(folder, c, wrapper, true);
}

TRun RunInProcess(const QString& folder, const TSaveCase& c) {
    const QString here = QDir::currentPath();
    QDir::setCurrent(folder);
    QString report;
    TRun run;
    run.ExitCode = RunSaveCommand(c.Args, false, report);
    QDir::setCurrent(here);
    run.Finished = true;
    run.Out = report + u'\n';
    return run;
}

TRecording Record(TFaultBench& bench, const TSaveCase& c) {
    TRecording rec;
    const QString dir = bench.Lay(c);
    const TRun run = bench.Traced(dir, c);
    rec.Window = SaveWindow(run.Trace);
    rec.NewBytes = ReadAll(QDir(dir).filePath(c.Target));
    if (run.Out != u"saved\n")
        rec.Error = u"the clean save did not go through: "_qs + run.Describe();
    else if (rec.NewBytes == c.Files.value(c.Target))
        rec.Error = u"the clean save left the file as it was"_qs;
    else if (rec.Window.isEmpty())
        rec.Error = u"no system call between the driver's marks; is strace working?"_qs;
    return rec;
}

QString SaveOrderBreaches(const QList<TCall>& window, const QString& target) {
    static const QRegularExpression pathRe(u"\"([^\"]*)\""_qs),
        resultRe(u"\\) += (-?\\d+)(?: [A-Z]+ \\(.*\\))?(?: \\(INJECTED\\))?$"_qs),
        fdRe(u"^[a-z0-9_]+\\((\\d+)[,)]"_qs);
    const auto result = [](const TCall& call) { return resultRe.match(call.Line).captured(1); };
    const auto fdArg = [](const TCall& call) { return fdRe.match(call.Line).captured(1); };
    // strace shows non-ASCII bytes of a path as octal escapes.
    QString shownTarget;
    for (const char byte : QFile::encodeName(target))
        shownTarget += byte > 31 && byte < 127
                           ? QString(QChar(byte))
                           : QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QChar(u'0'));

    QString temp, fd;
    qsizetype created = -1, flushed = -1, closed = -1, renamed = -1, lastWrite = -1, folderFlushed = -1;
    QString folderFd;
    for (qsizetype i = 0; i < window.size(); ++i) {
        const TCall& call = window[i];
        if (call.Name == u"openat" && call.Line.contains(u"O_CREAT")) {
            if (created >= 0) return u"more than one file created: "_qs + call.Line;
            if (!call.Line.contains(u"O_EXCL"))
                return u"the temporary file may already exist: "_qs + call.Line;
            temp = pathRe.match(call.Line).captured(1);
            fd = result(call);
            created = i;
            if (!temp.section(u'/', -1).startsWith(u'.'))
                return u"the temporary file is not hidden: "_qs + temp;
        } else if (!fd.isEmpty() && renamed < 0 && fdArg(call) == fd) {
            if (call.Name == u"write") lastWrite = i;
            if (call.Name == u"fsync" || call.Name == u"fdatasync") flushed = i;
            if (call.Name == u"close") closed = i;
        } else if (call.Name == u"rename" || call.Name == u"renameat" || call.Name == u"renameat2") {
            const QRegularExpressionMatchIterator paths = pathRe.globalMatch(call.Line);
            QStringList both;
            for (auto it = paths; it.hasNext();)
                both << it.next().captured(1);
            if (both.value(0) != temp)
                return u"renamed something other than the temporary file: "_qs + call.Line;
            if (!both.value(1).endsWith(shownTarget))
                return u"renamed to something other than the target: "_qs + call.Line;
            // Only a rename within one file system is atomic.
            if (both[0].section(u'/', 0, -2) != both[1].section(u'/', 0, -2))
                return u"the temporary file is not beside the target: "_qs + call.Line;
            renamed = i;
        } else if (renamed >= 0 && call.Name == u"openat" && call.Line.contains(u"O_DIRECTORY")) {
            folderFd = result(call);
        } else if (renamed >= 0 && call.Name == u"fsync" && !folderFd.isEmpty() && fdArg(call) == folderFd) {
            folderFlushed = i;
        }
    }
    if (created < 0) return u"no temporary file was created"_qs;
    if (renamed < 0) return u"the temporary file was never renamed over the target"_qs;
    if (lastWrite < 0) return u"nothing was written to the temporary file"_qs;
    if (flushed < lastWrite) return u"the new bytes were not flushed before the rename"_qs;
    if (closed < flushed)
        return u"the temporary file was not closed after its flush and before the rename"_qs;
    if (folderFlushed < 0) return u"the folder was not flushed after the rename"_qs;
    return QString();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QStringList TempFiles(const QString& folder, const QString& target) {
    const QRegularExpression tempRe(u"^\\."_qs + QRegularExpression::escape(target) +
                                    u"\\.velmo-[A-Za-z0-9]{6}$"_qs);
    QStringList temps;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (tempRe.match(name).hasMatch()) temps.append(name);
    return temps;
}

QString Verdict(const TSaveCase& c, const QString& folder, const TRun& run, const QByteArray& newBytes,
                bool tempAllowed) {
    QStringList breaches;
    const QByteArray oldBytes = c.Files.value(c.Target);
    const QByteArray now = ReadAll(QDir(folder).filePath(c.Target));
    const bool isOld = now == oldBytes, isNew = now == newBytes;
    if (!isOld && !isNew)
        breaches << QStringLiteral(
                        "%1 is neither its old (%2 bytes) nor its new version (%3 bytes): %4 bytes")
                        .arg(c.Target)
                        .arg(oldBytes.size())
                        .arg(newBytes.size())
                        .arg(now.size());
    breaches << FolderBreaches(c, folder, tempAllowed);

    if (run.KilledBySignal()) {
        if (!run.Out.isEmpty()) breaches << u"a killed save still reported: "_qs + StripNewline(run.Out);
    } else if (!run.Finished || run.Crashed) {
        breaches << u"the driver did not end normally: "_qs + run.Describe();
    } else if (run.Out == u"saved\n" && run.ExitCode == 0) {
        if (!isNew) breaches << u"reported \"saved\" but the file does not hold the new version"_qs;
    } else if (run.Out.startsWith(u"failed: ") && run.ExitCode == 1) {
        if (!isOld) breaches << u"reported a failure but the file changed"_qs;
    } else {
        breaches << u"unexpected report: "_qs + run.Describe();
    }
    return breaches.join(u"; ");
}

QStringList FolderBreaches(const TSaveCase& c, const QString& folder, bool tempAllowed) {
    QStringList breaches;
    for (auto it = c.Files.cbegin(); it != c.Files.cend(); ++it)
        if (it.key() != c.Target && ReadAll(QDir(folder).filePath(it.key())) != it.value())
            breaches << QStringLiteral("%1 changed, yet the save was not about it").arg(it.key());

    const QStringList temps = TempFiles(folder, c.Target);
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList originals = c.Files.keys();
    for (const QString& name : entries)
        if (!originals.contains(name) && !temps.contains(name))
            breaches << QStringLiteral("stray file %1").arg(name);
    for (const QString& name : originals)
        if (!entries.contains(name)) breaches << QStringLiteral("%1 is gone").arg(name);
    if (!temps.isEmpty() && !tempAllowed)
        breaches << QStringLiteral("temporary file left behind: %1").arg(temps.join(u", "));

    QStringList lists = ListListFiles(folder), expected;
    for (const QString& name : originals)
        if (name.endsWith(u".lst", Qt::CaseInsensitive)) expected << name;
    lists.sort();
    expected.sort();
    if (lists != expected)
        breaches << QStringLiteral("the list chooser shows %1 instead of %2")
                        .arg(lists.join(u", "), expected.join(u", "));
    return breaches;
}

QString RetryVerdict(const TFaultBench& bench, const TSaveCase& c, const QString& folder,
                     const QByteArray& newBytes, const QStringList& wrapper) {
    const QString target = QDir(folder).filePath(c.Target);
    // A delete that went through would take one more record on a second try: that is a new command,
    // not a retry.
    if (!c.Repeatable && ReadAll(target) == newBytes) return QString();
    const QStringList tempsBefore = TempFiles(folder, c.Target);
    const TRun retry = wrapper.isEmpty() ? RunInProcess(folder, c) : bench.Run(folder, c, wrapper);
    QString breaches = Verdict(c, folder, retry, newBytes, true);
    if (retry.Out != u"saved\n") breaches += u" retry did not save: "_qs + retry.Describe();
    if (TempFiles(folder, c.Target) != tempsBefore) breaches += u" the retry left a temporary file"_qs;
    return breaches.isEmpty() ? QString() : u"retry: "_qs + breaches;
}

QString MemoryBase() {
    const QString shm = u"/dev/shm"_qs;
    const QFileInfo info(shm);
    return info.isDir() && info.isWritable() ? shm : QString();
}

QString Tool(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty()) return found;
    return QStandardPaths::findExecutable(name, {u"/usr/sbin"_qs, u"/sbin"_qs, u"/usr/bin"_qs, u"/bin"_qs});
}

QString InstallHint() {
    return u"install the fault-test tools with: bash scripts/install-deps.sh faults"_qs;
}
