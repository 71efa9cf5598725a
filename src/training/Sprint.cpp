#include "Sprint.h"

#include "LogSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace {

TSprint ReadRound(const QSqlQuery& query) {
    TSprint s;
    s.Drill = DrillFromCode(query.value(0).toString()).value_or(TLogDrill::Letters);
    s.Lo = query.value(1).toInt();
    s.Hi = query.value(2).toInt();
    s.StartedAtMs = query.value(3).toLongLong();
    s.DurationMs = query.value(4).toLongLong();
    s.Asked = query.value(5).toInt();
    s.Right = query.value(6).toInt();
    return s;
}

const QString kColumns = QStringLiteral("drill, lo, hi, started_at_ms, duration_ms, asked, right_answers");
// The best round first: the most right answers, of equal ones the earliest.
const QString kBestOrder = QStringLiteral(" ORDER BY right_answers DESC, started_at_ms, id LIMIT 1");

std::optional<TSprint> EarlierBest(TLogDb& db, const TSprint& sprint) {
    QSqlQuery query = db.Prepare(
        QStringLiteral("SELECT %1 FROM sprint WHERE drill = ? AND lo = ? AND hi = ? AND right_answers > 0")
            .arg(kColumns) +
        kBestOrder);
    query.bindValue(0, DrillCode(sprint.Drill));
    query.bindValue(1, sprint.Lo);
    query.bindValue(2, sprint.Hi);
    TLogDb::Exec(query);
    if (!query.next()) return std::nullopt;
    return ReadRound(query);
}

} // namespace

TSprintKept KeepSprint(const QString& logPath, const TSprint& sprint, const QTimeZone& zone) {
    TSprintKept kept;
    WriteToLog(logPath, QStringLiteral("Результат не записан"), [&](TLogDb& db) {
        const std::optional<TSprint> earlier = EarlierBest(db, sprint);
        QSqlQuery insert =
            db.Prepare(QStringLiteral("INSERT INTO sprint (%1, local_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(kColumns));
        const QVariantList values{
            DrillCode(sprint.Drill), sprint.Lo,    sprint.Hi,    sprint.StartedAtMs,
            sprint.DurationMs,       sprint.Asked, sprint.Right, LocalDay(sprint.StartedAtMs, zone)};
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        TLogDb::Exec(insert);
        kept.IsBest = sprint.Right > 0 && (!earlier || sprint.Right > earlier->Right);
        kept.Best = earlier && !kept.IsBest ? *earlier : sprint;
    });
    return kept;
}

QList<TSprint> ReadSprintBests(const QString& logPath) {
    const std::unique_ptr<TLogDb> db = OpenLogForReading(logPath);
    QList<TSprint> bests;
    try {
        QSqlQuery query =
            db->Run(QStringLiteral("SELECT %1 FROM sprint AS s WHERE id = (SELECT id FROM sprint"
                                   " WHERE drill = s.drill AND lo = s.lo AND hi = s.hi AND right_answers > 0")
                        .arg(kColumns) +
                    kBestOrder +
                    QStringLiteral(
                        ") ORDER BY CASE drill WHEN 'letters' THEN 0 WHEN '99' THEN 1 ELSE 2 END, lo, hi"));
        while (query.next())
            bests << ReadRound(query);
        if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(logPath, failure);
    }
    return bests;
}
