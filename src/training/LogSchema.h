#pragma once

// Inside the training library only: what a log file holds, and how an older one is brought up to date.
#include "LogDb.h"

#include <QTimeZone>

#include <functional>
#include <memory>

// The layout this program writes. Every change of it is a new migration in LogSchema.cpp, never an edit
// of an old one: learners' files of every earlier version must keep opening.
inline constexpr int kLogVersion = 7;

enum class TLogKind {
    Empty,   // no tables yet: a file just made, or an empty one
    Log,     // a log of some version
    Foreign, // a database of another program
    Damaged, // not a database, or a log whose pages or tables are broken
};

struct TLogProbe {
    TLogKind Kind = TLogKind::Empty;
    // Of a Log.
    int Version = 0;
};

// Reads the file without writing a byte of it; `checkPages` reads every page of a log too, to find damage
// that its first pages do not show. Throws TSqlFailure when the file cannot be read for a reason other
// than its content (no access, an I/O error).
TLogProbe ProbeLog(TLogDb& db, bool checkPages);

// Brings a log from `version` (0 for an empty file) to kLogVersion; answers of a version that did not
// record their calendar day get the day they fell on in `zone`. Runs inside the caller's write
// transaction, so that a file is upgraded whole or not at all. Throws TSqlFailure.
void MigrateLog(TLogDb& db, int version, const QTimeZone& zone);

// The same for every answer's shown_at_ms as an SQL expression, exact for answers between `fromMs` and
// `toMs`: the zone's offset from UTC spelled out for each stretch between its changes in that time.
QString LocalDaySql(const QTimeZone& zone, qint64 fromMs, qint64 toMs);

// True for a row of the answer table that is a glance (IsGlance), as an SQL condition on its columns. The
// wrong groups of a long number (NumberAnswers) and the wrong years of dates (DatesAnswers) are kept with
// nothing typed in the drill's sense too; they share their time with their attempt's row, which tells them
// apart.
QString GlanceSql();

// The schema version a log records; throws TSqlFailure when it records none.
int LogVersion(TLogDb& db);

// A connection for reading the log at `path` (statistics, export), which must be a log of this version:
// an older one lacks what the readers read until the log brings it up to date on opening. Never creates
// or changes the file. Throws TVelmoError with a message for the learner.
std::unique_ptr<TLogDb> OpenLogForReading(const QString& path);
// Runs `write` in one write transaction on the log at `path`, which must be a log of this version: all it
// writes is kept, or nothing. A failure throws TVelmoError with a message for the learner that begins with
// `notKept` ("Попытка не записана") and says why; an exception of `write` rolls back and goes on as it is.
void WriteToLog(const QString& path, const QString& notKept, const std::function<void(TLogDb& db)>& write);
// Throws the TVelmoError for a read of the log at `path` that SQLite refused.
[[noreturn]] void ThrowReadFailure(const QString& path, const TSqlFailure& failure);
// Runs `read` on the log at `path` (OpenLogForReading) in one read transaction, so that all it reads
// agrees even while the log's thread writes, and gives back what it returns. Throws TVelmoError with a
// message for the learner.
template <class F> std::invoke_result_t<F&, TLogDb&> ReadFromLog(const QString& path, F&& read) {
    const std::unique_ptr<TLogDb> db = OpenLogForReading(path);
    try {
        return db->InTransaction(TLogDb::TTransaction::Read, [&] { return read(*db); });
    } catch (const TSqlFailure& failure) {
        ThrowReadFailure(path, failure);
    }
}
