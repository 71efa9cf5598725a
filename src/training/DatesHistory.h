#pragma once

#include "AnswerLog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

class TLogDb;

// The learner's attempts at dates, kept in the answer log's file beside the answers: one row for every
// finished attempt with the dates shown and the years recalled, so that any attempt can be shown again.
// Every function opens a connection of its own for the call, as the attempts at long numbers do.

// How a year is read as images: its two halves from the 00–99 table (19 87), or its first digit and the
// rest from the 000–999 table (1 987).
enum class TYearSplit { Halves, Thousands };

struct TDatesRecord {
    // In the order the attempts were kept.
    qint64 Id = 0;
    // When the list came up, in milliseconds since the epoch (UTC).
    qint64 StartedAtMs = 0;
    TYearSplit Split = TYearSplit::Halves;
    // 0: memorised without a limit.
    qint64 LimitMs = 0;
    qint64 MemorisingMs = 0;
    qint64 RecallMs = 0;
    // The dates in the order of the list memorised: a year and its event each.
    QList<int> Years;
    QStringList Events;
    // The order in which the events came back for the recall (indices into Years and Events), and the year
    // typed beside each, in that order; none where the learner left it empty.
    QList<int> Order;
    QList<std::optional<int>> Typed;
    // The score (ScoreDates): years right and wrong, and the total in half points.
    int Right = 0;
    int Wrong = 0;
    int HalfPoints = 0;
    int Count() const { return int(Years.size()); }
};

// The best attempt at one count of dates: the most points; of equal ones the quickest memorisation, then
// the earliest.
struct TDatesBest {
    int Count = 0;
    int HalfPoints = 0;
    qint64 MemorisingMs = 0;
    qint64 StartedAtMs = 0;
};

struct TDatesKept {
    TDatesBest Best;
    bool IsBest = false;
};

// What a finished attempt tells the answer log, so that practice brings the weak images round: each part of
// a year typed wrong that has an image (both halves, or the last three digits) becomes an unanswered
// question of the number–image drill of its table, shown when the list came up, with what was typed as its
// confusion. A year left empty was not tried.
QList<TAnswer> DatesAnswers(const TDatesRecord& record);

// From here on, the log library's (velmo_log): the program reaches these through LogApi.h.
// Keeps a finished attempt in the log at `logPath`, with its DatesAnswers, in one transaction. Throws
// std::invalid_argument for a record whose lists disagree, and TVelmoError with a message for the learner
// when the file is not a log of this version or cannot be written; nothing is kept then.
TDatesKept KeepDatesAttempt(const QString& logPath, const TDatesRecord& record,
                            const QTimeZone& zone = QTimeZone::systemTimeZone());

// Every attempt kept, oldest first; the best at each count, fewest dates first. Throw TVelmoError with a
// message for the learner when the file cannot be read or is not an answer log of this version.
QList<TDatesRecord> ReadDatesHistory(const QString& logPath);
QList<TDatesBest> ReadDatesBests(const QString& logPath);

// Inside the training library: the same through a connection already open. Throw TSqlFailure.
QList<TDatesRecord> ReadDatesHistory(TLogDb& db);
QList<TDatesBest> ReadDatesBests(TLogDb& db);
