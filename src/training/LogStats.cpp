#include "LogStats.h"

#include "LogSchema.h"

#include <QDateTime>
#include <QVariant>

#include <algorithm>

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
// Whole days added before the division and taken off after, so that it rounds down for times before
// 1970 too (SQLite's integer division rounds towards zero).
constexpr qint64 kDayBias = 1000000;
constexpr qint64 kJulianDay1970 = 2440588;

// A median of the think times of each group, over the rows that have one: the middle one, or the mean
// of the middle two. `groups` is the grouping columns, `rows` the statement that gives them with
// think_ms.
QString MedianSql(const QString& groups, const QString& rows) {
    return QStringLiteral("SELECT %1, avg(think_ms) AS median FROM ("
                          " SELECT %1, think_ms,"
                          "  row_number() OVER (PARTITION BY %1 ORDER BY think_ms) AS rank,"
                          "  count(*) OVER (PARTITION BY %1) AS typed"
                          " FROM (%2) WHERE think_ms IS NOT NULL)"
                          " WHERE rank IN ((typed + 1) / 2, (typed + 2) / 2) GROUP BY %1")
        .arg(groups, rows);
}

qint64 Median(const QVariant& value) {
    return value.isNull() ? -1 : qRound64(value.toDouble());
}

// The local day of shown_at_ms in `zone`, as days since 1970-01-01, for the answers between `fromMs`
// and `toMs`: the zone's offset from UTC, spelled out for each stretch between its changes in that time.
QString LocalDaySql(const QTimeZone& zone, qint64 fromMs, qint64 toMs) {
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(fromMs, QTimeZone::utc());
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(toMs, QTimeZone::utc());
    qint64 offsetMs = zone.offsetFromUtc(from) * 1000LL;
    QString changes;
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to)) {
        const qint64 atMs = change.atUtc.toMSecsSinceEpoch();
        if (atMs > fromMs)
            changes += QStringLiteral(" WHEN shown_at_ms < %1 THEN %2").arg(atMs).arg(offsetMs);
        offsetMs = change.offsetFromUtc * 1000LL;
    }
    const QString offset = changes.isEmpty()
                               ? QString::number(offsetMs)
                               : QStringLiteral("CASE%1 ELSE %2 END").arg(changes).arg(offsetMs);
    return QStringLiteral("(shown_at_ms + (%1) + %2) / %3 - %4")
        .arg(offset)
        .arg(kDayBias * kDayMs)
        .arg(kDayMs)
        .arg(kDayBias);
}

struct TItemOrder {
    TLogDrill Drill;
    TLogDirection Direction;
    const QString& Key;
    bool operator<(const TItemOrder& other) const {
        if (Drill != other.Drill) return Drill < other.Drill;
        if (Direction != other.Direction) return Direction < other.Direction;
        if (Key.size() != other.Key.size()) return Key.size() < other.Key.size();
        return Key < other.Key;
    }
};

TItemOrder OrderOf(const TItemStats& item) {
    return {item.Drill, item.Direction, item.Key};
}

TItemOrder OrderOf(const TConfusionStats& confusion) {
    return {confusion.Drill, confusion.Direction, confusion.Key};
}

// A row whose drill or direction this version does not know (a file edited by hand) is left out
// rather than shown as something it is not.
bool ReadItem(const QSqlQuery& query, TLogDrill& drill, TLogDirection& direction, QString& key) {
    const std::optional<TLogDrill> d = DrillFromCode(query.value(0).toString());
    const std::optional<TLogDirection> r = DirectionFromCode(query.value(1).toString());
    if (!d || !r) return false;
    drill = *d;
    direction = *r;
    key = query.value(2).toString();
    return true;
}

