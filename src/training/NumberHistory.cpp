/*
 * Keeps finished number attempts in the number_attempt table of the log and reads them back as
 * histories, bests and uses of journeys. KeepNumberAttempt is the writing path: it finds the
 * earlier best, inserts the attempt and adds its wrong groups as answers, all within one
 * WriteToLog call. The readers work on an open TLogDb, and overloads taking a path wrap them in
 * ReadFromLog. Rows are read by column position, so each SELECT and its reading function must
 * change together.
 */
#include "NumberHistory.h"

#include "BestRows.h"
#include "LogRows.h"
#include "LogSchema.h"

#include <QVariant>

#include <stdexcept>

namespace {

// An attempt recalled with nothing typed, as Enter held down through every step leaves, is no attempt;
// earlier versions kept such rows.
const QString kTried = QStringLiteral("trim(typed) <> ''");

// The best attempt at a length: the highest score, of equal ones the quickest memorisation, then the
// earliest.
const TBestRows kBestAttempts{QStringLiteral("number_attempt"),
                              QStringLiteral("digits, score, memorising_ms, started_at_ms, discipline"),
                              {QStringLiteral("discipline"), QStringLiteral("digits")},
                              kTried,
                              QStringLiteral("score DESC, memorising_ms, id")};

// The discipline as the log names it.
QString DisciplineCode(TSheetDiscipline discipline) {
    // These texts are stored in the rows and compared again on reading; changing one would cut the
    // attempts already written off from their discipline. Numbers leaves the switch and shares the
    // final return, which also gives the function a value after the switch.
    switch (discipline) {
    case TSheetDiscipline::Binary:
        return QStringLiteral("binary");
    case TSheetDiscipline::Spoken:
        return QStringLiteral("spoken");
    case TSheetDiscipline::Numbers:
        break;
    }
    return QStringLiteral("numbers");
}

// Follows the column list of kBestAttempts: digits, score, memorising_ms, started_at_ms. The fifth
// column, the discipline, is left for ReadNumberBests.
TNumberBest ReadBest(const QSqlQuery& query) {
    return {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toLongLong(),
            query.value(3).toLongLong()};
}

// The positions are those of the SELECT in ReadNumberHistory; a column added in the middle there
// would shift every field after it.
TNumberRecord ReadRecord(const QSqlQuery& query) {
    TNumberRecord r;
    r.Id = query.value(0).toLongLong();
    r.StartedAtMs = query.value(1).toLongLong();
    r.Digits = query.value(2).toInt();
    r.Grouping = query.value(3).toInt();
    // NULL stands for "no limit" in the table and 0 in the record; InsertRecord makes the opposite
    // change.
    r.LimitMs = query.value(4).isNull() ? 0 : query.value(4).toLongLong();
    r.MemorisingMs = query.value(5).toLongLong();
    r.RecallMs = query.value(6).toLongLong();
    r.Right = query.value(7).toInt();
    r.Score = query.value(8).toInt();
    r.Number = query.value(9).toString();
    r.Typed = query.value(10).toString();
    r.Journey = query.value(11).toString();
    // Numbers is the starting value, and only an exact match with one of the other two codes
    // replaces it.
    r.Discipline = TSheetDiscipline::Numbers;
    for (const TSheetDiscipline d : {TSheetDiscipline::Binary, TSheetDiscipline::Spoken})
        if (query.value(12).toString() == DisciplineCode(d)) r.Discipline = d;
    return r;
}

// Writes one row. The local day is worked out from the start time in `zone` and stored, so the row
// keeps that day even if it is later read in another time zone.
void InsertRecord(TLogDb& db, const TNumberRecord& record, const QTimeZone& zone) {
    QSqlQuery insert = db.Prepare(QStringLiteral(
        "INSERT INTO number_attempt (started_at_ms, local_day, digits, group_size, limit_ms, memorising_ms,"
        " recall_ms, right_digits, score, number, typed, journey, discipline) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "?, ?,"
        " ?, ?, ?, ?)"));
    // Thirteen values, in the order of the columns named above; binding is by position, so the two
    // lists must stay in step. An empty journey is written as NULL, which is what ReadJourneyUses
    // leaves out.
    const QVariantList values{record.StartedAtMs,
                              LocalDay(record.StartedAtMs, zone),
                              record.Digits,
                              record.Grouping,
                              record.LimitMs > 0 ? QVariant(record.LimitMs) : NullableMs(-1),
                              record.MemorisingMs,
                              record.RecallMs,
                              record.Right,
                              record.Score,
                              record.Number,
                              record.Typed,
                              record.Journey.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                       : record.Journey,
                              DisciplineCode(record.Discipline)};
    TLogDb::Exec(insert, values);
}

} // namespace

// Copies the attempt into the form the table holds. The digit count comes from the attempt's
// settings, which EndListening shortens, so it agrees with the number. The times are final only
// once the attempt is Done, and Id is left alone because it is read from the table.
TNumberRecord NumberRecord(const TNumberAttempt& attempt) {
    TNumberRecord record;
    record.Discipline = attempt.Settings().Discipline;
    record.StartedAtMs = attempt.StartedAtMs();
    record.Digits = attempt.Settings().Digits;
    record.Grouping = attempt.Settings().Grouping;
    record.LimitMs = attempt.Settings().LimitMs;
    record.MemorisingMs = attempt.MemorisingMs();
    record.RecallMs = attempt.RecallMs();
    record.Right = attempt.Result().Right;
    record.Score = attempt.Result().Score;
    record.Number = attempt.Number();
    record.Typed = attempt.Typed();
    record.Journey = attempt.Journey();
    return record;
}

