#include "LogSchema.h"

#include "VelmoError.h"

#include <QFileInfo>
#include <QVariant>

#include <initializer_list>

namespace {

// "VLMO" in the file's header: tells a log from any other SQLite database before a table is read.
constexpr int kApplicationId = 0x564C4D4F;

struct TMigration {
    int Version;
    std::initializer_list<const char*> Statements;
};

// Times are milliseconds; a time that was never taken is NULL. The drill and direction are spelled out
// (DrillCode, DirectionCode) so that the file reads plainly in any SQLite tool.
const TMigration kMigrations[] = {
    {1,
     {"PRAGMA application_id = 1447841103", "CREATE TABLE schema_version (version INTEGER PRIMARY KEY)",
      "CREATE TABLE answer ("
      " id INTEGER PRIMARY KEY,"
      " drill TEXT NOT NULL CHECK (drill IN ('letters', '99', '999')),"
      " direction TEXT NOT NULL"
      "  CHECK (direction IN ('letter-digit', 'number-letters', 'number-image', 'image-number')),"
      " item TEXT NOT NULL,"
      " shown_at_ms INTEGER NOT NULL,"
      " think_ms INTEGER CHECK (think_ms >= 0),"
      " right_ms INTEGER CHECK (right_ms >= 0),"
      " hint_shown INTEGER NOT NULL CHECK (hint_shown IN (0, 1)),"
      " answer_shown INTEGER NOT NULL CHECK (answer_shown IN (0, 1)),"
      " unanswered INTEGER NOT NULL CHECK (unanswered IN (0, 1)))",
      // A wrong answer that is another item's right one; seq keeps the order they were given in.
      "CREATE TABLE confusion ("
      " answer_id INTEGER NOT NULL REFERENCES answer (id),"
      " seq INTEGER NOT NULL,"
      " given TEXT NOT NULL,"
      " PRIMARY KEY (answer_id, seq)) WITHOUT ROWID"}},
    // The statistics group by item and sort by time; without these they read the whole table once more
    // for every grouping, which a log of years makes slow.
    {2,
     {"CREATE INDEX answer_by_item ON answer (drill, direction, item)",
      "CREATE INDEX answer_by_time ON answer (shown_at_ms)"}},
};

static_assert(std::size(kMigrations) == kLogVersion, "one migration per version");

} // namespace

TLogProbe ProbeLog(TLogDb& db, bool checkPages) {
    try {
        const int applicationId = db.Value(QStringLiteral("PRAGMA application_id")).toInt();
        if (db.Value(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0) return {};
        if (applicationId != kApplicationId) return {TLogKind::Foreign, 0};
        int version = 0;
        try {
            version = LogVersion(db);
        } catch (const TSqlFailure&) {
            // Ours by its header, but without the table every version has.
            return {TLogKind::Damaged, 0};
        }
        if (version < 1) return {TLogKind::Damaged, 0};
        // A newer program's file is not ours to judge; an older or current one must hold together before
        // answers are added to it, or the damage would only surface at the first write, mid-drill.
        if (checkPages && version <= kLogVersion &&
            db.Value(QStringLiteral("PRAGMA quick_check(1)")).toString() != u"ok")
            return {TLogKind::Damaged, version};
        return {TLogKind::Log, version};
    } catch (const TSqlFailure& failure) {
        if (failure.IsDamage()) return {TLogKind::Damaged, 0};
        throw;
    }
}

int LogVersion(TLogDb& db) {
    const QVariant version = db.Value(QStringLiteral("SELECT max(version) FROM schema_version"));
    return version.isNull() ? 0 : version.toInt();
}

void MigrateLog(TLogDb& db, int version) {
    for (const TMigration& migration : kMigrations) {
        if (migration.Version <= version) continue;
        for (const char* statement : migration.Statements)
            db.Run(QString::fromLatin1(statement));
        // Prepared only now: before the first migration there is no table to prepare it against.
        QSqlQuery record = db.Prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        record.bindValue(0, migration.Version);
        TLogDb::Exec(record);
    }
}

std::unique_ptr<TLogDb> OpenLogForReading(const QString& path) {
    const QFileInfo info(path);
    // SQLite would make an empty database of a name that does not exist.
    if (!info.isFile())
        throw TVelmoError(QStringLiteral("Журнал ответов «%1» не найден.").arg(info.fileName()));
    try {
        auto db = std::make_unique<TLogDb>(path, TLogDb::TMode::ReadWrite);
        // Read-write only so that the last connection to close tidies the WAL files away as the log's
        // own would; no statement through it may write.
        db->Run(QStringLiteral("PRAGMA query_only = 1"));
        const TLogProbe probe = ProbeLog(*db, false);
        if (probe.Kind != TLogKind::Log || probe.Version > kLogVersion)
            throw TVelmoError(
                QStringLiteral("Файл «%1» не журнал ответов этой версии Velmo.").arg(info.fileName()));
        return db;
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(path, failure);
    }
}

void ThrowReadFailure(const QString& path, const TSqlFailure& failure) {
    throw TVelmoError(QStringLiteral("Не удалось прочитать журнал ответов «%1» (%2).")
                          .arg(QFileInfo(path).fileName(), failure.Reason()));
}
