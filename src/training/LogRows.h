#pragma once

// Inside the training library only: an answer as the log's file holds it, one row of the answer table
// and one of the confusion table for each wrong answer given.
#include "LogDb.h"

#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

// A time in milliseconds as the file holds it: NULL for one that was never taken (negative).
QVariant NullableMs(qint64 ms);

// The statements that add answers through one connection, prepared once for as many answers as it
// writes: the drills' answers on the log's own thread, the wrong groups of a long number beside its
// attempt. The log's triggers count every row into the statistics, whoever wrote it.
class TLogRows {
public:
    // `zone` puts each answer into its calendar day. Throws TSqlFailure.
    TLogRows(TLogDb& db, const QTimeZone& zone);
    // Inside the caller's transaction. Throws TSqlFailure.
    void Add(const TAnswer& answer);

private:
    QTimeZone FZone;
    QSqlQuery FAnswer;
    QSqlQuery FConfusion;
};
