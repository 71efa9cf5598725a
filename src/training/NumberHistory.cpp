#include "NumberHistory.h"

#include "LogDb.h"
#include "LogSchema.h"

#include <QVariant>

#include <memory>
#include <stdexcept>

namespace {

const QString kBestOrder = QStringLiteral("ORDER BY score DESC, memorising_ms, id LIMIT 1");
// An attempt recalled with nothing typed, as Enter held down through every step leaves, is no attempt;
// earlier versions kept such rows.
const QString kTried = QStringLiteral("trim(typed) <> ''");

QVariant Ms(qint64 ms) {
    return ms < 0 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(ms);
}

TNumberBest ReadBest(const QSqlQuery& query) {
    return {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toLongLong(),
            query.value(3).toLongLong()};
}

std::optional<TNumberBest> EarlierBest(TLogDb& db, int digits) {
    QSqlQuery best = db.Prepare(
        QStringLiteral(
            "SELECT digits, score, memorising_ms, started_at_ms FROM number_attempt WHERE digits = ? AND ") +
        kTried + u' ' + kBestOrder);
    best.bindValue(0, digits);
    TLogDb::Exec(best);
    if (best.next()) return ReadBest(best);
    if (best.lastError().isValid()) throw TSqlFailure(best.lastError());
    return std::nullopt;
}

void InsertRecord(TLogDb& db, const TNumberRecord& record, const QTimeZone& zone) {
    QSqlQuery insert = db.Prepare(QStringLiteral(
        "INSERT INTO number_attempt (started_at_ms, local_day, digits, group_size, limit_ms, memorising_ms,"
        " recall_ms, right_digits, score, number, typed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariantList values{record.StartedAtMs,
                              LocalDay(record.StartedAtMs, zone),
                              record.Digits,
                              record.Grouping,
                              record.LimitMs > 0 ? QVariant(record.LimitMs) : Ms(-1),
                              record.MemorisingMs,
                              record.RecallMs,
                              record.Right,
                              record.Score,
                              record.Number,
                              record.Typed};
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(i, values[i]);
    TLogDb::Exec(insert);
}

// The same rows the answer log's own thread writes for a drill's question; the triggers of the log count
// them into the statistics as they do those.
void InsertAnswers(TLogDb& db, const QList<TAnswer>& answers, const QTimeZone& zone) {
    QSqlQuery insert = db.Prepare(QStringLiteral(
        "INSERT INTO answer (drill, direction, item, shown_at_ms, think_ms, right_ms, hint_shown,"
        " answer_shown, unanswered, local_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery confusion =
        db.Prepare(QStringLiteral("INSERT INTO confusion (answer_id, seq, given) VALUES (?, ?, ?)"));
    for (const TAnswer& answer : answers) {
        const QVariantList values{DrillCode(answer.Drill),
                                  DirectionCode(answer.Direction),
                                  answer.Key,
                                  answer.ShownAtMs,
                                  Ms(answer.MsToFirstKey),
                                  Ms(answer.MsToRight),
                                  int(answer.HintShown),
                                  int(answer.AnswerShown),
                                  int(answer.Unanswered),
                                  LocalDay(answer.ShownAtMs, zone)};
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        TLogDb::Exec(insert);
        const QVariant id = insert.lastInsertId();
        for (qsizetype seq = 0; seq < answer.Confusions.size(); ++seq) {
            confusion.bindValue(0, id);
            confusion.bindValue(1, qint64(seq));
            confusion.bindValue(2, answer.Confusions[seq]);
            TLogDb::Exec(confusion);
        }
    }
}

} // namespace

TNumberRecord NumberRecord(const TNumberAttempt& attempt) {
    TNumberRecord record;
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
    return record;
}

TNumberKept KeepNumberAttempt(const QString& logPath, const TNumberAttempt& attempt, const QTimeZone& zone) {
    if (attempt.Phase() != TNumberPhase::Done)
        throw std::invalid_argument("number history: the attempt has not ended");
    TNumberKept kept;
    WriteToLog(logPath, QStringLiteral("Попытка не записана"), [&](TLogDb& db) {
        const TNumberRecord record = NumberRecord(attempt);
        const std::optional<TNumberBest> earlier = EarlierBest(db, record.Digits);
        InsertRecord(db, record, zone);
        InsertAnswers(db, NumberAnswers(attempt), zone);
        // The order of kBestOrder: an earlier attempt wins a tie of score and time.
        kept.IsBest = !earlier || record.Score > earlier->Score ||
                      (record.Score == earlier->Score && record.MemorisingMs < earlier->MemorisingMs);
        kept.Best = kept.IsBest
                        ? TNumberBest{record.Digits, record.Score, record.MemorisingMs, record.StartedAtMs}
                        : *earlier;
    });
    return kept;
}

QList<TNumberRecord> ReadNumberHistory(const QString& logPath) {
    const std::unique_ptr<TLogDb> db = OpenLogForReading(logPath);
    QList<TNumberRecord> records;
    try {
        QSqlQuery query = db->Run(QStringLiteral("SELECT id, started_at_ms, digits, group_size, limit_ms, "
                                                 "memorising_ms, recall_ms, right_digits,"
                                                 " score, number, typed FROM number_attempt WHERE ") +
                                  kTried + QStringLiteral(" ORDER BY id"));
        while (query.next()) {
            TNumberRecord r;
            r.Id = query.value(0).toLongLong();
            r.StartedAtMs = query.value(1).toLongLong();
            r.Digits = query.value(2).toInt();
            r.Grouping = query.value(3).toInt();
            r.LimitMs = query.value(4).isNull() ? 0 : query.value(4).toLongLong();
            r.MemorisingMs = query.value(5).toLongLong();
            r.RecallMs = query.value(6).toLongLong();
            r.Right = query.value(7).toInt();
            r.Score = query.value(8).toInt();
            r.Number = query.value(9).toString();
            r.Typed = query.value(10).toString();
            records << r;
        }
        if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(logPath, failure);
    }
    return records;
}

QList<TNumberBest> ReadNumberBests(const QString& logPath) {
    const std::unique_ptr<TLogDb> db = OpenLogForReading(logPath);
    QList<TNumberBest> bests;
    try {
        QSqlQuery query = db->Run(
            QStringLiteral("SELECT digits, score, memorising_ms, started_at_ms FROM number_attempt AS a"
                           " WHERE id = (SELECT id FROM number_attempt WHERE digits = a.digits AND ") +
            kTried + u' ' + kBestOrder + QStringLiteral(") ORDER BY digits"));
        while (query.next())
            bests << ReadBest(query);
        if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(logPath, failure);
    }
    return bests;
}
