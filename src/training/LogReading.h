#pragma once

#include "DatesHistory.h"
#include "LogStats.h"
#include "NumberHistory.h"
#include "Sprint.h"

#include <QList>
#include <QString>

// Everything the log says of the learner at one moment: the statistics of the answers, the attempts at
// long numbers, at binary digits, at dates and at spoken numbers with the best at each length, the sprints'
// records and the journeys the attempts walked.
struct TLogReading {
    TLogStats Stats;
    QList<TNumberRecord> Attempts;
    QList<TNumberBest> NumberBests;
    QList<TSprint> SprintBests;
    QList<TJourneyUses> JourneyUses;
    // The attempts at binary digits and the best at each length.
    QList<TNumberRecord> BinaryAttempts;
    QList<TNumberBest> BinaryBests;
    // The attempts at dates and the best at each count of dates.
    QList<TDatesRecord> DatesAttempts;
    QList<TDatesBest> DatesBests;
    // The attempts at spoken numbers and the best at each length.
    QList<TNumberRecord> SpokenAttempts;
    QList<TNumberBest> SpokenBests;
};

// From here on, the log library's (velmo_log): the program reaches these through LogApi.h.
// Reads it all from the log file at `path` through one connection and in one read transaction, so that
// the parts agree with each other even while the log's thread keeps writing; `top` as for ReadLogStats.
// Throws TVelmoError, with a message for the learner, when the file cannot be read or is not an answer
// log of this version.
TLogReading ReadWholeLog(const QString& path, int top = 10);

// Connections made to log files so far by this copy of the log library (the module's has its own count,
// ILogFiles::ConnectionsMade), on every thread, those SQLite refused included: how a test sees how often
// a reading opened the file.
qint64 LogConnectionsMade();
