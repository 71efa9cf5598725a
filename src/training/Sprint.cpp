/*
 * Stores timed rounds in the log and finds the best one per drill and interval. One description,
 * kBestSprints, serves both the check made when a round is kept and the list of records, so the
 * two agree on what is best. ReadRound turns the rows of either query into TSprint.
 */
#include "Sprint.h"

#include "BestRows.h"
#include "LogSchema.h"

#include <QVariant>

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

// ReadRound reads these by position and KeepSprint binds its values in the same order, so a change
// here must be made in all three places. It must also stay defined before kBestSprints, which
// copies it.
const QString kColumns = QStringLiteral("drill, lo, hi, started_at_ms, duration_ms, asked, right_answers");
// The best round of a drill and interval: the most right answers, of equal ones the earliest. A round
// without a right answer has nothing in it to beat.
const TBestRows kBestSprints{QStringLiteral("sprint"),
                             kColumns,
                             {QStringLiteral("drill"), QStringLiteral("lo"), QStringLiteral("hi")},
                             QStringLiteral("right_answers > 0"),
                             QStringLiteral("right_answers DESC, started_at_ms, id")};

} // namespace

TSprintKept KeepSprint(const QString& logPath, const TSprint& sprint, const QTimeZone& zone) {
    TSprintKept kept;
    WriteToLog(logPath, QStringLiteral("Результат не записан"), [&](TLogDb& db) {
        // Read before the insert, so that the new round is not compared with itself.
        const std::optional<TSprint> earlier = ReadBestOfGroup<TSprint>(
            db, kBestSprints, {DrillCode(sprint.Drill), sprint.Lo, sprint.Hi}, ReadRound);
        QSqlQuery insert =
            db.Prepare(QStringLiteral("INSERT INTO sprint (%1, local_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(kColumns));
        const QVariantList values{
            DrillCode(sprint.Drill), sprint.Lo,    sprint.Hi,    sprint.StartedAtMs,
            sprint.DurationMs,       sprint.Asked, sprint.Right, LocalDay(sprint.StartedAtMs, zone)};
        TLogDb::Exec(insert, values);
        // A tie leaves the record with the earlier round: after 20 right answers, another 20 is no
        // best, but 21 is.
        kept.IsBest = sprint.Right > 0 && (!earlier || sprint.Right > earlier->Right);
        // With no earlier record and no right answer, this falls back to the round itself, which
        // makes HasBest false.
        kept.Best = earlier && !kept.IsBest ? *earlier : sprint;
    });
    return kept;
}

QList<TSprint> ReadSprintBests(TLogDb& db) {
    return ReadBestOfEach<TSprint>(
        db, kBestSprints,
        QStringLiteral("CASE drill WHEN 'letters' THEN 0 WHEN '99' THEN 1 ELSE 2 END, lo, hi"), ReadRound);
}

QList<TSprint> ReadSprintBests(const QString& logPath) {
    return ReadFromLog(logPath, [](TLogDb& db) { return ReadSprintBests(db); });
}
