/*
 * Turns the answer log into the learner's statistics over one open connection. Running totals come
 * from the item_stat, day_stat and confusion_stat tables; glance rows, which the item and day
 * totals include, are counted in the answer table and taken off. Medians are not kept as totals,
 * so a prepared statement is run again for each item and each day. ReadLogStats calls the readers
 * in turn and builds the slowest list from the items already read. A failing query ends the whole
 * reading with TSqlFailure.
 */
#include "LogStats.h"

#include "Days.h"
#include "LogSchema.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

// Reads the median of `typed` think times through `middle`, a statement that gives the average of the
// think times of one group (the first bound values) within LIMIT ? OFFSET ?, bound last: the middle one,
// or the middle two. SQLite takes no outer column in a LIMIT, so each group is a statement of its own;
// each walks its index only to the middle.
qint64 Median(QSqlQuery& middle, int firstLimit, qint64 typed) {
    // With no typed time there is no middle to find; -1 is the mark for "no time" throughout these
    // statistics.
    if (typed <= 0) return -1;
    // Five times give LIMIT 1 OFFSET 2, the third; six give LIMIT 2 OFFSET 2, the third and
    // fourth, which avg then joins.
    middle.bindValue(firstLimit, 2 - typed % 2);
    middle.bindValue(firstLimit + 1, (typed - 1) / 2);
    TLogDb::Exec(middle);
    // An aggregate without GROUP BY yields one row even over no rows, so a missing row can only be
    // a failure.
    if (!middle.next()) throw TSqlFailure(middle.lastError());
    const QVariant value = middle.value(0);
    // Releases the result but keeps the statement prepared, so the caller can bind the next group
    // to it.
    middle.finish();
    // The average of no rows is NULL and becomes -1. Middle times of 800 and 1001 average 900.5
    // and give 901.
    return value.isNull() ? -1 : qRound64(value.toDouble());
}

