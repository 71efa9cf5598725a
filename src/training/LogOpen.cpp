#include "LogOpen.h"

#include "LogSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A folder that holds this many set-aside logs has something else wrong with it.
constexpr int kMaxNumber = 999;

QString NumberedName(int n) {
    if (n == 1) return kLogFileName.toString();
    return QStringLiteral("velmo-log-%1.sqlite").arg(n);
}

// The n of a name "velmo-log-<n>.sqlite", n from 2 to kMaxNumber written without leading zeros; 0 for any
// other name. (Plain string work: a regular expression would load its library into the log's first second.)
int LogNumber(QStringView name) {
    constexpr QStringView prefix = u"velmo-log-";
    constexpr QStringView suffix = u".sqlite";
    if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix) || !name.endsWith(suffix))
        return 0;
    const QStringView digits = name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 3 || digits.front() == u'0') return 0;
    int n = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n >= 2 && n <= kMaxNumber ? n : 0;
}

// The number of the newest log name in the folder, 1 when there is none. Older ones were set aside.
int HighestNumber(const QString& folder) {
    int highest = 1;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        highest = std::max(highest, LogNumber(name));
    return highest;
}

QString Shown(const QString& path) {
    return QFileInfo(path).fileName();
}

QString CannotOpenMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Журнал ответов не ведётся: не удалось открыть файл «%1» (%2). "
                          "Тренировки идут как обычно, но ответы не записываются.")
        .arg(Shown(path), reason);
}

TOpenedLog Refused(TLogState state, const QString& path, const QString& message) {
    TOpenedLog opened;
    opened.Status = {state, message, path};
    return opened;
}

// The files SQLite keeps beside a database in WAL mode, which any connection to it makes. Those made
// while trying a file that is then not used go again, and so does a new log file that never got a byte:
// a file that could not be used leaves the folder as it was.
class TCompanions {
public:
    explicit TCompanions(const QString& path)
        : FPath(path), FHadFile(QFileInfo::exists(path)), FHadWal(QFileInfo::exists(path + Wal())),
          FHadShm(QFileInfo::exists(path + Shm())) {}
    ~TCompanions() {
        if (FKept) return;
        if (!FHadWal) QFile::remove(FPath + Wal());
        if (!FHadShm) QFile::remove(FPath + Shm());
        if (!FHadFile && QFileInfo(FPath).size() == 0) QFile::remove(FPath);
    }
    TCompanions(const TCompanions&) = delete;
    TCompanions& operator=(const TCompanions&) = delete;
    void Keep() { FKept = true; }

private:
    static QString Wal() { return QStringLiteral("-wal"); }
    static QString Shm() { return QStringLiteral("-shm"); }
    QString FPath;
    bool FHadFile, FHadWal, FHadShm;
    bool FKept = false;
};

// The kind of an existing file, read through a read-only connection so that a file that is not ours to
// change keeps every byte.
TLogProbe Probe(const QString& path) {
    TLogDb db(path, TLogDb::TMode::ReadOnly);
    return ProbeLog(db, true);
}

// WAL: a commit appends to one file and needs no flush to disk, and readers never wait for the writer.
// synchronous=NORMAL keeps every committed answer through a crash of the program; a power cut may take
// the last few commits, never the consistency of the file.
std::unique_ptr<TLogDb> StartUsing(const QString& path, int version, const QTimeZone& zone) {
    auto db = std::make_unique<TLogDb>(path, TLogDb::TMode::ReadWrite);
    db->Run(QStringLiteral("PRAGMA journal_mode = WAL"));
    db->Run(QStringLiteral("PRAGMA synchronous = NORMAL"));
    db->InTransaction(TLogDb::TTransaction::Write, [&] {
        MigrateLog(*db, version, zone);
        // A write that changes nothing, so that a file that cannot be written fails here, at the start,
        // and not at the first answer: SQLite opens a file it may not write read-only without a word,
        // and even lets a write transaction begin on it; only a page written shows it.
        db->Run(QStringLiteral("UPDATE schema_version SET version = version"));
    });
    return db;
}

QString SetAsideMessage(const QStringList& names, const QList<TLogKind>& kinds, const QString& path) {
    QStringList what;
    for (qsizetype i = 0; i < names.size(); ++i)
        what << QStringLiteral("«%1» %2").arg(names[i], kinds[i] == TLogKind::Foreign
                                                            ? QStringLiteral("не журнал ответов Velmo")
                                                            : QStringLiteral("повреждён"));
    return QStringLiteral("Файл журнала ответов %1; он оставлен как есть. "
                          "Ответы теперь записываются в новый журнал «%2».")
        .arg(what.join(QStringLiteral(", файл ")), Shown(path));
}

} // namespace

TOpenedLog OpenLogIn(const QString& folder, const QTimeZone& zone) {
    QStringList setAside;
    QList<TLogKind> kinds;
    QString path = QDir(folder).filePath(kLogFileName.toString());
    try {
        for (int n = HighestNumber(folder); n <= kMaxNumber; ++n) {
            path = QDir(folder).filePath(NumberedName(n));
            const QFileInfo info(path);
            TCompanions companions(path);
            int version = 0;
            if (info.exists() || info.isSymLink()) {
                TLogProbe probe{TLogKind::Foreign, 0};
                // A folder, a device or a dangling link under the log's name is nothing to open.
                if (info.isFile()) probe = Probe(path);
                if (probe.Kind == TLogKind::Foreign || probe.Kind == TLogKind::Damaged) {
                    setAside << info.fileName();
                    kinds << probe.Kind;
                    continue;
                }
                if (probe.Version > kLogVersion)
                    return Refused(TLogState::NewerSchema, path,
                                   QStringLiteral("Журнал ответов «%1» записан более новой версией Velmo, "
                                                  "и эта версия не может его вести. Файл оставлен как "
                                                  "есть; тренировки идут как обычно, но ответы не "
                                                  "записываются.")
                                       .arg(info.fileName()));
                version = probe.Version;
            }
            TOpenedLog opened;
            opened.Db = StartUsing(path, version, zone);
            companions.Keep();
            if (setAside.isEmpty())
                opened.Status = {TLogState::Ok, QString(), path};
            else
                opened.Status = {TLogState::StartedAnew, SetAsideMessage(setAside, kinds, path), path};
            return opened;
        }
        const QString crowded = QStringLiteral("слишком много отложенных журналов");
        return Refused(TLogState::CannotOpen, path, CannotOpenMessage(path, crowded));
    } catch (const TSqlFailure& failure) {
        return Refused(TLogState::CannotOpen, path, CannotOpenMessage(path, failure.Reason()));
    } catch (const std::exception& error) {
        return Refused(
            TLogState::CannotOpen, path,
            CannotOpenMessage(
                path, QStringLiteral("непредвиденная ошибка: %1").arg(QString::fromLocal8Bit(error.what()))));
    }
}

QString WriteFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Журнал ответов больше не ведётся: не удалось записать в файл «%1» (%2). "
                          "Прежние ответы в нём сохранены; тренировки идут как обычно, но новые ответы "
                          "не записываются.")
        .arg(Shown(path), reason);
}
