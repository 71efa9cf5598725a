/*
 * Stores finished date attempts as rows, with their lists packed into two text columns, and reads
 * them back whole or as the best for each count of dates. Keeping an attempt checks its lists,
 * reads the earlier best, inserts the row and then adds the answers drawn from wrong years.
 * ShownText and RecalledText write what ReadDatesRecord parses, so the three must change together.
 */
#include "DatesHistory.h"

#include "BestRows.h"
#include "LogRows.h"
#include "LogSchema.h"

#include <QVariant>

#include <stdexcept>

namespace {

// The columns stand in the order ReadDatesBest reads them, and the condition 1 admits any attempt.
// An attempt with 20 half points in 60000 ms ranks above 20 in 70000 ms and above 18 in 30000 ms.
// KeepDatesAttempt repeats this order by hand, so both must change together.
const TBestRows kBestDates{QStringLiteral("dates_attempt"),
                           QStringLiteral("dates, half_points, memorising_ms, started_at_ms"),
                           {QStringLiteral("dates")},
                           QStringLiteral("1"),
                           QStringLiteral("half_points DESC, memorising_ms, id")};

TDatesBest ReadDatesBest(const QSqlQuery& query) {
    return {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toLongLong(),
            query.value(3).toLongLong()};
}

// The codes are kept in the file: with another code for Thousands, attempts already stored under
// "1+3" would read back as Halves.
QString SplitCode(TYearSplit split) {
    return split == TYearSplit::Thousands ? QStringLiteral("1+3") : QStringLiteral("2+2");
}

// The dates as the file keeps them: a "year<TAB>event" line for each, in the order memorised; and the
// recall, an "index<TAB>year" line for each event in the order it came back, the year empty for a blank.
QString ShownText(const TDatesRecord& record) {
    QStringList lines;
    for (int i = 0; i < record.Count(); ++i)
        lines << QString::number(record.Years[i]) + u'\t' + record.Events[i];
    return lines.join(u'\n');
}

// A typed year 0 is written as 0 and so stays apart from a blank, which leaves nothing after the
// tab.
QString RecalledText(const TDatesRecord& record) {
    QStringList lines;
    for (int i = 0; i < record.Count(); ++i)
        lines << QString::number(record.Order[i]) + u'\t' +
                     (record.Typed[i] ? QString::number(*record.Typed[i]) : QString());
    return lines.join(u'\n');
}

TDatesRecord ReadDatesRecord(const QSqlQuery& query) {
    TDatesRecord r;
    r.Id = query.value(0).toLongLong();
    r.StartedAtMs = query.value(1).toLongLong();
    r.Split = query.value(2).toString() == SplitCode(TYearSplit::Thousands) ? TYearSplit::Thousands
                                                                            : TYearSplit::Halves;
    r.LimitMs = query.value(3).isNull() ? 0 : query.value(3).toLongLong();
    r.MemorisingMs = query.value(4).toLongLong();
    r.RecallMs = query.value(5).toLongLong();
    r.Right = query.value(6).toInt();
    r.Wrong = query.value(7).toInt();
    r.HalfPoints = query.value(8).toInt();
    for (const QString& line : query.value(9).toString().split(u'\n')) {
        r.Years << line.section(u'\t', 0, 0).toInt();
        // Takes all that follows the first tab, so an event with a tab of its own comes back
        // whole.
        r.Events << line.section(u'\t', 1);
    }
    for (const QString& line : query.value(10).toString().split(u'\n')) {
        r.Order << line.section(u'\t', 0, 0).toInt();
        const QString year = line.section(u'\t', 1);
        r.Typed << (year.isEmpty() ? std::nullopt : std::optional(year.toInt()));
    }
    return r;
}

// Loops run to Count() over all four lists, so their lengths must match; an attempt without dates
// is refused too.
void CheckRecord(const TDatesRecord& record) {
    const qsizetype n = record.Years.size();
    if (n == 0 || record.Events.size() != n || record.Order.size() != n || record.Typed.size() != n)
        throw std::invalid_argument("dates history: the dates, the order and the recall must agree");
}

} // namespace

