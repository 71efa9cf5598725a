#include "BestRows.h"

namespace {

// The best row picked by its id: `match` says how a group's column is matched, against a bound value or
// against the row of the outer query, named "b".
template <class Match> QString BestSql(const TBestRows& best, const QString& from, Match match) {
    QStringList where;
    for (const QString& column : best.Groups)
        where << match(column);
    where << best.Eligible;
    return QStringLiteral("SELECT %1 FROM %2 WHERE id = (SELECT id FROM %3 WHERE %4 ORDER BY %5 LIMIT 1)")
        .arg(best.Columns, from, best.Table, where.join(QStringLiteral(" AND ")), best.Order);
}

} // namespace

QString TBestRows::OfGroupSql() const {
    return BestSql(*this, Table, [](const QString& column) { return column + QStringLiteral(" = ?"); });
}

QString TBestRows::OfEachSql(const QString& order) const {
    return BestSql(*this, Table + QStringLiteral(" AS b"),
                   [](const QString& column) { return QStringLiteral("%1 = b.%1").arg(column); }) +
           QStringLiteral(" ORDER BY ") + order;
}
