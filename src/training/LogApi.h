#pragma once

// The answer log's file as the program reaches it. Reading and writing the file takes Qt SQL and SQLite,
// which the program's first frame has no use for: they are in the module velmo-log, opened with the log
// once the window is up (core/Modules.h), and the window speaks to them only through ILogFiles. Each call
// is its namesake in the headers below, whose comments hold, exceptions included.
#include "AnswerLog.h"
#include "Cards.h"
#include "DatesHistory.h"
#include "LogReading.h"
#include "NumberHistory.h"
#include "Sprint.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <memory>

class ILogFiles {
public:
    // A log that is not open yet (TAnswerLog).
    virtual std::unique_ptr<IAnswerLog> MakeAnswerLog(const QTimeZone& zone) const = 0;

    virtual TCardDeck ReadCardDeck(const QString& logPath) const = 0;
    virtual void SaveCardSnapshot(const QString& logPath, const TCardDeck& deck) const = 0;
    virtual QHash<TCardId, QList<qint64>> ReadRecentThinkTimes(const QString& logPath, TLogDrill drill,
                                                               int count) const = 0;

    virtual TLogStats ReadLogStats(const QString& logPath, int top) const = 0;
    virtual TLogReading ReadWholeLog(const QString& logPath, int top) const = 0;
    virtual void ExportLogCsv(const QString& logPath, const QString& csvPath) const = 0;

    virtual TNumberKept KeepNumberAttempt(const QString& logPath, const TNumberAttempt& attempt,
                                          const QTimeZone& zone) const = 0;
    virtual TDatesKept KeepDatesAttempt(const QString& logPath, const TDatesRecord& record,
                                        const QTimeZone& zone) const = 0;
    virtual TSprintKept KeepSprint(const QString& logPath, const TSprint& sprint,
                                   const QTimeZone& zone) const = 0;

    virtual QList<TJourneyUses> ReadJourneyUses(const QString& logPath) const = 0;
    virtual void RenameJourneyInLog(const QString& logPath, const QString& oldName,
                                    const QString& newName) const = 0;

    // LogConnectionsMade of the module's own connections.
    virtual qint64 ConnectionsMade() const = 0;

protected:
    ~ILogFiles() = default;
};

// The module's one function: its files' side, which lives as long as the process.
typedef const ILogFiles* (*TVelmoLogFiles)();
