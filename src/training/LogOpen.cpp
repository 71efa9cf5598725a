#include "LogOpen.h"

#include "LogSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A folder that holds this many set-aside logs has something else wrong with it.
constexpr int kMaxNumber = 999;

QString NumberedName(int n) {
    if (n == 1) return kLogFileName.toString();
    return QStringLiteral("velmo-log-%1.sqlite").arg(n);
}

// The number of the newest log name in the folder, 1 when there is none. Older ones were set aside.
int HighestNumber(const QString& folder) {
    static const QRegularExpression numbered(QStringLiteral("^velmo-log-([2-9]|[1-9][0-9]{1,2})\\.sqlite$"));
    int highest = 1;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch()) highest = std::max(highest, match.captured(1).toInt());
    }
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

// The kind of an existing file, read through a read-only connection so that a file that is not ours to
// change keeps every byte. The connection's shared-memory and WAL files are removed again when they did
// not exist before and the file is left alone.
TLogProbe Probe(const QString& path) {
    const QString wal = path + QStringLiteral("-wal"), shm = path + QStringLiteral("-shm");
    const bool hadWal = QFileInfo::exists(wal), hadShm = QFileInfo::exists(shm);
    TLogProbe probe;
    {
        TLogDb db(path, TLogDb::TMode::ReadOnly);
        probe = ProbeLog(db, true);
    }
    const bool usable =
        probe.Kind == TLogKind::Empty || (probe.Kind == TLogKind::Log && probe.Version <= kLogVersion);
    if (!usable) {
        if (!hadWal) QFile::remove(wal);
        if (!hadShm) QFile::remove(shm);
    }
    return probe;
}

// WAL: a commit appends to one file and needs no flush to disk, and readers never wait for the writer.
// synchronous=NORMAL keeps every committed answer through a crash of the program; a power cut may take
// the last few commits, never the consistency of the file.
std::unique_ptr<TLogDb> StartUsing(const QString& path, int version) {
    auto db = std::make_unique<TLogDb>(path, TLogDb::TMode::ReadWrite);
    db->Run(QStringLiteral("PRAGMA journal_mode = WAL"));
    db->Run(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Taken even when there is nothing to migrate: a file that cannot be written fails here, at the
    // start, and not at the first answer.
    db->Run(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        MigrateLog(*db, version);
        db->Run(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            db->Run(QStringLiteral("ROLLBACK"));
        } catch (const TSqlFailure&) {
        }
        throw;
    }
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

TOpenedLog OpenLogIn(const QString& folder) {
    QStringList setAside;
    QList<TLogKind> kinds;
    QString path = QDir(folder).filePath(kLogFileName.toString());
    try {
        for (int n = HighestNumber(folder); n <= kMaxNumber; ++n) {
            path = QDir(folder).filePath(NumberedName(n));
            const QFileInfo info(path);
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
            opened.Db = StartUsing(path, version);
            if (setAside.isEmpty())
                opened.Status = {TLogState::Ok, QString(), path};
            else
                opened.Status = {TLogState::StartedAnew, SetAsideMessage(setAside, kinds, path), path};
            return opened;
        }
        return Refused(TLogState::CannotOpen, path,
                       CannotOpenMessage(path, QStringLiteral("слишком много "
                                                              "отложенных "
                                                              "журналов")));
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