QList<TItemStats> ReadItems(TLogDb& db) {
    const QString item = QStringLiteral("drill, direction, item");
    // With exactly one max() among the aggregates, SQLite takes the bare think_ms from the row that
    // holds the maximum: the latest question's.
    QSqlQuery query = db.Run(
        QStringLiteral("SELECT t.drill, t.direction, t.item, t.answers, t.hints, t.shown, t.last_seen,"
                       " t.last_think, m.median FROM ("
                       "  SELECT %1, count(*) AS answers, sum(hint_shown) AS hints,"
                       "   sum(answer_shown) AS shown, max(shown_at_ms) AS last_seen, think_ms AS last_think"
                       "  FROM answer GROUP BY %1) AS t"
                       " LEFT JOIN (%2) AS m USING (drill, direction, item)")
            .arg(item, MedianSql(item, QStringLiteral("SELECT %1, think_ms FROM answer").arg(item))));
    QList<TItemStats> items;
    while (query.next()) {
        TItemStats stats;
        if (!ReadItem(query, stats.Drill, stats.Direction, stats.Key)) continue;
        stats.Answers = query.value(3).toInt();
        stats.HintRate = query.value(4).toDouble() / stats.Answers;
        stats.AnswerRate = query.value(5).toDouble() / stats.Answers;
        stats.LastSeenMs = query.value(6).toLongLong();
        stats.LastThinkMs = query.value(7).isNull() ? -1 : query.value(7).toLongLong();
        stats.MedianThinkMs = Median(query.value(8));
        items.append(stats);
    }
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    std::sort(items.begin(), items.end(),
              [](const TItemStats& a, const TItemStats& b) { return OrderOf(a) < OrderOf(b); });
    return items;
}

QList<TDayStats> ReadDays(TLogDb& db, const QTimeZone& zone) {
    QSqlQuery span = db.Run(QStringLiteral("SELECT min(shown_at_ms), max(shown_at_ms) FROM answer"));
    if (!span.next() || span.value(0).isNull()) return {};
    const QString days = QStringLiteral("SELECT %1 AS day, think_ms FROM answer")
                             .arg(LocalDaySql(zone, span.value(0).toLongLong(), span.value(1).toLongLong()));
    QSqlQuery query = db.Run(QStringLiteral("SELECT c.day, c.answers, m.median FROM"
                                            " (SELECT day, count(*) AS answers FROM (%1) GROUP BY day) AS c"
                                            " LEFT JOIN (%2) AS m USING (day) ORDER BY c.day")
                                 .arg(days, MedianSql(QStringLiteral("day"), days)));
    QList<TDayStats> result;
    while (query.next())
        result.append({QDate::fromJulianDay(kJulianDay1970 + query.value(0).toLongLong()),
                       query.value(1).toInt(), Median(query.value(2))});
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    return result;
}

QList<TConfusionStats> ReadConfusions(TLogDb& db, int top) {
    QSqlQuery query = db.Run(QStringLiteral("SELECT a.drill, a.direction, a.item, c.given, count(*)"
                                            " FROM confusion AS c JOIN answer AS a ON a.id = c.answer_id"
                                            " GROUP BY a.drill, a.direction, a.item, c.given"));
    QList<TConfusionStats> confusions;
    while (query.next()) {
        TConfusionStats stats;
        if (!ReadItem(query, stats.Drill, stats.Direction, stats.Key)) continue;
        stats.Given = query.value(3).toString();
        stats.Count = query.value(4).toInt();
        confusions.append(stats);
    }
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    const auto first = [](const TConfusionStats& a, const TConfusionStats& b) {
        if (a.Count != b.Count) return a.Count > b.Count;
        if (OrderOf(a) < OrderOf(b)) return true;
        if (OrderOf(b) < OrderOf(a)) return false;
        return a.Given < b.Given;
    };
    const qsizetype kept = std::min<qsizetype>(confusions.size(), std::max(top, 0));
    std::partial_sort(confusions.begin(), confusions.begin() + kept, confusions.end(), first);
    confusions.resize(kept);
    return confusions;
}

QList<TItemStats> Slowest(const QList<TItemStats>& items, int top) {
    QList<TItemStats> timed;
    for (const TItemStats& item : items)
        if (item.MedianThinkMs >= 0) timed.append(item);
    std::stable_sort(timed.begin(), timed.end(), [](const TItemStats& a, const TItemStats& b) {
        return a.MedianThinkMs > b.MedianThinkMs;
    });
    timed.resize(std::min<qsizetype>(timed.size(), std::max(top, 0)));
    return timed;
}

} // namespace

TLogStats ReadLogStats(const QString& path, const TStatsOptions& options) {
    const std::unique_ptr<TLogDb> db = OpenLogForReading(path);
    try {
        TLogStats stats;
        // One read transaction: the four views agree even while the log's thread keeps writing.
        db->Run(QStringLiteral("BEGIN"));
        stats.Items = ReadItems(*db);
        stats.Days = ReadDays(*db, options.Zone);
        stats.Confusions = ReadConfusions(*db, options.Top);
        db->Run(QStringLiteral("COMMIT"));
        stats.Slowest = Slowest(stats.Items, options.Top);
        return stats;
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(path, failure);
    }
}