// For 1987 typed as 1967, Halves skips the equal 19 and gives key 87 with confusion 67; Thousands
// gives key 987 with confusion 967. Under Thousands, 2987 typed for 1987 gives nothing, as the
// first digit has no image.
QList<TAnswer> DatesAnswers(const TDatesRecord& record) {
    CheckRecord(record);
    QList<TAnswer> answers;
    for (int i = 0; i < record.Count(); ++i) {
        const std::optional<int> typed = record.Typed[i];
        // Typed follows the recall order and Years the list: with Order[0] = 2, the first typed
        // year is compared with Years[2].
        const int shown = record.Years[record.Order[i]];
        if (!typed || *typed == shown) continue;
        // Padding lines the digits up: 476 becomes 0476, with halves 04 and 76. Of a longer typed
        // number only the last four digits count.
        const QString year = QString::number(shown).rightJustified(4, u'0');
        const QString given = QString::number(*typed).rightJustified(4, u'0').right(4);
        // The parts of the year that have an image: both halves, or the last three digits.
        const QList<std::pair<int, int>> parts = record.Split == TYearSplit::Halves
                                                     ? QList<std::pair<int, int>>{{0, 2}, {2, 2}}
                                                     : QList<std::pair<int, int>>{{1, 3}};
        for (const auto& [from, length] : parts) {
            if (year.mid(from, length) == given.mid(from, length)) continue;
            TAnswer answer;
            answer.Drill = length == 2 ? TLogDrill::Images99 : TLogDrill::Images999;
            answer.Direction = TLogDirection::NumberToImage;
            answer.Key = year.mid(from, length);
            answer.ShownAtMs = record.StartedAtMs;
            // Unanswered makes TCardDeck::Grade give Again, and the confusion below keeps IsGlance
            // from taking this for a glance.
            answer.Unanswered = true;
            answer.Confusions << given.mid(from, length);
            answers << answer;
        }
    }
    return answers;
}

TDatesKept KeepDatesAttempt(const QString& logPath, const TDatesRecord& record, const QTimeZone& zone) {
    CheckRecord(record);
    TDatesKept kept;
    WriteToLog(logPath, QStringLiteral("Попытка не записана"), [&](TLogDb& db) {
        // Must come before the insert: afterwards the new row could be found as the earlier best
        // and, not beating itself, would not be reported as a best.
        const std::optional<TDatesBest> earlier =
            ReadBestOfGroup<TDatesBest>(db, kBestDates, {record.Count()}, ReadDatesBest);
        QSqlQuery insert = db.Prepare(QStringLiteral(
            "INSERT INTO dates_attempt (started_at_ms, local_day, dates, split, limit_ms,"
            " memorising_ms, recall_ms, right_years, wrong_years, half_points, shown, recalled)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        TLogDb::Exec(insert,
                     {record.StartedAtMs, LocalDay(record.StartedAtMs, zone), record.Count(),
                      SplitCode(record.Split), record.LimitMs > 0 ? QVariant(record.LimitMs) : NullableMs(-1),
                      record.MemorisingMs, record.RecallMs, record.Right, record.Wrong, record.HalfPoints,
                      ShownText(record), RecalledText(record)});
        TLogRows rows(db, zone);
        for (const TAnswer& answer : DatesAnswers(record))
            rows.Add(answer);
        // The order of kBestDates: an earlier attempt wins a tie of points and time.
        kept.IsBest =
            !earlier || record.HalfPoints > earlier->HalfPoints ||
            (record.HalfPoints == earlier->HalfPoints && record.MemorisingMs < earlier->MemorisingMs);
        // IsBest is true whenever there is no earlier attempt, so earlier has a value where it is
        // dereferenced.
        kept.Best = kept.IsBest ? TDatesBest{record.Count(), record.HalfPoints, record.MemorisingMs,
                                             record.StartedAtMs}
                                : *earlier;
    });
    return kept;
}

QList<TDatesRecord> ReadDatesHistory(TLogDb& db) {
    // ReadDatesRecord reads by position, so the columns must keep this order.
    QSqlQuery query = db.Run(QStringLiteral(
        "SELECT id, started_at_ms, split, limit_ms, memorising_ms, recall_ms, right_years, wrong_years,"
        " half_points, shown, recalled FROM dates_attempt ORDER BY id"));
    return ReadRows<TDatesRecord>(query, ReadDatesRecord);
}

QList<TDatesBest> ReadDatesBests(TLogDb& db) {
    return ReadBestOfEach<TDatesBest>(db, kBestDates, QStringLiteral("dates"), ReadDatesBest);
}

QList<TDatesRecord> ReadDatesHistory(const QString& logPath) {
    return ReadFromLog(logPath, [](TLogDb& db) { return ReadDatesHistory(db); });
}

QList<TDatesBest> ReadDatesBests(const QString& logPath) {
    return ReadFromLog(logPath, [](TLogDb& db) { return ReadDatesBests(db); });
}