// The sort key shared by items and confusions. It refers to the key text of its source instead of
// copying it, so it must not outlive that item; the comparators below use it only within one
// comparison.
struct TItemOrder {
    TLogDrill Drill;
    TLogDirection Direction;
    const QString& Key;
    bool operator<(const TItemOrder& other) const {
        if (Drill != other.Drill) return Drill < other.Drill;
        if (Direction != other.Direction) return Direction < other.Direction;
        // Length goes before text so that numeric keys sort by value: "7" comes before "12", which
        // a plain text comparison would turn round.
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
    // Expects drill, direction and item as the first three columns of the query. On false the
    // output arguments are left as they were, and the callers skip the row.
    const std::optional<TLogDrill> d = DrillFromCode(query.value(0).toString());
    const std::optional<TLogDirection> r = DirectionFromCode(query.value(1).toString());
    if (!d || !r) return false;
    drill = *d;
    direction = *r;
    key = query.value(2).toString();
    return true;
}

// The running totals count every row, the glances of earlier versions too; these are taken off again.
struct TGlances {
    qint64 Count = 0;
    qint64 LatestMs = 0;
};

// Groups the glance rows by `by`, a comma-separated column list pasted into the SQL as it stands.
// The hash key holds the group's column values as text, in the same order, so a lookup must list
// them in that order too.
QHash<QStringList, TGlances> ReadGlances(TLogDb& db, const QString& by) {
    QSqlQuery query =
        db.Run(QStringLiteral("SELECT %1, count(*), max(shown_at_ms) FROM answer WHERE %2 GROUP BY %1")
                   .arg(by, GlanceSql()));
    // "drill, direction, item" has two commas and so three columns; the count is then column 3 and
    // the latest time column 4.
    const int columns = int(by.count(u',')) + 1;
    QHash<QStringList, TGlances> glances;
    while (query.next()) {
        QStringList key;
        for (int i = 0; i < columns; ++i)
            key << query.value(i).toString();
        glances.insert(key, {query.value(columns).toLongLong(), query.value(columns + 1).toLongLong()});
    }
    // next() returns false both at the end and on an error; only lastError tells a complete result
    // from one cut short.
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    return glances;
}

QList<TItemStats> ReadItems(TLogDb& db) {
    const QHash<QStringList, TGlances> glances = ReadGlances(db, QStringLiteral("drill, direction, item"));
    // Of an item whose latest row may be a glance: its latest answer.
    QSqlQuery latest = db.Prepare(
        QStringLiteral(
            "SELECT shown_at_ms, think_ms FROM answer WHERE drill = ? AND direction = ? AND item = ?"
            " AND NOT %1 ORDER BY shown_at_ms DESC, id DESC LIMIT 1")
            .arg(GlanceSql()));
    QSqlQuery query =
        db.Run(QStringLiteral("SELECT drill, direction, item, answers, typed, hints, answers_shown,"
                              " last_seen_ms, last_think_ms FROM item_stat"));
    QSqlQuery middle =
        db.Prepare(QStringLiteral("SELECT avg(think_ms) FROM (SELECT think_ms FROM answer WHERE drill = ? "
                                  "AND direction = ? AND item = ?"
                                  " AND think_ms IS NOT NULL ORDER BY think_ms LIMIT ? OFFSET ?)"));
    QList<TItemStats> items;
    while (query.next()) {
        TItemStats stats;
        if (!ReadItem(query, stats.Drill, stats.Direction, stats.Key)) continue;
        stats.Answers = query.value(3).toInt();
        stats.LastSeenMs = query.value(7).toLongLong();
        stats.LastThinkMs = query.value(8).isNull() ? -1 : query.value(8).toLongLong();
        const auto glanced = glances.constFind(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
        // An item with no glances keeps its totals as read.
        if (glanced != glances.cend()) {
            stats.Answers -= int(glanced->Count);
            // An item seen only in glances was never answered and drops out, before its count of
            // zero could become a divisor below.
            if (stats.Answers <= 0) continue;
            // last_seen_ms covers glances too. If it is 9000 and the latest glance is at 9000, it
            // may be the glance's, so the latest answer is looked up; with the latest glance at
            // 7000, it belongs to an answer and stands.
            if (glanced->LatestMs >= stats.LastSeenMs) {
                for (int i = 0; i < 3; ++i)
                    latest.bindValue(i, query.value(i));
                TLogDb::Exec(latest);
                // Some answers remain after the subtraction, so a row is expected; finding none is
                // treated as a failure.
                if (!latest.next()) throw TSqlFailure(latest.lastError());
                stats.LastSeenMs = latest.value(0).toLongLong();
                stats.LastThinkMs = latest.value(1).isNull() ? -1 : latest.value(1).toLongLong();
                latest.finish();
            }
        }
        // The divisor is the count with glances already taken off: 6 answers less 2 glances, with
        // 1 hint, give 0.25.
        stats.HintRate = query.value(5).toDouble() / stats.Answers;
        stats.AnswerRate = query.value(6).toDouble() / stats.Answers;
        for (int i = 0; i < 3; ++i)
            middle.bindValue(i, query.value(i));
        // The typed total sets the offset of the middle row, so it has to agree with the number of
        // rows that the statement finds with a think time.
        stats.MedianThinkMs = Median(middle, 3, query.value(4).toLongLong());
        items.append(stats);
    }
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    // Slowest relies on this order for its ties.
    std::sort(items.begin(), items.end(),
              [](const TItemStats& a, const TItemStats& b) { return OrderOf(a) < OrderOf(b); });
    return items;
}

QList<TDayStats> ReadDays(TLogDb& db) {
    const QHash<QStringList, TGlances> glances = ReadGlances(db, QStringLiteral("local_day"));
    QSqlQuery query =
        db.Run(QStringLiteral("SELECT local_day, answers, typed FROM day_stat ORDER BY local_day"));
    QSqlQuery middle =
        db.Prepare(QStringLiteral("SELECT avg(think_ms) FROM (SELECT think_ms FROM answer WHERE local_day = ?"
                                  " AND think_ms IS NOT NULL ORDER BY think_ms LIMIT ? OFFSET ?)"));
    QList<TDayStats> days;
    while (query.next()) {
        // A day without glances is missing from the hash, and value() then gives a default
        // TGlances with a count of 0.
        const int answers = query.value(1).toInt() - int(glances.value({query.value(0).toString()}).Count);
        if (answers <= 0) continue;
        middle.bindValue(0, query.value(0));
        // local_day counts days from kJulianDay1970, so the sum is the Julian day number that
        // QDate takes. SQL has already put the days in order.
        days.append({QDate::fromJulianDay(kJulianDay1970 + query.value(0).toLongLong()), answers,
                     Median(middle, 1, query.value(2).toLongLong())});
    }
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    return days;
}

// Only the pairs at least as frequent as the top-th are read; their ties are then ordered here.
QList<TConfusionStats> ReadConfusions(TLogDb& db, int top) {
    // Keeps the offset top - 1 from going negative.
    if (top <= 0) return {};
    // With counts 9, 7, 5, 5, 5, 2 and a top of 3, the subquery gives 5 and five rows are read.
    // With fewer pairs than top it finds no row, and coalesce lets every count of 0 or more
    // through.
    QSqlQuery query = db.Prepare(QStringLiteral(
        "SELECT drill, direction, item, given, count FROM confusion_stat WHERE count >="
        " coalesce((SELECT count FROM confusion_stat ORDER BY count DESC LIMIT 1 OFFSET ?), 0)"));
    query.bindValue(0, top - 1);
    TLogDb::Exec(query);
    QList<TConfusionStats> confusions;
    while (query.next()) {
        TConfusionStats stats;
        if (!ReadItem(query, stats.Drill, stats.Direction, stats.Key)) continue;
        stats.Given = query.value(3).toString();
        stats.Count = query.value(4).toInt();
        confusions.append(stats);
    }
    if (query.lastError().isValid()) throw TSqlFailure(query.lastError());
    // Equal counts fall back to the item order, tried both ways because it offers only "less
    // than", and then to the answer given. The cut below therefore does not depend on the order in
    // which SQLite returned the ties.
    std::sort(confusions.begin(), confusions.end(), [](const TConfusionStats& a, const TConfusionStats& b) {
        if (a.Count != b.Count) return a.Count > b.Count;
        if (OrderOf(a) < OrderOf(b)) return true;
        if (OrderOf(b) < OrderOf(a)) return false;
        return a.Given < b.Given;
    });
    // The smaller of the two sizes is used because resize would otherwise pad a short list with
    // default entries.
    confusions.resize(std::min<qsizetype>(confusions.size(), top));
    return confusions;
}

// Works on a copy, so Items keeps its own order. Medians 900, -1, 1500, 900 with a top of 2 give
// 1500 and the first 900: the untimed item is left out, and the stable sort keeps ties as they
// came.
QList<TItemStats> Slowest(const QList<TItemStats>& items, int top) {
    QList<TItemStats> timed;
    for (const TItemStats& item : items)
        if (item.MedianThinkMs >= 0) timed.append(item);
    std::stable_sort(timed.begin(), timed.end(), [](const TItemStats& a, const TItemStats& b) {
        return a.MedianThinkMs > b.MedianThinkMs;
    });
    // A negative top counts as 0 and gives an empty list.
    timed.resize(std::min<qsizetype>(timed.size(), std::max(top, 0)));
    return timed;
}

} // namespace

TLogStats ReadLogStats(TLogDb& db, int top) {
    TLogStats stats;
    stats.Items = ReadItems(db);
    stats.Days = ReadDays(db);
    stats.Confusions = ReadConfusions(db, top);
    stats.Slowest = Slowest(stats.Items, top);
    return stats;
}

TLogStats ReadLogStats(const QString& path, int top) {
    return ReadFromLog(path, [top](TLogDb& db) { return ReadLogStats(db, top); });
}
