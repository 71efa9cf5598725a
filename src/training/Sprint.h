#pragma once

#include "AnswerLog.h"

#include <QList>
#include <QTimeZone>

class TLogDb;

// "Спринт": a timed round of a drill over an interval, as many right answers as the learner can give. The
// rounds are kept in the answer log's file with their results; the best round of each drill and interval
// is the learner's record to beat.

inline constexpr qint64 kSprintMs = 60 * 1000;

struct TSprint {
    TLogDrill Drill = TLogDrill::Letters;
    // The interval's lines (the letter drill: the numbers it asks, 0..999).
    int Lo = 0;
    int Hi = 0;
    qint64 StartedAtMs = 0;
    qint64 DurationMs = kSprintMs;
    // Questions that came up, and those answered right.
    int Asked = 0;
    int Right = 0;
    // Right answers per minute.
    double PerMinute() const { return DurationMs > 0 ? Right * 60000.0 / DurationMs : 0; }
};

// What the log says of a round just kept. A round without a right answer is kept but is never a record:
// there is nothing in it to beat.
struct TSprintKept {
    // The best round of its drill and interval, itself included: the most right answers, of equal ones
    // the earliest. Of a drill and interval without a right answer yet, the round itself, with no right
    // answer.
    TSprint Best;
    // It is that best: it has right answers and no earlier round beat or matched it.
    bool IsBest = false;
    // There is a record for its drill and interval: Best has right answers.
    bool HasBest() const { return Best.Right > 0; }
};

// From here on, the log library's (velmo_log): the program reaches these through LogApi.h.
// Keeps a finished round in the log at `logPath`. Throws TVelmoError with a message for the learner when
// the file is not a log of this version or cannot be written; nothing is kept then.
TSprintKept KeepSprint(const QString& logPath, const TSprint& sprint,
                       const QTimeZone& zone = QTimeZone::systemTimeZone());
// The best round of every drill and interval with a right answer: letters first, then 00–99 and 000–999, each
// by interval. Throws TVelmoError with a message for the learner when the file cannot be read.
QList<TSprint> ReadSprintBests(const QString& logPath);
// Inside the training library: the same through a connection already open, within the caller's read
// transaction. Throws TSqlFailure.
QList<TSprint> ReadSprintBests(TLogDb& db);
