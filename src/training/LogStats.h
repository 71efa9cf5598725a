#pragma once

#include "AnswerLog.h"

#include <QDate>
#include <QList>
#include <QString>

class TLogDb;

// What the answer log says about the learner, read from its file. A median of an even number of times
// is the mean of the middle two, rounded to the millisecond. Only answers that were written count: the
// application flushes the log and waits for it first (TAnswerLog::Flush, WaitWritten).

// One item asked one way round, for every item and direction asked at least once.
struct TItemStats {
    TLogDrill Drill = TLogDrill::Letters;
    TLogDirection Direction = TLogDirection::LetterToDigit;
    QString Key;
    // Questions asked, answered or not.
    int Answers = 0;
    // Over the questions in which something was typed; -1 when nothing ever was.
    qint64 MedianThinkMs = -1;
    // Of the latest question; -1 when nothing was typed in it.
    qint64 LastThinkMs = -1;
    // Shares of the questions in which the hint, or the answer, was shown before the right answer.
    double HintRate = 0;
    double AnswerRate = 0;
    qint64 LastSeenMs = 0;
};

// One calendar day with at least one question, in the time zone of the log that wrote it.
struct TDayStats {
    QDate Day;
    int Answers = 0;
    qint64 MedianThinkMs = -1;
};

// A wrong answer given for an item that is another item's right answer, and how often.
struct TConfusionStats {
    TLogDrill Drill = TLogDrill::Letters;
    TLogDirection Direction = TLogDirection::LetterToDigit;
    // The item asked.
    QString Key;
    // What was answered instead.
    QString Given;
    int Count = 0;
};

struct TLogStats {
    // By drill, direction and key (shorter keys first).
    QList<TItemStats> Items;
    // Oldest first.
    QList<TDayStats> Days;
    // The items with the longest median think time, slowest first; ties in the order of Items.
    QList<TItemStats> Slowest;
    // The most frequent confusions, most frequent first; ties by drill, direction, key and answer given.
    QList<TConfusionStats> Confusions;
};

// From here on, the log library's (velmo_log): the program reaches these through LogApi.h.
// Reads the log file at `path` (TLogStatus::FilePath) without changing it, through a connection of its
// own, so from any thread; `top` is the length of Slowest and Confusions. Throws TVelmoError, with a
// message for the learner, when the file cannot be read or is not an answer log of this version.
TLogStats ReadLogStats(const QString& path, int top = 10);
// Inside the training library: the same through a connection already open, within the caller's read
// transaction. Throws TSqlFailure.
TLogStats ReadLogStats(TLogDb& db, int top);