TNumberKept KeepNumberAttempt(const QString& logPath, const TNumberAttempt& attempt, const QTimeZone& zone) {
    // Checked before the log is touched: until the end there is no score and no padded recall to
    // store.
    if (attempt.Phase() != TNumberPhase::Done)
        throw std::invalid_argument("number history: the attempt has not ended");
    TNumberKept kept;
    // The lambda fills `kept` by reference, so the result is complete only once WriteToLog has
    // returned.
    WriteToLog(logPath, QStringLiteral("Попытка не записана"), [&](TLogDb& db) {
        const TNumberRecord record = NumberRecord(attempt);
        // Has to run before the insert, or the new row could be found as its own rival. The two
        // values follow the group columns of kBestAttempts, discipline and then digits, so
        // attempts of other lengths do not compete.
        const std::optional<TNumberBest> earlier = ReadBestOfGroup<TNumberBest>(
            db, kBestAttempts, {DisciplineCode(record.Discipline), record.Digits}, ReadBest);
        InsertRecord(db, record, zone);
        // Each wrong group of the number goes in as an answer of its own, next to the attempt's
        // row.
        TLogRows rows(db, zone);
        for (const TAnswer& answer : NumberAnswers(attempt))
            rows.Add(answer);
        // The order of kBestAttempts: an earlier attempt wins a tie of score and time.
        kept.IsBest = !earlier || record.Score > earlier->Score ||
                      (record.Score == earlier->Score && record.MemorisingMs < earlier->MemorisingMs);
        // Against an earlier 38 in 60000 ms, a new 38 in 55000 ms is the best, and a 38 in 60000
        // ms is not. When IsBest is false, `earlier` holds a value, since its absence alone makes
        // the attempt the best.
        kept.Best = kept.IsBest
                        ? TNumberBest{record.Digits, record.Score, record.MemorisingMs, record.StartedAtMs}
                        : *earlier;
    });
    return kept;
}

// Lists the attempts of one discipline in the order of their ids, leaving out those with nothing
// typed.
QList<TNumberRecord> ReadNumberHistory(TLogDb& db, TSheetDiscipline discipline) {
    QSqlQuery query =
        db.Prepare(QStringLiteral("SELECT id, started_at_ms, digits, group_size, limit_ms, "
                                  "memorising_ms, recall_ms, right_digits, score, number, typed,"
                                  " journey, discipline FROM number_attempt WHERE discipline = ? AND ") +
                   kTried + QStringLiteral(" ORDER BY id"));
    TLogDb::Exec(query, {DisciplineCode(discipline)});
    return ReadRows<TNumberRecord>(query, ReadRecord);
}

QList<TNumberBest> ReadNumberBests(TLogDb& db, TSheetDiscipline discipline) {
    const QString code = DisciplineCode(discipline);
    QList<TNumberBest> bests;
    // The query yields the best for every pair of discipline and length. The discipline travels
    // beside each best as column 4, and the loop keeps only those of the one asked for.
    for (const auto& [best, of] : ReadBestOfEach<std::pair<TNumberBest, QString>>(
             db, kBestAttempts, QStringLiteral("digits"),
             [](const QSqlQuery& query) { return std::pair(ReadBest(query), query.value(4).toString()); }))
        if (of == code) bests << best;
    return bests;
}

// Gives one entry for each journey name: how many attempts used it and when the latest of them
// started.
QList<TJourneyUses> ReadJourneyUses(TLogDb& db) {
    QSqlQuery query = db.Run(QStringLiteral("SELECT journey, count(*), max(started_at_ms) FROM number_attempt"
                                            " WHERE journey IS NOT NULL GROUP BY journey ORDER BY journey"));
    return ReadRows<TJourneyUses>(query, [](const QSqlQuery& row) {
        return TJourneyUses{row.value(0).toString(), row.value(1).toInt(), row.value(2).toLongLong()};
    });
}

QList<TJourneyUses> ReadJourneyUses(const QString& logPath) {
    return ReadFromLog(logPath, [](TLogDb& db) { return ReadJourneyUses(db); });
}

// Changes the name in all attempts that carry exactly the old one; if there are none, nothing
// changes. The table knows a journey only by its name, so renaming to one already in use merges
// the two in ReadJourneyUses.
void RenameJourneyInLog(const QString& logPath, const QString& oldName, const QString& newName) {
    WriteToLog(logPath, QStringLiteral("Новое название маршрута не записано"), [&](TLogDb& db) {
        QSqlQuery update =
            db.Prepare(QStringLiteral("UPDATE number_attempt SET journey = ? WHERE journey = ?"));
        // The order follows the placeholders: the new name is for SET, the old one for WHERE.
        TLogDb::Exec(update, {newName, oldName});
    });
}

// Inside the lambda the TLogDb argument picks the other overload, so this does not call itself.
QList<TNumberRecord> ReadNumberHistory(const QString& logPath, TSheetDiscipline discipline) {
    return ReadFromLog(logPath, [discipline](TLogDb& db) { return ReadNumberHistory(db, discipline); });
}

QList<TNumberBest> ReadNumberBests(const QString& logPath, TSheetDiscipline discipline) {
    return ReadFromLog(logPath, [discipline](TLogDb& db) { return ReadNumberBests(db, discipline); });
}
