#pragma once

// Inside the training library only: personal bests, each the best row of its group in a table of results
// (the attempts at one length, the sprints of one drill and interval).
#include "LogDb.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

struct TBestRows {
    QString Table;
    // What is read of a best row, in this order.
    QString Columns;
    // The columns whose values make a group.
    QStringList Groups;
    // An SQL condition on the rows that can be a best at all.
    QString Eligible;
    // The best row first; it ends with id, so that one row wins a tie of everything else.
    QString Order;

    // The best row of the group whose values are bound in the order of Groups: one row or none.
    QString OfGroupSql() const;
    // The best row of every group that has one, in `order`.
    QString OfEachSql(const QString& order) const;
};

// The best row of one group; none before the group's first eligible row. Throws TSqlFailure.
template <class T, class Read>
std::optional<T> ReadBestOfGroup(TLogDb& db, const TBestRows& best, const QVariantList& group, Read read) {
    QSqlQuery query = db.Prepare(best.OfGroupSql());
    TLogDb::Exec(query, group);
    const QList<T> rows = ReadRows<T>(query, read);
    if (rows.isEmpty()) return std::nullopt;
    return rows.front();
}

// The best row of every group, in `order`. Throws TSqlFailure.
template <class T, class Read>
QList<T> ReadBestOfEach(TLogDb& db, const TBestRows& best, const QString& order, Read read) {
    QSqlQuery query = db.Run(best.OfEachSql(order));
    return ReadRows<T>(query, read);
}
